#pragma once

#include "platform/core/files.h"
#include "platform/scene/component.h"

namespace cw {

class PushButton;
class UIImage;
class UIMenu;
class UIText;

/// The phone's page of the level's saves, one at a time, newest first.
class UIArtworkMenu : public Component {
public:
    Ref<UIText> DateTimeText;
    Ref<UIImage> PreviewImage;
    Ref<PushButton> Button;  ///< Over the preview; loads the save.
    Ref<Object> NextButton;
    Ref<Object> PrevButton;
    Ref<UIText> IndexText;
    Ref<UIMenu> Menu;

    static void Describe(TypeInfo<UIArtworkMenu>& type);

    /// Lists the saves again and shows the newest, or else the page "NoSaved".
    void RefreshSavedItems();
    void Next() { Step(1); }
    void Prev() { Step(-1); }
    void OnPointerClicked();
    void DeleteArtworkClicked();
    /// Puts the piece shown into the gallery.
    void Share();

private:
    void OnWake() override;
    void OnEnable() override { RefreshSavedItems(); }
    void Step(int step);
    void UpdateUI();
    void Delete(const Path& save);

    std::vector<Path> m_Saves;
    int m_Index = 0;
};

}  // namespace cw
