#pragma once

#include <utility>

namespace cw {

/// Owns one OpenGL object. It may outlive the context, which then has taken the object with it.
class GlName {
public:
    enum class Kind { Texture, Renderbuffer, Framebuffer, Buffer, VertexArray, Program };

    GlName() = default;
    /// Starts the graphics when nothing has yet.
    explicit GlName(Kind kind);
    GlName(GlName&& other) noexcept { *this = std::move(other); }
    GlName& operator=(GlName&& other) noexcept;
    ~GlName();

    operator unsigned() const { return m_name; }
    bool IsLive() const { return m_context == s_context; }

    /// Disowns every object made so far, ahead of the end of their context.
    static void AbandonAll() { ++s_context; }

private:
    static inline unsigned s_context = 1;

    Kind m_kind = Kind::Texture;
    unsigned m_name = 0;
    unsigned m_context = 0;
};

}  // namespace cw
