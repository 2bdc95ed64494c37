#pragma once

#include "platform/scene/world.h"

namespace cw {

struct StoreUser {
    uint64_t id = 0;
    std::string name;
    std::string imageUrl;
};

/// Stands in for a headset's store, which knows who is signed in: here a name, and an id that is made once and kept in
/// the data folder. It has no friends and no achievements.
class StorePlatform : public System {
public:
    using UserCallback = std::function<void(const Result<StoreUser>&)>;

    /// An empty name stands for the login.
    explicit StorePlatform(std::string userName = {}) : m_userName(std::move(userName)) {}

    /// Answers from the next `RunCallbacks`, unless `asker` is gone by then.
    void RequestUser(const Tracked& asker, UserCallback done);
    /// Also runs at the beginning of every frame.
    void RunCallbacks();
    void UnlockAchievement(std::string_view name) { LogInfo("Achievement unlocked: {}", name); }

private:
    void OnBeginFrame() override { RunCallbacks(); }
    Result<StoreUser> ReadUser() const;

    std::string m_userName;
    std::vector<std::pair<Ref<const Tracked>, UserCallback>> m_pending;
};

}  // namespace cw
