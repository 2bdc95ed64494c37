/*
 * Drives the desk device with made-up SDL events and reads the head and hands it reports. The
 * fixture's helpers push an event and then poll, so its effect is in `input` when they return;
 * motion that takes time needs a longer poll afterwards. Walls and the choice of main hand are
 * plain members that the device asks for through callbacks, which lets a test change them midway.
 * The tests cover the key bindings, walking, the wheel, raising the other hand and the loss of
 * focus.
 */
#include <SDL.h>

#include <cstdlib>

#include "platform/headset/desk_device.h"
#include "platform/headset/window.h"
#include "support/test_world.h"

namespace cw {
namespace {

// Mouse buttons are numbered after the last scan code, so a single int can name either. The left
// button, 1 in SDL, becomes 513.
constexpr int MouseButtons = SDL_NUM_SCANCODES;

/// The desk as a player at a keyboard and mouse plays it, in a window that nobody sees.
class Desk : public testing::Test {
protected:
    /// Open until the process ends, as the game's is: the driver lets go of some of its memory only then.
    static Window& TheWindow() {
        // The static makes this run once for all tests, and `release` gives up ownership, so no
        // destructor closes the window at exit.
        static Window* const window = [] {
            // Has to be set before the window opens, since SDL picks its video driver when video
            // starts.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            return (*Window::Open("Desk", {640, 360})).release();
        }();
        return *window;
    }

    // SDL returns 1 only for an event that was queued; 0 means that a filter dropped it, and a
    // negative number is an error.
    static void Send(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    /// A scan code, or `MouseButtons` plus an SDL mouse button.
    void Press(int key, bool down) {
        SDL_Event event{};
        if (key >= MouseButtons) {
            event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = static_cast<uint8_t>(key - MouseButtons);
        } else {
            event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.keysym.scancode = static_cast<SDL_Scancode>(key);
        }
        Send(event);
        Poll();
    }

    void Wheel(float notches) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = static_cast<int>(notches);
        // `y` holds whole notches only and loses a fraction in the cast, so the exact amount goes
        // here as well.
        event.wheel.preciseY = notches;
        Send(event);
        Poll();
    }

    void Move(int xrel, int yrel) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = xrel;
        event.motion.yrel = yrel;
        Send(event);
        Poll();
    }

    void Focus(bool gained) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // A window event says which window it is about, so the id must be that of the window under
        // test.
        event.window.windowID = SDL_GetWindowID(window.Handle());
        event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        Send(event);
        Poll();
    }

    // The clock ticks before each poll, so every poll has a new step of time to work with. Without
    // an argument it runs exactly one step, which is enough for a key press.
    void Poll(float seconds = Clock::Step) {
        for (float left = seconds; left > 0; left -= Clock::Step) {
            world.GetClock().Tick();
            desk.Poll(input);
        }
    }

    const ControllerInput& Hand(Side side) const { return input.controllers[side]; }

    Window& window = TheWindow();
    TempFolder data;
    World world{{.dataFolder = data.Get()}};
    Side mainHand = Side::Right;
    /// The x of a wall that stands across the way to the right.
    float wallX = Infinity;
    // Stands after the window, the hand and the wall because its callbacks read them through
    // `this`. They are read at each call, not copied.
    DeskDevice desk{window,
                    {.mainHand = [this] { return mainHand; },
                     .isOffHandInUse = [] { return false; },
                     .distanceToTarget = [](const Ray&) { return 3.0f; },
                     .distanceToObstacle =
                         [this](const Ray& ray) {
                             // Solves origin + t · direction for the wall's x: a wall 1 to the
                             // right, met by a ray with 0.5 in x, gives t = 2. A ray that does not
                             // head right never meets it.
                             return ray.direction.x > 0 ? (wallX - ray.origin.x) / ray.direction.x : Infinity;
                         }}};
    DeviceInput input;
};

TEST_F(Desk, EveryControlOfBothHandsHasAKeyThatFollowsTheCanHand) {
    struct Control {
        int key;
        bool onMainHand;
        const char* name;
        std::function<bool(const ControllerInput&)> isOn;
    };
    const auto trigger = [](const ControllerInput& hand) { return hand.trigger == 1; };
    const auto grip = [](const ControllerInput& hand) { return hand.grip == 1; };
    const auto one = [](const ControllerInput& hand) { return hand.one; };
    const auto two = [](const ControllerInput& hand) { return hand.two; };
    const auto stickPress = [](const ControllerInput& hand) { return hand.stickPressed; };
    const auto stick = [](Vec2 way) { return [way](const ControllerInput& hand) { return hand.stick == way; }; };
    // The flag tells whether a key belongs to the hand with the can. Those keys change controllers
    // when the main hand does, and the others go to the opposite side.
    const Control controls[] = {
        {MouseButtons + SDL_BUTTON_LEFT, true, "trigger", trigger},
        {SDL_SCANCODE_F, true, "grip", grip},
        {MouseButtons + SDL_BUTTON_RIGHT, true, "one", one},
        {SDL_SCANCODE_V, true, "two", two},
        {SDL_SCANCODE_5, true, "stick press", stickPress},
        {SDL_SCANCODE_1, true, "stick left", stick({-1, 0})},
        {SDL_SCANCODE_2, true, "stick right", stick({1, 0})},
        {SDL_SCANCODE_3, true, "stick down", stick({0, -1})},
        {SDL_SCANCODE_4, true, "stick up", stick({0, 1})},
        {SDL_SCANCODE_T, false, "trigger", trigger},
        {SDL_SCANCODE_G, false, "grip", grip},
        {SDL_SCANCODE_LCTRL, false, "one", one},
        {SDL_SCANCODE_H, false, "two", two},
        {SDL_SCANCODE_U, false, "stick press", stickPress},
        {SDL_SCANCODE_J, false, "stick left", stick({-1, 0})},
        {SDL_SCANCODE_L, false, "stick right", stick({1, 0})},
        {SDL_SCANCODE_K, false, "stick down", stick({0, -1})},
        {SDL_SCANCODE_I, false, "stick up", stick({0, 1})},
    };
    const auto anyOn = [&](const ControllerInput& hand) {
        return std::ranges::any_of(controls, [&](const Control& control) { return control.isOn(hand); });
    };
    for (const Side canHand : {Side::Right, Side::Left}) {
        mainHand = canHand;
        for (const Control& control : controls) {
            const Side side = control.onMainHand ? canHand : Opposite(canHand);
            Press(control.key, true);
            EXPECT_TRUE(control.isOn(Hand(side))) << control.name << " of the hand on side " << static_cast<int>(side);
            EXPECT_FALSE(anyOn(Hand(Opposite(side)))) << control.name << " reached the other hand too";
            // The bool compares as 0 or 1: of these controls only the left mouse button also
            // counts as a key that the game reads.
            EXPECT_EQ(input.keys.count(), control.key == MouseButtons + SDL_BUTTON_LEFT) << control.name;
            Press(control.key, false);
            EXPECT_FALSE(anyOn(Hand(side))) << control.name << " stays on";
        }
    }

    // P is the menu button, which only the left controller has.
    Press(SDL_SCANCODE_P, true);
    EXPECT_TRUE(Hand(Side::Left).menu);
    EXPECT_FALSE(Hand(Side::Right).menu);
    Press(SDL_SCANCODE_P, false);
    EXPECT_FALSE(Hand(Side::Left).menu);
}

TEST_F(Desk, TheKeysThatTheGameReadsMoveNoHand) {
    // The order matters: the position of a key in this list is its index in `input.keys`.
    const int keys[] = {
        SDL_SCANCODE_SPACE, SDL_SCANCODE_UP,    SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT,        SDL_SCANCODE_RIGHT,
        SDL_SCANCODE_R,     SDL_SCANCODE_C,     SDL_SCANCODE_M,    SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
        SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS};
    Poll(0.5f);
    const Pose head = input.head;
    for (size_t i = 0; i < std::size(keys); ++i) {
        Press(keys[i], true);
        // Holding the key for a while gives a wrongly bound one time to move the head by a
        // measurable amount.
        Poll(0.2f);
        EXPECT_TRUE(input.keys[i]) << i;
        EXPECT_EQ(input.keys.count(), 1u) << i;
        for (const Side side : BothSides) {
            const ControllerInput& hand = Hand(side);
            EXPECT_FALSE(hand.trigger || hand.grip || hand.one || hand.two || hand.menu || hand.stickPressed ||
                         hand.stick != Vec2(0))
                << i;
        }
        EXPECT_THAT(input.head.position, IsNear(head.position, 1e-4f)) << i;
        Press(keys[i], false);
    }
}

TEST_F(Desk, WalkingStopsShortOfAWallAndTheWheelSetsTheCansDistance) {
    Poll(0.5f);
    const Vec3 start = input.head.position;
    Press(SDL_SCANCODE_W, true);
    Poll(1);
    Press(SDL_SCANCODE_W, false);
    Poll(0.5f);
    EXPECT_GT(input.head.position.z - start.z, 1.5f) << "forward is along z";
    EXPECT_NEAR(input.head.position.x, start.x, 1e-3f);

    // With the wall 1 to the right, the head should move only 0.7 and stop 0.3 short of it,
    // although the key stays down for a whole second.
    wallX = input.head.position.x + 1;
    Press(SDL_SCANCODE_D, true);
    Poll(1);
    Press(SDL_SCANCODE_D, false);
    EXPECT_NEAR(input.head.position.x, wallX - 0.3f, 0.01f) << "the body keeps its distance";
    wallX = Infinity;

    // Along the line of sight.
    const auto reach = [&] { return Hand(Side::Right).pose.position.z - input.head.position.z; };
    Poll(0.5f);
    const float resting = reach();
    // Five notches back and then ten forward end five beyond the resting place, so both directions
    // are tested against the same value.
    for (int notch = 0; notch < 5; ++notch) Wheel(-1);
    Poll(0.5f);
    EXPECT_LT(reach(), resting - 0.05f);
    for (int notch = 0; notch < 10; ++notch) Wheel(1);
    Poll(0.5f);
    EXPECT_GT(reach(), resting + 0.3f);
    // The fixture's `distanceToTarget` reports 3 for every ray, which sets this bound.
    EXPECT_LT(reach(), 3.0f) << "the can stops short of the wall it points at";
}

TEST_F(Desk, TabRaisesTheOtherHandBeforeTheEyesAndLowersItAgain) {
    // As the eyes see it: with the mouse free, the view may turn at the window's edge.
    const auto seen = [&] {
        // The conjugate of a unit quaternion is its inverse, so this turns the offset from world
        // axes into those of the head.
        return glm::conjugate(input.head.rotation) * (Hand(Side::Left).pose.position - input.head.position);
    };
    // One press and release switches the hand between its two places, and the half second lets it
    // arrive.
    const auto tab = [&] {
        Press(SDL_SCANCODE_TAB, true);
        Press(SDL_SCANCODE_TAB, false);
        Poll(0.5f);
    };
    Poll(0.5f);
    const Vec3 lowered = seen();
    tab();
    EXPECT_GT(seen().y, lowered.y + 0.2f);
    EXPECT_LT(std::abs(seen().x), 0.1f) << "before the eyes";
    EXPECT_GT(seen().z, 0.15f) << "at reading distance";
    EXPECT_FALSE(Hand(Side::Left).one || Hand(Side::Left).two) << "Tab is no button of a hand";
    tab();
    EXPECT_THAT(seen(), IsNear(lowered, 0.01f));
}

TEST_F(Desk, AWindowWithoutTheFocusLetsGoOfTheMouseUntilAClickTakesItBack) {
    const auto yaw = [&] { return EulerAngles(input.head.rotation).y; };
    Poll(0.5f);
    Move(100, 0);
    const float looked = yaw();
    // 100 counts of the mouse make 10 degrees, and the later checks build on the same ratio.
    EXPECT_NEAR(looked, 10, 0.01f) << "the mouse turns the view";

    // The mouse goes on to another window, and still moves, turns its wheel and clicks there.
    Focus(false);
    Move(100, 0);
    Move(0, -50);
    // Measures the straight distance, not the one along z, because the view has been turned by
    // now.
    const auto reach = [&] { return glm::distance(Hand(Side::Right).pose.position, input.head.position); };
    Poll(0.5f);
    const float resting = reach();
    for (int notch = 0; notch < 5; ++notch) Wheel(1);
    Poll(0.5f);
    EXPECT_NEAR(yaw(), looked, 0.01f) << "the view stays as it was";
    EXPECT_NEAR(reach(), resting, 0.01f) << "and so does the can";

    // The click that brings the focus back takes the mouse, and paints nothing.
    Focus(true);
    // Focus alone must not give the mouse back, so this movement has to go unheeded.
    Move(100, 0);
    EXPECT_NEAR(yaw(), looked, 0.01f) << "the mouse is free until a click";
    Press(MouseButtons + SDL_BUTTON_LEFT, true);
    // This click only takes the mouse; the trigger has to wait for the next press, further down.
    EXPECT_EQ(Hand(Side::Right).trigger, 0);
    Press(MouseButtons + SDL_BUTTON_LEFT, false);
    Move(100, 0);
    // Just one of the moves since the focus was lost counts, the one after the click, so the yaw
    // grows by 10 and not by 30.
    EXPECT_NEAR(yaw(), looked + 10, 0.01f);
    Press(MouseButtons + SDL_BUTTON_LEFT, true);
    EXPECT_EQ(Hand(Side::Right).trigger, 1);
}

}  // namespace
}  // namespace cw
