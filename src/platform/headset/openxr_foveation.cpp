/*
 * Turns a foveation level into a runtime profile and sets it on each followed swapchain. The
 * constructor looks up the functions, so the extensions must have been enabled on the instance;
 * Follow collects swapchains, and Apply makes a new profile to replace the last one. The object
 * must be destroyed before its session.
 */
#include "platform/headset/openxr_foveation.h"

namespace cw::OpenXr {
namespace {

/// "High, top": the clear middle moves down, and more of the sky above it is drawn coarse.
constexpr float HighTopOffsetDegrees = -10;

// These are extension functions, which have to be asked for by name; CW_XR throws if the instance
// does not know one.
template <class Function>
void Find(XrInstance instance, const char* name, Function& function) {
    CW_XR(xrGetInstanceProcAddr(instance, name, reinterpret_cast<PFN_xrVoidFunction*>(&function)));
}

}  // namespace

std::array<const char*, 3> FoveationProfiles::Extensions() {
    return {XR_FB_FOVEATION_EXTENSION_NAME, XR_FB_FOVEATION_CONFIGURATION_EXTENSION_NAME,
            XR_FB_SWAPCHAIN_UPDATE_STATE_EXTENSION_NAME};
}

FoveationProfiles::FoveationProfiles(XrInstance instance, XrSession session) : m_session(session) {
    Find(instance, "xrCreateFoveationProfileFB", m_create);
    Find(instance, "xrDestroyFoveationProfileFB", m_destroy);
    Find(instance, "xrUpdateSwapchainFB", m_update);
}

FoveationProfiles::~FoveationProfiles() {
    if (m_profile) m_destroy(m_profile);
}

void FoveationProfiles::Apply(Foveation level) {
    // Indexed by the enumerator's value, so the order must follow that of Foveation. The last two
    // entries are both high, and HighTop is set apart by its offset of -10 degrees.
    constexpr XrFoveationLevelFB Levels[] = {XR_FOVEATION_LEVEL_NONE_FB, XR_FOVEATION_LEVEL_LOW_FB,
                                             XR_FOVEATION_LEVEL_MEDIUM_FB, XR_FOVEATION_LEVEL_HIGH_FB,
                                             XR_FOVEATION_LEVEL_HIGH_FB};
    XrFoveationLevelProfileCreateInfoFB shape{.type = XR_TYPE_FOVEATION_LEVEL_PROFILE_CREATE_INFO_FB,
                                              .level = Levels[static_cast<size_t>(level)],
                                              .verticalOffset = level == Foveation::HighTop ? HighTopOffsetDegrees : 0,
                                              .dynamic = XR_FOVEATION_DYNAMIC_DISABLED_FB};
    const XrFoveationProfileCreateInfoFB info{.type = XR_TYPE_FOVEATION_PROFILE_CREATE_INFO_FB, .next = &shape};
    XrFoveationProfileFB profile = XR_NULL_HANDLE;
    CW_XR(m_create(m_session, &info, &profile));
    const XrSwapchainStateFoveationFB state{.type = XR_TYPE_SWAPCHAIN_STATE_FOVEATION_FB, .profile = profile};
    // A swapchain followed after this gets no profile until the next Apply.
    for (const XrSwapchain swapchain : m_swapchains) {
        CW_XR(m_update(swapchain, reinterpret_cast<const XrSwapchainStateBaseHeaderFB*>(&state)));
    }
    // The swapchains have taken it over.
    if (m_profile) m_destroy(m_profile);
    m_profile = profile;
}

}  // namespace cw::OpenXr
