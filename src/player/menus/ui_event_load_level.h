#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Takes the player to another level when its button is clicked.
class UIEventLoadLevel : public Component {
public:
    std::string BundleName;  ///< Empty for a level that ships with the game.
    std::string LevelName;
    bool RequiresInternetConnection = false;
    bool IsNetworkAutoJoinHack = false;

    static void Describe(TypeInfo<UIEventLoadLevel>& type);

    void OnClicked();

private:
    Routine CheckInternetConnectionAndProceed();
    void BeginChange() const;
    static Routine PrepareAndLoadLevel(std::string levelName, std::string bundleName);
};

}  // namespace cw
