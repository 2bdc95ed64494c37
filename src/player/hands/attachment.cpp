/*
 * Moves tools to named places on the hands. Attach points and hand attachers enter themselves in
 * static lists when they wake and leave them when destroyed, so a tool can find its point by name
 * and all tools can be moved together. Two smaller components hang an object below a named one and
 * switch on equipment, once at start.
 */
#include "player/hands/attachment.h"

#include "platform/scene/type_info.h"
#include "player/rig/player.h"

namespace cw {

Object* CWVR_AttachPoint::GetAttachPointByName(std::string_view name) {
    const auto found = std::ranges::find(attachPointList, name, &Object::Name);
    if (found != attachPointList.end()) return *found;
    LogError("Your looking for an attach point that does not exist.  : {}", name);
    return nullptr;
}

REGISTER_COMPONENT(CWVR_AttachPoint);

void CWVR_HandAttacher::Describe(TypeInfo<CWVR_HandAttacher>& type) {
    type.Field("LeftHandAttach", &CWVR_HandAttacher::LeftHandAttach)
        .Field("RightHandAttach", &CWVR_HandAttacher::RightHandAttach)
        .Field("Parent", &CWVR_HandAttacher::Parent);
}

void CWVR_HandAttacher::SetAttachment() {
    const bool rightHanded = CWVR_Player::Instance()->IsRightHanded();
    Object* point = CWVR_AttachPoint::GetAttachPointByName(rightHanded ? RightHandAttach : LeftHandAttach);
    // Without a point the tool stays where it is and the event is not raised.
    if (!point) return;
    Owner().SetParent(Parent ? point : point->Parent());
    // A child sits exactly on the point; a sibling copies the point's local pose to reach the same
    // place.
    Owner().SetLocalPose(Parent ? Pose() : point->LocalPose());
    OnAttachedComplete.Raise();
}

void CWVR_HandAttacher::UpdateAllAttachments() {
    // Walks a copy, since handlers may create or destroy tools and so change the list.
    for (const Ref<CWVR_HandAttacher>& attacher : std::vector(handAttachList)) {
        if (attacher) attacher->SetAttachment();
        // Sent after the move, so that CWVR_SetHandPose finds the new hand's controller. Checked
        // again because the attachment event may have destroyed the tool.
        if (attacher) attacher->Owner().Send("HandsSwitched");
    }
}

REGISTER_COMPONENT(CWVR_HandAttacher);

void CWVR_Attacher::Describe(TypeInfo<CWVR_Attacher>& type) {
    type.Field("AttachPointName", &CWVR_Attacher::AttachPointName);
}

void CWVR_Attacher::OnStart() {
    Object* point = AttachPointName.empty() ? nullptr : FindNamed(AttachPointName);
    if (!point) return;
    Owner().SetParent(point);
    Owner().SetLocalPose({});
}

REGISTER_COMPONENT(CWVR_Attacher);

void CWVR_Equipment::Describe(TypeInfo<CWVR_Equipment>& type) {
    type.Field("GameEquipment", &CWVR_Equipment::GameEquipment).Field("MenuEquipment", &CWVR_Equipment::MenuEquipment);
}

void CWVR_Equipment::OnStart() {
    if (Mode == EquipmentMode::NONE) return;
    // Only switches things on; the other list is left as it is.
    for (const Ref<Object>& item : Mode == EquipmentMode::GAME ? GameEquipment : MenuEquipment) item->SetActive(true);
}

REGISTER_COMPONENT(CWVR_Equipment);

}  // namespace cw
