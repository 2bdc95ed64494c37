/*
 * Counts elapsed seconds and shows what is left as text and as a fill. OnUpdate and outside
 * callers both draw through UpdateTime, but only OnUpdate moves m_CurrentTime, so a clock under
 * ManualOverride keeps it at its last value.
 */
#include "levels/battle/clock_timer.h"

#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace cw {

REGISTER_COMPONENT(ClockTimer);

void ClockTimer::Describe(TypeInfo<ClockTimer>& type) {
    type.Field("ClockWipeImage", &ClockTimer::ClockWipeImage)
        .Field("ClockTimeText", &ClockTimer::ClockTimeText)
        .Field("SessionDurationSeconds", &ClockTimer::SessionDurationSeconds)
        .Field("ManualOverride", &ClockTimer::ManualOverride);
}

std::string ClockTimer::convertFloatToMinutesSeconds(float Timefloat) {
    // Fractions are cut off: 95.7 shows as 01:35, and -3 as 00:00.
    const int seconds = std::max(0, int(Timefloat));
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void ClockTimer::ResetTimer() {
    if (ClockTimeText) ClockTimeText->SetText("00:00");
    if (ClockWipeImage) ClockWipeImage->SetFill(0);
    sessionCompleteRatio = 0;
    m_CurrentTime = 0;
}

// The reset comes first, so a clock used again starts from zero.
void ClockTimer::StartTimer() {
    ResetTimer();
    IsStarted = true;
}

void ClockTimer::StopTimer(bool reset) {
    IsStarted = false;
    if (reset) ResetTimer();
}

void ClockTimer::UpdateTime(float time) {
    // A length of zero counts as complete, which avoids dividing by it.
    sessionCompleteRatio = SessionDurationSeconds > 0 ? time / SessionDurationSeconds : 1;
    if (ClockTimeText) ClockTimeText->SetText(convertFloatToMinutesSeconds(SessionDurationSeconds - time));
    if (ClockWipeImage) ClockWipeImage->SetFill(sessionCompleteRatio);
}

void ClockTimer::OnUpdate() {
    if (ManualOverride || !IsStarted) return;
    m_CurrentTime += DeltaTime();
    UpdateTime(m_CurrentTime);
}

}  // namespace cw
