#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Shows its children one at a time, each a step, from `Delay` seconds after it starts. Meanwhile the presenter falls
/// back to an idle recording whenever a recording ends.
class Tutorial : public Component {
public:
    int index = 0;    ///< The step shown.
    float Delay = 4;  ///< Seconds before the first step.

    static void Describe(TypeInfo<Tutorial>& type);

    /// Past the last step it changes nothing.
    void NextStep();
    /// Fades out and returns to the start screen.
    void TutorialFinished();
    void FlashSaveButton() { SetSaveButtonFlash(true); }
    void StopFlashSaveButton() { SetSaveButtonFlash(false); }

private:
    void OnStart() override { Run(Begin()); }
    void OnDestroy() override;
    Routine Begin();
    Routine FadeToStartScreen();
    void SetStepActive(bool active);
    static void SetSaveButtonFlash(bool flashing);
};

}  // namespace cw
