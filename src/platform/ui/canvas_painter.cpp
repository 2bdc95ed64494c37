/*
 * Writes boxes and glyphs as quads into a mesh and counts their indices into batches, one batch
 * per run that can share a picture. Place sets the matrix, opacity and clip for what follows; Box
 * and Shape then describe a vertex as a function of its corner, and Quad cuts the area and calls
 * that function.
 */
#include "platform/ui/canvas_painter.h"

namespace cw {
namespace {

// Room around a panel for its smoothed edge, in canvas units.
constexpr float EdgeMargin = 1.5f;

}  // namespace

CanvasPainter::CanvasPainter(MeshData& mesh, std::vector<CanvasBatch>& batches) : m_mesh(mesh), m_batches(batches) {
    mesh.vertices.clear();
    mesh.indices.clear();
    batches.clear();
    // There is a batch from the start, so back() is valid in Quad and Box.
    batches.emplace_back();
}

void CanvasPainter::Place(const CanvasPlacement& placement) {
    m_placement = placement;
    m_localClip = {};
    if (placement.clip == UIArea()) return;
    const Bounds clip{Vec3(placement.clip.min, 0), Vec3(placement.clip.max, 0)};
    // Brings the clip into the graphic's own units, where Quad cuts. If the graphic is rotated,
    // this is the box around the clip and so lets more through.
    const Bounds local = clip.Transformed(glm::inverse(placement.toCanvas));
    m_localClip = {local.min, local.max};
}

template <class Describe>
void CanvasPainter::Quad(UIArea area, Describe describe) {
    // Cutting before the corners are described keeps pictures and fades in place: a panel 100
    // wide, cut at x = 20, gets a share of 0.2 there and, with the full picture, a u of 0.7.
    area = area.Within(m_localClip);
    if (area.IsEmpty()) return;
    const auto first = static_cast<uint32_t>(m_mesh.vertices.size());
    for (const Vec2& corner : {area.min, Vec2(area.min.x, area.max.y), area.max, Vec2(area.max.x, area.min.y)}) {
        Vertex& vertex = m_mesh.vertices.emplace_back(describe(corner));
        vertex.position = m_placement.toCanvas * Vec4(corner, 0, 1);
        vertex.color.a *= m_placement.opacity;
    }
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) m_mesh.indices.push_back(first + corner);
    m_batches.back().indexCount += 6;
}

void CanvasPainter::Box(const Panel& panel) {
    if (panel.size.x <= 0 || panel.size.y <= 0 || panel.fill == 0) return;
    // Only two different pictures need a new batch. Plain, A, plain, B gives two: the first three
    // together, then B.
    if (panel.picture && m_batches.back().picture && m_batches.back().picture != panel.picture) {
        m_batches.push_back({.firstIndex = static_cast<uint32_t>(m_mesh.indices.size())});
    }
    if (panel.picture) m_batches.back().picture = panel.picture;

    UIArea area = UIArea::Around({}, panel.size + 2 * EdgeMargin);
    // A fill of 0.25 on a width of 200 ends at x = -50, a quarter of the way from the left, and
    // has no margin on that side.
    if (panel.fill < 1) area.max.x = (panel.fill - 0.5f) * panel.size.x;
    const Vec2 half = panel.size / 2.0f;
    const Vec4 shape{half, std::min({panel.radius, half.x, half.y}), panel.outline};
    // Makes the blend run from 0 to 1 between opposite corners for (1, 1), as it does between
    // edges for (0, 1). The lower limit of 1 avoids dividing by zero; no direction gives an even
    // half-and-half mix.
    const float fadeLength = std::max(1.0f, glm::dot(panel.fadeDirection, panel.fadeDirection));
    Quad(area, [&](Vec2 corner) {
        const Vec2 share = corner / panel.size;
        const Color color = Lerp(panel.from, panel.to, 0.5f + glm::dot(share, panel.fadeDirection) / fadeLength);
        return Vertex{.normal = {0, panel.picture ? 1 : 0, 0},
                      .tangent = shape,
                      .uv = 0.5f + share * panel.pictureShare,
                      .uv2 = corner,
                      .color = color.Rgba()};
    });
}

void CanvasPainter::Shape(const Glyph& glyph, Vec2 origin, float scale, Color color) {
    const UIArea area{origin + glyph.box.min * scale, origin + glyph.box.max * scale};
    Quad(area, [&](Vec2 corner) {
        const Vec2 share = (corner - area.min) / (area.max - area.min);
        return Vertex{.normal = {1, 0, 0}, .uv = glm::mix(glyph.uv.min, glyph.uv.max, share), .color = color.Rgba()};
    });
}

}  // namespace cw
