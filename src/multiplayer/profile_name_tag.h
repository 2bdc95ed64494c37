#pragma once

#include "platform/scene/component.h"

namespace cw {

class NetworkDummyCommander;
class UIText;

/// Floats over a remote avatar with its player's name, growing with distance so that it stays readable, and wears a
/// crown for the room's owner.
class ProfileNameTag : public Component {
public:
    Ref<UIText> PlayerName;
    Ref<NetworkDummyCommander> owner;
    Ref<Object> MasterClientCrown;
    float MaxDistance = 4;
    Ref<Object> NameTagLocation;

    static void Describe(TypeInfo<ProfileNameTag>& type);

    void SetNameTag(std::string_view name, NetworkDummyCommander& dummy);
    void SetCrownVisible(bool visible);

private:
    void OnWake() override;
    void OnLateUpdate() override;

    Vec3 startScale{1};
};

}  // namespace cw
