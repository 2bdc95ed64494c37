#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class OnlinePlayerUiItem;
class PushButton;
class Texture;
class UIImage;
class UIText;

class UIImageMenuItem : public Component {
public:
    std::string Header;  ///< A term.
    std::string SubHeader;
    Asset<Texture> Image;

    static void Describe(TypeInfo<UIImageMenuItem>& type);
};

/// Gives the entry on its object the picture that the build has taken of a level, when there is one.
class LevelPicture : public Component {
public:
    std::string LevelName;
    Ref<UIImage> Thumbnail;

    static void Describe(TypeInfo<LevelPicture>& type);

private:
    void OnWake() override;
};

/// A carousel of pictures with titles. Its button sends "OnClicked" to the entry that is shown; in a carousel of
/// locations it takes the player to that level's room in the realm of the player on `OnlineUIItem`.
class UIImageMenu : public Component {
public:
    Ref<Object> ListPrefab;  ///< Its children are the entries.
    Ref<UIText> HeaderText;
    Ref<UIImage> Image;
    Ref<PushButton> Button;
    bool IsMultiplayerLocationsMenu = false;
    Ref<OnlinePlayerUiItem> OnlineUIItem;

    static void Describe(TypeInfo<UIImageMenu>& type);

    void Next() { Step(1); }
    void Prev() { Step(-1); }
    void UpdateUI();
    void OnPointerClicked();

private:
    void OnStart() override;
    void Step(int by);
    /// Logs when there is none.
    UIImageMenuItem* CurrentEntry() const;

    std::vector<Ref<UIImageMenuItem>> Entries;
    int m_Index = 0;
};

}  // namespace cw
