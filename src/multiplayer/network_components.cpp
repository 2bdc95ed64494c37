/*
 * Three small components that react to the room: one names its object after the owner number of
 * the NetworkView beside it, one waits for the manager's connected event to make a networked
 * object, and one logs the results it is told of. They act on waking or on an event, and keep no
 * state between them.
 */
#include "multiplayer/network_components.h"

#include "multiplayer/network_manager.h"
#include "platform/scene/type_info.h"

namespace cw {

REGISTER_COMPONENT(ChangeName);
REGISTER_COMPONENT(NetworkInstantiate);
REGISTER_COMPONENT(ManualNetworkRunner);

void ChangeName::Describe(TypeInfo<ChangeName>&) {}

void ChangeName::OnWake() {
    if (const NetworkView* view = Owner().Get<NetworkView>())
        Owner().SetName(fmt::format("ActorNumber {}", view->OwnerActor()));
}

void NetworkInstantiate::Describe(TypeInfo<NetworkInstantiate>& type) {
    type.Field("NetworkTemplateName", &NetworkInstantiate::NetworkTemplateName);
}

void NetworkInstantiate::OnWake() {
    NetworkManager::OnConnectedFinishedEvent.Add(this, &NetworkInstantiate::MakeIt);
}

void NetworkInstantiate::MakeIt() {
    // Unregistered first, so that the event makes one copy for each waking, even if it fires
    // again.
    NetworkManager::OnConnectedFinishedEvent.Remove(this);
    Service<RoomService>().Instantiate(NetworkTemplateName, {}, Quat(1, 0, 0, 0));
}

void ManualNetworkRunner::Describe(TypeInfo<ManualNetworkRunner>& type) {
    type.Operation("ConnectedToServer", &ManualNetworkRunner::ConnectedToServer)
        .Operation("RoomJoined", &ManualNetworkRunner::RoomJoined);
}

void ManualNetworkRunner::OnWake() {
    if (!NetworkManager::Instance()) Destroy();
}

bool ManualNetworkRunner::ConnectedToServer(bool connected) {
    LogInfo("{}", connected ? "MNR CALLBACK SUCCESS!!!" : "MNR: NO CONNECITON");
    return true;
}

bool ManualNetworkRunner::RoomJoined(bool joined) {
    LogInfo("{}", joined ? "ManualNetworkRunner JOINEDEDEDED" : "MNR FAILED TO JOING");
    return true;
}

}  // namespace cw
