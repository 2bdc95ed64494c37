/*
 * Draws a view into a texture by way of a framebuffer that owns the depth and, with anti-aliasing,
 * the colour samples. Without anti-aliasing the target's texture is attached directly and End()
 * has nothing to copy. Draws belong between Begin() and End() with the framebuffer left bound, and
 * the target must have the size given here.
 */
#include "platform/render/view_buffers.h"

#include <epoxy/gl.h>

#include "platform/render/graphics.h"

namespace cw {

ViewBuffers::ViewBuffers(IVec2 size, int samples) : m_size(size), m_samples(samples) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    m_depth = Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24);
    if (samples > 1) m_colorSamples = Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8);
}

GlName ViewBuffers::Attach(unsigned attachment, unsigned format) const {
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    GlName buffer(GlName::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Depth and colour get the same sample count, which a complete framebuffer requires. The limit
    // is not stored: if 8 are asked for and the card has 4, Suit() still agrees to 8.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples > 1 ? std::min(m_samples, mostSamples) : 0, format,
                                     m_size.x, m_size.y);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

void ViewBuffers::Begin(RenderTexture& target, Color background) {
    Service<Graphics>().BindTarget(m_framebuffer, m_size);
    if (!m_colorSamples)
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Name(), 0);
    // glClear obeys the depth mask, so a draw that had turned depth writes off would otherwise
    // keep the old depth.
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ViewBuffers::End(RenderTexture& target) {
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    // Depth is not needed after the view, so the driver may discard it. This acts on the bound
    // framebuffer and so comes before the target is bound.
    glInvalidateFramebuffer(GL_DRAW_FRAMEBUFFER, 1, &depth);
    if (m_colorSamples) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.Framebuffer());
        // Bound after target.Framebuffer(), which binds its own read framebuffer when it is first
        // made. The blit then resolves the samples into the target.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, m_size.x, m_size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    target.RefreshMipmaps();
}

}  // namespace cw
