/*
 * Keeps the phone's multiplayer page in step with the online database and the current room. While
 * the component is enabled, a loop drains the phone's request queue, fetches crew, blocks and
 * presences, and brings the rows in OnlinePlayerUIItems, keyed by user id, into line with them.
 * Notifications have a separate map keyed by user id and type. Button handlers act through
 * NetworkManager, the OnlinePlayers mailbox or the database. Many of these steps suspend, so state
 * may change between one await and the next.
 */
#include "multiplayer/crews/multiplayer_phone_menu.h"

#include "multiplayer/crews/online_players.h"
#include "multiplayer/network_dummy_commander.h"
#include "multiplayer/network_manager.h"
#include "online/backend/platform_identity.h"
#include "platform/audio/audio_source.h"
#include "platform/core/files.h"
#include "platform/rooms/room_service.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template.h"
#include "platform/scene/type_info.h"
#include "platform/ui/rect.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/stored_controls.h"
#include "platform/ui/text.h"
#include "player/menus/ui_button.h"
#include "player/menus/ui_menu.h"
#include "player/phone/phone.h"

namespace cw {
namespace {

using Request = OnlinePlayers::Request;

const std::string& Own() {
    return CWVR_Platform_Base::UniqueID;
}

std::string ActiveScene() {
    return World::Current().ActiveSceneName();
}

void Log(std::string_view line) {
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) return network->Log(line);
    LogInfo("{}", line);
}

/// Whether any value of the document is that text, as a crew or block entry names its player.
bool HoldsValue(const Document& document, std::string_view value) {
    // Keys are ignored, so a match under Username counts as much as one under UserID.
    return std::ranges::any_of(document.Members(), [&](const auto& member) { return member.second.Text() == value; });
}

bool AnyHolds(const Documents& documents, std::string_view value) {
    return std::ranges::any_of(documents, [&](const Document& document) { return HoldsValue(document, value); });
}

// The type is part of the key so that one player can have a crew request and a join request
// pending side by side. RemoveItem builds the same key from plain text, so the request name it is
// given has to equal ItemTypeName's.
std::string NotificationKey(std::string_view userId, UIItemType type) {
    return fmt::format("{}|{}", userId, ItemTypeName(type));
}

void SetShown(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Turns a database write into a routine that Run accepts. The write's result is dropped.
Routine Await(Task<bool> write) {
    co_await std::move(write);
}

// Destroys the whole object that the row sits on, not just the component. The reference is checked
// because a row may already have gone by other means.
void DestroyRow(const Ref<OnlinePlayerUiItem>& row) {
    if (row) row->Owner().Destroy();
}

}  // namespace

REGISTER_COMPONENT(MultiplayerPhoneMenu);

void MultiplayerPhoneMenu::Describe(TypeInfo<MultiplayerPhoneMenu>& type) {
    type.Field("OnlineTemplate", &MultiplayerPhoneMenu::OnlineTemplate)
        .Field("CrewRequestTemplate", &MultiplayerPhoneMenu::CrewRequestTemplate)
        .Field("CrewMemberTemplate", &MultiplayerPhoneMenu::CrewMemberTemplate)
        .Field("BlockedTemplate", &MultiplayerPhoneMenu::BlockedTemplate)
        .Field("InRoomTemplate", &MultiplayerPhoneMenu::InRoomTemplate)
        .Field("JoinRequestTemplate", &MultiplayerPhoneMenu::JoinRequestTemplate)
        .Field("MessageTemplate", &MultiplayerPhoneMenu::MessageTemplate)
        .Field("ContentNode", &MultiplayerPhoneMenu::ContentNode)
        .Field("NotificationsContentNode", &MultiplayerPhoneMenu::NotificationsContentNode)
        .Field("UserListScreen", &MultiplayerPhoneMenu::UserListScreen)
        .Field("scrollRect", &MultiplayerPhoneMenu::scrollRect)
        .Field("InRoomHeader", &MultiplayerPhoneMenu::InRoomHeader)
        .Field("CrewHeader", &MultiplayerPhoneMenu::CrewHeader)
        .Field("OnlineHeader", &MultiplayerPhoneMenu::OnlineHeader)
        .Field("BlockedHeader", &MultiplayerPhoneMenu::BlockedHeader)
        .Field("InRoomLabelText", &MultiplayerPhoneMenu::InRoomLabelText)
        .Field("CrewLabelText", &MultiplayerPhoneMenu::CrewLabelText)
        .Field("OnlineLabelText", &MultiplayerPhoneMenu::OnlineLabelText)
        .Field("ConnectionStatusText", &MultiplayerPhoneMenu::ConnectionStatusText)
        .Field("LoadingPanel", &MultiplayerPhoneMenu::LoadingPanel)
        .Field("WaitingForPlayersPanel", &MultiplayerPhoneMenu::WaitingForPlayersPanel)
        .Field("OfflineHintText", &MultiplayerPhoneMenu::OfflineHintText)
        .Field("ConnectionSwitch", &MultiplayerPhoneMenu::ConnectionSwitch)
        .Field("Menu", &MultiplayerPhoneMenu::Menu)
        .Field("AppearOfflineButton", &MultiplayerPhoneMenu::AppearOfflineButton)
        .Field("OnlineStyle", &MultiplayerPhoneMenu::OnlineStyle)
        .Field("OfflineStyle", &MultiplayerPhoneMenu::OfflineStyle)
        .Field("RefreshSeconds", &MultiplayerPhoneMenu::RefreshSeconds)
        .Operation("ToggleOnlineMode", &MultiplayerPhoneMenu::ToggleOnlineMode)
        .Operation("GoOnline", &MultiplayerPhoneMenu::GoOnline)
        .Operation("GoOffline", &MultiplayerPhoneMenu::GoOffline)
        .Operation("AppearOffline", &MultiplayerPhoneMenu::AppearOffline)
        .Operation("BackToList", &MultiplayerPhoneMenu::BackToList)
        .Operation("JoinCrewRoomButtonClicked", &MultiplayerPhoneMenu::JoinCrewRoomButtonClicked)
        .Operation("SetAlwaysBeNetworking", &MultiplayerPhoneMenu::SetAlwaysBeNetworking)
        .Operation("ClearAllNotifications", &MultiplayerPhoneMenu::ClearAllNotifications)
        .Operation("RefreshOnlinePlayersList", &MultiplayerPhoneMenu::RefreshOnlinePlayersList);
}

bool MultiplayerPhoneMenu::IsJoinableLevel(std::string_view name) {
    static constexpr std::string_view notRooms[] = {"LoadLevel", "StartScreen", "GameComponents", "Lobby"};
    // The cheap name check comes first, so a name that fails it is not passed to the loader. The
    // four listed names are refused even where such a scene exists.
    return IsPlainFileName(name) && std::ranges::find(notRooms, name) == std::end(notRooms) &&
           Service<SceneLoader>().Exists(name);
}

// The refresh dereferences AppearOffline without checking it again, so this test has to cover each
// field that later code reads that way. An empty RoomName passes; an empty UserID does not.
bool MultiplayerPhoneMenu::IsReadablePresence(const Document& presence) {
    const Json* id = presence.Find("UserID");
    const Json* stamp = presence.Find("Timestamp");
    const Json* hidden = presence.Find("AppearOffline");
    const Json* room = presence.Find("RoomName");
    return id && id->As<std::string>() && !id->As<std::string>()->empty() && stamp && stamp->As<int64_t>() && hidden &&
           hidden->As<bool>() && room && room->As<std::string>();
}

void MultiplayerPhoneMenu::OnStart() {
    ApplyAppearOfflineStyle();
}

void MultiplayerPhoneMenu::OnEnable() {
    // Gives the switch its right position at once, ahead of the first refresh.
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) SetToggleSwitchEnabled(network->IsConnected());
    Run(AutoRefreshList());
}

void MultiplayerPhoneMenu::OnDisable() {
    // Ends the refresh loop, which would otherwise gain a second copy at the next enable. Other
    // routines that this component has running stop with it.
    StopRoutines();
}

Routine MultiplayerPhoneMenu::AutoRefreshList() {
    for (;;) {
        co_await RefreshOnlinePlayers();
        // The wait begins when the refresh has ended, so the loop never overlaps itself. A refresh
        // of 2 seconds with RefreshSeconds at 10 starts every 12 seconds.
        co_await Seconds(RefreshSeconds);
    }
}

void MultiplayerPhoneMenu::SetToggleSwitchEnabled(bool enabled) {
    if (ConnectionSwitch) ConnectionSwitch->SetOn(enabled);
}

// Works in passes: drop the rows of players who have gone or are hidden, give each visible
// presence a row of the right type, then add the crew members who have no presence. Block and
// unblock also run it, so two refreshes can be in progress at once.
Routine MultiplayerPhoneMenu::RefreshOnlinePlayers() {
    if (showLoading) SetShown(LoadingPanel, true);
    const RoomService& rooms = Service<RoomService>();
    const Ref<NetworkManager> network = NetworkManager::Instance();
    SetToggleSwitchEnabled(rooms.InRoom());
    if (ConnectionSwitch) ConnectionSwitch->Owner().SetActive(ActiveScene() != "StartScreen");
    // During a connection attempt the text set by GoOnline stays up; writing the room state here
    // would replace it with OFFLINE.
    if (!network || !network->IsConnecting) {
        const bool inRoom = rooms.InRoom();
        if (ConnectionStatusText) ConnectionStatusText->SetTerm(inRoom ? "ONLINE" : "OFFLINE");
        SetToggleSwitchEnabled(inRoom);
        if (AppearOfflineButton) AppearOfflineButton->SetLocked(!inRoom);
        ShowOfflineHint(!inRoom);
    }
    // Done ahead of the fetches so that requests are handled even when the database cannot be
    // reached.
    co_await ProcessRequestQueue();

    // A fetch that fails leaves the list as it stands until the next refresh, which tries again.
    std::optional<Documents> crew = co_await ChromwallMongoDB::GetAsync(std::string(OnlinePlayers::CrewDb), Own());
    if (!crew) co_return;
    std::optional<Documents> blocked =
        co_await ChromwallMongoDB::GetAsync(std::string(OnlinePlayers::BlockedDb), Own());
    if (!blocked) co_return;
    std::optional<Documents> presence = co_await ChromwallMongoDB::GetAsync(
        std::string(OnlinePlayers::PresenceDb), std::string(OnlinePlayers::PresenceCollection));
    if (!presence) co_return;
    // Stored together once the third fetch has succeeded, so a failure midway does not pair a new
    // crew list with old presences.
    m_CrewMembers = std::move(*crew);
    m_BlockedPlayers = std::move(*blocked);
    // Other players write these; one that cannot be read is passed over, and the others still show.
    m_OnlinePlayers.clear();
    for (Document& document : *presence) {
        if (IsReadablePresence(document)) {
            m_OnlinePlayers.push_back(std::move(document));
        } else {
            Log(fmt::format("Skipping a presence that cannot be read: {}", Json(document).Dump()));
        }
    }
    // The loops below suspend at database calls, and another refresh may clear m_OnlinePlayers in
    // the meantime. Walking a copy keeps the references valid.
    const Documents players = m_OnlinePlayers;

    // The keys are gathered first because the loop erases from the map it would otherwise be
    // walking.
    std::vector<std::string> keys;
    for (const auto& [key, entry] : OnlinePlayerUIItems) keys.push_back(key);
    for (const std::string& key : keys) {
        const auto found = OnlinePlayerUIItems.find(key);
        if (found == OnlinePlayerUIItems.end() || AnyHolds(players, key)) continue;
        const UIItemType type = found->second.type;
        // Crew and blocked rows outlive their player's presence. A crew row is switched to its
        // offline look by the last pass.
        if (type != UIItemType::ONLINE && type != UIItemType::IN_ROOM && type != UIItemType::JOINROOM_REQUEST) continue;
        DestroyRow(found->second.row);
        OnlinePlayerUIItems.erase(found);
        Log("DESTROYING OFFLINE PLAYER " + key);
    }
    for (const Document& player : players) {
        // Hidden players lose their row whatever its type, crew members included. The dereference
        // relies on IsReadablePresence having passed the document.
        if (!*player.Find("AppearOffline")->As<bool>()) continue;
        if (const auto found = OnlinePlayerUIItems.find(player.Text("UserID")); found != OnlinePlayerUIItems.end()) {
            DestroyRow(found->second.row);
            OnlinePlayerUIItems.erase(found);
        }
    }

    int counter = 0;
    for (const Document& player : players) {
        const std::string id = player.Text("UserID");
        // The player's own presence gets no row and is left out of the count.
        if (id == Own()) continue;
        ++counter;
        if (*player.Find("AppearOffline")->As<bool>()) continue;
        const std::optional<Documents> theirCrew =
            co_await ChromwallMongoDB::GetAsync(std::string(OnlinePlayers::CrewDb), id);
        // Each player keeps a separate crew list, so both have to name the other. If A has added B
        // but B has not added A, B shows as ONLINE, and so does a player whose list could not be
        // fetched.
        const bool mutual = IsUserPartOfCrew(id) && theirCrew && AnyHolds(*theirCrew, Own());
        UIItemType type = mutual ? UIItemType::CREW_MEMBER : UIItemType::ONLINE;
        // Whichever client notices an expired presence deletes it for everyone. The copy in
        // m_OnlinePlayers lasts until the next refresh, so an expired crew member appears as
        // offline only then.
        if (OnlinePlayers::IsExpired(player, OnlinePlayers::UnixTime())) {
            Log("************ Found expired online item, removing **************");
            const Document filter{{"UserID", id}};
            Log(Json(filter).Dump());
            co_await ChromwallMongoDB::DeleteAsync(std::string(OnlinePlayers::PresenceDb),
                                                   std::string(OnlinePlayers::PresenceCollection), filter);
            continue;
        }
        // Later tests override earlier ones: blocked beats in room, which beats crew, which beats
        // online. A crew member in the same room moves to IN_ROOM, but in the lobby stays
        // CREW_MEMBER.
        if (GetPlayersInRoomDict().contains(id) && ActiveScene() != NetworkManager::LobbyName)
            type = UIItemType::IN_ROOM;
        if (AnyHolds(m_BlockedPlayers, id)) type = UIItemType::BLOCKED;
        const auto found = OnlinePlayerUIItems.find(id);
        if (found == OnlinePlayerUIItems.end()) {
            AddContact(player, true, type, false);
        } else if (found->second.row) {
            if (found->second.type == type) {
                found->second.row->UpdateUI(player, true, type);
            } else {
                // Another type means another template and another header, so the row is rebuilt
                // instead of updated.
                RemoveUIItem(id);
                AddContact(player, true, type, false);
            }
        }
    }
    if (OnlineLabelText) OnlineLabelText->SetText(fmt::format("Online ( {} )", counter));
    if (CrewLabelText) CrewLabelText->SetTerm("Crew");

    // Taken by value, since the room details are blanked for display only and m_CrewMembers has to
    // keep what was fetched.
    for (Document member : m_CrewMembers) {
        member.Set("NetworkRealm", "");
        member.Set("RoomName", "");
        member.Set("ProfileUrl", "");
        member.Set("PingTime", "NA");
        const std::string id = member.Text("UserID");
        // A member with a presence was dealt with above. This also keeps a hidden crew member off
        // the list, instead of showing them as offline.
        if (id.empty() || AnyHolds(m_OnlinePlayers, id)) continue;
        if (const auto found = OnlinePlayerUIItems.find(id); found != OnlinePlayerUIItems.end()) {
            if (found->second.row) found->second.row->UpdateUI(member, false, UIItemType::CREW_MEMBER);
        } else {
            AddContact(member, false, UIItemType::CREW_MEMBER, false);
        }
    }
    // Counted from the rows, not from the fetched crew: when the only crew member is in the
    // player's room, that row is IN_ROOM and the crew header goes away.
    SetShown(CrewHeader, GetItemCount(UIItemType::CREW_MEMBER) > 0);
    SetShown(BlockedHeader, GetItemCount(UIItemType::BLOCKED) > 0);
    SetShown(InRoomHeader, GetItemCount(UIItemType::IN_ROOM) > 0);
    SetShown(OnlineHeader, counter != 0);
    if (InRoomLabelText && network) {
        // The realm is the id of the room's owner, as GoOnline passes it, so a match with the own
        // id means the player is at home.
        if (network->NetworkRealm() == Own()) {
            InRoomLabelText->SetTerm("Your Room");
        } else if (!network->NetworkRealmUsername().empty()) {
            InRoomLabelText->SetText(fmt::format("Room Owner {}", network->NetworkRealmUsername()));
        } else {
            InRoomLabelText->SetTerm("In Room");
        }
    }
    // A refresh that stopped at a failed fetch does not get here, so the loading panel stays up
    // until one completes.
    if (showLoading) {
        SetShown(LoadingPanel, false);
        showLoading = false;
    } else {
        // Nobody can be waited for while the player is not online.
        SetShown(WaitingForPlayersPanel, rooms.InRoom() && m_CrewMembers.empty() && counter == 0);
    }
}

void MultiplayerPhoneMenu::ShowOfflineHint(bool offline) {
    // Takes the waiting panel down at once, without waiting for the fetches. Showing it again is
    // left to the end of a refresh.
    if (offline) SetShown(WaitingForPlayersPanel, false);
    if (!OfflineHintText) return;
    OfflineHintText->Owner().SetActive(offline);
    // The start screen has no wall to paint together at, so its page has no switch.
    OfflineHintText->SetTerm(ActiveScene() == "StartScreen" ? "Go to a wall, then turn on the switch here to go online"
                                                            : "Turn on the switch to go online and paint with friends");
}

const Asset<Template>& MultiplayerPhoneMenu::TemplateOf(UIItemType type) const {
    switch (type) {
        case UIItemType::ONLINE: return OnlineTemplate;
        case UIItemType::CREW_REQUEST: return CrewRequestTemplate;
        case UIItemType::CREW_MEMBER: return CrewMemberTemplate;
        case UIItemType::BLOCKED: return BlockedTemplate;
        case UIItemType::IN_ROOM: return InRoomTemplate;
        case UIItemType::JOINROOM_REQUEST: return JoinRequestTemplate;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn about a type added without a template.
    return OnlineTemplate;
}

Object* MultiplayerPhoneMenu::HeaderOf(UIItemType type) const {
    switch (type) {
        case UIItemType::ONLINE: return OnlineHeader.Get();
        case UIItemType::CREW_MEMBER: return CrewHeader.Get();
        case UIItemType::BLOCKED: return BlockedHeader.Get();
        case UIItemType::IN_ROOM: return InRoomHeader.Get();
        // Requests have no header, so AddContact leaves their rows where they were instantiated.
        default: return nullptr;
    }
}

// Builds a row from the type's template, fills it and records it in the map for its list. The
// result is null when the template, the parent node or the row component is missing, and then
// nothing is recorded.
OnlinePlayerUiItem* MultiplayerPhoneMenu::AddContact(Document user, bool isOnline, UIItemType itemType,
                                                     bool isNotification) {
    Log(fmt::format("Adding contact {}", ItemTypeName(itemType)));
    const Asset<Template>& made = TemplateOf(itemType);
    Object* parent = isNotification ? NotificationsContentNode.Get() : ContentNode.Get();
    if (!made || !parent) return nullptr;
    Object& object = made->Instantiate(parent);
    object.SetLocalPose({});
    object.SetLocalScale(Vec3(1));
    OnlinePlayerUiItem* row = object.Get<OnlinePlayerUiItem>();
    if (!row) return nullptr;
    row->IsRequest = itemType == UIItemType::JOINROOM_REQUEST;
    // Read before user is moved into the row on the next line.
    const std::string id = user.Text("UserID");
    row->UpdateUI(std::move(user), isOnline, itemType);
    // A sibling index means something only under the same parent. With the header at index 3 the
    // new row goes to 4, pushing earlier rows down, so the newest stands first.
    if (Object* header = HeaderOf(itemType); header && header->Parent() == parent) {
        object.SetSiblingIndex(header->SiblingIndex() + 1);
    }
    if (!isNotification) {
        // Replaces an entry under the same id without destroying its row, so a caller has to
        // remove the old one first, as the refresh does through RemoveUIItem.
        OnlinePlayerUIItems[id] = {row, itemType};
    } else {
        Notifications.try_emplace(NotificationKey(id, itemType), Entry{row, itemType});
    }
    return row;
}

OnlineNotification* MultiplayerPhoneMenu::AddMessageNotification(std::string_view message, bool isTerm) {
    if (!MessageTemplate || !NotificationsContentNode) return nullptr;
    Object& object = MessageTemplate->Instantiate(NotificationsContentNode.Get());
    object.SetLocalPose({});
    object.SetLocalScale(Vec3(1));
    OnlineNotification* notification = object.Get<OnlineNotification>();
    if (notification) notification->SetMessage(message, isTerm);
    return notification;
}

// A request names its sender under From and Name, while rows and lists use UserID and Username.
Document MultiplayerPhoneMenu::CreateUserFromRequest(const Document& request) {
    return {{"UserID", request.Text("From")},
            {"Username", request.Text("Name")},
            {"ProfileUrl", request.Text("ProfileUrl")},
            {"RoomName", request.Text("RoomName")},
            {"NetworkRealm", request.Text("NetworkRealm")}};
}

// Handles the request at the front, then has the phone remove it, until the queue is empty. The
// loop ends only because RemoveItem takes the handled request out, so each kind must reach that
// call.
Routine MultiplayerPhoneMenu::ProcessRequestQueue() {
    Phone* phone = Phone::Registered();
    while (phone && !phone->RequestQueue.empty()) {
        // Copied, because handling a denial suspends and the queue may change before the request
        // is removed.
        const Document request = phone->RequestQueue.front();
        Log("Processing request " + Phone::RequestKey(request));
        const std::optional<Request> kind = OnlinePlayers::RequestFromName(request.Text("Request"));
        // A name that is not recognised becomes a kind without a case here, so the request is
        // dropped from the queue and has no other effect.
        switch (kind.value_or(Request::CREW_MEMBER_JOINED)) {
            case Request::MESSAGE: AddMessageNotification(request.Text("Message")); break;
            case Request::KICKED: AddMessageNotification("You have been kicked!", true); break;
            case Request::CREW_REQUEST:
                AddContact(CreateUserFromRequest(request), true, UIItemType::CREW_REQUEST, true);
                break;
            case Request::JOIN_ROOM:
                AddContact(CreateUserFromRequest(request), true, UIItemType::JOINROOM_REQUEST, true);
                break;
            case Request::JOIN_ROOM_DENIED:
                Log("We have been denied room access!");
                // Looks among the rows on display, so a denial with no visible row for its sender
                // is only logged.
                if (const Ref<OnlinePlayerUiItem> row = GetUIItemByUserID(request.Text("From"))) {
                    co_await row->JoinRoomDenied();
                }
                break;
            default: break;
        }
        phone->RemoveItem(request);
    }
}

void MultiplayerPhoneMenu::ClearAllNotifications() {
    if (!NotificationsContentNode) return;
    // The children are listed before any is destroyed, and counting from 1 leaves the first one in
    // place.
    const std::vector<Object*> children = NotificationsContentNode->Children();
    for (size_t index = 1; index < children.size(); ++index) children[index]->Destroy();
}

// Destroys the row as well as its entry, then renews the phone's notification count. An unknown id
// changes nothing.
void MultiplayerPhoneMenu::RemoveUIItem(const std::string& userID) {
    const auto found = OnlinePlayerUIItems.find(userID);
    if (found == OnlinePlayerUIItems.end()) return;
    DestroyRow(found->second.row);
    OnlinePlayerUIItems.erase(found);
    if (Phone* phone = Phone::Registered(); phone && phone->NotificationCountText) {
        phone->NotificationCountText->SetText(fmt::format("{}", GetNotificationCount()));
    }
}

// Forgets the entry but leaves the row's object alone, unlike RemoveUIItem.
void MultiplayerPhoneMenu::RemoveItem(const std::string& userID, std::string_view request, bool isNotification) {
    if (isNotification) {
        Notifications.erase(fmt::format("{}|{}", userID, request));
    } else {
        OnlinePlayerUIItems.erase(userID);
    }
    RefreshOnlinePlayersList();
}

void MultiplayerPhoneMenu::DestroyByType(UIItemType itemType) {
    // The row is destroyed inside the test, because the reference to it disappears with the entry.
    std::erase_if(OnlinePlayerUIItems, [&](const auto& entry) {
        if (entry.second.type != itemType) return false;
        DestroyRow(entry.second.row);
        return true;
    });
}

void MultiplayerPhoneMenu::ToggleOnlineModeInRealm(std::string realm, std::string ownerName, std::string ownerPicture) {
    ToggleOnlineMode();
    // Has to follow ToggleOnlineMode, which clears any realm left from before; the other way round
    // this one would be lost. It is kept until GoOnline uses it.
    m_realmToGoOnlineIn = Realm{std::move(realm), std::move(ownerName), std::move(ownerPicture)};
}

// Only opens the matching confirmation page; the connection changes when GoOnline or GoOffline is
// called. Clearing the realm makes a plain toggle lead to the player's own room.
void MultiplayerPhoneMenu::ToggleOnlineMode() {
    m_realmToGoOnlineIn.reset();
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (Phone* phone = Phone::Registered()) {
        phone->Menu->SetMenu(network && network->IsConnected() ? "GoOfflineConfirmation" : "GoOnlineConfirmation");
    }
}

void MultiplayerPhoneMenu::GoOnline() {
    // The start screen has no room to go to.
    if (ActiveScene() == "StartScreen") return;
    if (ConnectionStatusText) ConnectionStatusText->SetTerm("Connecting..");
    // The stored realm is used once. After joining a friend's realm, the next GoOnline finds none
    // and falls back to the player's own id, name and picture.
    const Realm realm = std::exchange(m_realmToGoOnlineIn, std::nullopt)
                            .value_or(Realm{Own(), CWVR_Platform_Base::Username, CWVR_Platform_Base::ProfileImageUrl});
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) {
        network->GoOnlineHere(realm.id, realm.ownerName, realm.ownerPicture);
    }
    if (Phone* phone = Phone::Registered()) phone->Menu->SetMenu("Multiplayer");
}

void MultiplayerPhoneMenu::GoOffline() {
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) network->GoOfflineHere();
    if (ConnectionStatusText) ConnectionStatusText->SetTerm("Disconnecting..");
    // The rows of people in the room go at once instead of staying until the next refresh.
    DestroyByType(UIItemType::IN_ROOM);
    if (Phone* phone = Phone::Registered()) phone->Menu->GoHome();
}

void MultiplayerPhoneMenu::SetAlwaysBeNetworking(bool enabled) {
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) network->AlwaysBeNetworking = enabled;
}

void MultiplayerPhoneMenu::ApplyAppearOfflineStyle() {
    if (!AppearOfflineButton) return;
    const Ref<UIButtonStyle>& style = isAppearingOffline ? OfflineStyle : OnlineStyle;
    // Without a style for this state the button keeps the one it has.
    if (style) AppearOfflineButton->Style = style;
    AppearOfflineButton->UpdateStyle();
}

void MultiplayerPhoneMenu::AppearOffline() {
    isAppearingOffline = !isAppearingOffline;
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) network->AppearOffline = isAppearingOffline;
    ApplyAppearOfflineStyle();
    // The flag is stored on the manager before this call. SetOnline is repeated although the
    // player is already online, and skipped while offline, so this button does not bring anyone
    // online.
    if (const Ref<OnlinePlayers> presence = OnlinePlayers::Instance(); presence && presence->IsOnline) {
        presence->SetOnline(true);
    }
}

void MultiplayerPhoneMenu::RequestRoomAccess(const std::string& userId, bool isCrew) {
    // Crew members need no permission, so no request goes out for them.
    if (isCrew) return Log("Already part of crew auto joining :- " + userId);
    const Ref<OnlinePlayers> mailbox = OnlinePlayers::Instance();
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (!mailbox || !network) return;
    // Carries the sender's realm, name and picture, from which the receiver's
    // CreateUserFromRequest builds the row.
    mailbox->SendRequest(Own(), network->NetworkRealm(), CWVR_Platform_Base::Username,
                         CWVR_Platform_Base::ProfileImageUrl, "", userId, Request::JOIN_ROOM, "");
    Log("Requesting room access from user with id :- " + userId);
}

void MultiplayerPhoneMenu::ToggleMute(const std::string& userID) {
    NetworkDummyCommander* avatar = GetNetworkDummyByID(userID);
    // The voice comes through the avatar's speaker, which its own switch silences.
    if (avatar) avatar->SetVoiceMuted(!avatar->IsVoiceMuted());
}

bool MultiplayerPhoneMenu::IsMuted(std::string_view userID) const {
    const NetworkDummyCommander* avatar = GetNetworkDummyByID(userID);
    // A player without an avatar counts as not muted.
    return avatar && avatar->IsVoiceMuted();
}

Routine MultiplayerPhoneMenu::WriteThenRefresh(Task<bool> write) {
    // The write has to finish first, or the refresh could fetch the list as it was before. The
    // refresh follows even if the write fails.
    co_await std::move(write);
    co_await RefreshOnlinePlayers();
}

// Writes only to this player's own list. The other player stays ONLINE in the rows until their
// list names this one too.
void MultiplayerPhoneMenu::AddToCrew(std::string userID, std::string userName, std::string profile, bool sendRequest) {
    if (sendRequest) {
        const Ref<OnlinePlayers> mailbox = OnlinePlayers::Instance();
        const Ref<NetworkManager> network = NetworkManager::Instance();
        if (mailbox && network) {
            mailbox->SendRequest(Own(), network->NetworkRealm(), CWVR_Platform_Base::Username,
                                 CWVR_Platform_Base::ProfileImageUrl, "", userID, Request::CREW_REQUEST, "");
        }
    }
    // The strings are moved only here, since the request above still needs userID.
    Document entry{
        {"UserID", std::move(userID)}, {"Username", std::move(userName)}, {"ProfileUrl", std::move(profile)}};
    // No refresh follows, so the change appears with the next turn of the loop.
    Run(Await(ChromwallMongoDB::ReplaceAsync(std::string(OnlinePlayers::CrewDb), Own(), entry, entry)));
}

// Cuts the tie on both sides: userid leaves the list of targetId, then targetId leaves the list of
// userid. A crew list is the collection named by its owner's id.
Routine MultiplayerPhoneMenu::RemoveFromCrewAsync(std::string targetId, std::string name, std::string userid) {
    Log(fmt::format("Removing crew member : {} from target {}", name, targetId));
    const Document theirs{{"UserID", userid}, {"Username", name}};
    co_await ChromwallMongoDB::DeleteAsync(std::string(OnlinePlayers::CrewDb), targetId, theirs);
    // The target's name is not known here, so the id alone selects the entry.
    const Document ours{{"UserID", targetId}};
    co_await ChromwallMongoDB::DeleteAsync(std::string(OnlinePlayers::CrewDb), userid, ours);
}

// Runs the removal from both ends. With A removing B, the first call deletes B by id and name from
// A's list and A by id from B's; the second does the reverse. Each list thus gets one delete by id
// and name and one by id alone.
void MultiplayerPhoneMenu::RemoveFromCrew(const std::string& userID, const std::string& userName) {
    RemoveUIItem(userID);
    Run(RemoveFromCrewAsync(Own(), userName, userID));
    Run(RemoveFromCrewAsync(userID, CWVR_Platform_Base::Username, Own()));
}

void MultiplayerPhoneMenu::DenyCrewRequest(const std::string& targetId, UIItemType itemType) {
    // Takes this player off the sender's list and the sender off this player's, so that neither
    // side keeps half a tie.
    Run(RemoveFromCrewAsync(targetId, CWVR_Platform_Base::Username, Own()));
    if (const auto found = Notifications.find(NotificationKey(targetId, itemType)); found != Notifications.end()) {
        DestroyRow(found->second.row);
        Notifications.erase(found);
    }
}

// The reverse of AddToCrew: it enters this player in the other's list, which supplies the second
// half of a mutual crew.
void MultiplayerPhoneMenu::AddDebugToCrew(const std::string& userID, const std::string& /*userName*/) {
    const Document entry{{"UserID", Own()}, {"Username", CWVR_Platform_Base::Username}};
    Run(Await(ChromwallMongoDB::ReplaceAsync(std::string(OnlinePlayers::CrewDb), userID, entry, entry)));
}

void MultiplayerPhoneMenu::BlockPlayer(std::string userID, std::string userName) {
    const Document entry{{"UserID", std::move(userID)}, {"Username", std::move(userName)}};
    // The refresh that follows fetches the new block and rebuilds a visible player's row as
    // BLOCKED.
    Run(WriteThenRefresh(ChromwallMongoDB::ReplaceAsync(std::string(OnlinePlayers::BlockedDb), Own(), entry, entry)));
}

void MultiplayerPhoneMenu::UnblockPlayer(std::string userID, std::string userName) {
    const Document entry{{"UserID", std::move(userID)}, {"Username", std::move(userName)}};
    Run(WriteThenRefresh(ChromwallMongoDB::DeleteAsync(std::string(OnlinePlayers::BlockedDb), Own(), entry)));
}

void MultiplayerPhoneMenu::BackToList() {
    RefreshOnlinePlayersList();
    if (Menu) Menu->GoHome();
}

void MultiplayerPhoneMenu::JoinCrewRoomButtonClicked() {
    if (Menu) Menu->GoHome();
}

void MultiplayerPhoneMenu::SnapTo(Object& target) {
    if (scrollRect) {
        if (const UIRect* rect = target.Get<UIRect>()) scrollRect->SnapTo(*rect);
    }
}

// Answers from the row map, whether or not the row is showing. Notifications are not searched.
OnlinePlayerUiItem* MultiplayerPhoneMenu::GetItemByUserID(std::string_view id) const {
    const auto found = OnlinePlayerUIItems.find(id);
    return found == OnlinePlayerUIItems.end() ? nullptr : found->second.row.Get();
}

// Walks the direct children of the list node and skips inactive ones. While the page itself is
// hidden none of them counts as active, so the result is null.
OnlinePlayerUiItem* MultiplayerPhoneMenu::GetUIItemByUserID(std::string_view id) const {
    if (!ContentNode) return nullptr;
    for (Object* child : ContentNode->Children()) {
        OnlinePlayerUiItem* row = child->Get<OnlinePlayerUiItem>();
        if (row && child->IsActiveInHierarchy() && row->UserID == id) return row;
    }
    return nullptr;
}

int MultiplayerPhoneMenu::GetItemCount(UIItemType type) const {
    return int(
        std::ranges::count_if(OnlinePlayerUIItems, [&](const auto& entry) { return entry.second.type == type; }));
}

// Relies on the crew fetched by the last complete refresh, so a member added since then does not
// count yet. Only UserID is compared.
bool MultiplayerPhoneMenu::IsUserPartOfCrew(std::string_view id) const {
    return std::ranges::any_of(m_CrewMembers, [&](const Document& member) { return member.Text("UserID") == id; });
}

bool MultiplayerPhoneMenu::IsUserBlocked(std::string_view id) const {
    return AnyHolds(m_BlockedPlayers, id);
}

// Searches the avatars one by one, since they are not keyed by user id. The pointer does not own
// the avatar, so callers use it straight away and do not keep it.
NetworkDummyCommander* MultiplayerPhoneMenu::GetNetworkDummyByID(std::string_view id) const {
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (!network) return nullptr;
    for (const auto& [view, avatar] : network->NetworkPlayers) {
        if (avatar && avatar->PlayerUserID == id) return avatar.Get();
    }
    return nullptr;
}

// Maps user ids to actor numbers, and is empty outside a room. Avatars that have no user id are
// passed over, and if two share an id the first one met is kept.
std::map<std::string, int32_t> MultiplayerPhoneMenu::GetPlayersInRoomDict() const {
    std::map<std::string, int32_t> players;
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (!network || !Service<RoomService>().InRoom()) return players;
    for (const auto& [actor, avatar] : network->NetworkLookupPlayers) {
        if (avatar && !avatar->PlayerUserID.empty()) players.emplace(avatar->PlayerUserID, actor);
    }
    return players;
}

}  // namespace cw
