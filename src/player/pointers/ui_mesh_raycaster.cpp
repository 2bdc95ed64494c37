/*
 * Lets the player point at solid items and pick them with the dominant hand's trigger. In
 * OnUpdate, Aim casts the ray, tells the previous item that it was left and marks the new one; a
 * trigger press then clicks what CurrentItem finds. OnStart has to fetch the line renderer before
 * Show can work, and it also ties the ray to scene loads.
 */
#include "player/pointers/ui_mesh_raycaster.h"

#include "platform/physics/collider.h"
#include "platform/physics/queries.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"
#include "player/feedback/haptic_helper.h"
#include "player/input/controller.h"
#include "player/pointers/ui_laser_pointer.h"
#include "player/rig/player.h"

namespace cw {

REGISTER_COMPONENT(UIMeshRaycaster);

void UIMeshRaycaster::Describe(TypeInfo<UIMeshRaycaster>& type) {
    type.Field("RaycastLayer", &UIMeshRaycaster::RaycastLayer)
        .Field("RayCastDistance", &UIMeshRaycaster::RayCastDistance)
        .Field("IsEnabled", &UIMeshRaycaster::IsEnabled)
        .Field("hitPoint", &UIMeshRaycaster::hitPoint);
}

void UIMeshRaycaster::OnStart() {
    m_LineRenderer = Owner().Require<LineRenderer>();
    Show(false);
    Service<SceneLoader>().OnSceneLoaded.Add(this, [this](const std::string& name, LoadMode mode) {
        // Other kinds of load leave the ray as it is, while a single load of any scene but
        // "StartScreen" turns it off.
        if (mode != LoadMode::Single) return;
        IsEnabled = name == "StartScreen";
        Show(false);
    });
}

void UIMeshRaycaster::Show(bool shown) {
    m_LineRenderer->SetEnabled(shown);
    hitPoint->SetActive(shown);
}

bool UIMeshRaycaster::I_Can_See(const Bounds& bounds) {
    const Camera& head = *CWVR_Player::Instance()->m_VRCamera;
    // Only the head camera's pose and projection go into the test, so things standing in between
    // do not count.
    const Mat4 projection =
        FieldOfView::Symmetric(head.FieldOfView, head.Aspect).Projection(head.NearClip, head.FarClip);
    return View(head.Owner().WorldPose(), projection).MaySee(bounds);
}

void UIMeshRaycaster::OnUpdate() {
    if (!IsEnabled) return;
    if (const auto laser = UILaserPointer::Instance(); laser && laser->IsActive) {
        // The ray stays off until IsEnabled is set again, as the next single load of "StartScreen"
        // does.
        IsEnabled = false;
        return Show(false);
    }
    Aim();
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (IMeshRaycaster* item = CurrentItem(); item && player->GetController(true)->TriggerOnePressed()) {
        HapticHelper::PlayGoodClip(!player->IsRightHanded(), false);
        item->OnPointerClicked();
    }
}

void UIMeshRaycaster::Aim() {
    const RaycastHit hit = Raycast({Owner().Position(), Owner().Forward()}, RayCastDistance, RaycastLayer);
    Object* target = hit ? &hit.collider->Owner() : nullptr;
    // The item is told once that the ray has left it, whether the ray went to another collider or to nothing: an item
    // never told would stay lit, and its group's selection could not be picked again.
    if (m_MeshRayCaster.Get() != target) {
        // CurrentItem reads m_MeshRayCaster, so the old item must be told before the field
        // changes.
        if (IMeshRaycaster* item = CurrentItem()) item->OnPointerLeave();
        m_MeshRayCaster = target;
    }
    // Has to come before the next step, as m_MeshRayCaster is null without a hit.
    if (!hit) return Show(false);

    // Goes to whatever object was hit, with or without an IMeshRaycaster, and before the
    // visibility check.
    m_MeshRayCaster->Send("OnPointerHover");
    IMeshRaycaster* item = CurrentItem();
    if (!item || !I_Can_See(hit.collider->WorldBounds())) return;
    item->OnPointerEnter();
    m_LineRenderer->SetPoint(0, Owner().Position());
    m_LineRenderer->SetPoint(1, hit.point);
    hitPoint->SetPosition(hit.point);
    Show(true);
}

}  // namespace cw
