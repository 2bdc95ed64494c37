/*
 * Gathers the pieces below an object into one mesh in that object's own space. `OnWake` collects
 * the joints, and `WorldBounds` compares their matrices with the stored ones and reassembles the
 * mesh when one has changed. `Submit` only hands over the mesh as the latest `WorldBounds` left
 * it, so the bounds must be asked for first.
 */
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
        // A piece under a nested `JointedMesh` belongs to that one, and would otherwise be drawn
        // twice.
        if (piece->Owner().GetInParents<JointedMesh>() == this) m_joints.push_back({piece});
    }
}

Bounds JointedMesh::WorldBounds() {
    bool moved = false;
    for (Joint& joint : m_joints) {
        const Mat4 matrix = MatrixOf(joint.piece->Owner());
        // The exchange stores the new matrix and compares the old. Stored matrices start as zero,
        // so the first call assembles.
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
    // The recursion ends here, so a joint must lie below this object. Mirroring at this root
    // reaches every joint.
    if (&joint == &Owner()) return Pose().Matrix({Mirrored ? -1 : 1, 1, 1});
    return MatrixOf(*joint.Parent()) * joint.LocalPose().Matrix(joint.LocalScale());
}

// Whether the mesh's triangles are still those of the pieces as they are now: the same pieces, of the same sizes, the
// same way round.
bool JointedMesh::TrianglesHold() const {
    if (Mirrored != m_assembledMirrored || m_joints.size() != m_assembledParts.size()) return false;
    size_t vertices = 0, indices = 0;
    for (size_t joint = 0; joint < m_joints.size(); ++joint) {
        const MeshData& part = m_joints[joint].piece->Mesh->Data();
        if (&part != m_assembledParts[joint]) return false;
        vertices += part.vertices.size();
        indices += part.indices.size();
    }
    return vertices == m_mesh.Data().vertices.size() && indices == m_mesh.Data().indices.size();
}

void JointedMesh::Assemble() {
    // While the joints only move, the triangles stay as they are and only the corners are placed anew.
    if (!TrianglesHold()) {
        MeshData& whole = m_mesh.Edit();
        whole.indices.clear();
        m_assembledParts.clear();
        // Indices count from the start of the whole mesh: after a first piece of 8 vertices, the
        // second piece's index 0 becomes 8.
        uint32_t first = 0;
        for (const Joint& joint : m_joints) {
            const MeshData& part = joint.piece->Mesh->Data();
            for (const uint32_t index : part.indices) whole.indices.push_back(index + first);
            first += static_cast<uint32_t>(part.vertices.size());
            m_assembledParts.push_back(&part);
        }
        // Mirroring turns triangles inside out. Reversing the whole list turns each one back: 0 1
        // 2, 3 4 5 becomes 5 4 3, 2 1 0.
        if (Mirrored) std::ranges::reverse(whole.indices);
        whole.vertices.resize(first);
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
