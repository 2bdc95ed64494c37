/*
 * Small displays that share no state: a clock, a version label, a pair of captions that are
 * blanked, and a swap of logos. The clock and the captions run as routines, while the label is
 * written once at the start and the logos change when the scene calls the operation.
 */
#include "player/widgets/displays.h"

#include <fmt/chrono.h>

#include "platform/scene/type_info.h"
#include "platform/ui/text.h"

namespace cw {
namespace {

constexpr std::string_view ApplicationVersion = "1.0";
// The watch shows minutes, so a new one appears up to about ten seconds late: after a tick at
// 12:00:55, 12:01 is shown at 12:01:05.
constexpr float SecondsPerTick = 10;
constexpr float CaptionSeconds = 0.5f;

}  // namespace

REGISTER_COMPONENT(Watch);
REGISTER_COMPONENT(DisplayApplicationVersion);
REGISTER_COMPONENT(Projector);
REGISTER_COMPONENT(LogoScreen);

void Watch::Describe(TypeInfo<Watch>& type) {
    type.Field("TimeText", &Watch::TimeText);
}

// Each tick reads the clock: counting ticks would fall behind whenever the watch is hidden or the game paused.
Routine Watch::Tick() {
    // Has no end of its own: OnDisable stops it, and OnEnable starts a new one that sets the text
    // at once.
    while (true) {
        const std::time_t now = std::chrono::system_clock::to_time_t(World::Current().GetClock().CalendarTime());
        TimeText->SetText(fmt::format("{:%H:%M}", fmt::localtime(now)));
        co_await Seconds(SecondsPerTick);
    }
}

void DisplayApplicationVersion::OnStart() {
    Owner().Require<UIText>().SetText(fmt::format("v{}", ApplicationVersion));
}

void Projector::Describe(TypeInfo<Projector>& type) {
    type.Field("UsernameText", &Projector::UsernameText).Field("TotalLikesText", &Projector::TotalLikesText);
}

Routine Projector::ClearCaptions() {
    co_await Seconds(CaptionSeconds);
    UsernameText->SetText({});
    TotalLikesText->SetText({});
}

void LogoScreen::Describe(TypeInfo<LogoScreen>& type) {
    type.Field("BrightmothRoot", &LogoScreen::BrightmothRoot)
        .Field("PlatformRoot", &LogoScreen::PlatformRoot)
        .Operation("ShowPlatformLogo", &LogoScreen::ShowPlatformLogo);
}

void LogoScreen::ShowPlatformLogo() {
    PlatformRoot->SetActive(true);
    BrightmothRoot->SetActive(false);
}

}  // namespace cw
