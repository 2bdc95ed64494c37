#pragma once

#include <array>
#include <vector>

#include "platform/headset/device.h"
#include "platform/headset/openxr_call.h"

namespace cw::OpenXr {

/// Draws the edges of the eyes' images coarser, on runtimes that can.
class FoveationProfiles {
public:
    /// All of them are needed.
    static std::array<const char*, 3> Extensions();

    FoveationProfiles(XrInstance instance, XrSession session);
    FoveationProfiles(const FoveationProfiles&) = delete;
    ~FoveationProfiles();

    /// A swapchain made with foveation, to which each level is applied.
    void Follow(XrSwapchain swapchain) { m_swapchains.push_back(swapchain); }
    void Apply(Foveation level);

private:
    XrSession m_session;
    PFN_xrCreateFoveationProfileFB m_create = nullptr;
    PFN_xrDestroyFoveationProfileFB m_destroy = nullptr;
    PFN_xrUpdateSwapchainFB m_update = nullptr;
    std::vector<XrSwapchain> m_swapchains;
    XrFoveationProfileFB m_profile = XR_NULL_HANDLE;
};

}  // namespace cw::OpenXr
