/*
 * Turns a batch of fetched mailbox requests into actions and notifications for the player.
 * ProcessRequests takes them in order: a kick or an accepted join must pass a check against the
 * current room or a pending join before it moves the player, and what is refused is deleted and
 * forgotten. What passes is stored once in RequestQueue and RequestLookup, which hold the same
 * requests, and RemoveItem takes a request out of both together. Deletions are awaited, so other
 * code may run between two requests.
 */
#include "multiplayer/crews/multiplayer_phone_menu.h"
#include "multiplayer/crews/online_players.h"
#include "multiplayer/network_dummy_commander.h"
#include "multiplayer/network_manager.h"
#include "online/backend/platform_identity.h"
#include "platform/core/preferences.h"
#include "platform/rooms/room_service.h"
#include "platform/ui/text.h"
#include "player/feedback/haptic_helper.h"
#include "player/menus/ui_menu.h"
#include "player/phone/phone.h"

namespace cw {
namespace {

using Request = OnlinePlayers::Request;

/// The user id of the master of the room that the player is in, or nothing outside a room.
std::string MasterUserId() {
    // Matches the room's master actor to an avatar's user id. The result is also empty when the
    // master has no avatar. ProcessRequests drops requests without a sender first, so an empty
    // result matches no kick.
    const RoomService& rooms = Service<RoomService>();
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (!rooms.InRoom() || !network) return {};
    for (const auto& [actor, avatar] : network->NetworkLookupPlayers) {
        if (actor == rooms.MasterActor() && avatar) return avatar->PlayerUserID;
    }
    return {};
}

// The filter comes by value so that the coroutine holds its own copy while the deletion is
// awaited.
Routine DeleteFromMailbox(Document filter) {
    co_await ChromwallMongoDB::DeleteAsync(std::string(OnlinePlayers::RequestsDb), CWVR_Platform_Base::UniqueID,
                                           filter);
}

/// Sender and kind, which is all a mailbox tells its documents apart by: a request that came after the fetch stays.
Document SenderAndKind(const Document& request) {
    return {{"From", request.Text("From")}, {"Request", request.Text("Request")}};
}

void Log(std::string_view line) {
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) return network->Log(line);
    LogInfo("{}", line);
}

}  // namespace

// A sender "abc" with the kind "xyz" gives "abc|xyz", so a sender has at most one queued request
// of a kind.
std::string Phone::RequestKey(const JsonObject& request) {
    return request.Text("From") + "|" + request.Text("Request");
}

Routine Phone::ProcessRequests(std::vector<JsonObject> requests) {
    // One flag serves the whole batch: an accepted or denied join clears it and an accepted kick
    // sets it again, so the last of these decides.
    bool notify = true;
    const Ref<OnlinePlayers> mailbox = OnlinePlayers::Instance();
    for (const Document& request : requests) {
        const std::string from = request.Text("From");
        const std::optional<Request> kind = OnlinePlayers::RequestFromName(request.Text("Request"));
        // Anyone can write into a mailbox: what cannot be read is dropped, and the rest of the batch goes on.
        if (from.empty() || !kind) {
            Log(fmt::format("Dropping a request that cannot be read: {}", Json(request).Dump()));
            // The whole document is the filter, since the sender or the kind may be what is
            // missing.
            co_await DeleteFromMailbox(request);
            continue;
        }
        const std::string key = RequestKey(request);
        bool refused = false;
        if (*kind == Request::KICKED) {
            if (from == MasterUserId()) {
                notify = true;
                Log("We have been kicked!");
                if (const Ref<NetworkManager> network = NetworkManager::Instance()) {
                    network->GotoRoom(World::Current().ActiveSceneName(), CWVR_Platform_Base::UniqueID,
                                      CWVR_Platform_Base::Username, CWVR_Platform_Base::ProfileImageUrl);
                }
            } else {
                refused = true;
            }
        } else if (*kind == Request::JOIN_ROOM_ACCEPT) {
            const std::string room = request.Text("RoomName");
            // The sender must be someone whose answer is still awaited, the level must be joinable
            // and the realm must be given. If one of these fails, or there is no mailbox object,
            // the request is refused and the player stays.
            if (mailbox && mailbox->IsJoinPending(from) && MultiplayerPhoneMenu::IsJoinableLevel(room) &&
                !request.Text("NetworkRealm").empty()) {
                mailbox->TakeJoinAnswer(from);
                Log("Join room accepted.. off we go!");
                notify = false;
                if (const Ref<NetworkManager> network = NetworkManager::Instance()) {
                    network->GotoRoom(room, request.Text("NetworkRealm"), request.Text("Name"),
                                      request.Text("ProfileUrl"));
                }
            } else {
                refused = true;
            }
        } else if (*kind == Request::JOIN_ROOM_DENIED) {
            if (mailbox) mailbox->TakeJoinAnswer(from);
            Log("Join room denied..");
            notify = false;
        }
        if (refused) {
            Log(fmt::format("Ignoring {} from {}, who may not give it", request.Text("Request"), from));
            co_await DeleteFromMailbox(SenderAndKind(request));
            continue;
        }
        // A repeat is skipped before the deletion, so it stays in the mailbox and can be queued if
        // it is fetched again after RemoveItem has freed its key.
        if (RequestLookup.contains(key)) {
            Log("Request is already queued, skipping..");
            continue;
        }
        // Stored before the deletion is awaited, so that another batch processed in the meantime
        // finds the key taken.
        RequestLookup.emplace(key, request);
        RequestQueue.push_back(request);
        co_await DeleteFromMailbox(SenderAndKind(request));
    }
    if (!notify) co_return;

    // A preference that was never set counts as "true". The phone is shown first, then the outer
    // menu changes and then the inner one, with the end of a frame awaited between the steps.
    if (Prefs().GetString("AutoOpenNotificationsMenu", "true") == "true") {
        SetVisible(true);
        co_await EndOfFrame();
        Menu->SetMenu("Multiplayer");
        co_await EndOfFrame();
        if (MultiplayerPhoneMenu && MultiplayerPhoneMenu->Menu)
            MultiplayerPhoneMenu->Menu->SetMenu("NotificationsMenu");
    }
    HapticHelper::PlayBadClip(true, false);
    PlayNotification();
    if (NotificationCountText) NotificationCountText->SetText(fmt::format("{}", RequestQueue.size()));
}

// Both containers are cleaned by the same key so that they stay in step, and a request that is not
// queued changes nothing. The number in NotificationCountText is left as it was.
void Phone::RemoveItem(const JsonObject& data) {
    const std::string key = RequestKey(data);
    RequestLookup.erase(key);
    std::erase_if(RequestQueue, [&](const JsonObject& queued) { return RequestKey(queued) == key; });
}

}  // namespace cw
