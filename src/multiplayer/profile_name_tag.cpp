/*
 * Turns a name tag toward the player's camera and sizes it by distance in each late update,
 * working from the scale stored on waking. SetNameTag supplies the text and the avatar; while that
 * avatar sleeps, the tag takes the pose of NameTagLocation instead.
 */
#include "multiplayer/profile_name_tag.h"

#include "multiplayer/network_dummy_commander.h"
#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "platform/ui/text.h"
#include "player/rig/player.h"

namespace cw {

REGISTER_COMPONENT(ProfileNameTag);

void ProfileNameTag::Describe(TypeInfo<ProfileNameTag>& type) {
    type.Field("PlayerName", &ProfileNameTag::PlayerName)
        .Field("MasterClientCrown", &ProfileNameTag::MasterClientCrown)
        .Field("MaxDistance", &ProfileNameTag::MaxDistance)
        .Field("NameTagLocation", &ProfileNameTag::NameTagLocation);
}

void ProfileNameTag::OnWake() {
    startScale = Owner().LocalScale();
    SetCrownVisible(false);
}

void ProfileNameTag::SetNameTag(std::string_view name, NetworkDummyCommander& dummy) {
    if (PlayerName) PlayerName->SetText(name);
    owner = &dummy;
}

void ProfileNameTag::SetCrownVisible(bool visible) {
    if (MasterClientCrown) MasterClientCrown->SetActive(visible);
}

void ProfileNameTag::OnLateUpdate() {
    if (owner && owner->IsSleeping && NameTagLocation) {
        // Returning here skips the turn and the scaling, so a sleeper's tag keeps the size it last
        // had.
        Owner().SetWorldPose(NameTagLocation->WorldPose());
        return;
    }
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player || !player->m_VRCamera) return;
    const Vec3 eye = player->m_VRCamera->Owner().Position();
    const float distance = glm::distance(Owner().Position(), eye);
    // The tag faces the camera: its front, which the text reads from, points back along its z.
    if (distance > 1e-3f) Owner().SetRotation(LookRotation(Owner().Position() - eye, Axis::Up));
    // Scaling from startScale keeps the growth from compounding. With MaxDistance 4, a tag 4 away
    // is twice its starting size, and from 16 on it stays at five times.
    Owner().SetLocalScale(startScale * (glm::clamp(distance / MaxDistance, 0.0f, 4.0f) + 1));
}

}  // namespace cw
