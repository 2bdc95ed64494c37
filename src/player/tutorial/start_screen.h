#pragma once

#include "platform/scene/component.h"

namespace cw {

class AudioSimplePlayer;
class UIMenu;

/// The start screen's guided tutorial: a voice leads the player through choosing the painting hand, teleporting,
/// spraying, the colours, sampling a colour and the paint menu, while the projector shows a page for each stage.
/// Stages are routines that start one another; three wait for the player: a hand in the handedness trigger, a first
/// teleport, and the paint menu opening. Arrival in the highlighted area is reported by the scene. A stage takes the
/// place of the one before, so that a skipped or repeated stage never runs beside another.
class StartScreen : public Component {
public:
    Ref<Object> ProjectorScreen;
    Ref<Object> ControllerStand;
    Ref<Object> TutorialRoot;
    Ref<AudioSimplePlayer> TutorialVoice;
    Ref<UIMenu> ProjectorMenu;
    Ref<Object> TutorialPlayer;  ///< The presenter.

    static void Describe(TypeInfo<StartScreen>& type);

    void StartTutorial() { Stage(StartTutorialAsync()); }
    /// With the object that came into the trigger, which is below one of the controllers.
    void HandinessTrigger_OnTriggerEvent(Object* entered);
    void Tutorial02() { Stage(Tutorial02A()); }
    /// The scene's report that the player is in the highlighted area; it counts only while the tutorial asks for that.
    void Tutorial02B();
    void Tutorial03() { Stage(Tutorial03A()); }
    void Tutorial04() { Stage(Tutorial04Async()); }
    void Tutorial05() { Stage(Tutorial05Async()); }
    void TutorialFinished();

private:
    void OnStart() override;
    void OnDestroy() override;
    void Say(std::string_view line);
    void Show(std::string_view page);
    /// Ends the stage that runs, and what an earlier stage waits for, and runs `stage`.
    void Stage(Routine stage);

    Routine StartTutorialAsync();
    Routine HandinessTriggerASync(bool rightHanded);
    Routine Tutorial02A();
    void Teleport_OnTeleportEvent();
    Routine Tutorial02A2();
    Routine Tutorial02BAsync();
    Routine Tutorial03A();
    Routine Tutorial04Async();
    Routine Tutorial05Async();
    void Instance_OnMenuOpenedEvent();
    Routine Tutorial05B();
    void StopListening();

    RoutineHandle m_stage;
    bool m_awaitingArrival = false;  ///< The player has been asked to teleport into the highlighted area.
};

}  // namespace cw
