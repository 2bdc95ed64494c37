#pragma once

#include "platform/render/renderer.h"

namespace cw {

/// Draws a mesh at its object. Scene fields: `Mesh`, `Material` (for every part) or `Materials` (part by part), `Tint`
/// and `CastShadows`. A part without one takes the material that its model names, or else "default". On a static
/// object it is merged with its like, and shades its surroundings.
class MeshRenderer : public Renderer {
public:
    bool CastShadows = true;

    static void Describe(TypeInfo<MeshRenderer>& type);

    const Asset<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(Asset<Mesh> mesh);

    /// One for each part of the mesh, and at least one. Other renderers may use them too.
    const std::vector<Asset<Material>>& SharedMaterials();
    const Asset<Material>& SharedMaterial() { return SharedMaterials().front(); }
    /// For every part.
    void SetMaterial(Asset<Material> material);
    void SetMaterials(std::vector<Asset<Material>> materials);
    /// A part's material, copied on the first call so that changing it affects this renderer alone.
    Material& OwnMaterial(size_t part = 0);

    /// Multiplies the colours of the mesh's vertices.
    Color Tint() const { return m_tint; }
    void SetTint(Color tint);

    Bounds WorldBounds() override;
    void Submit(const View& view, DrawList& list) override;

    /// Whether a part is drawn with the level's merged geometry, and not by `Submit`.
    bool IsMerged(const Draw& part) const { return Owner().IsStatic() && part.material->Queue() < RenderQueue::Sky; }

    /// Calls `visit(const Draw&)` for each part.
    template <class Visit>
    void ForEachPart(Visit visit) {
        for (size_t part = 0; m_mesh && part < SharedMaterials().size(); ++part) visit(PartDraw(part));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Draw PartDraw(size_t part) const;
    void NoteChange();
    void NoteComingOrGoing();

    Asset<Mesh> m_mesh;
    Asset<Material> m_everyPart;
    std::vector<Asset<Material>> m_chosen;
    std::vector<Asset<Material>> m_resolved;
    std::vector<bool> m_owned;
    Color m_tint = Color::White;
};

}  // namespace cw
