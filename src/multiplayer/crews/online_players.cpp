/*
 * Keeps one presence document for this player on the backend and exchanges requests with other
 * players through mailboxes, which are collections named by the recipient's user ID. At start,
 * Begin empties the player's own mailbox, waits until a phone is registered, and leaves
 * PingRequests polling and handing batches to that phone. SendRequest writes into another player's
 * mailbox and notes join requests in m_pendingJoins, against which a later answer can be checked.
 * SetOnlineAsync, pausing and destruction act on the same presence document, found by user ID,
 * while IsOnline holds the local view of that state.
 */
#include "multiplayer/crews/online_players.h"

#include <chrono>

#include "multiplayer/network_manager.h"
#include "online/backend/platform_identity.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"
#include "player/phone/phone.h"

namespace cw {
namespace {

// Indexed by the value of Request, so the order must follow the enum: JOIN_ROOM_DENIED is 2 and
// reads the third entry. The words are also stored in the request documents, so both sides of an
// exchange must spell them alike.
constexpr std::string_view RequestNames[] = {"JOIN_ROOM", "JOIN_ROOM_ACCEPT", "JOIN_ROOM_DENIED", "CREW_MEMBER_JOINED",
                                             "KICKED",    "CREW_REQUEST",     "MESSAGE"};

void Log(std::string_view line) {
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) return network->Log(line);
    LogInfo("{}", line);
}

Document OwnPresenceFilter() {
    return {{"UserID", CWVR_Platform_Base::UniqueID}};
}

}  // namespace

REGISTER_COMPONENT(OnlinePlayers);

void OnlinePlayers::Describe(TypeInfo<OnlinePlayers>& type) {
    type.Field("PollSeconds", &OnlinePlayers::PollSeconds).Operation("SetOnline", &OnlinePlayers::SetOnline);
}

std::string_view OnlinePlayers::RequestName(Request request) {
    return RequestNames[int(request)];
}

// Matches the whole name, case included. A kind that is not in the table gives nullopt, which the
// caller has to handle.
std::optional<OnlinePlayers::Request> OnlinePlayers::RequestFromName(std::string_view name) {
    for (int index = 0; index < std::ssize(RequestNames); ++index) {
        if (RequestNames[index] == name) return Request(index);
    }
    return std::nullopt;
}

int32_t OnlinePlayers::UnixTime() {
    const double seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Cuts the fraction off instead of rounding: 1000.9 becomes 1000.
    return int32_t(int64_t(seconds));
}

// The last second of the lifetime still counts as fresh: a stamp of 1000 is kept at 1120 and
// expired at 1121.
bool OnlinePlayers::IsExpired(const Document& presence, int64_t now) {
    const Json* stamp = presence.Find("Timestamp");
    const int64_t* seconds = stamp ? stamp->As<int64_t>() : nullptr;
    // A document without a readable time cannot be told apart from a stale one.
    return !seconds || *seconds + PresenceLifetime < now;
}

Routine OnlinePlayers::SetOnlineAsync(bool isOnline) {
    const int32_t now = UnixTime();
    // Set ahead of the backend call, so code that looks at IsOnline sees the new state without
    // waiting for the write.
    IsOnline = isOnline;
    const Ref<NetworkManager> network = NetworkManager::Instance();
    Document presence{{"UserID", CWVR_Platform_Base::UniqueID},
                      {"Username", CWVR_Platform_Base::Username},
                      {"ProfileUrl", CWVR_Platform_Base::ProfileImageUrl},
                      {"RoomName", World::Current().ActiveSceneName()},
                      {"Timestamp", now},
                      {"AppearOffline", network && network->AppearOffline},
                      {"ReadyToAcceptRequests", !network || network->ReadyToAcceptRequests},
                      {"NetworkRealm", network ? network->NetworkRealm() : std::string(NetworkManager::PublicRealm)},
                      {"PingTime", double(network ? network->PingTime() : 0.0f)}};
    const Document filter = OwnPresenceFilter();
    // Replaced in one step, or another player's list would drop this one for a moment and lose what its row showed.
    if (!isOnline) {
        co_await ChromwallMongoDB::DeleteAsync(std::string(PresenceDb), std::string(PresenceCollection), filter);
    } else {
        co_await ChromwallMongoDB::ReplaceAsync(std::string(PresenceDb), std::string(PresenceCollection), filter,
                                                presence);
    }
}

void OnlinePlayers::SendRequest(std::string from_id, std::string from_network_realm, std::string from_name,
                                std::string from_profile_pic, std::string room_name, std::string to, Request request,
                                std::string message) {
    // Has to come before the move of the recipient's ID below. The set keeps one entry however
    // often the same player is asked, so one answer settles repeated requests.
    if (request == Request::JOIN_ROOM) m_pendingJoins.insert(to);
    const std::string kind(RequestName(request));
    Document document{{"From", from_id},
                      {"Name", std::move(from_name)},
                      {"Request", kind},
                      {"ProfileUrl", std::move(from_profile_pic)},
                      {"RoomName", std::move(room_name)},
                      {"NetworkRealm", std::move(from_network_realm)},
                      {"Message", std::move(message)}};
    // Sender and kind identify a request within a mailbox: asking to join twice targets the same
    // document, while a crew request from the same sender stays beside it.
    Document filter{{"From", std::move(from_id)}, {"Request", kind}};
    // The strings are passed as parameters because the coroutine keeps those in its own frame;
    // captures would live in the lambda object, which is gone once this statement ends.
    Run([](std::string to, Document filter, Document document) -> Routine {
        co_await ChromwallMongoDB::ReplaceAsync(std::string(RequestsDb), to, filter, document);
    }(std::move(to), std::move(filter), std::move(document)));
}

void OnlinePlayers::OnStart() {
    Run(Begin());
}

Routine OnlinePlayers::Begin() {
    // Awaited before polling starts, so that requests left from an earlier session are cleared
    // instead of handed to the phone.
    co_await DeleteAllRequests();
    co_await Until([] { return !!Phone::Registered(); });
    Run(PingRequests());
}

Routine OnlinePlayers::DeleteAllRequests() {
    const std::string own = CWVR_Platform_Base::UniqueID;
    const std::optional<Documents> waiting = co_await ChromwallMongoDB::GetAsync(std::string(RequestsDb), own);
    if (!waiting) co_return;
    // By sender and kind, so that a request sent after the fetch is not taken with these.
    for (const Document& request : *waiting) {
        const Document filter{{"From", request.Text("From")}, {"Request", request.Text("Request")}};
        co_await ChromwallMongoDB::DeleteAsync(std::string(RequestsDb), own, filter);
    }
}

Routine OnlinePlayers::PingRequests() {
    // A fetch that fails is tried again at the next cycle: the backend going away for a moment must not leave the
    // player deaf to requests until the next start.
    for (;;) {
        const std::optional<Documents> requests =
            co_await ChromwallMongoDB::GetAsync(std::string(RequestsDb), CWVR_Platform_Base::UniqueID);
        if (requests && !requests->empty()) {
            Log("============================We have requests!!!!!!!!!");
            // The phone is looked up anew for each batch, and its processing is awaited, so
            // batches do not overlap and the pause below starts only after the work is done.
            if (Phone* phone = Phone::Registered()) co_await phone->ProcessRequests(*requests);
        }
        co_await Seconds(PollSeconds);
    }
}

void OnlinePlayers::OnApplicationPause(bool paused) {
    Run(Paused(paused));
}

Routine OnlinePlayers::Paused(bool paused) {
    Log(fmt::format("On Application paused. {}", paused ? "True" : "False"));
    // Going offline here also clears IsOnline, so a second pause without a return in between does
    // nothing.
    if (paused && IsOnline) {
        wasOnlineWhenPaused = true;
        co_await SetOnlineAsync(false);
    } else if (!paused) {
        Run(CWVR_Platform_Base::CheckConnection());
        wasOnlineWhenPaused = false;
    }
    Log("On Application done.");
}

void OnlinePlayers::OnDestroy() {
    ChromwallMongoDB::Delete(std::string(PresenceDb), std::string(PresenceCollection), OwnPresenceFilter());
}

}  // namespace cw
