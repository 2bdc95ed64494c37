#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Names its networked object after the room's number for its owner.
class ChangeName : public Component {
public:
    static void Describe(TypeInfo<ChangeName>& type);

private:
    void OnWake() override;
};

/// Makes every player who enters the room make one networked copy of a template, which all players in it see.
class NetworkInstantiate : public Component {
public:
    std::string NetworkTemplateName;

    static void Describe(TypeInfo<NetworkInstantiate>& type);

private:
    void OnWake() override;
    void MakeIt();
};

/// For developers: says what the room service reported. It goes at once where there is no room manager.
class ManualNetworkRunner : public Component {
public:
    static void Describe(TypeInfo<ManualNetworkRunner>& type);

    bool ConnectedToServer(bool connected);
    bool RoomJoined(bool joined);

private:
    void OnWake() override;
};

}  // namespace cw
