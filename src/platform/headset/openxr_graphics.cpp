/*
 * Finds out which kind of GL context is current and describes it to OpenXR. OfCurrentContext picks
 * EGL or GLX and checks that the runtime has the matching extensions. The binding it returns
 * supplies the extensions to enable, the version check, the structure to chain into session
 * creation and the type of the swapchain images. The context must be current both when the binding
 * is made and when CheckVersion runs, as both query it.
 */
#include "platform/headset/openxr_graphics.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#define XR_USE_PLATFORM_EGL
#define XR_USE_PLATFORM_XLIB
#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_GRAPHICS_API_OPENGL_ES
#include <openxr/openxr_platform.h>

#include <algorithm>
#include <cstddef>

namespace cw::OpenXr {
namespace {

// The runtime fills a SwapchainImage as if it were one of these two structures, so the texture's
// name has to lie at the same offset in each.
static_assert(offsetof(XrSwapchainImageOpenGLESKHR, image) == offsetof(SwapchainImage, texture));
static_assert(offsetof(XrSwapchainImageOpenGLKHR, image) == offsetof(SwapchainImage, texture));

// RTLD_NOLOAD gives a handle only if the library is in the process already. The handle still
// counts as a reference, which dlclose gives back.
bool IsLoaded(const char* library) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

bool Has(const std::vector<std::string>& extensions, const char* name) {
    return std::ranges::find(extensions, name) != extensions.end();
}

/// The context's version, as the runtime writes versions.
XrVersion ContextVersion() {
    // A context too old to know these queries leaves both at 0, and so compares as version 0.0.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return XR_MAKE_VERSION(major, minor, 0);
}

// Requirements, Getter, the name and the type must all belong to the same graphics API, because
// the cast of the looked-up pointer checks nothing.
template <class Requirements, class Getter>
Result<void> CheckAgainst(XrInstance instance, XrSystemId system, const char* getterName, XrStructureType type) {
    Getter get = nullptr;
    CW_XR(xrGetInstanceProcAddr(instance, getterName, reinterpret_cast<PFN_xrVoidFunction*>(&get)));
    Requirements requirements{.type = type};
    CW_XR(get(instance, system, &requirements));
    // The major number sits above the minor one in the packed value, so a plain comparison orders
    // versions: a context of 4.3 is below a needed 4.5, and the message then asks for OpenGL 4.5.
    const XrVersion version = ContextVersion();
    // A version past the greatest known still works, so only the least is binding.
    if (version < requirements.minApiVersionSupported) {
        return Failure("the runtime needs OpenGL {}.{}", XR_VERSION_MAJOR(requirements.minApiVersionSupported),
                       XR_VERSION_MINOR(requirements.minApiVersionSupported));
    }
    return {};
}

// Made only after OfCurrentContext has found a current EGL context, which the constructor counts
// on.
class EglBinding final : public GraphicsBinding {
public:
    EglBinding() {
        // The library's own, rather than the renderer's dispatcher, which the runtime's code must not depend on.
        if (void* library = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
            m_binding.getProcAddress = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library, "eglGetProcAddress"));
            // Gives back only the reference taken above; the library stays loaded, so the pointer
            // remains usable.
            dlclose(library);
        }
        m_binding.display = eglGetCurrentDisplay();
        m_binding.context = eglGetCurrentContext();
        EGLint configId = 0, found = 0;
        eglQueryContext(m_binding.display, m_binding.context, EGL_CONFIG_ID, &configId);
        // EGL ignores other attributes once a config ID is given, so at most the context's own
        // config matches.
        const EGLint wanted[] = {EGL_CONFIG_ID, configId, EGL_NONE};
        // A context made without a configuration has none to give.
        if (configId == 0 || !eglChooseConfig(m_binding.display, wanted, &m_binding.config, 1, &found) || !found) {
            m_binding.config = nullptr;
        }
    }

    std::vector<const char*> Extensions() const override {
        return {XR_MNDX_EGL_ENABLE_EXTENSION_NAME, XR_KHR_OPENGL_ES_ENABLE_EXTENSION_NAME};
    }
    Result<void> CheckVersion(XrInstance instance, XrSystemId system) const override {
        return CheckAgainst<XrGraphicsRequirementsOpenGLESKHR, PFN_xrGetOpenGLESGraphicsRequirementsKHR>(
            instance, system, "xrGetOpenGLESGraphicsRequirementsKHR", XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_ES_KHR);
    }
    const void* SessionChain() const override { return &m_binding; }
    XrStructureType ImageType() const override { return XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_ES_KHR; }

private:
    // The session's creation reads this through the pointer from SessionChain, so the binding must
    // live until then.
    XrGraphicsBindingEGLMNDX m_binding{.type = XR_TYPE_GRAPHICS_BINDING_EGL_MNDX};
};

class XlibBinding final : public GraphicsBinding {
public:
    XlibBinding() {
        m_binding.xDisplay = glXGetCurrentDisplay();
        m_binding.glxContext = glXGetCurrentContext();
        m_binding.glxDrawable = glXGetCurrentDrawable();
        int configId = 0, found = 0;
        glXQueryContext(m_binding.xDisplay, m_binding.glxContext, GLX_FBCONFIG_ID, &configId);
        const int wanted[] = {GLX_FBCONFIG_ID, configId, None};
        // The array belongs to the caller and is freed below, while the config handle taken from
        // it stays valid. If nothing matches, the config and visual ID stay zero.
        GLXFBConfig* configs = glXChooseFBConfig(m_binding.xDisplay, DefaultScreen(m_binding.xDisplay), wanted, &found);
        if (configs && found > 0) {
            m_binding.glxFBConfig = configs[0];
            if (XVisualInfo* visual = glXGetVisualFromFBConfig(m_binding.xDisplay, configs[0])) {
                m_binding.visualid = static_cast<uint32_t>(visual->visualid);
                XFree(visual);
            }
        }
        if (configs) XFree(configs);
    }

    std::vector<const char*> Extensions() const override { return {XR_KHR_OPENGL_ENABLE_EXTENSION_NAME}; }
    Result<void> CheckVersion(XrInstance instance, XrSystemId system) const override {
        return CheckAgainst<XrGraphicsRequirementsOpenGLKHR, PFN_xrGetOpenGLGraphicsRequirementsKHR>(
            instance, system, "xrGetOpenGLGraphicsRequirementsKHR", XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_KHR);
    }
    const void* SessionChain() const override { return &m_binding; }
    XrStructureType ImageType() const override { return XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR; }

private:
    XrGraphicsBindingOpenGLXlibKHR m_binding{.type = XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR};
};

}  // namespace

// A current EGL context settles the choice: if the runtime lacks either extension for it, this
// fails without trying GLX. If EGL is loaded but has no current context, the GLX test follows.
Result<std::unique_ptr<GraphicsBinding>> GraphicsBinding::OfCurrentContext(
    const std::vector<std::string>& runtimeExtensions) {
    // Only a library that is loaded already can have made the context.
    if (IsLoaded("libEGL.so.1") && epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) {
        if (!Has(runtimeExtensions, XR_MNDX_EGL_ENABLE_EXTENSION_NAME) ||
            !Has(runtimeExtensions, XR_KHR_OPENGL_ES_ENABLE_EXTENSION_NAME)) {
            return Failure("the runtime cannot draw with an EGL context of OpenGL ES");
        }
        return std::unique_ptr<GraphicsBinding>(new EglBinding);
    }
    if (IsLoaded("libGLX.so.0") && glXGetCurrentContext()) {
        if (!Has(runtimeExtensions, XR_KHR_OPENGL_ENABLE_EXTENSION_NAME)) {
            return Failure("the runtime cannot draw with a GLX context");
        }
        return std::unique_ptr<GraphicsBinding>(new XlibBinding);
    }
    return Failure("there is no OpenGL context to draw with");
}

}  // namespace cw::OpenXr
