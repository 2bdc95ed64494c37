#pragma once

#include <deque>

#include "platform/scene/blueprint.h"
#include "platform/scene/world.h"

namespace cw {

enum class LoadMode {
    Single,    ///< Replaces every loaded scene; persistent objects stay.
    Additive,  ///< Joins them.
};

/// A scene on its way in.
class SceneLoad {
public:
    /// Where the progress rests while the scene is ready but not yet allowed in.
    static constexpr float HeldProgress = 0.9f;

    bool allowActivation = true;

    float Progress() const { return m_outcome ? 1 : m_blueprints ? HeldProgress : 0; }
    bool IsDone() const { return m_outcome.has_value(); }
    /// Once it is done. A failure has left the loaded scenes as they were.
    const Result<void>& Outcome() const { return m_outcome.value(); }

private:
    friend class SceneLoader;

    std::string m_name;
    LoadMode m_mode = LoadMode::Single;
    std::optional<Job<Result<std::vector<Blueprint>>>> m_reading;
    std::optional<std::vector<Blueprint>> m_blueprints;
    std::optional<Result<void>> m_outcome;
};

/// Brings "scenes/NAME.yaml" into the world.
class SceneLoader : public System {
public:
    bool Exists(std::string_view name) const;

    /// Reads the scene on a worker and activates it at the end of a frame, after the loads asked for earlier. A load
    /// that is held back and that nobody watches any more is dropped. Failures are logged.
    std::shared_ptr<SceneLoad> Load(std::string name, LoadMode mode = LoadMode::Single);
    /// Between frames only.
    Result<void> LoadNow(const std::string& name, LoadMode mode = LoadMode::Single);
    bool IsLoading() const { return !m_queue.empty(); }

    /// After the scene's components have woken, and before they start.
    Event<const std::string&, LoadMode> OnSceneLoaded;
    /// After the scene that replaces it has taken hold of its assets.
    Event<const std::string&> OnSceneUnloaded;

private:
    void OnEndFrame() override;
    void Advance(SceneLoad& load);
    Result<void> Activate(const std::string& name, LoadMode mode, std::span<const Blueprint> blueprints);

    std::deque<std::shared_ptr<SceneLoad>> m_queue;
};

}  // namespace cw
