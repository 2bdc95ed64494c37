#pragma once

#include "platform/render/renderer.h"

namespace cw {

/// A rigid piece of the nearest `JointedMesh` above it.
class MeshPiece : public Component {
public:
    Asset<cw::Mesh> Mesh;

    static void Describe(TypeInfo<MeshPiece>& type);
};

/// Draws the pieces below it, wherever their objects have moved, in one draw with one material: a hand, or a figure.
class JointedMesh : public Renderer {
public:
    Asset<cw::Material> Material;
    bool Mirrored = false;  ///< In x, which makes a left hand of a right one.
    Color Tint = Color::White;

    static void Describe(TypeInfo<JointedMesh>& type);

    Bounds WorldBounds() override;
    void Submit(const View& view, DrawList& list) override;

private:
    struct Joint {
        Ref<MeshPiece> piece;
        Mat4 matrix{0};
    };

    void OnWake() override;
    Mat4 MatrixOf(const Object& joint) const;
    void Assemble();
    bool TrianglesHold() const;

    std::vector<Joint> m_joints;
    cw::Mesh m_mesh;
    /// What the mesh's triangles were made of.
    std::vector<const MeshData*> m_assembledParts;
    bool m_assembledMirrored = false;
};

}  // namespace cw
