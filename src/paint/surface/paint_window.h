#pragma once

#include "platform/formats/image.h"

namespace cw {

class Material;
class RenderTargets;
class Texture;

/// A small square of the surface that is repainted by way of scratch textures, since a pass cannot read its target.
class PaintWindow {
public:
    /// The square of `side` texels about `center`, less what lies outside the surface.
    PaintWindow(IVec2 center, int side, IVec2 surfaceSize);

    /// Leaves out what lies outside a box of the surface's texels.
    void Narrow(Vec2 min, Vec2 max);
    bool IsEmpty() const { return m_onSurface.IsEmpty(); }
    /// Where the scratch textures' first texel lies on the surface.
    IVec2 Origin() const { return m_origin; }
    TexelRect OnSurface() const { return m_onSurface; }
    TexelRect InScratch() const;

    void Fetch(const Texture& surface, Texture& scratch) const;
    /// Draws `fetched` through a pass, laid over the window, into the window's texels of `surfaces`. The pass finds the
    /// scratch texels at its `gl_FragCoord` less `Origin()`.
    void Repaint(const Texture& fetched, const Material& material, int pass, const RenderTargets& surfaces) const;

private:
    IVec2 m_origin;
    int m_side;
    TexelRect m_onSurface;
};

}  // namespace cw
