/*
 * Drives the real player rig against a UI panel through a scripted headset, from the laser and its
 * clicks down to menus, prefs, level changes and the phone. Each test loads its world as YAML with
 * Begin, which has to come first because the helpers look up objects in that world. Click aims the
 * right hand through PointAt and then works the trigger, and every input takes effect only while
 * the world steps. The tests then read page names, event lists, prefs or the log. Exhibit stands
 * in for a mesh item and writes down the pointer calls it receives.
 */
#include "multiplayer/crews/player_row.h"
#include "multiplayer/network_manager.h"
#include "online/backend/platform_identity.h"
#include "paint/menus/paint_can_menu.h"
#include "paint/menus/paint_menu.h"
#include "platform/headset/headset.h"
#include "platform/headset/scripted_device.h"
#include "platform/headset/simulated_body.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "player/hands/hand.h"
#include "player/menus/ui_button.h"
#include "player/menus/ui_menu.h"
#include "player/menus/ui_toggle_height.h"
#include "player/phone/phone.h"
#include "player/pointers/ui_laser_pointer.h"
#include "player/pointers/ui_mesh_raycaster.h"
#include "player/rig/player.h"
#include "support/test_world.h"

namespace cw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The real rig in front of a panel.
class Menus : public testing::Test {
protected:
    // The panel's children go inside a YAML flow list, so they are written as comma-separated
    // maps. The other objects become entries of the top-level list and must start with their own
    // dash at column zero. Doubled braces in the format string are how fmt writes a single one.
    void Begin(std::string_view panelChildren, std::string_view otherObjects = {}) {
        world.Load(fmt::format(R"(
- template: levels/spawn_point
- template: ui/panel
  position: [0, 1.5, 1.5]
  components: {{ UIMenu: {{ HomeMenu: A }} }}
  children: [{}]
{})",
                               panelChildren, otherObjects));
        world.Step(5);
    }

    // The cast is to a reference, so a headset with any other device throws std::bad_cast here
    // instead of handing back null.
    static ScriptedDevice& Device() { return dynamic_cast<ScriptedDevice&>(Service<Headset>().Device()); }

    // The hand's position is fixed and only its rotation follows the target. What lies between
    // this point and the target therefore decides what the ray meets first.
    void PointAt(Vec3 target) {
        const Vec3 hand{0.2f, 1.3f, 0.3f};
        Device().placed[Side::Right] = Pose{hand, SimulatedBody::Aim(hand, target)};
        world.Step(3);
    }

    void Click(std::string_view name) { Click(world[name]); }

    // The target's position is read once, before the press. Trigger down and trigger up each get
    // steps of their own, since a press and release set between two steps would never be seen. The
    // hand is left pointing at the target.
    void Click(const Object& target) {
        PointAt(target.Position());
        for (const float trigger : {1, 0}) {
            Device().next.controllers[Side::Right].trigger = trigger;
            world.Step(2);
        }
    }

    // Page dereferences the current item unchecked, so it needs a panel whose menu already shows a
    // page.
    UIMenu& Menu() { return world["Panel"].Require<UIMenu>(); }
    std::string Page() { return Menu().GetCurrentMenuItem()->Name; }

    TestWorld world;
};

// Page A is home. The first GoBack has nowhere to go, A is already shown and Unknown does not
// exist, so none of these raises an event. C and B do, giving "CB". Going back from B skips C,
// which is not stacked, and lands on A; going back once more returns to B. That makes "CBAB".
TEST_F(Menus, GoBackThroughStackedPagesOnly) {
    Begin(R"({ template: ui/page, with: { stacked: true },
               copies: [{ with: { page: A } }, { with: { page: B } }, { with: { page: C, stacked: false } }] })");
    std::string seen;
    Menu().OnMenuChanged.Add(&Menu(), [&](const std::string& page) { seen += page; });
    Menu().GoBack();
    for (const char* page : {"A", "Unknown", "C", "B"}) Menu().SetMenu(page);
    Menu().GoBack();
    Menu().GoBack();
    EXPECT_EQ(seen, "CBAB");
    EXPECT_FALSE(world["A"].IsActive());
    EXPECT_TRUE(world["B"].IsActive());
}

// A stacked page that asks a question and is shown again after the answer, as the crew page does with its switch.
TEST_F(Menus, GoBackAfterAQuestionLeavesThePageThatAskedIt) {
    Begin(R"({ template: ui/page, with: { stacked: true },
               copies: [{ with: { page: A } }, { with: { page: B } }, { with: { page: Question, stacked: false } }] })");
    // With home first, the visits are A, B, Question, B. Question is not stacked and the earlier B
    // is the very page being left, so one step back must pass over both and reach A.
    for (const char* page : {"B", "Question", "B"}) Menu().SetMenu(page);
    Menu().GoBack();
    EXPECT_EQ(Page(), "A");
    Menu().GoBack();
    EXPECT_EQ(Page(), "B") << "going back again still alternates between the last two pages";
}

TEST_F(Menus, APageThatNeedsTheNetworkFollowsTheConnection) {
    Begin(
        R"({ template: ui/page, copies: [{ with: { page: A } }, { with: { page: B } }, { with: { page: NoInternet } }] },
             { template: phone/app, with: { page: B, internet: true } })");
    // Offline comes first, so that B cannot already be the current page when the online click is
    // checked. The flag is static, and this order leaves it true.
    for (const bool connected : {false, true}) {
        CWVR_Platform_Base::IsConnectedToInternet = connected;
        Click("BButton");
        EXPECT_EQ(Page(), connected ? "B" : "NoInternet");
    }
}

// The pref stands at 1 through both blocked clicks, first with the button locked and then with the
// player locked. The last click turns it to 0, which proves that the same aim and press do reach
// the row once nothing is locked.
TEST_F(Menus, LockedButtonsAndLockedPlayersClickNothing) {
    Begin("{ name: Flag, template: ui/flag_row, with: { key: Flag } }");
    world["Flag"].Require<UIButton>().SetLocked(true);
    Click("Flag");
    EXPECT_EQ(Prefs().GetInt("Flag"), 1);

    world["Flag"].Require<UIButton>().SetLocked(false);
    CWVR_Player::Instance()->LockPlayer(true, true);
    Click("Flag");
    EXPECT_EQ(Prefs().GetInt("Flag"), 1);

    CWVR_Player::Instance()->LockPlayer(false, true);
    Click("Flag");
    EXPECT_EQ(Prefs().GetInt("Flag"), 0);
}

// Plain is locked by hand and has no rule, so it must stay locked in both rounds. A rule pass that
// unlocked every button it met would free it.
TEST_F(Menus, LockRulesGovernOnlyTheButtonsThatHaveThem) {
    Begin(R"({ name: Page, template: ui/page, with: { page: A }, children: [
               { name: Solo, template: ui/text_button, components: { UIButton: { DisableInMultiplayer: true } } },
               { name: Owner, template: ui/text_button, components: { UIButton: { DisableIfNotMasterClient: true } } },
               { name: Plain, template: ui/text_button }] })");
    const auto locked = [&](const char* name) { return world[name].Require<UIButton>().IsLocked; };
    world["Plain"].Require<UIButton>().SetLocked(true);
    NetworkManager& network = *NetworkManager::Instance();
    // True comes before false so that the second round shows the rules unlocking what they locked
    // in the first.
    for (const bool together : {true, false}) {
        network.AlwaysBeNetworking = together;
        // Switching the page off and on makes its buttons apply their rules again under the new
        // network setting.
        world["Page"].SetActive(false);
        world["Page"].SetActive(true);
        world.Step();
        // Not in a room, so nobody is its master.
        EXPECT_EQ(locked("Solo"), together);
        EXPECT_EQ(locked("Owner"), together);
        EXPECT_TRUE(locked("Plain"));
    }
}

TEST_F(Menus, TheLaserLeavesAControlThatIsLockedAwayOrDestroyed) {
    Begin("");
    // Aiming away from the panel before listening gives a known start, so the first recorded state
    // is the laser's arrival on the panel.
    PointAt({5, 0, 0});
    UILaserPointer& laser = *UILaserPointer::Instance();
    std::vector<bool> states;
    laser.OnUIDetectedStateChanged.Add(&laser, [&](bool onMenu) { states.push_back(onMenu); });

    PointAt(world["Panel"].Position());
    EXPECT_THAT(laser.hitPoint->Position(), IsNear(world["Panel"].Position(), 0.015f));
    CWVR_Player::Instance()->LockPlayer(true, true);
    // No step runs between locking and unlocking, so a laser that looked at the lock just once a
    // frame would miss it. The expected states are true on arrival, false from the lock, true when
    // the next step finds the panel again, and false once the panel is destroyed.
    CWVR_Player::Instance()->LockPlayer(false, true);
    world.Step();
    world["Panel"].Destroy();
    world.Step(2);
    EXPECT_THAT(states, ElementsAre(true, false, true, false));
    EXPECT_FALSE(laser.pointer->IsActive());
}

// The first half clicks, switches the button off and waits out the delay of 2 seconds: the pref
// survives. The second half repeats the click with the button left on, and the pref goes only
// after the wait. Without it, a click that missed the button would pass the first half too.
TEST_F(Menus, ADelayedCommandIsDroppedWithItsButton) {
    Begin(R"({ name: Late, template: ui/command_button, with: { command: RESET_PLAYER_PREFS },
               components: { UICaller: { Delay: 2 } } })");
    Prefs().SetInt("Kept", 1);
    Click("Late");
    world["Late"].SetActive(false);
    world.StepSeconds(2.1f);
    EXPECT_TRUE(Prefs().Has("Kept"));

    world["Late"].SetActive(true);
    Click("Late");
    EXPECT_TRUE(Prefs().Has("Kept"));
    world.StepSeconds(2.1f);
    EXPECT_FALSE(Prefs().Has("Kept"));
}

TEST_F(Menus, ALevelChangeOutlivesItsButton) {
    // The scene has to exist as an asset before the click that loads it.
    world.AddAsset("scenes/Yard.yaml", "- template: levels/spawn_point");
    Begin("{ template: ui/level_entry, with: { level: Yard } }");
    Click("YardEntry");
    EXPECT_TRUE(CWVR_Player::Instance()->IsPlayerLocked());
    // The button goes inactive while the change is under way. The player was locked by the click,
    // so the lock coming off is the sign that the change still ran to its end.
    world["YardEntry"].SetActive(false);
    EXPECT_TRUE(world.StepUntil([] { return !CWVR_Player::Instance()->IsPlayerLocked(); }));
    EXPECT_EQ(world->ActiveSceneName(), "Yard");
}

// Every component here lacks something it needs: a named object, a controlling menu, a child, a
// list entry, or a menu or phone that is destroyed halfway through. Each case must end in a log
// line and not in an exception.
TEST_F(Menus, AMissingMenuTargetOrEntryIsLoggedAndNothingElse) {
    Begin(R"({ name: Caller, template: ui/command_button, with: { command: DEBUG_SET_ENABLED },
               components: { UICaller: { MethodString: Nobody } } })",
          R"(
- { name: Orphan, components: { UIMenuSwitch: { Menu: A }, UIEventMenuSwitch: { MenuName: A }, UIChildCycle: } }
- { name: CapCaller, components: { UICaller: { m_MethodToRun: SET_CAP, MethodInt: 1 } } }
- { name: SaveCaller, components: { UICaller: { m_Method: SAVE } } }
- name: Carousel
  components: { PushButton: , UIText: , UIImage: , UIImageMenu: { ListPrefab: ., HeaderText: ., Image: ., Button: . } }
)");
    Click("Caller");
    for (const char* message : {"OnClicked", "Next"}) world["Orphan"].Send(message);
    world["Carousel"].Send("Prev");
    // All three pointers are gathered before the first Destroy runs, so no lookup depends on an
    // object that is already going away.
    for (Object* gone : {&PaintMenu::Instance()->Owner(), &PaintCanMenu::Instance()->Owner(), &world["Phone"]}) {
        gone->Destroy();
    }
    // This step lets the destruction finish before the two callers look for their targets.
    world.Step();
    world["CapCaller"].Send("ButtonClicked");
    world["SaveCaller"].Send("ButtonClicked");
    world.Step();
    for (const char* line : {"no object named 'Nobody'", "has no menu to switch", "Could not find a controlling menu",
                             "has no child to show", "has no entry to show", "finds no PaintMenu", "finds no Phone"}) {
        EXPECT_THAT(world.Log(), HasSubstr(line));
    }
    // Logged errors are allowed here; the check fails only if one of them mentions an exception.
    EXPECT_THAT(world.TakeErrors(), testing::Not(HasSubstr("Exception")));
}

// Closed rows are 30 high and an open one is 120. Opening Second must close First, so the content
// scrolls by one closed row, 30, to bring Second to the top of the view. Had First stayed open,
// Second would start at 120.
TEST_F(Menus, OpeningARowClosesTheOthersAndScrollsToIt) {
    Begin(
        R"({ name: Players, template: ui/scroll_view, with: { size: [200, 100], spacing: 0 }, overrides: { Content: { children: [
               { template: ui/box, with: { size: [0, 30] }, components: { UIToggleHeight: { ExpandedHeight: 120 } },
                 copies: [{ name: First }, { name: Second }] }] } } })");
    world["First"].Send("Toggle");
    world["Second"].Send("Toggle");
    EXPECT_FALSE(world["First"].Require<UIToggleHeight>().isToggled);
    EXPECT_EQ(world["Second"].Require<UIRect>().Size.y, 120);
    EXPECT_EQ(world["Players"].Require<ScrollView>().Content->At.y, 30);
}

TEST_F(Menus, ACrewMatesRowOpensTheWallsOfTheirRealm) {
    Begin(R"({ name: Players, template: ui/scroll_view, with: { size: [352, 380], spacing: 0 },
               overrides: { Content: { children: [{ template: phone/crew/crew_member }] } } })");
    OnlinePlayerUiItem& row = world["CrewRow"].Require<OnlinePlayerUiItem>();
    // The row is filled by hand with an ID and a name, which the visit at the end must carry
    // through: the ID becomes the realm, and both appear in the log line.
    row.UserID = "2222";
    row.UserData = Document{{"Username", "bob"}};
    Click(*row.Owner().Find("DetailsPanel/Open"));
    EXPECT_TRUE(row.Owner().Require<UIToggleHeight>().isToggled);
    EXPECT_EQ(world["Header"].Require<UIText>().GetText(), "ALLEYWAY");

    // The next wall is in a bundle, which has no rooms.
    Click("NextWall");
    EXPECT_EQ(world["Header"].Require<UIText>().GetText(), "ROOFTOPS");
    Click("Visit");
    const NetworkManager& network = *NetworkManager::Instance();
    EXPECT_EQ(network.NetworkRealmRoomName, "Rooftops");
    EXPECT_EQ(network.NetworkRealm(), "2222");
    EXPECT_THAT(world.Log(), HasSubstr("GotoRoom ::::::::::::::::::: Rooftops 2222 bob"));
}

// The buttons are 150 wide and centred at -90 and 90, so Left ends at -15 and Right begins at 15.
// The hand turns in one go, without resting on the gap, yet listeners must still hear false and
// then true, and an enter for Right alone.
TEST_F(Menus, TheLaserGoesStraightFromOneButtonToTheNext) {
    Begin(R"({ template: ui/text_button, copies: [{ name: Left, with: { size: [150, 64], at: [-90, 0] } },
                                                  { name: Right, with: { size: [150, 64], at: [90, 0] } }] })");
    PointAt(world["Left"].Position());
    UILaserPointer& laser = *UILaserPointer::Instance();
    std::vector<bool> states;
    // Both listeners are added after the laser has settled on Left, so the lists hold nothing but
    // the move to Right.
    laser.OnUIDetectedStateChanged.Add(&laser, [&](bool onMenu) { states.push_back(onMenu); });
    std::vector<std::string> entered;
    laser.OnControlEnter.Add(&laser, [&](Object* control) { entered.push_back(control->Name()); });

    PointAt(world["Right"].Position());
    EXPECT_THAT(states, ElementsAre(false, true));
    EXPECT_THAT(entered, ElementsAre("Right"));
    // The one hover border has gone over to the button now pointed at.
    const auto lit = [&](const char* name) {
        // Find gives null for a button that does not have the border under it, and that counts as
        // unlit.
        const Object* border = world[name].Find("ButtonHoverImage");
        return border && border->IsActive();
    };
    EXPECT_TRUE(lit("Right"));
    EXPECT_FALSE(lit("Left"));
}

// Records pointer calls as letters: e for enter, l for leave, c for click.
struct Exhibit : Component, IMeshRaycaster {
    void OnPointerEnter() override { Note('e'); }
    void OnPointerLeave() override {
        Note('l');
        ++leaves;
    }
    void OnPointerClicked() override { Note('c'); }
    Vec3 GetPointerSnapPosition() const override { return {}; }
    // A repeat of the last letter is dropped, so a call made on several frames in a row reads as
    // one: enter, enter, leave gives "el".
    void Note(char what) {
        if (!heard.ends_with(what)) heard += what;
    }

    std::string heard;
    // Counts every leave, including those that the folding in Note would hide. This is what can
    // catch a second leave straight after the first.
    int leaves = 0;
};

TEST_F(Menus, TheMeshRayPicksSolidItemsInTheStartScreenOnly) {
    Begin("", "- { name: Item, layer: UI, position: [1, 1.5, 3], components: { BoxCollider: { Size: 0.3 } } }");
    const Exhibit& item = world["Item"].Add<Exhibit>();
    Click("Item");
    PointAt({0, 5, 0});
    // The aim gives e, the press gives c, the item is entered again after its click, and aiming
    // away gives l.
    EXPECT_EQ(item.heard, "ecel");
    // What the item heard is checked before this load, as the item belongs to the scene loaded
    // first. The raycaster is looked up again afterwards and must be off in a scene of another
    // name.
    world.Load("[]", "Elsewhere");
    EXPECT_FALSE(UIMeshRaycaster::Instance()->IsEnabled);
}

// The boxes are 0.3 wide and 0.5 apart, which leaves gaps of 0.2 between them. Shelf has a
// collider but no Exhibit, so the ray can land on something solid that listens to nothing.
TEST_F(Menus, TheMeshRayLeavesAnItemOnceWhereverItGoesNext) {
    Begin("", R"(- { name: A, layer: UI, position: [0.7, 1.5, 3], components: { BoxCollider: { Size: 0.3 } } }
- { name: B, layer: UI, position: [1.2, 1.5, 3], components: { BoxCollider: { Size: 0.3 } } }
- { name: Shelf, layer: UI, position: [1.7, 1.5, 3], components: { BoxCollider: { Size: 0.3 } } })");
    const Exhibit& a = world["A"].Add<Exhibit>();
    const Exhibit& b = world["B"].Add<Exhibit>();
    PointAt(world["A"].Position());
    PointAt(world["B"].Position());
    EXPECT_EQ(a.heard, "el");
    EXPECT_EQ(b.heard, "e");
    // Straight back, the first item is the current one again and takes the press.
    Click("A");
    EXPECT_EQ(a.heard, "elece");
    EXPECT_EQ(b.heard, "el");
    PointAt(world["Shelf"].Position());
    PointAt({0, 5, 0});
    // Moving to Shelf adds the final l. Moving on from Shelf into empty space must not tell A
    // again, so A has two leaves, one for each time the ray left it, and B has one.
    EXPECT_EQ(a.heard, "elecel");
    EXPECT_EQ(a.leaves, 2);
    EXPECT_EQ(b.leaves, 1);
}

TEST_F(Menus, ThePhoneIgnoresItsButtonWhileLockedOrGripped) {
    Begin("");
    Phone& phone = *Phone::Instance();
    // A reference into the device's next input, so changes made through it count from the
    // following step.
    ControllerInput& left = Device().next.controllers[Side::Left];
    // Presses and releases the menu button, then reports whether the phone is showing. A working
    // press toggles it, so the result depends on the state before.
    const auto shownAfterPress = [&] {
        for (const bool down : {true, false}) {
            left.menu = down;
            world.Step(2);
        }
        return phone.PhoneRoot->IsActive();
    };
    EXPECT_TRUE(shownAfterPress());
    phone.SetLocked(true);
    // Locking hides an open phone at once, without a step. The presses after it start from hidden,
    // so false means that they were ignored.
    EXPECT_FALSE(phone.PhoneRoot->IsActive());
    EXPECT_FALSE(shownAfterPress());
    phone.SetLocked(false);
    left.grip = 1;
    EXPECT_FALSE(shownAfterPress());
    left.grip = 0;
    EXPECT_TRUE(shownAfterPress());
}

// The off hand keeps its phone pose when the mode becomes MOLTEN_PANES and drops to Idle for
// SPRAYING. The other hand takes the spraying pose in both.
TEST_F(Menus, OnlyThePanesLeaveTheHandThatHoldsThePhoneUp) {
    Begin("");
    CWVR_Player& player = *CWVR_Player::Instance();
    const auto offHandPose = [&] { return player.GetHand(false)->currentPose; };
    for (const auto& [mode, pose] :
         {std::pair{CWVR_Player::Mode::MOLTEN_PANES, "Phone"}, std::pair{CWVR_Player::Mode::SPRAYING, "Idle"}}) {
        // Showing the phone again puts the off hand back in its phone pose, so each round measures
        // its own mode and not what the previous one left.
        Phone::Instance()->SetVisible(true);
        ASSERT_EQ(offHandPose(), "Phone");
        player.SetMode(mode);
        EXPECT_EQ(offHandPose(), pose) << static_cast<int>(mode);
        EXPECT_EQ(player.GetHand(true)->currentPose, "Spraying");
    }
}

TEST_F(Menus, ThePhoneAnswersItsDialogAndCountsDown) {
    Begin("");
    Phone& phone = *Phone::Instance();
    std::vector<bool> answers;
    phone.Menu->OnConfirmationEvent.Add(&phone, [&](bool yes) { answers.push_back(yes); });
    phone.Menu->SetMenu("ConfirmationDialog");
    phone.SetVisible(true);
    world.Step(3);
    // Holds the phone at 0.7 in front, nearer than the panel at 1.5, so that the right hand's ray
    // can reach the dialog's buttons.
    Device().placed[Side::Left] = Pose{{0, 1.4f, 0.7f}};
    world.Step(3);
    Click("No");
    Click("Yes");
    EXPECT_THAT(answers, ElementsAre(false, true));

    phone.ShowAndPlayTimer();
    // Half a second in, each reading falls in the middle of a digit's second: 3 at 0.5, 2 at 1.5
    // and 1 at 2.5. Reading on the whole second could catch either neighbour.
    world.StepSeconds(0.5f);
    for (const char* digit : {"3", "2", "1"}) {
        const auto shown = phone.TimerImage->Owner().GetAllInChildren<UIText>();
        // Exactly one digit may exist at a time. The assertion also stops the test before an empty
        // list is indexed.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0]->GetText(), digit);
        world.StepSeconds(1);
    }
}

}  // namespace
}  // namespace cw
