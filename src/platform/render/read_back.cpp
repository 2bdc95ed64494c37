/*
 * Fetches a texture's texels without stalling: the constructor orders a copy into a buffer with a
 * fence behind it, `IsOver` polls the fence, and `await_resume` maps the buffer.
 */
#include "platform/render/read_back.h"

#include <epoxy/gl.h>

#include <cstring>

namespace cw {

ReadBack::ReadBack(const Texture& source) : m_size(source.Size()), m_buffer(GlName::Kind::Buffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Framebuffer());
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_buffer);
    glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr{m_size.x} * m_size.y * Image::BytesPerTexel, nullptr, GL_STREAM_READ);
    // With a pack buffer bound, the null pointer means offset 0 in that buffer.
    glReadPixels(0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    m_fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

ReadBack::~ReadBack() {
    if (m_buffer.IsLive()) glDeleteSync(static_cast<GLsync>(m_fence));
}

// A timeout of 0 only asks. The flush sends the fence on its way, and a failed wait also counts as
// over, so the routine is not held for ever.
bool ReadBack::IsOver(const Clock& clock) {
    // A stepped run waits when it takes the texels, so that it goes on in the same frame every time.
    return clock.IsStepped() ||
           glClientWaitSync(static_cast<GLsync>(m_fence), GL_SYNC_FLUSH_COMMANDS_BIT, 0) != GL_TIMEOUT_EXPIRED;
}

Image ReadBack::await_resume() {
    Image image(m_size.x, m_size.y);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_buffer);
    const void* texels = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, std::ssize(image.texels), GL_MAP_READ_BIT);
    if (texels) std::memcpy(image.texels.data(), texels, image.texels.size());
    // Unmapping reports false when the buffer's contents were lost meanwhile, so the copy is
    // dropped.
    if (!texels || !glUnmapBuffer(GL_PIXEL_PACK_BUFFER)) image = {};
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return image;
}

}  // namespace cw
