/*
 * Joins textures of one size into a single framebuffer, which is made when first asked for and
 * then kept.
 */
#include "platform/render/render_targets.h"

#include <stdexcept>

#include <epoxy/gl.h>

namespace cw {

RenderTargets::RenderTargets(std::vector<Asset<RenderTexture>> textures) : m_textures(std::move(textures)) {
    const auto differs = [this](const Asset<RenderTexture>& texture) {
        return !texture || texture->Size() != m_textures.front()->Size();
    };
    // The tests for an empty list and a null front come first, because `differs` reads the front's
    // size.
    if (m_textures.empty() || !m_textures.front() || std::ranges::any_of(m_textures, differs))
        throw std::invalid_argument("render targets must be some textures of one size");
}

unsigned RenderTargets::Framebuffer() const {
    if (!m_framebuffer) {
        m_framebuffer = GlName(GlName::Kind::Framebuffer);
        // Only the call that makes the framebuffer binds it; later ones just return its name.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
        std::vector<GLenum> attachments;
        for (const Asset<RenderTexture>& texture : m_textures) {
            const auto attachment = static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + attachments.size());
            glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture->Name(), 0);
            attachments.push_back(attachment);
        }
        // Without this a framebuffer takes output 0 alone, and the other textures would stay
        // undrawn.
        glDrawBuffers(static_cast<GLsizei>(attachments.size()), attachments.data());
    }
    return m_framebuffer;
}

}  // namespace cw
