#pragma once

#include "platform/scene/component.h"
#include "platform/store/machine.h"
#include "platform/store/store_platform.h"

namespace cw {

/// Who the player is, and whether the network can be reached. The identity is empty until the store has answered, and
/// outlives the component.
class CWVR_Platform_Base : public Component, public SceneWide<CWVR_Platform_Base> {
public:
    static inline std::string Username;
    static inline std::string UniqueID;
    static inline std::string ProfileImageUrl;
    static inline bool IsInitalized = false;
    /// Set by a probe that is answered; cleared only by the rig.
    static inline bool IsConnectedToInternet = false;
    static inline std::vector<std::string> FriendsOnline;
    static inline std::vector<std::string> CompletedAchievements;

    Event<> OnPlatformConnectedEvent;
    Event<> OnNetworkConnected;
    Event<> OnInternetDisconnected;

    /// Reports each change of the machine's reachability, for ever.
    Routine CheckInternetConnectivitity();
    /// Fetches a page, by default the one that the settings name, and sets `IsConnectedToInternet` when it comes.
    static Routine CheckConnection(std::string url = {});

    virtual void UnlockAchievement(std::string_view /*name*/) {}

protected:
    void OnStart() override;

private:
    Reachability m_lastNetworkStatus = Reachability::LocalNetwork;
};

/// Takes the identity from the store platform.
class CWVR_Platform_Headset : public CWVR_Platform_Base {
public:
    struct Achievement {
        std::string name;
        bool unlocked = false;
    };

    void UnlockAchievement(std::string_view name) override;

    void GetLoggedInUserCallback(const Result<StoreUser>& message);
    static void GetLoggedInFriendsCallback(const Result<std::vector<StoreUser>>& message);
    static void GetAchievementsCallback(std::span<const Achievement> message);

private:
    void OnWake() override;
};

/// Knows nobody and watches nothing.
class CWVR_Platform_Desktop : public CWVR_Platform_Base {
    void OnStart() override {}
};

}  // namespace cw
