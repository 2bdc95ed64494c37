#include "platform/render/jointed_mesh.h"

#include "platform/scene/type_info.h"

namespace cw {

void MeshPiece::Describe(TypeInfo<MeshPiece>& type) {
    type.Field("Mesh", &MeshPiece::Mesh);
}

REGISTER_COMPONENT(MeshPiece);

void JointedMesh::Describe(TypeInfo<JointedMesh>& type) {
    type.Base<Renderer>()
        .Field("Material", &JointedMesh::Material)
        .Field("Mirrored", &JointedMesh::Mirrored)
        .Field("Tint", &JointedMesh::Tint);
}

void JointedMesh::OnWake() {
    for (MeshPiece* piece : Owner().GetAllInChildren<MeshPiece>(Inactive::Include)) {
        if (piece->Owner().GetInParents<JointedMesh>() == this) m_joints.push_back({piece});
    }
}

Bounds JointedMesh::WorldBounds() {
    bool moved = false;
    for (Joint& joint : m_joints) {
        const Mat4 matrix = MatrixOf(joint.piece->Owner());
        moved |= std::exchange(joint.matrix, matrix) != matrix;
    }
    if (moved) Assemble();
    return m_mesh.LocalBounds().Transformed(Owner().WorldMatrix());
}

void JointedMesh::Submit(const View&, DrawList& list) {
    list.Add({.mesh = &m_mesh, .material = Material.get(), .matrix = Owner().WorldMatrix(), .tint = Tint});
}

// From the local transforms, which stay exactly the same while the whole thing moves about.
Mat4 JointedMesh::MatrixOf(const Object& joint) const {
    if (&joint == &Owner()) return Pose().Matrix({Mirrored ? -1 : 1, 1, 1});
    return MatrixOf(*joint.Parent()) * joint.LocalPose().Matrix(joint.LocalScale());
}

void JointedMesh::Assemble() {
    // While the joints only move, the triangles stay as they are and only the corners are placed anew.
    std::vector<const MeshData*> parts;
    for (const Joint& joint : m_joints) parts.push_back(&joint.piece->Mesh->Data());
    if (parts != m_assembledParts || Mirrored != m_assembledMirrored) {
        MeshData& whole = m_mesh.Edit();
        whole.indices.clear();
        uint32_t first = 0;
        for (const MeshData* part : parts) {
            for (const uint32_t index : part->indices) whole.indices.push_back(index + first);
            first += static_cast<uint32_t>(part->vertices.size());
        }
        if (Mirrored) std::ranges::reverse(whole.indices);
        whole.vertices.resize(first);
        m_assembledParts = std::move(parts);
        m_assembledMirrored = Mirrored;
    }
    Vertex* placed = m_mesh.EditVertices().data();
    for (size_t joint = 0; joint < m_joints.size(); ++joint) {
        const Mat4& matrix = m_joints[joint].matrix;
        const Mat3 axes(matrix);
        for (Vertex vertex : m_assembledParts[joint]->vertices) {
            vertex.position = matrix * Vec4(vertex.position, 1);
            vertex.normal = axes * vertex.normal;
            vertex.tangent = {axes * Vec3(vertex.tangent), Mirrored ? -vertex.tangent.w : vertex.tangent.w};
            *placed++ = vertex;
        }
    }
}

REGISTER_COMPONENT(JointedMesh);

}  // namespace cw
