/*
 * Draws a laser beam and reports the clicks of the dominant hand. At its start a pointer registers
 * with LaserPointerInputModule, whose enter and exit calls make UILaserPointer switch the static
 * IsActive flag that all pointers share. The module also limits the beam's length, and
 * OnLateUpdate uses that limit up when it places the beam and its end sphere.
 */
#include "player/pointers/ui_laser_pointer.h"

#include "platform/physics/queries.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"
#include "player/input/controller.h"
#include "player/pointers/laser_pointer_input_module.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float SolidReach = 10;    // metres
constexpr float LongestBeam = 100;  // metres
// Metres beyond which the sphere grows with the distance: at a desk it is the mouse cursor.
constexpr float TrueSizeReach = 0.6f;

// Null without a player, and both button tests then answer false.
const CWVR_Controller_Base* DominantController() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    return player ? player->GetController(true).Get() : nullptr;
}

}  // namespace

REGISTER_COMPONENT(UILaserPointer);

void IUILaserPointer::Describe(TypeInfo<IUILaserPointer>& type) {
    type.Field("laserThickness", &IUILaserPointer::laserThickness)
        .Field("laserHitScale", &IUILaserPointer::laserHitScale)
        .Field("color", &IUILaserPointer::color)
        .Field("pointer", &IUILaserPointer::pointer)
        .Field("hitPoint", &IUILaserPointer::hitPoint)
        .Field("UILayer", &IUILaserPointer::UILayer);
}

void IUILaserPointer::InitPointer() {
    for (Object* part : {pointer.Get(), hitPoint.Get()}) part->Require<MeshRenderer>().SetTint(color);
    Show(false);
    if (const auto module = LaserPointerInputModule::Instance()) {
        module->AddController(*this);
    } else {
        LogInfo("(((((((((((((((((((( NO LASER POINTER INPUT MODULE FOUND!!!");
    }
}

void IUILaserPointer::OnDestroy() {
    if (const auto module = LaserPointerInputModule::Instance()) module->RemoveController(*this);
}

// Turning on shows nothing yet, because the length is worked out in OnLateUpdate. Turning off must
// hide the parts at once, as OnLateUpdate returns early while the flag is false.
void IUILaserPointer::SetActive(bool active) {
    IsActive = active;
    if (!active) Show(false);
}

void IUILaserPointer::Show(bool shown) {
    pointer->SetActive(shown);
    hitPoint->SetActive(shown);
    m_isInteractingWithUI = shown;
}

void IUILaserPointer::LimitLaserDistance(float distance) {
    // A negative field means that there is no limit yet, so the first one is taken as it is: 3 and
    // then 2 leave 2.
    if (distance >= 0) _distanceLimit = _distanceLimit < 0 ? distance : std::min(_distanceLimit, distance);
}

void IUILaserPointer::OnLateUpdate() {
    if (!IsActive) return;
    const RaycastHit solid = Raycast({Owner().Position(), Owner().Forward()}, SolidReach, UILayer);
    // The limit goes back to -1, so it counts for one drawing. With a limit of 1.2 and no nearer
    // solid, the unit beam is stretched to 1.2 and centred at 0.6, and the sphere at its default
    // scale becomes 0.02 * 2 = 0.04. Up to 0.6 m the sphere stays at 0.02.
    const float limit = std::exchange(_distanceLimit, -1);
    const float length = std::min(solid ? solid.distance : LongestBeam, limit > 0 ? limit : LongestBeam);
    pointer->SetLocalScale({laserThickness, laserThickness, length});
    pointer->SetLocalPosition({0, 0, length / 2});
    hitPoint->SetLocalPosition({0, 0, length});
    hitPoint->SetLocalScale(Vec3(laserHitScale * std::max(1.0f, length / TrueSizeReach)));
    Show(solid || limit > 0);
}

void UILaserPointer::Describe(TypeInfo<UILaserPointer>& type) {
    // SetActive in the base writes the base's static flag, so entering or leaving a control does
    // not change this field.
    type.Base<IUILaserPointer>().Field("IsActive", &UILaserPointer::IsActive);
}

void UILaserPointer::OnEnterControl(Object& control) {
    OnControlEnter.Raise(&control);
    SetActive(true);
    OnUIDetectedStateChanged.Raise(true);
}

// Also called on the way from one control straight to another, so listeners then hear false
// followed by true.
void UILaserPointer::OnExitControl(Object*) {
    SetActive(false);
    OnUIDetectedStateChanged.Raise(false);
}

bool UILaserPointer::ButtonDown() const {
    const CWVR_Controller_Base* controller = DominantController();
    return controller && (controller->TriggerOnePressed() || controller->ButtonOnePressed());
}

bool UILaserPointer::ButtonUp() const {
    const CWVR_Controller_Base* controller = DominantController();
    return controller && (controller->TriggerOneReleased() || controller->ButtonOneReleased());
}

}  // namespace cw
