/*
 * Toggles a help display and keeps it in front of the player while it is shown. Handedness decides
 * both which controller is listened to and which pair of panels is active; it is applied at the
 * start and again whenever the hands are switched. Each late update reads the button first and
 * then, if needed, poses the whole display, the two controller figures and the active panels from
 * the current head and controllers.
 */
#include "player/widgets/controller_help.h"

#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "player/feedback/haptic_helper.h"
#include "player/input/controller.h"
#include "player/rig/player.h"

namespace cw {

REGISTER_COMPONENT(ControllerHelp);

void ControllerHelp::Describe(TypeInfo<ControllerHelp>& type) {
    type.Field("LeftController", &ControllerHelp::LeftController)
        .Field("RightController", &ControllerHelp::RightController)
        .Field("Distance", &ControllerHelp::Distance)
        .Field("Root", &ControllerHelp::Root)
        .Field("PrimaryHelp", &ControllerHelp::PrimaryHelp)
        .Field("SecondaryHelp", &ControllerHelp::SecondaryHelp)
        .Field("PrimaryAltHelp", &ControllerHelp::PrimaryAltHelp)
        .Field("SecondaryAltHelp", &ControllerHelp::SecondaryAltHelp)
        .Field("useHandOffsets", &ControllerHelp::useHandOffsets)
        .Field("useHandAverage", &ControllerHelp::useHandAverage);
}

void ControllerHelp::OnStart() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    player->OnHandsSwitchedEvent.Add(this, &ControllerHelp::GetController);
    GetController(player->IsRightHanded());
}

void ControllerHelp::GetController(bool isRightHanded) {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    // The off hand is the opposite one: a right-handed player toggles the help with the left
    // controller.
    m_Controller = isRightHanded ? player->m_LeftController : player->m_RightController;
    PrimaryHelp->SetActive(isRightHanded);
    SecondaryHelp->SetActive(isRightHanded);
    PrimaryAltHelp->SetActive(!isRightHanded);
    SecondaryAltHelp->SetActive(!isRightHanded);
}

void ControllerHelp::OnLateUpdate() {
    const bool wasShown = Root->IsActive();
    if (m_Controller->ButtonTwoPressed()) {
        Root->SetActive(!wasShown);
        wasShown ? HapticHelper::PlayGoodClip(true, false) : HapticHelper::PlayBadClip(true, false);
    }
    // Testing the new state as well as the old one places the help in the very frame that shows
    // it, so it does not appear at the pose where it was last hidden.
    if (wasShown || Root->IsActive()) Place();
}

void ControllerHelp::Place() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    const Object& head = player->m_VRCamera->Owner();
    const Object &left = player->m_LeftController->Owner(), &right = player->m_RightController->Owner();
    // With hands at heights 1.0 and 1.2 the averaged centre is at 1.1, whatever the height of the
    // head. The direction and the rotation come from the head in both modes.
    const Vec3 center = useHandAverage ? (left.Position() + right.Position()) / 2.0f : head.Position();
    // The owner is posed first, so that the positions read below for captions and panels are those
    // after the move.
    Owner().SetWorldPose({center + head.Forward() * Distance, head.Rotation()});

    for (const auto& [figure, controller] :
         {std::pair(&*LeftController, &left), std::pair(&*RightController, &right)}) {
        if (useHandOffsets) figure->SetPosition(controller->Position() + controller->Forward() * Distance);
        figure->SetRotation(controller->Rotation());
        // However the controller is turned, its captions are read straight on.
        if (Object* captions = figure->Find("Captions")) {
            // The direction runs from the head to the captions, so their forward axis points away
            // from the player. The panels below are turned in the same way.
            captions->SetRotation(LookRotation(captions->Position() - head.Position()));
        }
    }
    for (Object* panel : {PrimaryHelp, SecondaryHelp, PrimaryAltHelp, SecondaryAltHelp}) {
        if (panel->IsActive()) panel->SetRotation(LookRotation(panel->Position() - head.Position()));
    }
}

}  // namespace cw
