#pragma once

// What every part of the OpenXR back end shares: failures, and the turn from the runtime's axes to the game's.

#include <openxr/openxr.h>

#include <stdexcept>

#include "platform/core/math.h"

namespace cw::OpenXr {

/// A call that did not succeed.
class CallFailure : public std::runtime_error {
public:
    CallFailure(XrResult result, const char* call);

    XrResult result;

    /// The runtime has gone, or the session with it: nothing more can be asked of either.
    bool IsLoss() const { return result == XR_ERROR_INSTANCE_LOST || result == XR_ERROR_SESSION_LOST; }
};

/// Throws for a failure; gives back every kind of success, such as `XR_SESSION_LOSS_PENDING`.
XrResult Check(XrResult result, const char* call);

#define CW_XR(call) ::cw::OpenXr::Check(call, #call)

/// The runtime's axes have x to the right, y up and z to the back; the game's have z to the front.
inline Vec3 FromRuntime(const XrVector3f& v) {
    return {v.x, v.y, -v.z};
}
/// For an angular velocity, which turns the other way when seen in a mirror.
inline Vec3 AxialFromRuntime(const XrVector3f& v) {
    return {-v.x, -v.y, v.z};
}
inline Quat FromRuntime(const XrQuaternionf& q) {
    return glm::normalize(Quat(q.w, -q.x, -q.y, q.z));
}
inline Pose FromRuntime(const XrPosef& pose) {
    return {FromRuntime(pose.position), FromRuntime(pose.orientation)};
}
inline XrPosef ToRuntime(const Pose& pose) {
    return {{-pose.rotation.x, -pose.rotation.y, pose.rotation.z, pose.rotation.w},
            {pose.position.x, pose.position.y, -pose.position.z}};
}

}  // namespace cw::OpenXr
