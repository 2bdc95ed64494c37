#pragma once

namespace cw {

/// An OpenGL ES 3.2 context that needs no window and no display server, current for as long as it lives.
class OffscreenContext {
public:
    /// Throws when there is none to be had.
    OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    ~OffscreenContext();

    /// Whether this thread has a context already, from whichever source.
    static bool IsAnyCurrent();

private:
    void* m_display = nullptr;
    void* m_context = nullptr;
};

}  // namespace cw
