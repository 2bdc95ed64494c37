/*
 * Runs a spray can from aim to paint. Once a frame the can casts a ray from its nozzle; a hit
 * opens a gate, and the first Spray call that finds it open takes it and adds one brush at the hit
 * point. Mist, cap and sound follow the pressure whether or not a surface is in reach. A can that
 * is not a network can also follows the paint manager's cap and colour, and reports changes
 * through its events. The colour is a shared object, either handed in from outside or the can's
 * own mixed one.
 */
#include "paint/can/spray_can.h"

#include "paint/can/spray_can_audio.h"
#include "paint/can/spray_can_player_controller.h"
#include "paint/menus/paint_menu.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/type_info.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float LeastPressure = 0.05f;
constexpr float ParticlesPerSecond = 130;
// In the units of the cap root's parent.
constexpr float CapRestHeight = 23.27f;
// At full pressure the cap sits at 23.27 - 0.9 = 22.37.
constexpr float CapTravel = 0.9f;

Material& OwnMaterialOf(const Object& object) {
    return object.Require<MeshRenderer>().OwnMaterial();
}

}  // namespace

void SprayCan::Describe(TypeInfo<SprayCan>& type) {
    type.Field("SprayCanTop", &SprayCan::SprayCanTop)
        .Field("CapRoot", &SprayCan::CapRoot)
        .Field("CanBody", &SprayCan::CanBody)
        .Field("Visuals", &SprayCan::Visuals)
        .Field("SprayNozzleTransform", &SprayCan::SprayNozzleTransform)
        .Field("SprayCursor", &SprayCan::SprayCursor)
        .Field("PressureIndicatorRoot", &SprayCan::PressureIndicatorRoot)
        .Field("SprayParticles", &SprayCan::SprayParticles)
        .Field("PaintLayerMask", &SprayCan::PaintLayerMask)
        .Field("isNetworkCan", &SprayCan::isNetworkCan)
        .Field("IsReplayCan", &SprayCan::IsReplayCan)
        .Field("m_SprayCursorEnabled", &SprayCan::m_SprayCursorEnabled)
        .Field("BrushSizeScalar", &SprayCan::BrushSizeScalar)
        .Operation("NextColor", &SprayCan::NextColor)
        .Operation("PrevColor", &SprayCan::PrevColor)
        .Operation("NextGroup", &SprayCan::NextGroup)
        .Operation("PrevGroup", &SprayCan::PrevGroup)
        .Operation("SetPressureIndicatorVisibility", &SprayCan::SetPressureIndicatorVisibility)
        .Operation("SetBodyTexure", &SprayCan::SetBodyTexure);
}
REGISTER_COMPONENT(SprayCan);

SprayCan* SprayCan::Local() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    return player && player->SprayCanController ? player->SprayCanController->SprayCan.Get() : nullptr;
}

void SprayCan::OnStart() {
    m_SprayCanAudio = Owner().Get<SprayCanAudio>();
    SprayParticles->EmissionRate = 0;
    UpdateElements();
    UpdateSprayCursorVisbility();
    if (!isNetworkCan) FollowPaintManager();
}

void SprayCan::FollowPaintManager() {
    const Ref<PaintManager> manager = PaintManager::Instance();
    if (!manager) return;
    manager->OnPaintCapChanged.Add(this, [this] { SetCap(PaintManager::Instance()->CapIndex()); });
    manager->OnColorChanged.Add(this, [this](const std::shared_ptr<PaintColour>& color) { SetPaintColor(color); });
    // The manager announces its first colour when it starts, which may be before or after the can does.
    if (!IsReplayCan) SetPaintColor(manager->GetCurrentColor());
    // Subscribing only brings later changes, so the cap in use now has to be fetched once.
    SetCap(manager->CapIndex());
}

void SprayCan::OnUpdate() {
    AimOncePerFrame();
    // A locked can is not in play: the laser is on a menu or the phone, and the hand that moves it is pointing.
    if (m_SprayCanAudio && !m_IsLocked) m_SprayCanAudio->ProcessShakeAudio();
}

void SprayCan::AimOncePerFrame() {
    // The exchange stores the current frame and returns the one of the last aim, so a second call
    // in the same frame changes nothing. That matters for the gate: closing and reopening it after
    // a brush would let another brush through in that frame. The field starts at the largest value
    // so that the first call aims.
    if (std::exchange(m_aimedInFrame, FrameNumber()) == FrameNumber()) return;
    canState = BrushGate::Closed;
    if (m_IsLocked) return ShowCursor(false);
    if (!isNetworkCan && m_SprayCursorEnabled) UpdateSprayCursor();
}

void SprayCan::UpdateSprayCursor() {
    const Ref<PaintManager> manager = PaintManager::Instance();
    if (!manager) return;
    const Ray ray{SprayNozzleTransform->Position(), SprayNozzleTransform->Forward()};
    // This ray serves the paint as well as the cursor: its hit supplies the brush's point, texture
    // coordinate and distance. It is therefore cast even when the cursor is not displayed, and its
    // length is the reach of the current cap.
    m_RayCastHit = Raycast(ray, manager->PaintCapSettings().MaxDistance, PaintLayerMask);
    if (!m_RayCastHit) return ShowCursor(false);
    canState = BrushGate::Open;
    if (DisplaySprayCursor && SprayCursor) PlaceCursor();
}

void SprayCan::PlaceCursor() {
    constexpr float LiftMetres = 0.003f;
    const PaintCapSettings& cap = PaintManager::Instance()->PaintCapSettings();
    const RaycastHit& hit = m_RayCastHit;
    const float farness = hit.distance / cap.MaxDistance;
    // The exchange hands over the distance of the previous placing while storing this one, so the
    // spread is taken between the two.
    const float radius = cap.OuterRadius * cap.SpreadBetween(std::exchange(lastDistance, hit.distance), hit.distance);

    ShowCursor(true);
    // The rotation turns the cursor's z into the surface, so the move along negative z lifts it 3
    // mm off the wall and keeps the two from lying in one plane.
    SprayCursor->SetWorldPose({hit.point, FromToRotation(Axis::Right, hit.normal) * AngleAxis(-90, Axis::Up)});
    SprayCursor->Translate({0, 0, -LiftMetres});
    SprayCursor->SetLocalScale(Vec3(farness * radius * BrushSizeScalar * 0.8f));
    // The cursor fades with distance: at a quarter of the cap's reach its alpha is 0.75, and at
    // full reach 0.
    OwnMaterialOf(*SprayCursor).SetColor("_Color", GetColor().WithAlpha(Clamp01(1 - farness)));
}

void SprayCan::ShowCursor(bool shown) {
    if (SprayCursor) SprayCursor->SetActive(shown);
}

void SprayCan::UpdateSprayCursorVisbility() {
    // Without a stored preference the flag keeps its value. It is static, so one can's call counts
    // for every can.
    if (Prefs().Has("DISPLAY_CURSOR")) DisplaySprayCursor = Prefs().GetString("DISPLAY_CURSOR") == "true";
    // Only a hit shows it: until then it has no place to be.
    ShowCursor(false);
}

void SprayCan::Spray(float pressure, bool isReplay) {
    // Written as a negation so that a NaN pressure also stops the spray; exactly 0.05 counts as
    // released too.
    if (!(pressure > LeastPressure)) return StopSpraying();
    last_pressure = pressure;
    m_IsSpraying = true;
    UpdateEffects(pressure);
    // The player's hand has its pose for this frame before any update, so the can aims from there whether it
    // updates before or after whatever makes it spray. A replay can keeps its aim from its own update, before the
    // replay moves it, so that each brush belongs to the previous record whatever the order.
    if (!isReplay) AimOncePerFrame();
    if (canState != BrushGate::Open) return;
    // Taking the gate limits the can to one brush per aim, however often Spray is called before
    // the next one.
    canState = BrushGate::Taken;
    if (isNetworkCan || !m_RayCastHit) return;
    AddBrush(pressure, isReplay);
    m_IsFirstBrush = false;
}

void SprayCan::AddBrush(float pressure, bool isReplay) {
    PaintTexture* paint = PaintableObject::CurrentPaint();
    if (!paint) return;
    const int cap = PaintManager::Instance()->CapIndex();
    // Raised only once a surface is known to exist, and before the brush goes onto it.
    if (!isReplay) OnBrushAdded.Raise(pressure, GetColor(), GetMetallicValue(), cap, m_IsFirstBrush);

    // The poses that go with a brush are the local player's, whichever can sprays.
    const SprayCan* local = Local();
    const Object& can = local ? local->Owner() : Owner();
    const Object& hand = local ? *CWVR_Player::Instance()->GetHandRoot(true) : Owner();
    paint->AddBrush(isReplay ? PainterId::Replay : PainterId::Local(), cap, m_RayCastHit.point, m_RayCastHit.uv2,
                    m_RayCastHit.distance, m_PaintColor->GetVec4(m_paintPressureMultiplier * pressure),
                    GetMetallicValue(), m_IsFirstBrush, CanAngle(), hand, can);
}

// Half a turn clockwise for an upright can, and more as it leans to the left.
float SprayCan::CanAngle() const {
    constexpr float QuarterTurn = 1.570795f;
    constexpr double FullTurn = 6.2831853;
    // The right axis has a height from -1 to 1, so the sum spans one to three quarter turns: a
    // level can gives 2 and thus half a turn, one with its right side straight up gives 3.
    const float angle = (Owner().Right().y + 2) * QuarterTurn;
    // The can's z runs up its body, so a negative height means it is held upside down. The angle
    // is then taken from a full turn, which swaps the two leaning directions: three quarter turns
    // become one.
    const bool upsideDown = Owner().Forward().y < 0;
    return -(upsideDown ? static_cast<float>(FullTurn - angle) : angle);
}

void SprayCan::StopSpraying() {
    last_pressure = 0;
    // The pressure is cleared on every call, but the effects are reset only on the call that ends
    // a spray, so calling this each idle frame costs little.
    if (!std::exchange(m_IsSpraying, false)) return;
    UpdateEffects(0);
    if (!isNetworkCan) m_IsFirstBrush = true;
}

void SprayCan::UpdateEffects(float pressure) {
    // A pressure of 0.5 gives 65 particles a second and lowers the cap by 0.45.
    SprayParticles->EmissionRate = ParticlesPerSecond * pressure;
    SprayParticles->StartColor = GetColor();
    CapRoot->SetLocalPosition({0, 0, CapRestHeight - Lerp(0.0f, CapTravel, pressure)});
    if (m_SprayCanAudio) m_SprayCanAudio->Process(pressure);
}

void SprayCan::SetLocked(bool locked) {
    // Only the change from unlocked to locked silences the effects; locking again or unlocking
    // leaves them as they are.
    if (std::exchange(m_IsLocked, locked) != locked && locked) UpdateEffects(0);
}

void SprayCan::SetCap(int index) {
    currentCapIndex = index;
    const std::vector<Object*>& models = CapRoot->Children();
    // An index without a model is still remembered, but the model shown stays and nothing is
    // announced.
    if (index < 0 || index >= std::ssize(models)) return;
    for (Object* model : models) model->SetActive(model == models[index]);
    AnnounceSettings();
}

void SprayCan::SetPaintColor(const std::shared_ptr<PaintColour>& color) {
    m_PaintColor = color;
    UpdateElements();
    AnnounceSettings();
}

void SprayCan::SetPaintColor(Color color, float metallic) {
    m_PaintColor = Mix(color, metallic);
    UpdateElements();
    // Another player's colour or a replayed one must not move the local paint menu, so these cans
    // stop after recolouring themselves.
    if (isNetworkCan || IsReplayCan) return;
    if (const Ref<PaintMenu> menu = PaintMenu::Instance()) {
        menu->SetCurrentColor(GetColor());
        menu->SetMetallicValue(metallic, false);
    }
    AnnounceSettings();
}

// Overwrites the can's own colour object in place, so a colour mixed here never alters one that
// was handed in from outside. Each call replaces the previous mix.
const std::shared_ptr<PaintColour>& SprayCan::Mix(Color color, float metallic) {
    *m_mixedColor = PaintColour(color, metallic);
    return m_mixedColor;
}

void SprayCan::SetMetallic(float value) {
    // Writes through the shared pointer, so every holder of this colour object sees the new value.
    m_PaintColor->Metallic = value;
    if (PaintTexture* paint = PaintableObject::CurrentPaint(); paint && !isNetworkCan) paint->m_MaskVector.x = value;
    OwnMaterialOf(*SprayCanTop).SetFloat("_Metallic", value);
}

void SprayCan::Browse(int group, int color) {
    m_paintGroupIdx = group;
    m_paintColorIdx = color;
    SetPaintColor(PaintManager::Instance()->GetColor(group, color));
}

void SprayCan::SetBodyTexure(Asset<Texture> texture) {
    // The body's texture goes to the shared material, whereas colour and metallic go to the can's
    // own.
    CanBody->Require<MeshRenderer>().SharedMaterial()->SetTexture("_MainTex", std::move(texture));
}

void SprayCan::UpdateElements() {
    Material& top = OwnMaterialOf(*SprayCanTop);
    top.SetColor("_Color", GetColor());
    top.SetFloat("_Metallic", GetMetallicValue());
    // PlaceCursor sets this colour again, with the fading, whenever it places the cursor.
    if (SprayCursor) OwnMaterialOf(*SprayCursor).SetColor("_Color", GetColor());
}

void SprayCan::AnnounceSettings() {
    const Color color = GetColor();
    if (!isNetworkCan) OnCanSettingsChanged.Raise(currentCapIndex, GetMetallicValue(), color.r, color.g, color.b);
}

}  // namespace cw
