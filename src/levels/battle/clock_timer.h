#pragma once

#include "platform/scene/component.h"

namespace cw {

class UIImage;
class UIText;

/// A count-down on a wall: the time left as minutes and seconds, and a wipe that fills as it runs out.
class ClockTimer : public Component {
public:
    Ref<UIImage> ClockWipeImage;
    Ref<UIText> ClockTimeText;
    float SessionDurationSeconds = 10;
    bool IsStarted = false;
    float sessionCompleteRatio = 0;
    float m_CurrentTime = 0;
    /// It does not count by itself, and shows only what it is given.
    bool ManualOverride = false;

    static void Describe(TypeInfo<ClockTimer>& type);

    /// Elapsed seconds.
    float CurrentTime() const { return m_CurrentTime; }
    void ResetTimer();
    void StartTimer();
    void StopTimer(bool reset);
    /// Shows the time left after `time` elapsed seconds.
    void UpdateTime(float time);
    /// "mm:ss"; a clock that has run out shows 00:00 however long ago that was.
    static std::string convertFloatToMinutesSeconds(float Timefloat);

private:
    void OnUpdate() override;
};

}  // namespace cw
