#pragma once

#include "platform/render/renderer.h"
#include "platform/ui/canvas_painter.h"
#include "platform/ui/pointer.h"

namespace cw {

class UIGraphic;

/// Lays out and draws the graphics on and below its object, later ones on top, for someone who looks along its z. The
/// object's scale is metres per canvas unit. One draw call, and one more for each change of picture; the mesh is
/// rebuilt only when something has changed.
class Canvas : public Renderer {
public:
    bool Interactive = false;  ///< Pointers stop at it.

    static void Describe(TypeInfo<Canvas>& type);

    /// Every live canvas.
    static std::span<Canvas* const> Shown() { return s_shown; }

    /// The topmost graphic that catches a ray from the front, as last laid out.
    UIHit Raycast(const Ray& ray) const;
    /// Lays it out, unless that has been done in this frame.
    void Refresh();

    Bounds WorldBounds() override;
    void Submit(const View& view, DrawList& list) override;

private:
    struct Item {
        Ref<UIGraphic> graphic;
        unsigned revision;
        CanvasPlacement placement;

        bool operator==(const Item& other) const;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Visit(Object& object, CanvasPlacement placement);
    void Rebuild();

    static inline std::vector<Canvas*> s_shown;

    std::vector<Item> m_items;
    std::vector<Item> m_previousItems;
    std::optional<uint64_t> m_refreshedInFrame;
    bool m_meshIsStale = true;
    Mesh m_mesh;
    std::vector<CanvasBatch> m_batches;
    Asset<Material> m_material;
};

}  // namespace cw
