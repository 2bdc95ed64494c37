#include "platform/headset/window.h"

#include <SDL.h>

#include "platform/render/graphics.h"

namespace cw {

Result<std::unique_ptr<Window>> Window::Open(const char* title, IVec2 size, ContextInterface interface) {
    std::unique_ptr<Window> window(new Window);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, interface == ContextInterface::Egl ? "1" : "0");
    // With no display SDL would fall back on a window that nobody can see.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Failure("there is no display ({}); try --headless", SDL_GetError());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window->m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (window->m_window) window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context) return Failure("cannot open a window with OpenGL ES 3.2: {}", SDL_GetError());
    SDL_GL_SetSwapInterval(1);
    return window;
}

Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_Quit();
}

IVec2 Window::Size() const {
    IVec2 size;
    SDL_GL_GetDrawableSize(m_window, &size.x, &size.y);
    return glm::max(size, 1);
}

bool Window::Poll(SDL_Event& event) {
    if (!SDL_PollEvent(&event)) return false;
    if (event.type == SDL_QUIT) World::Current().RequestQuit();
    return true;
}

void Window::DropEvents() {
    for (SDL_Event event; Poll(event);) {
    }
}

void Window::Show(const Texture& picture) {
    Service<Graphics>().Present(picture, Size());
    SDL_GL_SwapWindow(m_window);
}

}  // namespace cw
