#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/headset/openxr_call.h"

namespace cw::OpenXr {

/// How the runtime reaches the OpenGL context that the renderer draws with: through EGL, or through GLX on an X
/// display. Made while that context is current.
class GraphicsBinding {
public:
    /// Fails when there is no current context, or when the runtime cannot take the kind there is.
    static Result<std::unique_ptr<GraphicsBinding>> OfCurrentContext(const std::vector<std::string>& runtimeExtensions);
    virtual ~GraphicsBinding() = default;

    /// To be enabled on the instance.
    virtual std::vector<const char*> Extensions() const = 0;
    /// Asks the runtime which versions of OpenGL it can work with, as it must be asked before a session is made, and
    /// fails when the context's is not among them.
    virtual Result<void> CheckVersion(XrInstance instance, XrSystemId system) const = 0;
    /// For `XrSessionCreateInfo::next`.
    virtual const void* SessionChain() const = 0;
    /// Of the arrays that `xrEnumerateSwapchainImages` fills.
    virtual XrStructureType ImageType() const = 0;
};

/// The OpenGL texture of a swapchain image; the structures of both kinds begin the same way.
struct SwapchainImage {
    XrStructureType type;
    void* next;
    uint32_t texture;
};

}  // namespace cw::OpenXr
