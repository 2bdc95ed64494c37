#pragma once

#include <map>

#include "multiplayer/crews/player_row.h"

namespace cw {

class NetworkDummyCommander;
class Template;
class ScrollView;
class Switch;
class UIButtonStyle;
class UIMenu;

/// The phone's multiplayer page: who is in the room, the crew, who else is online and whom the player blocked, rebuilt
/// from the backend every three seconds while it shows; the notifications page; and what the rows ask of crews, blocks,
/// rooms and voices.
class MultiplayerPhoneMenu : public Component, public SceneWide<MultiplayerPhoneMenu> {
public:
    Asset<Template> OnlineTemplate, CrewRequestTemplate, CrewMemberTemplate, BlockedTemplate, InRoomTemplate,
        JoinRequestTemplate, MessageTemplate;
    Ref<Object> ContentNode, NotificationsContentNode, UserListScreen;
    Ref<ScrollView> scrollRect;
    Ref<Object> InRoomHeader, CrewHeader, OnlineHeader, BlockedHeader;
    Ref<UIText> InRoomLabelText, CrewLabelText, OnlineLabelText, ConnectionStatusText;
    Ref<Object> LoadingPanel, WaitingForPlayersPanel;
    /// Tells a player who is offline where going online starts.
    Ref<UIText> OfflineHintText;
    Ref<Switch> ConnectionSwitch;
    Ref<UIMenu> Menu;
    Ref<UIButton> AppearOfflineButton;
    Ref<UIButtonStyle> OnlineStyle, OfflineStyle;
    float RefreshSeconds = 3;

    bool showLoading = true;
    bool isAppearingOffline = false;
    Documents m_OnlinePlayers, m_CrewMembers, m_BlockedPlayers;

    /// A row that has gone keeps its entry, and its type, until something removes the key.
    struct Entry {
        Ref<OnlinePlayerUiItem> row;
        UIItemType type;
    };
    std::map<std::string, Entry, std::less<>> OnlinePlayerUIItems;
    std::map<std::string, Entry, std::less<>> Notifications;

    static void Describe(TypeInfo<MultiplayerPhoneMenu>& type);

    /// A level that a room of another player may be in: one that exists and can be played with others.
    static bool IsJoinableLevel(std::string_view name);
    /// A presence document whose fields can be read as they are written.
    static bool IsReadablePresence(const Document& presence);

    // Bound to controls.
    void ToggleOnlineMode();
    /// Asks to go online in a crew mate's realm, in the level that the player is in, from the crew mate's row.
    void ToggleOnlineModeInRealm(std::string realm, std::string ownerName, std::string ownerPicture);
    void GoOnline();
    void GoOffline();
    void AppearOffline();
    void BackToList();
    void JoinCrewRoomButtonClicked();
    void SetAlwaysBeNetworking(bool enabled);
    void SnapTo(Object& target);
    void ClearAllNotifications();

    void SetToggleSwitchEnabled(bool enabled);
    void RefreshOnlinePlayersList() { Run(RefreshOnlinePlayers()); }
    Routine RefreshOnlinePlayers();
    Routine ProcessRequestQueue();

    OnlinePlayerUiItem* AddContact(Document user, bool isOnline, UIItemType itemType, bool isNotification);
    OnlineNotification* AddMessageNotification(std::string_view message, bool isTerm = false);
    static Document CreateUserFromRequest(const Document& request);
    void RemoveUIItem(const std::string& userID);
    void RemoveItem(const std::string& userID, std::string_view request, bool isNotification);
    void DestroyByType(UIItemType itemType);
    void RequestRoomAccess(const std::string& userId, bool isCrew);
    void ToggleMute(const std::string& userID);
    /// Whether that player's voice is switched off here.
    bool IsMuted(std::string_view userID) const;

    void AddToCrew(std::string userID, std::string userName, std::string profile, bool sendRequest);
    void AcceptCrewRequest(std::string userID, std::string userName, std::string profile) {
        AddToCrew(std::move(userID), std::move(userName), std::move(profile), false);
    }
    void DenyCrewRequest(const std::string& targetId, UIItemType itemType);
    void RemoveFromCrew(const std::string& userID, const std::string& userName);
    void AddDebugToCrew(const std::string& userID, const std::string& userName);
    void BlockPlayer(std::string userID, std::string userName);
    void UnblockPlayer(std::string userID, std::string userName);

    OnlinePlayerUiItem* GetItemByUserID(std::string_view id) const;
    OnlinePlayerUiItem* GetUIItemByUserID(std::string_view id) const;
    int GetItemCount(UIItemType type) const;
    int GetNotificationCount() const { return int(Notifications.size()); }
    bool IsUserPartOfCrew(std::string_view id) const;
    bool IsUserBlocked(std::string_view id) const;
    NetworkDummyCommander* GetNetworkDummyByID(std::string_view id) const;
    std::map<std::string, int32_t> GetPlayersInRoomDict() const;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine AutoRefreshList();
    Routine RemoveFromCrewAsync(std::string targetId, std::string name, std::string userid);
    Routine WriteThenRefresh(Task<bool> write);
    void ApplyAppearOfflineStyle();
    void ShowOfflineHint(bool offline);
    const Asset<Template>& TemplateOf(UIItemType type) const;
    Object* HeaderOf(UIItemType type) const;

    /// The realm that the next going online takes the player to, chosen on a crew mate's row; the player's own else.
    struct Realm {
        std::string id, ownerName, ownerPicture;
    };
    std::optional<Realm> m_realmToGoOnlineIn;
};

}  // namespace cw
