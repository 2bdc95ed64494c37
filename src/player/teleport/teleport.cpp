/*
 * Turns a held button into a bent line with a landing marker, and its release into a move of the
 * whole rig. While the button is down, Aim casts a ray and ends in ShowLanding, ShowMiss or Hide,
 * which keep m_landing in step with what is drawn. The release takes m_landing, ends the aim and
 * moves the rig only if there was a landing. Locking, disabling and looking for a new controller
 * go through EndAim too, so an aim cut short leaves no landing for a later release.
 */
#include "player/teleport/teleport.h"

#include "platform/physics/joint.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/screen_fade.h"
#include "platform/scene/type_info.h"
#include "player/feedback/audio_helper.h"
#include "player/grab/grabbable.h"
#include "player/grab/grabber.h"
#include "player/input/controller.h"
#include "player/pointers/ui_laser_pointer.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float ReachMetres = 100;
constexpr float DeflectionMetres = 0.5f;
constexpr float FadeSeconds = 0.5f;
constexpr float ControllerSearchSeconds = 0.5f;

std::array<Clutcher_Grabber*, 2> Grabbers() {
    const CWVR_Player& player = *CWVR_Player::Instance();
    return {player.m_LeftGrabber, player.m_RightGrabber};
}

// A collider without a rigid body gives null here and counts as not held.
bool IsHeld(const RigidBody* body) {
    return body && std::ranges::any_of(Grabbers(), [&](const Clutcher_Grabber* grabber) {
               return grabber && grabber->ConnectedBody() == body;
           });
}

// Shifts held objects by the same offset as the rig, so they keep their place relative to the
// hands.
void CarryHeldObjects(Vec3 offset) {
    const Object* carried = nullptr;
    for (const Clutcher_Grabber* grabber : Grabbers()) {
        if (!grabber || !grabber->joint) continue;
        grabber->joint->LockAllMotions();
        Object* held = grabber->ConnectedObject();
        const auto* grabbable = held ? held->Get<Clutcher_Grabbable>() : nullptr;
        // Both hands may hold the same thing.
        if (!grabbable || !grabbable->isTeleportable || held == carried) continue;
        held->SetPosition(held->Position() + offset);
        // Lets the second hand skip the same object; otherwise an offset of 2 would move a thing
        // held in both hands by 4.
        carried = held;
    }
}

}  // namespace

void CWVR_Teleport::Describe(TypeInfo<CWVR_Teleport>& type) {
    type.Field("LineHitColor", &CWVR_Teleport::LineHitColor)
        .Field("LineMissColor", &CWVR_Teleport::LineMissColor)
        .Field("LineHitWidth", &CWVR_Teleport::LineHitWidth)
        .Field("LineMissWidth", &CWVR_Teleport::LineMissWidth)
        .Field("CollisionMask", &CWVR_Teleport::CollisionMask)
        .Field("TargetPrefab", &CWVR_Teleport::TargetPrefab)
        .Field("ZOffsetDistance", &CWVR_Teleport::ZOffsetDistance)
        .Field("LerpSpeed", &CWVR_Teleport::LerpSpeed)
        .Operation("SetLocked", &CWVR_Teleport::SetLocked)
        .Operation("SceneChangedEvent", &CWVR_Teleport::ScanLevel)
        .Operation("OnSwapHandsEvent", &CWVR_Teleport::FindController);
}

void CWVR_Teleport::OnStart() {
    // The start screen finds this component by the same string, so the two must stay equal.
    CWVR_Player::RegisterComponent("Teleport", *this).OrThrow();
    m_lineRenderer = Owner().Require<LineRenderer>();
    Run(FindController());
    // EndAim does nothing when no aim is under way, so FindController has not hidden the line and
    // the marker yet.
    Hide();
    ScanLevel();
}

void CWVR_Teleport::SetLocked(bool locked) {
    isLocked = locked;
    if (locked) EndAim();
}

// Also runs when the hands are swapped. The aim ends first, because the release of the old
// controller's button would no longer be seen. Until a controller turns up, the search repeats
// every half second and OnUpdate does nothing.
Routine CWVR_Teleport::FindController() {
    EndAim();
    while (!(m_Controller = CWVR_Controller_Base::RecurseUpwardsForController(Owner()))) {
        LogInfo("Controller was not found in parent of {}", Owner().Name());
        co_await Seconds(ControllerSearchSeconds);
    }
}

void CWVR_Teleport::ScanLevel() {
    const Object* validation = FindNamed("TeleportValidation");
    TeleportValidation = validation ? validation->Get<BoxCollider>() : nullptr;
    if (validation) LogInfo("Teleport Validation Found");

    // The list is rebuilt on each scan, so boxes from the level before do not pile up. Every box
    // on a tagged object counts, whereas the validation object gives just one.
    IgnoreRegions.clear();
    for (const Object* region : FindTagged("TeleportIgnore")) {
        for (BoxCollider* box : region->GetAll<BoxCollider>()) IgnoreRegions.push_back(box);
    }
}

// A point passes if it is inside the validation box and outside all ignore boxes. Without a
// validation box, only the ignore boxes restrict it.
bool CWVR_Teleport::Validate(Vec3 point) const {
    const auto holds = [&](const Ref<BoxCollider>& box) { return box && box->WorldBounds().Contains(point); };
    return (!TeleportValidation || holds(TeleportValidation)) && std::ranges::none_of(IgnoreRegions, holds);
}

void CWVR_Teleport::OnUpdate() {
    const Ref<UILaserPointer> laser = UILaserPointer::Instance();
    if (!m_Controller || (laser && laser->IsActive) || isLocked) return;
    if (m_Controller->ButtonOnePressed()) AudioHelper::Play("TeleportStart");
    if (m_Controller->ButtonOneDown()) Aim();
    if (m_Controller->ButtonOneReleased()) {
        // Copied before EndAim, which clears m_landing through Hide.
        const std::optional<Vec3> target = m_landing;
        EndAim();
        if (target) Teleport(*target);
    }
}

void CWVR_Teleport::Aim() {
    m_aiming = true;
    // Stays off for the whole aim; EndAim turns it on again unless the player is locked.
    CWVR_Player::Instance()->EventSystemSetEnabled(false);
    const Ray ray{Owner().Position(), Owner().Forward()};
    // Needed on every pass, since a deflection that finds no floor hides the line while the aim
    // goes on.
    m_lineRenderer->SetEnabled(true);
    m_lineRenderer->SetPoint(0, ray.At(ZOffsetDistance));
    // Eases towards the colour and width chosen by the previous pass, as this pass has not cast
    // its ray yet.
    EaseLine();

    const RaycastHit hit = Raycast(ray, ReachMetres, CollisionMask);
    if (!hit || !Validate(hit.point)) return ShowMiss(ray.At(ReachMetres));
    if (hit.collider->Owner().Tag() == "TeleportDeflect") {
        // The downward ray starts half a metre off the wall, so it does not run along the wall's
        // face. A hit at (0, 1.5, 4) with normal (0, 0, -1) casts from (0, 1.5, 3.5), and a floor
        // at height 0 gives the landing (0, 0, 3.5). The line then bends at the wall.
        const RaycastHit floor =
            Raycast({hit.point + hit.normal * DeflectionMetres, -Axis::Up}, ReachMetres, CollisionMask);
        return floor && Validate(floor.point) ? ShowLanding({hit.point, floor.point}) : Hide();
    }
    // What a hand is holding can get in the ray's way; it is no place to land, so it counts as a
    // miss.
    if (IsHeld(hit.collider->AttachedBody())) return ShowMiss(ray.At(ReachMetres));
    // With both points equal, the line's last stretch has no length and it looks straight.
    ShowLanding({hit.point, hit.point});
}

void CWVR_Teleport::EaseLine() {
    LineRenderer& line = *m_lineRenderer;
    // The share of the remaining gap to close in this frame: at 60 frames a second and a speed of
    // 6 it is 0.1.
    const float t = DeltaTime() * LerpSpeed;
    line.SetColor(Lerp(line.StartColor, m_CurrentLineColor, t));
    line.StartWidth = Lerp(line.StartWidth, m_CurrentLineWidth, t);
    line.EndWidth = Lerp(line.StartWidth, m_CurrentLineWidth, t);
}

void CWVR_Teleport::ShowLanding(const Landing& landing) {
    m_landing = landing.point;
    m_CurrentLineColor = LineHitColor;
    m_CurrentLineWidth = LineHitWidth;
    m_lineRenderer->SetPoint(1, landing.corner);
    m_lineRenderer->SetPoint(2, landing.point);
    TargetPrefab->SetWorldPose({landing.point, Quat()});
    TargetPrefab->SetActive(true);
}

void CWVR_Teleport::ShowMiss(Vec3 end) {
    m_landing.reset();
    m_CurrentLineColor = LineMissColor;
    m_CurrentLineWidth = LineMissWidth;
    m_lineRenderer->SetPoint(1, end);
    m_lineRenderer->SetPoint(2, end);
    TargetPrefab->SetActive(false);
}

void CWVR_Teleport::Hide() {
    m_landing.reset();
    if (m_lineRenderer) m_lineRenderer->SetEnabled(false);
    if (TargetPrefab) TargetPrefab->SetActive(false);
}

void CWVR_Teleport::EndAim() {
    // Lets the rest run once per aim, so a lock or disable without an aim leaves the event system
    // as it is.
    if (!std::exchange(m_aiming, false)) return;
    Hide();
    // The rig may already be gone when this component is disabled.
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance())
        player->EventSystemSetEnabled(!player->IsPlayerLocked());
}

void CWVR_Teleport::Teleport(Vec3 target) {
    CWVR_Player& player = *CWVR_Player::Instance();
    const Ref<Object> playArea = FindNamed("TrackingSpace");
    AudioHelper::Play("TeleportEnd");
    player.Fade->FadeIn(FadeSeconds);

    // The head lands above the target, wherever in the play area the player stands.
    Vec3 position = target - ProjectOnPlane(player.m_VRCamera->Owner().Position() - playArea->Position(), Axis::Up);
    if (player.m_IsCrouching) position.y -= player.CrouchHeightOffset;
    // Taken before the rig moves, as held objects need the distance travelled. For a target at (5,
    // 0, 5) and a head 1 to the right of the play area's origin, the rig goes to (4, 0, 5), which
    // puts the head at x = 5 if that origin is the rig's own.
    const Vec3 offset = position - player.Owner().Position();
    player.Owner().SetPosition(position);
    CarryHeldObjects(offset);
    // Raised last, so listeners find the rig and the carried objects in place. The position is the
    // rig's, not the point aimed at.
    OnTeleportEvent.Raise(position);
}

REGISTER_COMPONENT(CWVR_Teleport);

}  // namespace cw
