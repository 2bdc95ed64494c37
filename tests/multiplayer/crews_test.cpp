/*
 * Runs the online side of the phone against a local server: the mailbox of requests, the presence
 * document, the player list and going online, with the clock and notice formatters tested at the
 * end as plain functions. The Crews fixture loads the rig and waits until the player has an ID and
 * the phone is registered. Tests then write documents straight to the server in the role of other
 * players, step the world, and compare what the phone shows with what is left on the server.
 * Database and collection matter: requests are kept per receiver, crew lists per owner, and
 * presence in one shared collection.
 */
#include "levels/battle/clock_timer.h"
#include "levels/battle/partner_session.h"
#include "multiplayer/crews/multiplayer_phone_menu.h"
#include "multiplayer/crews/online_players.h"
#include "multiplayer/network_manager.h"
#include "online/backend/platform_identity.h"
#include "platform/core/preferences.h"
#include "platform/scene/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/menus/ui_menu.h"
#include "player/phone/phone.h"
#include "support/test_server.h"
#include "support/test_world.h"

namespace cw {
namespace {

using Client = ChromwallMongoDB;
using Request = OnlinePlayers::Request;

/// The real rig with its phone, mailbox and presence, in a level without a wall, beside a server of its own.
struct Crews {
    explicit Crews(const std::string& level = "Studio") {
        world.Load("- template: levels/spawn_point", level);
        // Tests use UniqueID as a key and dereference Phone::Registered() straight away, so both
        // must be there before the fixture is handed over. EXPECT is used because GoogleTest's
        // ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(world.StepUntil([] { return !CWVR_Platform_Base::UniqueID.empty() && Phone::Registered(); }));
    }

    // A failed read comes back as one document holding only "failed", so a mailbox that could not
    // be read does not pass for an empty one.
    Documents Read(std::string db, std::string collection) {
        return world.Await(Client::GetAsync(std::move(db), std::move(collection))).value_or(Documents{{{"failed", 1}}});
    }
    Documents Mailbox(const std::string& owner) { return Read("requests", owner); }
    // A failed ASSERT leaves only this helper: the test is marked as failed but carries on with
    // its next line.
    void Put(std::string db, std::string collection, Document document) {
        ASSERT_TRUE(world.Await(Client::SetAsync(std::move(db), std::move(collection), std::move(document))));
    }
    static Document RequestFrom(std::string from, Request kind, std::string room = "") {
        return {{"From", std::move(from)},
                {"Name", "Bea"},
                {"Request", std::string(OnlinePlayers::RequestName(kind))},
                {"ProfileUrl", ""},
                {"RoomName", std::move(room)},
                {"NetworkRealm", "realm"},
                {"Message", ""}};
    }
    // The stamp is a Json value, not a number, so that a test can also pass text such as "soon"
    // and see how an unreadable time is handled.
    static Document Presence(std::string id, Json stamp, bool hidden, std::string picture = "") {
        return {{"UserID", std::move(id)},
                {"Username", "P"},
                {"ProfileUrl", std::move(picture)},
                {"RoomName", "Alleyway"},
                {"Timestamp", std::move(stamp)},
                {"AppearOffline", hidden},
                {"ReadyToAcceptRequests", true},
                {"NetworkRealm", "r"},
                {"PingTime", 12.0}};
    }
    static std::vector<std::string> Kinds(const Documents& documents) {
        std::vector<std::string> kinds;
        for (const Document& document : documents)
            kinds.push_back(document.Text("From") + "|" + document.Text("Request"));
        return kinds;
    }

    TestWorld world;
    TestServer server;
};

TEST(Mailbox, HoldsOneRequestOfEachKindFromEachSender) {
    Crews crews;
    OnlinePlayers& mailbox = *OnlinePlayers::Instance();
    for (const Request kind : {Request::JOIN_ROOM, Request::CREW_REQUEST, Request::JOIN_ROOM}) {
        mailbox.SendRequest("1", "1", "Ann", "", "", "555", kind, "");
    }
    mailbox.SendRequest("2", "2", "Ben", "", "", "555", Request::JOIN_ROOM, "");
    EXPECT_TRUE(mailbox.IsJoinPending("555"));
    // Four sends leave three documents, because the second JOIN_ROOM from "1" shares sender and
    // kind with the first. The request from "2" is of the same kind but another sender, so it
    // stays beside them.
    ASSERT_TRUE(crews.world.StepUntil([&] { return crews.Mailbox("555").size() == 3; }));
    EXPECT_THAT(Crews::Kinds(crews.Mailbox("555")),
                testing::UnorderedElementsAre("1|JOIN_ROOM", "1|CREW_REQUEST", "2|JOIN_ROOM"));
}

TEST(Mailbox, GoesOnPollingAfterAFailedFetch) {
    Crews crews;
    OnlinePlayers::Instance()->PollSeconds = 0.5f;
    Settings& settings = Service<Settings>();
    const std::string host = settings.Get("BackendHost");
    settings.Set("BackendHost", "http://127.0.0.1:1");
    // Two seconds at a poll every half second make several fetches fail before the host is put
    // back. If one failure ended the polling, the request stored below would never reach the
    // phone.
    crews.world.StepSeconds(2);
    crews.world.TakeErrors();
    settings.Set("BackendHost", host);

    crews.Put("requests", CWVR_Platform_Base::UniqueID, Crews::RequestFrom("7", Request::CREW_REQUEST));
    // The phone opens on the notifications, which show it as a row of its own.
    const MultiplayerPhoneMenu& menu = *Phone::Registered()->MultiplayerPhoneMenu;
    const auto page = [&] {
        const UIMenuItem* shown = menu.Menu->GetCurrentMenuItem();
        return shown ? shown->Name : std::string();
    };
    ASSERT_TRUE(crews.world.StepUntil([&] { return menu.Notifications.contains("7|CREW_REQUEST"); }));
    EXPECT_TRUE(crews.world.StepUntil([&] { return page() == "NotificationsMenu"; }));
    // Once taken in, the request is also deleted on the server, or the next poll would fetch it
    // again.
    EXPECT_TRUE(crews.world.StepUntil([&] { return crews.Mailbox(CWVR_Platform_Base::UniqueID).empty(); }));
}

TEST(Mailbox, ABatchSkipsWhatCannotBeReadOrMayNotBeGiven) {
    Crews crews;
    // The long interval keeps the phone's own polling out of the way, so the batch below is
    // processed only by the explicit call.
    OnlinePlayers::Instance()->PollSeconds = 1000;
    // With the notifications page kept shut, accepted requests stay in RequestQueue, where they
    // can be compared.
    Prefs().SetString("AutoOpenNotificationsMenu", "false");
    Phone& phone = *Phone::Registered();
    const std::string own = CWVR_Platform_Base::UniqueID;
    // Somebody who was asked for their room accepts it, but into a place that is no level of the game.
    OnlinePlayers::Instance()->SendRequest(own, own, "me", "", "", "888", Request::JOIN_ROOM, "");
    const Documents batch = {
        {{"Name", "no sender"}},
        {{"From", "5"}, {"Request", "SHOUT"}},
        Crews::RequestFrom("999", Request::KICKED),                        // Not the master of any room of ours.
        Crews::RequestFrom("111", Request::JOIN_ROOM_ACCEPT, "Alleyway"),  // Never asked.
        Crews::RequestFrom("888", Request::JOIN_ROOM_ACCEPT, "../Alleyway"),
        Crews::RequestFrom("777", Request::CREW_REQUEST),
        Crews::RequestFrom("666", Request::JOIN_ROOM),
    };
    for (const Document& request : batch) crews.Put("requests", own, request);
    // What comes after the fetch stays for the next one, though its sender is one the batch deletes for.
    crews.Put("requests", own, Crews::RequestFrom("666", Request::CREW_REQUEST));
    crews.world.Await(phone.ProcessRequests(batch));

    // Of seven documents two are queued, in batch order. The first has no sender, the second an
    // unknown kind, and 999 and 111 have no standing for what they send. 888 was really asked, so
    // only its room name "../Alleyway" can be the reason to refuse it.
    EXPECT_THAT(Crews::Kinds(phone.RequestQueue), testing::ElementsAre("777|CREW_REQUEST", "666|JOIN_ROOM"));
    // The batch documents are gone from the server, refused ones included. The late CREW_REQUEST
    // from 666 survives although that sender's JOIN_ROOM was deleted, so deletion has to go by
    // more than the sender.
    EXPECT_THAT(Crews::Kinds(crews.Mailbox(own)), testing::ElementsAre("666|CREW_REQUEST"));
    // Neither acceptance may have moved the player to another level or switched networking on.
    EXPECT_EQ(World::Current().ActiveSceneName(), "Studio");
    EXPECT_FALSE(NetworkManager::Instance()->AlwaysBeNetworking);
    EXPECT_NE(phone.Menu->GetCurrentMenuItem()->Name, "Multiplayer");

    // The same again is only logged, and stays until the notifications page has shown the first.
    crews.Put("requests", own, Crews::RequestFrom("777", Request::CREW_REQUEST));
    crews.world.Await(phone.ProcessRequests({Crews::RequestFrom("777", Request::CREW_REQUEST)}));
    EXPECT_EQ(phone.RequestQueue.size(), 2u);
    EXPECT_THAT(crews.world.Log(), testing::HasSubstr("Request is already queued, skipping.."));
}

TEST(Presence, ShowsOnlyWhileInMultiplayerMode) {
    Crews crews;
    NetworkManager& network = *NetworkManager::Instance();
    network.AlwaysBeNetworking = true;
    const auto mine = [&] {
        Documents found;
        // The documents are a copy fetched for this call, so they can be moved out. The filter
        // matters because the collection is shared by all players.
        for (Document& presence : crews.Read("chromwall", "onlinev2")) {
            if (presence.Text("UserID") == CWVR_Platform_Base::UniqueID) found.push_back(std::move(presence));
        }
        return found;
    };
    ASSERT_TRUE(crews.world.StepUntil([&] { return mine().size() == 1; }));
    const Document presence = mine().front();
    std::vector<std::string> keys;
    for (const auto& [key, value] : presence.Members()) keys.push_back(key);
    EXPECT_THAT(keys, testing::IsSupersetOf({"UserID", "Username", "ProfileUrl", "RoomName", "Timestamp",
                                             "AppearOffline", "ReadyToAcceptRequests", "NetworkRealm", "PingTime"}));
    EXPECT_EQ(presence.Text("RoomName"), "Studio");
    EXPECT_FALSE(OnlinePlayers::IsExpired(presence, OnlinePlayers::UnixTime()));
    // Its heartbeat renews it without a moment in which the others' lists would drop the player.
    for (const double end = GameTime() + 2.5 * network.UpdateOnlineStatusDelay; GameTime() < end;) {
        // Nothing else in the loop advances the world: each mine() awaits a read, and that is what
        // moves GameTime on. Two and a half delays are long enough for two renewals, and a renewal
        // that deleted before it wrote could be caught with a count of 0.
        ASSERT_EQ(mine().size(), 1) << "at " << GameTime();
    }

    network.AlwaysBeNetworking = false;
    EXPECT_TRUE(crews.world.StepUntil([&] { return mine().empty(); }, 8));

    const int32_t now = OnlinePlayers::UnixTime();
    // The limit is 120 seconds inclusive: an age of 120 still counts as online, 121 does not. A
    // stamp that is no number counts as expired.
    EXPECT_FALSE(OnlinePlayers::IsExpired({{"Timestamp", now - 120}}, now));
    EXPECT_TRUE(OnlinePlayers::IsExpired({{"Timestamp", now - 121}}, now));
    EXPECT_TRUE(OnlinePlayers::IsExpired({{"Timestamp", "yesterday"}}, now));
}

TEST(PhoneList, SortsPlayersIntoSectionsAndPassesOverBrokenDocuments) {
    Crews crews;
    const std::string own = CWVR_Platform_Base::UniqueID;
    const int32_t now = OnlinePlayers::UnixTime();
    const auto presence = [](std::string id, Json stamp, bool hidden) {
        return Crews::Presence(std::move(id), std::move(stamp), hidden);
    };
    crews.Put("chromwall", "onlinev2", presence(own, now, false));
    crews.Put("chromwall", "onlinev2", presence("b1", now, false));
    crews.Put("chromwall", "onlinev2", presence("b2", now - 500, false));
    crews.Put("chromwall", "onlinev2", presence("b3", "soon", false));
    crews.Put("chromwall", "onlinev2", presence("b4", now, true));
    crews.Put("chromwall", "onlinev2", presence("b5", now, false));
    // Four crew entries make three cases. b1 and the player list each other; c9 is on the player's
    // list but has no presence; b5 lists the player without being listed in return.
    crews.Put("crew", own, {{"UserID", "b1"}, {"Username", "P"}, {"ProfileUrl", ""}});
    crews.Put("crew", "b1", {{"UserID", own}, {"Username", "me"}, {"ProfileUrl", ""}});
    crews.Put("crew", own, {{"UserID", "c9"}, {"Username", "Away"}, {"ProfileUrl", ""}});
    crews.Put("crew", "b5", {{"UserID", own}, {"Username", "me"}, {"ProfileUrl", ""}});  // Only one way round.

    Phone& phone = *Phone::Registered();
    phone.SetVisible(true);
    phone.Menu->SetMenu("Multiplayer");
    MultiplayerPhoneMenu& menu = *phone.MultiplayerPhoneMenu;
    // An empty optional means there is no row at all, which keeps "not listed" apart from every
    // UIItemType value.
    const auto typeOf = [&](const std::string& id) -> std::optional<UIItemType> {
        const auto found = menu.OnlinePlayerUIItems.find(id);
        return found == menu.OnlinePlayerUIItems.end() ? std::nullopt : std::optional(found->second.type);
    };
    // b1 has a presence document and c9 only a crew entry, so waiting for both makes sure that
    // both sources have reached the list.
    ASSERT_TRUE(crews.world.StepUntil([&] { return typeOf("b1") && typeOf("c9"); }));
    EXPECT_EQ(typeOf("b1"), UIItemType::CREW_MEMBER);
    // Being on b5's list is not enough to make b5 a crew member here, while c9 below keeps its
    // crew row even though it is offline.
    EXPECT_EQ(typeOf("b5"), UIItemType::ONLINE);
    EXPECT_EQ(typeOf("c9"), UIItemType::CREW_MEMBER);
    // Left out are b2 for a stamp 500 seconds old, b3 for a stamp that is text, and b4 for
    // appearing offline.
    for (const char* none : {"b2", "b3", "b4"}) EXPECT_FALSE(typeOf(none)) << none;
    EXPECT_FALSE(typeOf(own));
    // The stale one is counted and taken away; the unreadable one is left to whoever wrote it.
    EXPECT_EQ(menu.OnlineLabelText->GetText(), "Online ( 4 )");
    std::vector<std::string> left;
    for (const Document& document : crews.Read("chromwall", "onlinev2")) left.push_back(document.Text("UserID"));
    // The player's own presence may or may not have gone up beside them by now.
    EXPECT_THAT(left, testing::IsSupersetOf({"b1", "b3", "b4", "b5"}));
    EXPECT_THAT(left, testing::Not(testing::Contains("b2")));
    EXPECT_EQ(menu.GetItemByUserID("c9")->OnlineStatus->GetText(), "OFFLINE");

    menu.BlockPlayer("b5", "P");
    // Blocking moves the row to another section instead of removing it, and unblocking must bring
    // it back as ONLINE, the type it had before.
    EXPECT_TRUE(crews.world.StepUntil([&] { return typeOf("b5") == UIItemType::BLOCKED; }));
    menu.UnblockPlayer("b5", "P");
    EXPECT_TRUE(crews.world.StepUntil([&] { return typeOf("b5") == UIItemType::ONLINE; }));
    crews.world.TakeErrors();
}

// Offline, the page says where going online starts and never that the player waits for others; an earlier session's
// waiting note does not stay behind.
TEST(PhoneList, TellsAPlayerWhoIsOfflineHowToGoOnline) {
    for (const auto& [level, hint] :
         {std::pair{"Studio", "Turn on the switch to go online and paint with friends"},
          std::pair{"StartScreen", "Go to a wall, then turn on the switch here to go online"}}) {
        Crews crews(level);
        Phone& phone = *Phone::Registered();
        phone.SetVisible(true);
        phone.Menu->SetMenu("Multiplayer");
        MultiplayerPhoneMenu& menu = *phone.MultiplayerPhoneMenu;
        // Stands in for the note an earlier session left on; the refresh below has to turn it off
        // again.
        menu.WaitingForPlayersPanel->SetActive(true);
        ASSERT_TRUE(crews.world.StepUntil([&] { return !menu.LoadingPanel->IsActive(); })) << level;
        menu.RefreshOnlinePlayersList();
        crews.world.StepSeconds(1);
        EXPECT_EQ(menu.ConnectionStatusText->GetText(), "OFFLINE") << level;
        EXPECT_TRUE(menu.OfflineHintText->Owner().IsActiveInHierarchy()) << level;
        EXPECT_EQ(menu.OfflineHintText->GetText(), hint) << level;
        EXPECT_FALSE(menu.WaitingForPlayersPanel->IsActive()) << level;
        crews.world.TakeErrors();
    }
}

TEST(PhoneList, ARowPutInBehindTheNotificationsFetchesItsPictureOnceShown) {
    Crews crews;
    const std::string picture = fmt::format("http://{}/site/default_picture.png", crews.server.Address());
    crews.Put("chromwall", "onlinev2", Crews::Presence("b1", OnlinePlayers::UnixTime(), false, picture));
    Phone& phone = *Phone::Registered();
    phone.SetVisible(true);
    phone.Menu->SetMenu("Multiplayer");
    MultiplayerPhoneMenu& menu = *phone.MultiplayerPhoneMenu;
    crews.world.Step();
    // Leaving the page after a single step means the row for b1 is created while the list is
    // hidden. The ASSERT on IsActiveInHierarchy below confirms this; otherwise the test would only
    // cover a row that was visible from the start.
    menu.Menu->SetMenu("NotificationsMenu");
    ASSERT_TRUE(crews.world.StepUntil([&] { return menu.GetItemByUserID("b1") != nullptr; }));
    const Ref<OnlinePlayerUiItem> row = menu.GetItemByUserID("b1");
    ASSERT_FALSE(row->Owner().IsActiveInHierarchy());

    menu.BackToList();
    // The picture may load only after BackToList has made the row visible, hence the wait for a
    // texture.
    EXPECT_TRUE(crews.world.StepUntil([&] { return row && row->Thumbnail->GetTexture() != nullptr; }));
    crews.world.TakeErrors();
}

// Going online from a crew mate's row goes into the crew mate's realm, through the usual question; a stranger's
// realm is not open to the player, and the connection switch goes to the player's own.
TEST(PhoneList, GoingOnlineFromACrewMatesRowKeepsTheirRealm) {
    Crews crews;
    const std::string own = CWVR_Platform_Base::UniqueID;
    const int32_t now = OnlinePlayers::UnixTime();
    crews.Put("chromwall", "onlinev2", Crews::Presence("b1", now, false));
    crews.Put("chromwall", "onlinev2", Crews::Presence("b5", now, false));
    crews.Put("crew", own, {{"UserID", "b1"}, {"Username", "P"}, {"ProfileUrl", ""}});
    crews.Put("crew", "b1", {{"UserID", own}, {"Username", "me"}, {"ProfileUrl", ""}});
    Phone& phone = *Phone::Registered();
    phone.SetVisible(true);
    phone.Menu->SetMenu("Multiplayer");
    MultiplayerPhoneMenu& menu = *phone.MultiplayerPhoneMenu;
    ASSERT_TRUE(crews.world.StepUntil([&] { return menu.GetItemByUserID("b1") && menu.GetItemByUserID("b5"); }));
    const Ref<NetworkManager> network = NetworkManager::Instance();
    const auto page = [&] { return phone.Menu->GetCurrentMenuItem()->Name; };

    menu.GetItemByUserID("b5")->SetupNetworkRealmAndGoOnline();
    EXPECT_EQ(page(), "Multiplayer") << "a stranger's realm is asked into, not gone to";

    menu.GetItemByUserID("b1")->SetupNetworkRealmAndGoOnline();
    EXPECT_EQ(page(), "GoOnlineConfirmation");
    menu.GoOnline();
    // The realm is the crew mate's user ID, not the "r" in the NetworkRealm field of the presence
    // document. The room is likewise the level the player stands in, "Studio", and not the
    // "Alleyway" that b1 reports.
    EXPECT_EQ(network->NetworkRealm(), "b1");
    EXPECT_EQ(network->NetworkRealmRoomName, "Studio");

    // The realm chosen from the row must not linger: going online again by way of the switch has
    // to replace "b1" with the player's own ID.
    menu.ToggleOnlineMode();
    menu.GoOnline();
    EXPECT_EQ(network->NetworkRealm(), own) << "the switch goes to the player's own realm";
    crews.world.TakeErrors();
}

TEST(Clocks, ShowMinutesAndSecondsAndNothingBelowZero) {
    // Fractions are cut off, not rounded, so 59.9 shows 00:59. Negative times are held at zero as
    // a whole: -65 gives 00:00, not a negative minute or second. Both clocks have their own
    // conversion and must agree on every row.
    const std::pair<float, std::string_view> cases[] = {{60, "01:00"}, {59.9f, "00:59"}, {65, "01:05"}, {0, "00:00"},
                                                        {-5, "00:00"}, {-65, "00:00"},   {600, "10:00"}};
    for (const auto& [seconds, shown] : cases) {
        EXPECT_EQ(ClockTimer::convertFloatToMinutesSeconds(seconds), shown) << seconds;
        EXPECT_EQ(C_MoltenPane_Timer::convertFloatToMinutesSeconds(seconds), shown) << seconds;
    }
}

TEST(PartnerNotice, ShowsTheTextBeforeTheMarkerWhenItIsShortEnough) {
    const std::string long700(700, 'a');
    // The limit applies to the text before the marker, not to the page: 700 characters plus the
    // marker make a longer page and still pass, while 701 characters without a marker give an
    // empty notice instead of a shortened one. A marker at the very start also gives an empty
    // notice.
    const std::pair<std::string, std::string> cases[] = {
        {"Jam on Friday:chromwall:hidden", "Jam on Friday"},
        {"No marker at all", "No marker at all"},
        {":chromwall:all hidden", ""},
        {long700 + ":chromwall:", long700},
        {long700 + "b", ""},
    };
    for (const auto& [page, shown] : cases) EXPECT_EQ(RarizoZuzoz_InfoFetch::NoticeOf(page), shown) << page.size();
}

}  // namespace
}  // namespace cw
