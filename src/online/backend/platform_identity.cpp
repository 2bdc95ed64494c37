#include "online/backend/platform_identity.h"

#include "platform/scene/settings.h"
#include "platform/scene/type_info.h"
#include "platform/web/web_request.h"

namespace cw {
namespace {

constexpr float ReachabilityPollSeconds = 2;
constexpr float ProbePatienceSeconds = 10;

}  // namespace

Routine CWVR_Platform_Base::CheckInternetConnectivitity() {
    for (;;) {
        const Reachability status = CurrentReachability();
        if (std::exchange(m_lastNetworkStatus, status) != status) {
            (status == Reachability::None ? OnInternetDisconnected : OnNetworkConnected).Raise();
        }
        co_await Seconds(ReachabilityPollSeconds);
    }
}

Routine CWVR_Platform_Base::CheckConnection(std::string url) {
    WebRequest probe = WebRequest::Get(url.empty() ? Service<Settings>().Get("ProbeUrl") : url);
    const double deadline = GameTime() + ProbePatienceSeconds;
    co_await Until([&] { return probe.IsDone() || (GameTime() >= deadline && probe.Progress() <= 0.5f); });
    if (!probe.IsDone() || !probe.await_resume()) co_return;
    IsConnectedToInternet = true;
    LogInfo("Connected to the internet!");
}

void CWVR_Platform_Base::OnStart() {
    Run(CheckInternetConnectivitity());
    Run(CheckConnection());
}

void CWVR_Platform_Headset::UnlockAchievement(std::string_view name) {
    Service<StorePlatform>().UnlockAchievement(name);
}

void CWVR_Platform_Headset::GetLoggedInUserCallback(const Result<StoreUser>& message) {
    if (!message) {
        Username = DeviceName();
        UniqueID = DeviceIdentifier();
        ProfileImageUrl = Service<Settings>().Get("DefaultPictureUrl");
        LogInfo("{}", UniqueID);
        LogInfo("Error reading user info");
        return;
    }
    Username = message->name;
    UniqueID = fmt::to_string(message->id);
    ProfileImageUrl = message->imageUrl;
    LogInfo("{}", Username);
    LogInfo("User id: {}", UniqueID);
    LogInfo("{}", ProfileImageUrl);
    IsInitalized = true;
    OnPlatformConnectedEvent.Raise();
}

void CWVR_Platform_Headset::GetLoggedInFriendsCallback(const Result<std::vector<StoreUser>>& message) {
    if (!message) return LogInfo("Error reading friends info");
    for (const StoreUser& person : *message) {
        LogInfo("{}", person.name);
        FriendsOnline.push_back(person.name);
    }
}

void CWVR_Platform_Headset::GetAchievementsCallback(std::span<const Achievement> message) {
    CompletedAchievements.clear();
    for (const Achievement& achievement : message) {
        if (achievement.unlocked) CompletedAchievements.push_back(achievement.name);
    }
}

void CWVR_Platform_Headset::OnWake() {
    StorePlatform& store = Service<StorePlatform>();
    store.RequestUser(*this, std::bind_front(&CWVR_Platform_Headset::GetLoggedInUserCallback, this));
    store.RunCallbacks();
}

REGISTER_COMPONENT(CWVR_Platform_Headset);
REGISTER_COMPONENT(CWVR_Platform_Desktop);

}  // namespace cw
