#pragma once

#include <set>

#include "online/backend/backend_client.h"
#include "platform/scene/component.h"

namespace cw {

/// Publishes the player's presence on the backend, sends requests into other players' mailboxes, and reads its own
/// mailbox every five seconds, handing each batch to the phone.
class OnlinePlayers : public Component, public SceneWide<OnlinePlayers> {
public:
    enum class Request {
        JOIN_ROOM,
        JOIN_ROOM_ACCEPT,
        JOIN_ROOM_DENIED,
        CREW_MEMBER_JOINED,
        KICKED,
        CREW_REQUEST,
        MESSAGE
    };

    static constexpr std::string_view PresenceDb = "chromwall";
    static constexpr std::string_view PresenceCollection = "onlinev2";
    static constexpr std::string_view RequestsDb = "requests";
    static constexpr std::string_view CrewDb = "crew";
    static constexpr std::string_view BlockedDb = "blocked";
    /// Seconds after its timestamp at which a presence document counts as stale.
    static constexpr int64_t PresenceLifetime = 120;

    float PollSeconds = 5;
    bool IsOnline = false;
    bool wasOnlineWhenPaused = false;

    static void Describe(TypeInfo<OnlinePlayers>& type);

    static std::string_view RequestName(Request request);
    static std::optional<Request> RequestFromName(std::string_view name);
    /// Whole seconds since 1970, as the documents keep them.
    static int32_t UnixTime();
    static bool IsExpired(const Document& presence, int64_t now);

    Routine SetOnlineAsync(bool isOnline);
    void SetOnline(bool isOnline) { Run(SetOnlineAsync(isOnline)); }
    void SendRequest(std::string from_id, std::string from_network_realm, std::string from_name,
                     std::string from_profile_pic, std::string room_name, std::string to, Request request,
                     std::string message);
    Routine DeleteAllRequests();
    Routine PingRequests();

    /// The players asked for their room who have not answered yet.
    bool IsJoinPending(const std::string& userId) const { return m_pendingJoins.contains(userId); }
    /// False when that player was not being asked.
    bool TakeJoinAnswer(const std::string& userId) { return m_pendingJoins.erase(userId) > 0; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    Routine Begin();
    Routine Paused(bool paused);

    std::set<std::string> m_pendingJoins;
};

}  // namespace cw
