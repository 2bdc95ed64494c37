#pragma once

#include "online/backend/backend_client.h"
#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class MultiplayerPhoneMenu;
class UIButton;
class UIImage;
class UIText;

/// What a row of the multiplayer page shows: a player in a section of the list, or a request among the notifications.
enum class UIItemType { ONLINE, CREW_REQUEST, CREW_MEMBER, BLOCKED, IN_ROOM, JOINROOM_REQUEST };
std::string_view ItemTypeName(UIItemType type);

/// One player on the multiplayer page, filled from a presence, crew or request document; its buttons act on that
/// player. A template leaves out whatever its row type has no use for.
class OnlinePlayerUiItem : public Component {
public:
    Ref<UIText> Name, Level, OnlineStatus, PingText;
    Ref<UIImage> Thumbnail;
    Ref<Object> InfoPanel;
    Ref<UIText> InfoPanelText;
    Ref<Object> DetailsPanel, CancelButton, KickBtn;
    Ref<UIButton> JoinBtn, RequestJoinBtn;
    /// What the mute button shows: whether the player's voice is heard.
    Ref<UIImage> MuteIcon;
    Ref<UIText> MuteText;
    /// Points down while the row is closed and up while it shows its actions.
    Ref<UIImage> OpenIcon;
    std::vector<Ref<Object>> DisabledObjectsWhenUserNotConnected;
    std::vector<Ref<Object>> DisabledObjectsWhenYouAreNotConnected;
    Color OnlineTextColor = Color::From({0.2f, 0.85f, 0.35f, 1});

    std::string UserID, NetworkRealm, ProfileUrl;
    Document UserData;
    UIItemType ItemType = UIItemType::ONLINE;
    bool IsRequest = false;
    /// Updates after which a request row goes by itself.
    int RequestLifetime = 10;

    static void Describe(TypeInfo<OnlinePlayerUiItem>& type);

    void UpdateUI(Document user, bool isOnline, UIItemType itemType);
    UIItemType GetItemType() const { return ItemType; }
    void SetItemType(UIItemType type) { ItemType = type; }
    std::string GetNetworkRealm() const { return NetworkRealm.empty() ? UserID : NetworkRealm; }
    std::string GetUserName() const { return UserData.Text("Username"); }
    const std::string& GetProfilePictureUrl() const { return ProfileUrl; }

    // Bound to the template's buttons.
    void JoinRoom();
    void RequestRoomAccess();
    void SetupNetworkRealmAndGoOnline();
    void RoomRequestAccept() { AnswerJoinRequest(true); }
    void RoomRequestDenied() { AnswerJoinRequest(false); }
    void KickPlayer();
    void AddToCrew();
    void AcceptCrewRequest();
    void RemoveFromCrew();
    void BlockPlayer();
    void UnblockPlayer();
    void ToggleMute();
    void AddDebugCrew();
    void ShowInfo();
    void CancelTimeOut();
    void ShowRequestSentMessage() { ShowMessage("REQUEST SENT", 1); }

    Routine JoinRoomDenied();
    void ShowMessage(std::string term, float seconds);

private:
    void OnWake() override;
    void OnLateUpdate() override;
    void AnswerJoinRequest(bool accept);
    /// Puts the player under another section of the list, in a new row, and removes this one.
    void MoveToSection(MultiplayerPhoneMenu& menu, UIItemType type);
    void ShowOverlay(bool overlay);
    void ShowKickButton();
    void ShowMuted();
    Routine LoadProfilePicture(std::string url);
    Routine Waiting();
    Routine TimeOut();
    Routine Message(float seconds);

    bool profilePicLoaded = false;
    bool notReady = false;
    int updateCount = 0;
    RoutineHandle timedOut, overlay;
};

/// A line among the notifications, such as a kick, with a button that closes it.
class OnlineNotification : public Component {
public:
    Ref<UIText> MessageText;

    static void Describe(TypeInfo<OnlineNotification>& type);

    /// Another player's own words are shown as they are; the game's are in the player's language.
    void SetMessage(std::string_view message, bool isTerm = false);
    void Close() { Owner().Destroy(); }
};

}  // namespace cw
