#pragma once

#include "platform/core/files.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace cw {

class Camera;

// Each renders the camera once, at once; reads the picture back a strip a frame; and has a worker encode and write it.
// Without a camera there is nothing to write, which is no failure.

/// As a JPG.
Task<Result<void>> ScreenshotFromCamera(Path path, Ref<Camera> camera, IVec2 size);
/// As a PNG without alpha.
Task<Result<void>> PNGScreenshotFromCamera(Path path, Ref<Camera> camera, IVec2 size);

}  // namespace cw
