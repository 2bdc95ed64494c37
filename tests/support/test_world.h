#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"

namespace cw {

/// A fresh folder that is removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();

    const Path& Get() const { return m_path; }
    Path operator/(const Path& name) const { return m_path / name; }

private:
    Path m_path;
};

/// A stepped world with the game's real assets and an empty data folder. A logged error or fault fails the test unless
/// the test takes it with `TakeErrors`.
class TestWorld {
public:
    /// A data folder of the caller's own is left as the world leaves it.
    explicit TestWorld(const Path& dataFolder = {});
    ~TestWorld();

    World* operator->() { return &*m_world; }

    /// Adds a file such as "templates/box.yaml", in front of the real assets.
    void AddAsset(std::string name, std::string_view text);
    /// Makes `yaml` the only scene. A scene error throws.
    void Load(std::string_view yaml, const std::string& name = "Test");

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    /// False when the condition has come true neither within that much game time nor within as much real time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float maxSeconds = 10);

    /// Runs a task to its end and gives its result. Throws when it takes more than a minute of game time.
    template <class T>
    T Await(Task<T> task) {
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
        const auto keepResult = [&]() -> Routine {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result.emplace(co_await std::move(task));
            }
        };
        RunToEnd(keepResult());
        if (!result) throw std::runtime_error("the task did not end: " + TakeErrors());
        if constexpr (!std::is_void_v<T>) return std::move(*result);
    }

    /// The object of that name, active or not. Throws when there is none.
    Object& operator[](std::string_view name);
    /// The first `T` on an active object. Throws when there is none.
    template <class T>
    T& The() {
        return *Ref<T>(FindComponent<T>());
    }

    /// The errors and faults logged since the last call, a line each.
    std::string TakeErrors() { return std::exchange(m_errors, {}); }
    /// Everything logged so far.
    const std::string& Log() const { return m_log; }

private:
    void RunToEnd(Routine routine);

    std::string m_log;
    std::string m_errors;
    LogSink m_sink;
    TempFolder m_data;
    std::shared_ptr<FileSet> m_assets = std::make_shared<FileSet>();
    std::optional<World> m_world;
};

}  // namespace cw

namespace glm {

template <length_t N, class T>
std::ostream& operator<<(std::ostream& out, const vec<N, T>& vector) {
    return out << fmt::format("{}", vector);
}

}  // namespace glm

/// `EXPECT_THAT(object.Position(), IsNear(Vec3(1, 2, 3), 0.001f))`
MATCHER_P2(IsNear, expected, tolerance, "") {
    return glm::distance(arg, expected) <= tolerance;
}
