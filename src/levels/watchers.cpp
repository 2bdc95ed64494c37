/*
 * Points, moves or tints objects once per frame according to where something else is. The two
 * followers jump to their goal at the start and then close part of the gap each frame, while the
 * eye and the cameras find the player through CWVR_Player. The components share no state, and each
 * leaves its pose or tint alone while what it follows is missing.
 */
#include "levels/watchers.h"

#include "levels/easing.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"
#include "player/hands/hand.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float SightDegrees = 15;
constexpr Color Seen{1, 0, 0, 1};
constexpr Color Unseen{0, 1, 0, 1};

}  // namespace

void TurnAndFace::Describe(TypeInfo<TurnAndFace>& type) {
    type.Field("Target", &TurnAndFace::Target)
        .Field("TurnSpeed", &TurnAndFace::TurnSpeed)
        .Field("RotationOffset", &TurnAndFace::RotationOffset);
}

void TurnAndFace::OnStart() {
    if (Target) Owner().SetRotation(Goal());
}

void TurnAndFace::OnUpdate() {
    if (Target) Owner().SetRotation(Nlerp(Owner().Rotation(), Goal(), DeltaTime() * TurnSpeed));
}

void FollowTransform::Describe(TypeInfo<FollowTransform>& type) {
    type.Field("FollowTrans", &FollowTransform::FollowTrans).Field("FollowSpeed", &FollowTransform::FollowSpeed);
}

void FollowTransform::OnStart() {
    if (FollowTrans) Owner().SetWorldPose(FollowTrans->WorldPose());
}

void FollowTransform::OnUpdate() {
    if (!FollowTrans) return;
    // The share of the gap closed this frame. FollowSpeed 5 over 0.02 seconds closes a tenth; a
    // hitch of 0.5 seconds would give 2.5, and the clamp makes that land on the target instead of
    // past it.
    const float t = Clamp01(DeltaTime() * FollowSpeed);
    Owner().SetPosition(Lerp(Owner().Position(), FollowTrans->Position(), t));
    Owner().SetRotation(Nlerp(Owner().Rotation(), FollowTrans->Rotation(), t));
}

void EyeLookLock::Describe(TypeInfo<EyeLookLock>& type) {
    type.Field("EyeTarget", &EyeLookLock::EyeTarget).Field("EyeTransform", &EyeLookLock::EyeTransform);
}

Routine EyeLookLock::FindHead() {
    // The camera can turn up later than the player, so both are awaited before the head is read.
    co_await Until([] { return CWVR_Player::Instance() && CWVR_Player::Instance()->m_VRCamera; });
    EyeTarget = &CWVR_Player::Instance()->m_VRCamera->Owner();
    EyeTransform = &Owner();
}

void EyeLookLock::OnUpdate() {
    if (!EyeTarget || !EyeTransform) return;
    const Vec3 toHead = EyeTarget->Position() - EyeTransform->Position();
    // At zero distance there is no direction to normalise, so the eye keeps its last rotation.
    if (glm::length(toHead) > 0) EyeTransform->SetRotation(LookRotation(Normalized(toHead)));
}

void SecurityCam::Describe(TypeInfo<SecurityCam>& type) {
    type.Field("securityCamPitch", &SecurityCam::securityCamPitch)
        .Field("securityCamSwivel", &SecurityCam::securityCamSwivel)
        .Field("playerTransform", &SecurityCam::playerTransform);
}

void SecurityCam::OnUpdate() {
    if (!playerTransform) {
        // Retried each frame until a hand with a parent exists, then kept, so the lookup stops
        // once it has succeeded.
        const Ref<CWVR_Player> player = CWVR_Player::Instance();
        const Ref<CWVR_Hand> hand = player ? player->GetHand(true) : nullptr;
        if (hand && hand->Owner().Parent()) playerTransform = hand->Owner().Parent();
    }
    if (!playerTransform || !securityCamPitch || !securityCamSwivel) return;
    // Measured from the pitch object, though the swivel is the one that turns.
    const Vec3 toPlayer = playerTransform->Position() - securityCamPitch->Position();
    if (glm::length(toPlayer) > 0) securityCamSwivel->SetRotation(LookRotation(Normalized(toPlayer)));
}

void SecurityCamera::OnUpdate() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    MeshRenderer* renderer = Owner().Get<MeshRenderer>();
    if (!player || !renderer) return;
    // The limit applies on either side of forward, making a cone 30 degrees across. Distance and
    // walls play no part.
    const float angle = AngleBetween(Owner().Forward(), player->Owner().Position() - Owner().Position());
    renderer->SetTint(angle < SightDegrees ? Seen : Unseen);
}

REGISTER_COMPONENT(TurnAndFace);
REGISTER_COMPONENT(FollowTransform);
REGISTER_COMPONENT(EyeLookLock);
REGISTER_COMPONENT(SecurityCam);
REGISTER_COMPONENT(SecurityCamera);

}  // namespace cw
