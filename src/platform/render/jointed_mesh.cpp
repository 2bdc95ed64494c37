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
    MeshData& whole = m_mesh.Edit();
    whole.vertices.clear();
    whole.indices.clear();
    for (const auto& [piece, matrix] : m_joints) {
        const MeshData& part = piece->Mesh->Data();
        for (const uint32_t index : part.indices) whole.indices.push_back(index + whole.vertices.size());
        for (Vertex vertex : part.vertices) {
            vertex.position = matrix * Vec4(vertex.position, 1);
            vertex.normal = Mat3(matrix) * vertex.normal;
            vertex.tangent = {Mat3(matrix) * Vec3(vertex.tangent), Mirrored ? -vertex.tangent.w : vertex.tangent.w};
            whole.vertices.push_back(vertex);
        }
    }
    if (Mirrored) std::ranges::reverse(whole.indices);
}

REGISTER_COMPONENT(JointedMesh);

}  // namespace cw
