#pragma once

#include "platform/render/graphics.h"
#include "platform/render/view.h"

namespace cw {

/// The sun's view of a level. What is static is drawn once and kept; what moves is drawn over a copy of that, which
/// is brought up to date only where casters have come, gone or moved.
class ShadowMap {
public:
    /// One that shades nothing.
    ShadowMap() : ShadowMap({Vec3(0), Vec3(1)}, Axis::Up, 4) {}
    ShadowMap(const Bounds& bounds, Vec3 towardsSun, int side = 2048);

    /// The view that must be current while casters are drawn.
    const View& SunView() const { return m_view; }
    /// To texture coordinates and depth.
    Mat4 WorldToShadow() const;
    float TexelMetres() const { return m_texelMetres; }
    unsigned DepthTexture() const { return m_moving.empty() ? m_still.depth : m_whole.depth; }

    void DrawStill(std::span<const Draw> casters);
    /// Whether these are not the moving casters that were drawn last, or not at the same places.
    bool HaveMoved(std::span<const Draw> casters) const;
    void DrawMoving(std::span<const Draw> casters);

private:
    struct Sheet {
        GlName depth;
        GlName framebuffer;
    };

    /// A caster as it was drawn on the moving sheet.
    struct Drawn {
        const Mesh* mesh;
        Mat4 matrix;
        uint32_t firstIndex;
        uint32_t indexCount;
        TexelRect covered;
    };

    Sheet MakeSheet() const;
    /// Lays the still sheet's depth over these texels of the moving one.
    void BringBack(std::span<const TexelRect> stale);
    void DrawInto(const Sheet& sheet, std::span<const Draw> casters);
    /// The texels that the caster may cover, and one more all round.
    TexelRect Covered(const Draw& caster) const;

    int m_side;
    View m_view;
    float m_texelMetres;
    Sheet m_still;
    Sheet m_whole;
    GlName m_bringBack;  ///< The program of `BringBack`, once the moving sheet is drawn.
    GlName m_noVertices;
    std::vector<Draw> m_moving;  ///< Those shown, only to compare with.
    std::vector<Drawn> m_drawn;  ///< Those on the moving sheet, which may be more than are shown.
    bool m_wholeStale = true;    ///< Whether none of the moving sheet is known to be right.
};

}  // namespace cw
