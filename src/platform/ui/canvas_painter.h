#pragma once

#include "platform/geometry/mesh_data.h"
#include "platform/ui/glyph_atlas.h"

namespace cw {

/// Triangles that are drawn together. Letters, icons and panels all go with any picture.
struct CanvasBatch {
    Asset<Texture> picture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Where a graphic stands on its canvas.
struct CanvasPlacement {
    Mat4 toCanvas{1};
    Vec2 size;
    UIArea clip;  ///< In canvas space.
    float opacity = 1;

    bool operator==(const CanvasPlacement&) const = default;
};

/// Turns graphics into the quads that canvas.glsl draws.
class CanvasPainter {
public:
    struct Panel {
        Vec2 size;
        float radius = 0;
        float outline = 0;
        float fill = 1;
        Color from, to;  ///< At the two ends of `fadeDirection`.
        Vec2 fadeDirection;
        Asset<Texture> picture;
        Vec2 pictureShare{1};  ///< How much of the picture is seen, around its centre.
    };

    /// Empties both.
    CanvasPainter(MeshData& mesh, std::vector<CanvasBatch>& batches);

    /// Applies to what is painted next.
    void Place(const CanvasPlacement& placement);
    void Box(const Panel& panel);
    void Shape(const Glyph& glyph, Vec2 origin, float scale, Color color);

private:
    template <class Describe>
    void Quad(UIArea area, Describe describe);

    MeshData& m_mesh;
    std::vector<CanvasBatch>& m_batches;
    CanvasPlacement m_placement;
    UIArea m_localClip;
};

}  // namespace cw
