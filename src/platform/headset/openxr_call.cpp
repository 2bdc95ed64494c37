/*
 * Turns failed OpenXR results into exceptions whose message holds the call and the result's name.
 */
#include "platform/headset/openxr_call.h"

#include <fmt/format.h>
#include <openxr/openxr_reflection.h>

namespace cw::OpenXr {
namespace {

// Named without asking the runtime, which may be the one that has gone.
const char* NameOf(XrResult result) {
    switch (result) {
#define CW_XR_RESULT_NAME(name, value) \
    case name: return #name;
        XR_LIST_ENUM_XrResult(CW_XR_RESULT_NAME)
#undef CW_XR_RESULT_NAME
            default : return "an unknown result";
    }
}

std::string Describe(XrResult result, const char* call) {
    const std::string_view name(call);
    // The macro passes the call's whole source text; "xrSyncActions(session, &sync)" is cut to
    // "xrSyncActions", and text without a parenthesis stays whole.
    return fmt::format("{} gave {}", name.substr(0, name.find('(')), NameOf(result));
}

}  // namespace

CallFailure::CallFailure(XrResult result, const char* call)
    : std::runtime_error(Describe(result, call)), result(result) {}

XrResult Check(XrResult result, const char* call) {
    // Failures are the negative codes, so callers can still compare the others.
    if (XR_FAILED(result)) throw CallFailure(result, call);
    return result;
}

}  // namespace cw::OpenXr
