/*
 * Flies a camera by the two controllers and ties a timeline slider to the camera path that
 * CWVR_KeyframeAnim holds. Each frame the update passes control to Steer, which reads both
 * controllers, lets Tune change speeds and mode, and leaves travel to Move. The timeline works in
 * both directions: the slider sets the path's time and places new keys, while playback moves the
 * slider, and the path calls back into SetupKeyframes and UpdateSlider. Times exchanged with the
 * slider are normalised from 0 to 1, whereas the keys themselves are in seconds.
 */
#include "artwork/editor_room/editor_room.h"

#include "artwork/editor_room/keyframe_anim.h"
#include "paint/can/spray_can.h"
#include "paint/can/spray_can_player_controller.h"
#include "paint/menus/paint_can_menu.h"
#include "platform/physics/queries.h"
#include "platform/render/camera.h"
#include "platform/scene/template.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/input/controller.h"
#include "player/phone/phone.h"
#include "player/pointers/ui_laser_pointer.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float SettleSeconds = 0.5f;
constexpr float LookatReach = 100;    ///< Metres within which look-at mode finds its target.
constexpr float LookatFallback = 25;  ///< Metres ahead, when it finds none.
constexpr float LookatOffsetLimit = 3.14f;
constexpr float FovEasing = 3.14f;
constexpr float SliderStep = 0.001f;
constexpr std::string_view PhoneButton = "EditorRoomButton";

void ShowPhoneButton(bool shown) {
    const Ref<Phone> phone = Phone::Instance();
    if (!phone) return;
    // The search has to include inactive objects: once the button is hidden, it could not
    // otherwise be found to be shown again.
    Object* button =
        phone->Owner().FindInTree([](Object& object) { return object.Name() == PhoneButton; }, Inactive::Include);
    if (button) button->SetActive(shown);
}

}  // namespace

REGISTER_COMPONENT(EditorRoom);

void EditorRoom::Describe(TypeInfo<EditorRoom>& type) {
    type.Field("CameraObject", &EditorRoom::CameraObject)
        .Field("m_Camera", &EditorRoom::m_Camera)
        .Field("movespeedtext", &EditorRoom::movespeedtext)
        .Field("rotspeedtext", &EditorRoom::rotspeedtext)
        .Field("fovspeedtext", &EditorRoom::fovspeedtext)
        .Field("sliderSpeed", &EditorRoom::sliderSpeed)
        .Field("KeyframeHolder", &EditorRoom::KeyframeHolder)
        .Field("KeyframeTemplate", &EditorRoom::KeyframeTemplate)
        .Field("CameraAnim", &EditorRoom::CameraAnim)
        .Field("PlayerPositionTrans", &EditorRoom::PlayerPositionTrans)
        .Field("MovementSpeed", &EditorRoom::MovementSpeed)
        .Field("RotationSpeed", &EditorRoom::RotationSpeed)
        .Field("minFov", &EditorRoom::minFov)
        .Field("maxFov", &EditorRoom::maxFov)
        .Field("TimeSlider", &EditorRoom::TimeSlider)
        .Operation("GotoRoom", &EditorRoom::GotoRoom)
        .Operation("LeaveRoom", &EditorRoom::LeaveRoom)
        .Operation("AddKeyframe", &EditorRoom::AddKeyframe)
        .Operation("DraggingSlider", &EditorRoom::DraggingSlider)
        .Operation("NextFrame", &EditorRoom::NextFrame);
}

void EditorRoom::OnDestroy() {
    ShowPhoneButton(false);
}

Routine EditorRoom::ComeAlive() {
    co_await Seconds(SettleSeconds);
    ShowPhoneButton(true);
    co_await Until([] { return UILaserPointer::Instance(); });
    // While the laser pointer is on a UI element, the sticks and triggers belong to the UI, and
    // OnUpdate skips Steer.
    UILaserPointer::Instance()->OnUIDetectedStateChanged.Add(
        this, [this](bool pointing) { EditorControlsActive = !pointing; });
    // Starts the zoom target at what the camera shows now, so that the first zoom eases from there
    // and not towards the default of 60.
    fov = m_Camera->FieldOfView;
    if (const Object* spawn = FindNamed("EditorRoomCameraSpawnPoint")) {
        CameraObject->SetWorldPose(spawn->WorldPose());
    } else {
        LogError("Oh shit that shit dont like to work dat way yo");
    }
}

void EditorRoom::LockCan(bool locked) {
    const Ref<SprayCanPlayerController> can = SprayCanPlayerController::Instance();
    if (can && can->SprayCan) can->SprayCan->SetLocked(locked);
}

void EditorRoom::GotoRoom(Object* playerRoot) {
    // Without a player to move, nothing else may change either: the menu stays on and the can is
    // not locked.
    if (!playerRoot) return;
    playerRoot->SetWorldPose(PlayerPositionTrans->WorldPose());
    if (const Ref<PaintCanMenu> menu = PaintCanMenu::Instance()) menu->IsEnabled = false;
    LockCan(true);
    playerInRoom = true;
}

void EditorRoom::LeaveRoom() {
    if (const Ref<PaintCanMenu> menu = PaintCanMenu::Instance()) menu->IsEnabled = true;
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->MoveToSpawnPoint();
    LockCan(false);
    playerInRoom = false;
}

void EditorRoom::AddKeyframe() {
    const float time = TimeSlider->Value();
    CameraAnim->AddKey(time);
    AddMarker(time);
}

void EditorRoom::AddMarker(float normalisedTime) {
    if (!KeyframeTemplate) return;
    Object& marker = KeyframeTemplate->Instantiate(&KeyframeHolder->Owner());
    if (UIRect* rect = marker.Get<UIRect>()) {
        rect->Anchor = UIAnchor::Left;
        // The marker's offset from the left edge is its share of the holder's width: at 0.25 on a
        // holder 400 wide it sits at 100.
        rect->At = {KeyframeHolder->ActualSize().x * normalisedTime, 0};
    }
}

void EditorRoom::SetupKeyframes(const AnimationCurve& curve) {
    // Walks over a copy of the child list, since destroying a marker may change the list itself.
    for (Object* marker : std::vector(KeyframeHolder->Owner().Children())) marker->Destroy();
    for (const Keyframe& key : curve.Keys()) AddMarker(CameraAnim->GetNormalizedTime(key.time));
}

void EditorRoom::DraggingSlider() {
    Run(CameraAnim->SetTime(TimeSlider->Value()));
}

void EditorRoom::NextFrame() {
    // One step is a thousandth of the timeline, which is 0.06 seconds of a path that lasts 60.
    TimeSlider->SetValue(TimeSlider->Value() + SliderStep);
}

void EditorRoom::UpdateSlider(float value) {
    TimeSlider->SetValue(value);
}

void EditorRoom::OnUpdate() {
    // Repeats the lock each frame, so that a can which appears or gets unlocked while the player
    // is inside is locked again.
    if (playerInRoom) LockCan(true);
    if (CWVR_Player::Instance() && EditorControlsActive) {
        Steer(DeltaTime());
        movespeedtext->SetText(fmt::format("{}", MovementSpeed));
        rotspeedtext->SetText(fmt::format("{}", RotationSpeed));
        fovspeedtext->SetText(fmt::format("{}", m_Camera->FieldOfView));
    }
    if (CameraAnim->IsPlaying()) TimeSlider->SetValue(CameraAnim->NormalizedTime());
}

// Handles one mode a frame, and the order of the checks decides which: P's grip rolls, then S's
// grip zooms, and only with neither does the camera travel and turn. Both controllers must be
// there, which Tune relies on, as it does not check them again.
void EditorRoom::Steer(float dt) {
    const CWVR_Player& player = *CWVR_Player::Instance();
    const Ref<CWVR_Controller_Base> p = player.GetController(true), s = player.GetController(false);
    if (!p || !s) return;
    const Vec2 primary = p->ThumbstickValue(), secondary = s->ThumbstickValue();
    const float lift = p->TriggerOneValue() - s->TriggerOneValue();
    if (p->ButtonTwoDown()) Tune(dt);

    Object& camera = *CameraObject;
    if (p->TriggerTwoDown()) {
        // The turn is multiplied on the right, so it is about the camera's own axis and not the
        // world's.
        camera.SetRotation(camera.Rotation() * AngleAxis(-primary.x * RotationSpeed * dt, Axis::Forward));
        return;
    }
    if (s->TriggerTwoDown() && !p->ButtonTwoDown()) {
        fov = std::clamp(fov - secondary.y, minFov, maxFov);
        // Covers a part of the remaining way each frame: from 60 towards 50 with a dt of 0.01, the
        // part is 0.0314 and the view becomes 59.686. It advances only while S's grip is held.
        m_Camera->FieldOfView = Lerp(m_Camera->FieldOfView, fov, dt * FovEasing);
        return;
    }
    if (p->ButtonTwoDown()) return;

    Move(dt, secondary, lift);
    if (!useLookat) {
        camera.SetRotation(camera.Rotation() * AngleAxis(primary.x * RotationSpeed * dt, Axis::Up));
        camera.SetRotation(camera.Rotation() * AngleAxis(-primary.y * RotationSpeed * dt, Axis::Right));
        return;
    }
    // At the default 31.4 this is 10 a second with the stick fully over, so the offset goes from 0
    // to its limit of 3.14 in about a third of a second.
    const float offsetSpeed = RotationSpeed / 3.14f * dt;
    LookatOffset.y = std::clamp(LookatOffset.y + primary.y * offsetSpeed, -LookatOffsetLimit, LookatOffsetLimit);
    LookatOffset.z = std::clamp(LookatOffset.z + primary.x * offsetSpeed, -LookatOffsetLimit, LookatOffsetLimit);
    // Look-at mode travels twice as far in a frame.
    Move(dt, secondary, lift);
    // The offset shifts the aim along the camera's own up and right, y for up and z for right,
    // while the target found by Tune stays where it is in the world.
    const Vec3 aim = TargetPositionWS + camera.Up() * LookatOffset.y + camera.Right() * LookatOffset.z;
    camera.SetRotation(LookRotation(aim - camera.Position(), Axis::Up));
}

// Called by Steer while P's button two is held. P's grip wins when both grips are closed, and the
// trigger's release counts only when both are open. With S's stick fully over and the default
// slider speed, a setting changes by 3.14 a second.
void EditorRoom::Tune(float dt) {
    const CWVR_Player& player = *CWVR_Player::Instance();
    const Ref<CWVR_Controller_Base> p = player.GetController(true), s = player.GetController(false);
    const float change = s->ThumbstickValue().x * sliderSpeed * dt;
    if (p->TriggerTwoDown()) {
        RotationSpeed = std::clamp(RotationSpeed + change, 0.1f, 45.f);
    } else if (s->TriggerTwoDown()) {
        MovementSpeed = std::clamp(MovementSpeed + change, 0.1f, 20.f);
    } else if (p->TriggerOneReleased()) {
        useLookat = !useLookat;
        if (!useLookat) return;
        // Entering look-at mode starts with no offset and picks the target once; it is not
        // searched for again until the mode is switched on anew.
        LookatOffset = Vec3(0);
        const Object& camera = *CameraObject;
        if (const RaycastHit hit = Raycast({camera.Position(), camera.Forward()}, LookatReach)) {
            TargetPositionWS = hit.point;
            LogInfo("Did Hit");
        } else {
            TargetPositionWS = camera.Position() + camera.Forward() * LookatFallback;
            LogInfo("Did not Hit");
        }
    }
}

void EditorRoom::Move(float dt, Vec2 stick, float lift) {
    Object& camera = *CameraObject;
    // Scaling by the frame's time keeps the speed the same at any frame rate: 3.14 metres a second
    // over 0.02 seconds is about 0.063 metres.
    const float step = MovementSpeed * dt;
    camera.SetPosition(camera.Position() + camera.Forward() * (stick.y * step) + camera.Right() * (stick.x * step) +
                       camera.Up() * (lift * step));
}

}  // namespace cw
