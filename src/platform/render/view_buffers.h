#pragma once

#include "platform/render/texture.h"

namespace cw {

/// The depth, and with anti-aliasing the colour samples, that views of one size are drawn with.
class ViewBuffers {
public:
    ViewBuffers(IVec2 size, int samples);

    bool Suit(IVec2 size, int samples) const { return size == m_size && samples == m_samples; }
    /// Makes them the target of the draws that follow, cleared.
    void Begin(RenderTexture& target, Color background);
    /// Leaves the picture in `target`.
    void End(RenderTexture& target);

private:
    GlName Attach(unsigned attachment, unsigned format) const;

    IVec2 m_size;
    int m_samples;
    GlName m_framebuffer{GlName::Kind::Framebuffer};
    GlName m_depth;
    GlName m_colorSamples;
};

}  // namespace cw
