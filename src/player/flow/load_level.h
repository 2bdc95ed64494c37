#pragma once

#include "platform/scene/component.h"

namespace cw {

inline constexpr std::string_view StartScreenName = "StartScreen";

/// The loading scene, through which every change of level goes: it hides the world, locks the player, and opens the
/// level stored under the preference "LevelName". Where that cannot be done, the player goes back to the start screen.
class LoadLevel : public Component {
public:
    std::string LevelName;  ///< For when the preferences name none.
    float Delay = 0;        ///< Seconds before the load begins.

    static void Describe(TypeInfo<LoadLevel>& type);

    /// Stores the level's name and loads the loading scene.
    static void Begin(std::string_view levelName);

    Routine DoLoad();

private:
    void OnStart() override;

    Routine Open();
};

}  // namespace cw
