/*
 * Drives one player's row on the phone, from the document that fills it to the buttons that act on
 * it. UpdateUI must run first: it stores the user ID, realm, picture address and whole document
 * that the button methods later read. Those methods pass the work to MultiplayerPhoneMenu,
 * NetworkManager or the OnlinePlayers mailbox, and where a row ends or changes section, its entry
 * in the menu is dealt with before the row is destroyed. InfoPanel and DetailsPanel swap places to
 * show waiting, denial and other messages. OnlineNotification is the simpler row, which only shows
 * a text.
 */
#include "multiplayer/crews/player_row.h"

#include "artwork/storage/storage.h"
#include "multiplayer/crews/multiplayer_phone_menu.h"
#include "multiplayer/crews/online_players.h"
#include "multiplayer/network_manager.h"
#include "online/backend/platform_identity.h"
#include "platform/locale/localization.h"
#include "platform/rooms/room_service.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/menus/ui_button.h"
#include "player/menus/ui_toggle_height.h"

namespace cw {
namespace {

using Request = OnlinePlayers::Request;

// Indexed by the value of UIItemType, so the order must follow that enum. The names are more than
// labels: rows pass them to the menu's RemoveItem as its request argument.
constexpr std::string_view ItemTypeNames[] = {"ONLINE",  "CREW_REQUEST", "CREW_MEMBER",
                                              "BLOCKED", "IN_ROOM",      "JOINROOM_REQUEST"};

// Controls are optional, so one that is not set is skipped and callers need no check of their own.
void SetShown(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Can be null when the scene has no menu, so callers test the result before using it.
MultiplayerPhoneMenu* Menu() {
    return MultiplayerPhoneMenu::Instance().Get();
}

}  // namespace

std::string_view ItemTypeName(UIItemType type) {
    return ItemTypeNames[int(type)];
}

REGISTER_COMPONENT(OnlinePlayerUiItem);
REGISTER_COMPONENT(OnlineNotification);

void OnlinePlayerUiItem::Describe(TypeInfo<OnlinePlayerUiItem>& type) {
    type.Field("Name", &OnlinePlayerUiItem::Name)
        .Field("Level", &OnlinePlayerUiItem::Level)
        .Field("OnlineStatus", &OnlinePlayerUiItem::OnlineStatus)
        .Field("PingText", &OnlinePlayerUiItem::PingText)
        .Field("Thumbnail", &OnlinePlayerUiItem::Thumbnail)
        .Field("InfoPanel", &OnlinePlayerUiItem::InfoPanel)
        .Field("InfoPanelText", &OnlinePlayerUiItem::InfoPanelText)
        .Field("DetailsPanel", &OnlinePlayerUiItem::DetailsPanel)
        .Field("CancelButton", &OnlinePlayerUiItem::CancelButton)
        .Field("KickBtn", &OnlinePlayerUiItem::KickBtn)
        .Field("JoinBtn", &OnlinePlayerUiItem::JoinBtn)
        .Field("RequestJoinBtn", &OnlinePlayerUiItem::RequestJoinBtn)
        .Field("MuteIcon", &OnlinePlayerUiItem::MuteIcon)
        .Field("MuteText", &OnlinePlayerUiItem::MuteText)
        .Field("OpenIcon", &OnlinePlayerUiItem::OpenIcon)
        .Field("DisabledObjectsWhenUserNotConnected", &OnlinePlayerUiItem::DisabledObjectsWhenUserNotConnected)
        .Field("DisabledObjectsWhenYouAreNotConnected", &OnlinePlayerUiItem::DisabledObjectsWhenYouAreNotConnected)
        .Field("OnlineTextColor", &OnlinePlayerUiItem::OnlineTextColor)
        .Operation("JoinRoom", &OnlinePlayerUiItem::JoinRoom)
        .Operation("RequestRoomAccess", &OnlinePlayerUiItem::RequestRoomAccess)
        .Operation("SetupNetworkRealmAndGoOnline", &OnlinePlayerUiItem::SetupNetworkRealmAndGoOnline)
        .Operation("RoomRequestAccept", &OnlinePlayerUiItem::RoomRequestAccept)
        .Operation("RoomRequestDenied", &OnlinePlayerUiItem::RoomRequestDenied)
        .Operation("KickPlayer", &OnlinePlayerUiItem::KickPlayer)
        .Operation("AddToCrew", &OnlinePlayerUiItem::AddToCrew)
        .Operation("AcceptCrewRequest", &OnlinePlayerUiItem::AcceptCrewRequest)
        .Operation("RemoveFromCrew", &OnlinePlayerUiItem::RemoveFromCrew)
        .Operation("BlockPlayer", &OnlinePlayerUiItem::BlockPlayer)
        .Operation("UnblockPlayer", &OnlinePlayerUiItem::UnblockPlayer)
        .Operation("ToggleMute", &OnlinePlayerUiItem::ToggleMute)
        .Operation("AddDebugCrew", &OnlinePlayerUiItem::AddDebugCrew)
        .Operation("ShowInfo", &OnlinePlayerUiItem::ShowInfo)
        .Operation("CancelTimeOut", &OnlinePlayerUiItem::CancelTimeOut)
        .Operation("ShowRequestSentMessage", &OnlinePlayerUiItem::ShowRequestSentMessage);
}

void OnlinePlayerUiItem::OnWake() {
    SetShown(InfoPanel, false);
    ShowKickButton();
}

void OnlinePlayerUiItem::OnLateUpdate() {
    // The list closes a row when another one opens, so the row looks at its height rather than at its button.
    const UIToggleHeight* toggle = Owner().Get<UIToggleHeight>();
    if (OpenIcon && toggle) OpenIcon->SetIcon(toggle->isToggled ? "up" : "down");
}

// Called on waking and again on every update, because the role of master client can pass to
// another player while the row exists.
void OnlinePlayerUiItem::ShowKickButton() {
    SetShown(KickBtn, Service<RoomService>().IsMasterClient());
}

// The menu holds the mute state, and without a menu the player counts as not muted. The icon shows
// the state while the text names what a press will do: a muted player gets the icon "muted" beside
// the text "Unmute".
void OnlinePlayerUiItem::ShowMuted() {
    const MultiplayerPhoneMenu* menu = Menu();
    const bool muted = menu && menu->IsMuted(UserID);
    if (MuteIcon) MuteIcon->SetIcon(muted ? "muted" : "volume");
    if (MuteText) MuteText->SetTerm(muted ? "Unmute" : "Mute");
}

void OnlinePlayerUiItem::UpdateUI(Document user, bool isOnline, UIItemType itemType) {
    ShowKickButton();
    ItemType = itemType;
    NetworkRealm = user.Text("NetworkRealm");
    // A document without a realm is taken to mean the player's own realm, which is named by their
    // user ID: for user "42" the realm becomes "42".
    if (!user.Has("NetworkRealm")) {
        NetworkRealm = user.Text("UserID");
        user.Set("NetworkRealm", NetworkRealm);
    }
    ProfileUrl = user.Text("ProfileUrl");
    const std::string room = user.Text("RoomName");
    UserID = user.Text("UserID");
    const std::string name = user.Text("Username");
    if (Level) Level->SetText(room);
    if (Name) Name->SetText(name);
    // Written back so that UserData holds all five keys as text, even where the document lacked
    // one. JoinRoom and MoveToSection work from UserData later on.
    for (const auto& [key, value] : {std::pair{"Username", name},
                                     {"UserID", UserID},
                                     {"RoomName", room},
                                     {"ProfileUrl", ProfileUrl},
                                     {"NetworkRealm", NetworkRealm}}) {
        user.Set(key, value);
    }
    // The document is moved from here on, so the code below reads UserData or the copies taken
    // above.
    UserData = std::move(user);
    if (PingText) PingText->SetText(UserData.Text("PingTime"));
    ShowMuted();

    // Request rows stop here, since the locks and online state below are for contacts. They age by
    // updates instead of by the clock: counting from zero, a row lasts RequestLifetime updates and
    // goes at the next one.
    if (IsRequest) {
        if (++updateCount > RequestLifetime) {
            updateCount = 0;
            // The menu's entry outlives its row unless it is removed, so it is taken out before
            // the row is destroyed.
            if (MultiplayerPhoneMenu* menu = Menu()) menu->RemoveItem(UserID, ItemTypeName(ItemType), true);
            Owner().Destroy();
        }
        return;
    }
    if (UserData.Has("ReadyToAcceptRequests") && InfoPanel) {
        // The flag is compared as text. A document without the field leaves the panels as they
        // are.
        if (UserData.Text("ReadyToAcceptRequests") == "false") {
            if (InfoPanelText) InfoPanelText->SetTerm("NOT READY FOR REQUESTS");
            SetShown(InfoPanel, true);
            SetShown(CancelButton, false);
            SetShown(DetailsPanel, false);
            notReady = true;
        } else if (std::exchange(notReady, false)) {
            SetShown(DetailsPanel, true);
            SetShown(InfoPanel, false);
        }
    }
    // A player between levels, in the lobby or at the start has no room to join.
    const bool roomless = room == "LoadLevel" || room == "Lobby" || room == "StartScreen";
    for (const Ref<UIButton>& button : {JoinBtn, RequestJoinBtn}) {
        if (button) button->SetLocked(roomless || !isOnline);
    }
    // Despite the names, these lists hold what is shown while connected: the first follows the
    // other player's state, the second this player's own presence.
    for (const Ref<Object>& object : DisabledObjectsWhenUserNotConnected) SetShown(object, isOnline);
    const Ref<OnlinePlayers> presence = OnlinePlayers::Instance();
    for (const Ref<Object>& object : DisabledObjectsWhenYouAreNotConnected)
        SetShown(object, presence && presence->IsOnline);
    // A row put in while the notifications show is hidden, and fetches its picture once it is shown.
    if (Thumbnail && !ProfileUrl.empty() && !profilePicLoaded && Owner().IsActiveInHierarchy()) {
        // Set before the download starts, so that updates arriving while it runs do not start
        // another one.
        profilePicLoaded = true;
        Run(LoadProfilePicture(ProfileUrl));
    }
    if (OnlineStatus) {
        OnlineStatus->SetTerm(isOnline ? "ONLINE" : "OFFLINE");
        OnlineStatus->SetColor(isOnline ? OnlineTextColor : Color::From({0.9f, 0.2f, 0.2f, 1}));
    }
}

Routine OnlinePlayerUiItem::LoadProfilePicture(std::string url) {
    const Ref<CWVR_IO> storage = CWVR_IO::Instance();
    if (!storage) co_return;
    // Thumbnail is tested again after the wait, because the image may be gone by the time the
    // picture arrives. A failed download leaves the picture that was there.
    if (const Asset<Texture> picture = co_await storage->GetOnlineTexture(std::move(url)); picture && Thumbnail) {
        Thumbnail->SetTexture(picture);
    }
    profilePicLoaded = true;
}

void OnlinePlayerUiItem::JoinRoom() {
    LogInfo("Joining Room ");
    const std::string room = UserData.Text("RoomName");
    // The room comes from the other player's document: only a level of this game is gone to.
    if (!MultiplayerPhoneMenu::IsJoinableLevel(room)) return;
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) {
        network->GotoRoom(room, GetNetworkRealm(), UserData.Text("Username"), ProfileUrl);
    }
}

void OnlinePlayerUiItem::RequestRoomAccess() {
    // The menu is told whether the row belongs to a crew mate, as the same button serves other
    // kinds of row too.
    if (MultiplayerPhoneMenu* menu = Menu()) menu->RequestRoomAccess(UserID, ItemType == UIItemType::CREW_MEMBER);
}

// Only a crew mate's realm is open to a player who was not asked in; and a player in a room keeps the realm of it.
void OnlinePlayerUiItem::SetupNetworkRealmAndGoOnline() {
    const Ref<OnlinePlayers> presence = OnlinePlayers::Instance();
    if ((presence && presence->IsOnline) || ItemType != UIItemType::CREW_MEMBER) return;
    // The crew mate's user ID is passed as the realm, the same naming that UpdateUI falls back on.
    if (MultiplayerPhoneMenu* menu = Menu()) menu->ToggleOnlineModeInRealm(UserID, GetUserName(), ProfileUrl);
}

void OnlinePlayerUiItem::AnswerJoinRequest(bool accept) {
    const Ref<OnlinePlayers> mailbox = OnlinePlayers::Instance();
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (mailbox && network) {
        // An accepted request carries the scene this player is in, so that the asker learns where
        // to go; a denial leaves the room empty. The answer lands in the asker's mailbox.
        mailbox->SendRequest(CWVR_Platform_Base::UniqueID, network->NetworkRealm(), CWVR_Platform_Base::Username,
                             CWVR_Platform_Base::ProfileImageUrl, accept ? World::Current().ActiveSceneName() : "",
                             UserID, accept ? Request::JOIN_ROOM_ACCEPT : Request::JOIN_ROOM_DENIED, "");
    }
    // The request is finished either way, so entry and row go even when no answer could be sent.
    if (MultiplayerPhoneMenu* menu = Menu()) menu->RemoveItem(UserID, ItemTypeName(ItemType), true);
    Owner().Destroy();
}

void OnlinePlayerUiItem::KickPlayer() {
    // The contact's entry goes with its row, so that the next refresh shows the player wherever the kick took them.
    if (MultiplayerPhoneMenu* menu = Menu()) {
        menu->OnlinePlayerUIItems.erase(UserID);
        menu->RemoveItem(UserID, ItemTypeName(ItemType), true);
    }
    Owner().Destroy();
    const Ref<OnlinePlayers> mailbox = OnlinePlayers::Instance();
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (mailbox && network) {
        // A kick is a message in the other player's mailbox: nothing here removes them from the
        // room directly, so it takes effect once their game reads and handles the request.
        mailbox->SendRequest(CWVR_Platform_Base::UniqueID, network->NetworkRealm(), CWVR_Platform_Base::Username,
                             CWVR_Platform_Base::ProfileImageUrl, "", UserID, Request::KICKED, "You have been kicked!");
    }
}

void OnlinePlayerUiItem::AddToCrew() {
    // The final true asks the menu to send a request to the other player; accepting one goes
    // through the same menu method with false.
    if (MultiplayerPhoneMenu* menu = Menu()) menu->AddToCrew(UserID, GetUserName(), ProfileUrl, true);
}

void OnlinePlayerUiItem::AcceptCrewRequest() {
    MultiplayerPhoneMenu* menu = Menu();
    // Without a menu nothing has been accepted, so the row stays.
    if (!menu) return;
    menu->AcceptCrewRequest(UserID, GetUserName(), ProfileUrl);
    menu->RemoveItem(UserID, ItemTypeName(ItemType), true);
    Owner().Destroy();
}

void OnlinePlayerUiItem::RemoveFromCrew() {
    MultiplayerPhoneMenu* menu = Menu();
    if (!menu) return;
    // Copied first because both calls take references, and the values must hold even if the menu
    // changes or removes this row during the first call.
    const std::string id = UserID, name = GetUserName();
    menu->DenyCrewRequest(id, ItemType);
    menu->RemoveFromCrew(id, name);
}

void OnlinePlayerUiItem::BlockPlayer() {
    MultiplayerPhoneMenu* menu = Menu();
    if (!menu) return;
    menu->BlockPlayer(UserID, GetUserName());
    // The row changes section at once instead of waiting for the next refresh of the list.
    MoveToSection(*menu, UIItemType::BLOCKED);
}

void OnlinePlayerUiItem::UnblockPlayer() {
    MultiplayerPhoneMenu* menu = Menu();
    if (!menu) return;
    menu->UnblockPlayer(UserID, GetUserName());
    MoveToSection(*menu, UIItemType::ONLINE);
}

void OnlinePlayerUiItem::MoveToSection(MultiplayerPhoneMenu& menu, UIItemType type) {
    // Contacts are keyed by user ID, so the old entry leaves before the new row takes the key;
    // erasing afterwards would drop the new row's entry. UserData is passed by copy, and the new
    // row starts out as online until an update says otherwise.
    menu.OnlinePlayerUIItems.erase(UserID);
    menu.AddContact(UserData, true, type, false);
    Owner().Destroy();
}

void OnlinePlayerUiItem::ToggleMute() {
    if (MultiplayerPhoneMenu* menu = Menu()) menu->ToggleMute(UserID);
    // Read back from the menu instead of flipped here, so the icon and text match what the menu
    // actually holds.
    ShowMuted();
}

void OnlinePlayerUiItem::AddDebugCrew() {
    if (MultiplayerPhoneMenu* menu = Menu()) menu->AddDebugToCrew(UserID, GetUserName());
}

// Exactly one of the two panels is shown, as far as the row has both.
void OnlinePlayerUiItem::ShowOverlay(bool overlay) {
    SetShown(InfoPanel, overlay);
    SetShown(DetailsPanel, !overlay);
}

// Changes only what the row shows; asking for access is done by RequestRoomAccess.
void OnlinePlayerUiItem::ShowInfo() {
    if (InfoPanelText) InfoPanelText->SetTerm("WAITING FOR RESPOSE");
    SetShown(CancelButton, true);
    ShowOverlay(true);
    Run(Waiting());
}

Routine OnlinePlayerUiItem::Waiting() {
    co_await Seconds(2);
    timedOut = Run(TimeOut());
}

// Started two seconds after ShowInfo, so an unanswered request reads "TIMED OUT" at about 32
// seconds and the details return at about 34.
Routine OnlinePlayerUiItem::TimeOut() {
    co_await Seconds(30);
    if (InfoPanelText) InfoPanelText->SetTerm("TIMED OUT");
    co_await Seconds(2);
    ShowOverlay(false);
    timedOut = {};
}

void OnlinePlayerUiItem::CancelTimeOut() {
    if (!InfoPanel || !DetailsPanel) return;
    ShowOverlay(false);
    timedOut.Stop();
    timedOut = {};
}

Routine OnlinePlayerUiItem::JoinRoomDenied() {
    if (InfoPanelText) InfoPanelText->SetTerm("REQUEST DENIED");
    SetShown(InfoPanel, true);
    // A denial leaves nothing to cancel, so the button is hidden for the two seconds that the
    // message stays.
    SetShown(CancelButton, false);
    SetShown(DetailsPanel, false);
    co_await Seconds(2);
    ShowOverlay(false);
}

void OnlinePlayerUiItem::ShowMessage(std::string term, float seconds) {
    if (InfoPanelText) InfoPanelText->SetTerm(term);
    ShowOverlay(true);
    // Stops the timer of an earlier message, which would otherwise close this one too soon: with
    // two five-second messages at 0 and 3 seconds, the second would vanish at 5 instead of 8.
    overlay.Stop();
    overlay = Run(Message(seconds));
}

Routine OnlinePlayerUiItem::Message(float seconds) {
    co_await Seconds(seconds);
    ShowOverlay(false);
}

void OnlineNotification::Describe(TypeInfo<OnlineNotification>& type) {
    type.Field("MessageText", &OnlineNotification::MessageText).Operation("Close", &OnlineNotification::Close);
}

void OnlineNotification::SetMessage(std::string_view message, bool isTerm) {
    if (!MessageText) return;
    // A term is a key looked up for the current language, while plain text is shown as it stands,
    // which suits words that have no key.
    isTerm ? MessageText->SetTerm(message) : MessageText->SetText(message);
}

}  // namespace cw
