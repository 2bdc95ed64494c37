#include "platform/headset/window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/socket.h>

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
    SDL_SysWMinfo manager;
    SDL_VERSION(&manager.version);
    if (SDL_GetWindowWMInfo(window->m_window, &manager) && manager.subsystem == SDL_SYSWM_X11) {
        window->m_displaySocket = XConnectionNumber(manager.info.x11.display);
    }
    return window;
}

Window::~Window() {
    // Every call would go to a display that is no more, and the first would end the process on the spot.
    if (m_displayLost) return;
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_Quit();
}

bool Window::IsDisplayLost() {
    if (m_displayLost || m_displaySocket < 0) return m_displayLost;
    pollfd socket{.fd = m_displaySocket, .events = POLLIN};
    if (poll(&socket, 1, 0) <= 0) return false;
    char next;
    const bool hungUp = (socket.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    m_displayLost = hungUp || recv(m_displaySocket, &next, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    if (m_displayLost) LogWarning("The display has gone away, and the game with it.");
    return m_displayLost;
}

IVec2 Window::Size() const {
    IVec2 size;
    SDL_GL_GetDrawableSize(m_window, &size.x, &size.y);
    return glm::max(size, 1);
}

bool Window::Poll(SDL_Event& event) {
    // As if the window were closed: the display's own library would end the game on the spot, mid-save.
    if (IsDisplayLost()) {
        World::Current().RequestQuit();
        return false;
    }
    if (!SDL_PollEvent(&event)) return false;
    if (event.type == SDL_QUIT) World::Current().RequestQuit();
    return true;
}

void Window::DropEvents() {
    for (SDL_Event event; Poll(event);) {
    }
}

void Window::Show(const Texture& picture) {
    // Presenting to a display that has gone would never return, so the last look comes as late as it can: once the
    // frame is drawn, which a software renderer does only when asked to present it.
    if (IsDisplayLost()) return;
    Graphics& graphics = Service<Graphics>();
    graphics.Present(picture, Size());
    graphics.Finish();
    if (IsDisplayLost()) return;
    SDL_GL_SwapWindow(m_window);
}

}  // namespace cw
