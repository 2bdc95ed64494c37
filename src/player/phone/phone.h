#pragma once

#include <map>

#include "platform/formats/json.h"
#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class AudioClip;
class AudioSource;
class Camera;
class MultiplayerPhoneMenu;
class UIArtworkMenu;
class UIButton;
class UIImage;
class UIMenu;
class UIText;

/// The tool in the off hand, on whose screen every part of the game shows its pages.
class Phone : public Component, public SceneWide<Phone> {
public:
    enum class SaveMode { SAVE_ARTWORK, TAKE_SCREENSHOT };

    Ref<Object> PhoneRoot;           ///< Active while the phone is shown.
    Ref<Object> ProjectorTransform;  ///< Stencils and pictures are projected along its z.
    Ref<UIArtworkMenu> LoadArtworkMenu;
    Ref<UIText> TooltipTitle;
    Ref<UIText> Tooltip;
    Ref<UIImage> TimerImage;
    Ref<cw::Camera> Camera;
    Ref<Object> SelfieCameraTransform;
    Ref<Object> RearCameraTransform;
    SaveMode m_SaveMode = SaveMode::SAVE_ARTWORK;
    /// At every `SetVisible`, also one that changes nothing.
    Event<bool> OnVisibilityChanged;
    Ref<UIMenu> Menu;
    Ref<UIButton> CleanButton, SaveButton, LoadButton, ProjectorButton, ReplayButton;
    Color OfflinePanelColor, OnlinePanelColor;
    Ref<UIImage> OnlinePanel;
    Ref<AudioSource> Audio;
    std::vector<Asset<AudioClip>> Notifications;
    Ref<UIText> NotificationCountText;
    Ref<cw::MultiplayerPhoneMenu> MultiplayerPhoneMenu;
    /// What reached the mailbox and waits for the notifications page, in order of arrival, and the same by
    /// sender and kind.
    std::vector<JsonObject> RequestQueue;
    std::map<std::string, JsonObject, std::less<>> RequestLookup;

    static void Describe(TypeInfo<Phone>& type);

    /// The one in the rig's registry, which is found while its object is switched off too.
    static Phone* Registered();

    void SetVisible(bool visible);
    /// A locked phone is hidden and ignores input.
    void SetLocked(bool locked);
    void ClearTooltips();
    /// Shows the page "Save", or "NothingToSave" when the wall has no new paint.
    void Save();
    void RefreshArtwork();
    void ShowAndPlayTimer();
    void HideTimer();
    void FlipCamera();
    /// Applies "HIDE_PAINTMENU_PHONE".
    void UpdatePlayerPrefs(bool lockPaintMenu);
    void SetOnline(bool online);
    void PlayNotification();
    /// Deletes every preference.
    void ResetToDefault();

    /// Acts on a kick or an accepted join at once, queues the rest and takes it out of the mailbox, and tells the
    /// player.
    Routine ProcessRequests(std::vector<JsonObject> requests);
    void RemoveItem(const JsonObject& data);
    static std::string RequestKey(const JsonObject& request);

private:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void SetupController();

    bool isLocked = false;
    bool m_SelfieCameraActive = false;
    bool m_HidePaintMenuWhenUsingPhone = true;
};

}  // namespace cw
