/*
 * Creates and deletes OpenGL objects by kind. Each name carries the count of its context, and
 * deletion is skipped once that count has moved on.
 */
#include "platform/render/gl_name.h"

#include <epoxy/gl.h>

#include "platform/render/graphics.h"

namespace cw {

GlName::GlName(Kind kind) : m_kind(kind), m_context(s_context) {
    Service<Graphics>();
    switch (kind) {
        case Kind::Texture: glGenTextures(1, &m_name); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &m_name); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &m_name); break;
        case Kind::Buffer: glGenBuffers(1, &m_name); break;
        case Kind::VertexArray: glGenVertexArrays(1, &m_name); break;
        case Kind::Program: m_name = glCreateProgram(); break;
    }
}

// Swapping hands the old object to `other`, whose destructor deletes it. The move constructor
// swaps with a default name, leaving `other` with context 0, which is not live.
GlName& GlName::operator=(GlName&& other) noexcept {
    std::swap(m_kind, other.m_kind);
    std::swap(m_name, other.m_name);
    std::swap(m_context, other.m_context);
    return *this;
}

GlName::~GlName() {
    if (!IsLive()) return;
    switch (m_kind) {
        case Kind::Texture: glDeleteTextures(1, &m_name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &m_name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &m_name); break;
        case Kind::Buffer: glDeleteBuffers(1, &m_name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &m_name); break;
        case Kind::Program: glDeleteProgram(m_name); break;
    }
}

}  // namespace cw
