#include "platform/render/offscreen_context.h"

#define EGL_NO_X11
#include <dlfcn.h>
#include <epoxy/egl.h>
#include <fmt/format.h>

#include <stdexcept>

namespace cw {
namespace {

void Require(bool condition, const char* otherwise) {
    if (!condition) throw std::runtime_error(fmt::format("no usable OpenGL ES 3.2: {}", otherwise));
}

// Asks only a library that is loaded already: one that is not has made no context.
bool HasCurrentContext(const char* libraryName, const char* getterName) {
    void* library = dlopen(libraryName, RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return false;
    const auto getContext = reinterpret_cast<void* (*)()>(dlsym(library, getterName));
    const bool current = getContext && getContext();
    dlclose(library);
    return current;
}

}  // namespace

OffscreenContext::OffscreenContext() {
    Require(epoxy_has_egl(), "the EGL library is missing");
    Require(epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"),
            "no driver can draw without a window");
    m_display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    Require(m_display && eglInitialize(m_display, nullptr, nullptr), "the driver does not start");
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 2, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    m_context = eglCreateContext(m_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, version);
    Require(m_context && eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context),
            "the driver does not offer that version");
}

OffscreenContext::~OffscreenContext() {
    // The display stays: ending it would unload the driver from under the functions that have been looked up.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
}

bool OffscreenContext::IsAnyCurrent() {
    return HasCurrentContext("libEGL.so.1", "eglGetCurrentContext") ||
           HasCurrentContext("libGLX.so.0", "glXGetCurrentContext");
}

}  // namespace cw
