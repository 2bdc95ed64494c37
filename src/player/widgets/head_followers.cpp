/*
 * Moves objects smoothly towards a point ahead of the player's head. Both components look the head
 * up anew in each update and hand their target to the same easing function; while there is no
 * player or camera they stay where they are.
 */
#include "player/widgets/head_followers.h"

#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "player/rig/player.h"

namespace cw {
namespace {

const Object* Head() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    return player && player->m_VRCamera ? &player->m_VRCamera->Owner() : nullptr;
}

void Drift(Object& object, Vec3 target, float speed) {
    // Covers a share of the remaining gap in each frame, so the motion slows as it nears: at speed
    // 1 and a frame of 0.02 seconds, a gap of 1 metre shrinks to 0.98.
    object.SetPosition(Lerp(object.Position(), target, DeltaTime() * speed));
}

}  // namespace

REGISTER_COMPONENT(HoverInfront);
REGISTER_COMPONENT(RenderInfrontCam);

void HoverInfront::Describe(TypeInfo<HoverInfront>& type) {
    type.Field("DistanceFromCamera", &HoverInfront::DistanceFromCamera)
        .Field("Speed", &HoverInfront::Speed)
        .Field("Offset", &HoverInfront::Offset);
}

void HoverInfront::OnUpdate() {
    if (const Object* head = Head()) {
        Drift(Owner(), head->Position() + Offset + head->Forward() * DistanceFromCamera, Speed);
    }
}

void RenderInfrontCam::Describe(TypeInfo<RenderInfrontCam>& type) {
    type.Field("DistanceFromCamera", &RenderInfrontCam::DistanceFromCamera).Field("Speed", &RenderInfrontCam::Speed);
}

void RenderInfrontCam::OnUpdate() {
    const Object* head = Head();
    if (!head) return;
    const Vec3 eye = head->Position();
    // Looking at a point of its own height keeps the object upright even when the head is above or
    // below it.
    Owner().LookAt({eye.x, Owner().Position().y, eye.z});
    Drift(Owner(), eye + head->Forward() * DistanceFromCamera, Speed);
}

}  // namespace cw
