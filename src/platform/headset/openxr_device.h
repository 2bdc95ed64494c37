#pragma once

#include <memory>

#include "platform/core/result.h"
#include "platform/headset/device.h"

namespace cw {

class Window;

/// A headset, through the OpenXR runtime that the system names. It draws both eyes from the main camera at the time
/// that the runtime predicts they will be seen, and shows the left one in `mirror`, where there is one. Made once the
/// renderer's context is current; fails, saying why in words for the player, when there is no runtime or headset or
/// the runtime cannot draw with that context. Losing the runtime later asks the world to quit.
Result<std::unique_ptr<HeadsetDevice>> OpenRuntimeHeadset(Window* mirror);

/// Whether the system names an OpenXR runtime. Each one on a desktop can share a window's GLX context; only some
/// can share an EGL one.
bool IsHeadsetRuntimeNamed();

}  // namespace cw
