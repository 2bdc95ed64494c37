#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/core/result.h"

struct SDL_Window;
union SDL_Event;

namespace cw {

class Texture;

/// How a window's context is made on an X display. A headset's runtime may share only one kind.
enum class ContextInterface { Egl, Glx };

/// A desktop window whose OpenGL ES context is current for as long as it lives, which must be longer than the world.
class Window {
public:
    static Result<std::unique_ptr<Window>> Open(const char* title, IVec2 size,
                                                ContextInterface interface = ContextInterface::Egl);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// In pixels.
    IVec2 Size() const;
    SDL_Window* Handle() const { return m_window; }
    /// Takes the next waiting event. Closing the window, or losing its display, asks the world to quit.
    bool Poll(SDL_Event& event);
    /// For a window that only shows.
    void DropEvents();
    /// Waits for the screen's next refresh.
    void Show(const Texture& picture);

private:
    Window() = default;
    /// Its X display's connection has ended, with the display itself or its server.
    bool IsDisplayLost();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    int m_displaySocket = -1;
    bool m_displayLost = false;
};

}  // namespace cw
