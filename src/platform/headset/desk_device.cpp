/*
 * Plays the part of a headset with two controllers, using a window's keyboard and mouse. Each
 * `Poll` first gathers events into key states, then fills in the buttons, settles what the mouse
 * does, moves the head and last places the hands, which depend on the new head pose.
 * `m_raiseWanted` switches the mouse between turning the head and pointing at the raised hand's
 * menu, and so affects nearly every step. Distances to walls and targets come from the callbacks
 * in `m_surroundings`, which are asked in world space.
 */
#include "platform/headset/desk_device.h"

#include <SDL.h>

#include "platform/headset/window.h"
#include "platform/render/camera.h"

namespace cw {
namespace {

constexpr float DegreesPerMouseCount = 0.1f;
constexpr float EdgeTurnDegreesPerSecond = 70;
constexpr float EdgeFraction = 0.02f;
constexpr float SteepestPitchDegrees = 88;
constexpr float WalkMetresPerSecond = 2.2f;
constexpr float RiseMetresPerSecond = 0.9f;
constexpr float LowestEyes = 0.5f, HighestEyes = 3.4f;
constexpr float BodyRadius = 0.3f;
constexpr float ReachPerNotch = 0.08f, ShortestReach = 0.25f, LongestReach = 2.5f;
constexpr float ClosestToTarget = 0.06f;
constexpr float RollDegreesPerNotch = 15;
constexpr float GentleTrigger = 0.6f;
constexpr float RaiseSeconds = 0.22f;
constexpr float EasingPerSecond = 14;

constexpr int Mouse(int button) {
    // Mouse buttons are numbered after the last scancode, so one set of bits holds keys and
    // buttons and a binding can name either.
    return SDL_NUM_SCANCODES + button;
}

struct HandKeys {
    int trigger, grip, one, two, stickPress, stickLeft, stickRight, stickDown, stickUp;
};

constexpr HandKeys MainKeys{Mouse(SDL_BUTTON_LEFT), SDL_SCANCODE_F, Mouse(SDL_BUTTON_RIGHT),
                            SDL_SCANCODE_V,         SDL_SCANCODE_5, SDL_SCANCODE_1,
                            SDL_SCANCODE_2,         SDL_SCANCODE_3, SDL_SCANCODE_4};
constexpr HandKeys OffKeys{SDL_SCANCODE_T, SDL_SCANCODE_G, SDL_SCANCODE_LCTRL, SDL_SCANCODE_H, SDL_SCANCODE_U,
                           SDL_SCANCODE_J, SDL_SCANCODE_L, SDL_SCANCODE_K,     SDL_SCANCODE_I};

/// In the order of `Key`.
constexpr int ComponentKeys[] = {
    SDL_SCANCODE_SPACE, SDL_SCANCODE_UP,     SDL_SCANCODE_DOWN,     SDL_SCANCODE_LEFT,        SDL_SCANCODE_RIGHT,
    SDL_SCANCODE_R,     SDL_SCANCODE_C,      SDL_SCANCODE_M,        SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
    SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS, Mouse(SDL_BUTTON_LEFT)};
// `ReadControls` looks these up by a key's index, so a new `Key` needs an entry at the same place.
static_assert(std::size(ComponentKeys) == static_cast<size_t>(Key::Count));

template <class T>
void Ease(T& value, const T& goal, float seconds) {
    // The exponential makes the result independent of the frame rate: two steps of half the time
    // go as far as one whole step. At 1/60 of a second it covers about 21% of the gap, and
    // infinite seconds land on the goal at once.
    value = Lerp(value, goal, 1 - std::exp(-EasingPerSecond * seconds));
}

Ray InWorld(const Ray& ray) {
    const Camera* camera = Camera::Main();
    // The head's pose is relative to the camera's parent; without a camera or parent it is already
    // taken as world space.
    const Pose space = camera && camera->Owner().Parent() ? camera->Owner().Parent()->WorldPose() : Pose();
    return {space * ray.origin, space.rotation * ray.direction};
}

}  // namespace

DeskDevice::DeskDevice(Window& window, DeskSurroundings surroundings)
    : m_window(window), m_view(window), m_surroundings(std::move(surroundings)) {}

std::string DeskDevice::KeyGuide() {
    return R"(At a desk:
  W A S D, mouse     walk and look; the can and the laser point where you look
  Q E                stoop and stretch
  wheel              the can's distance; with Shift, its roll
  Tab                raise or lower the other hand, which frees the mouse to point at its menu
  P                  the phone (the left controller's menu button)
  Esc                let go of the mouse

                     can hand                     other hand
  trigger            left button (Shift: gently)  T
  grip               F                            G
  button one         right button: teleport       Ctrl: crouch
  button two         V: pick a colour, go back    H: help
  stick              1 2 3 4 (left right down up) J L K I
  stick press        5                            U)";
}

void DeskDevice::Poll(DeviceInput& input) {
    const float seconds = World::Current().GetClock().UnscaledDelta();
    ReadEvents(input);
    ReadControls(input);

    const bool inUse = m_surroundings.isOffHandInUse();
    // Only a change in use overrides the player's choice, so Tab can still lower the hand while it
    // stays in use.
    if (std::exchange(m_offHandWasInUse, inUse) != inUse) m_raiseWanted = inUse;
    m_raised = MoveTowards(m_raised, m_raiseWanted, seconds / RaiseSeconds);

    HoldMouse(input, seconds);
    // Comes after both sources of turning, the mouse's motion and the window's edges, and before
    // the head's rotation is built from it.
    m_look.x = std::clamp(m_look.x, -SteepestPitchDegrees, SteepestPitchDegrees);
    input.head.rotation = Euler({m_look, 0});
    Walk(input.head, seconds);
    PlaceHands(input, seconds);
}

void DeskDevice::Recenter(DeviceInput& input) {
    // The look and the speed must go as well, or the next `Poll` would turn and move the head
    // again from the old values.
    input.head = DeviceInput().head;
    m_look = {};
    m_velocity = {};
}

void DeskDevice::ReadEvents(DeviceInput& input) {
    // `m_held` says what is down now, `m_down` what was down at any time since the last poll. A
    // key pressed and released between two polls ends up false in the first but true in the
    // second, so a quick tap still counts for one poll.
    m_down.reset();
    const auto set = [&](size_t index, bool down) {
        if (index >= m_held.size()) return;
        m_held[index] = down;
        if (down) m_down[index] = true;
    };
    for (SDL_Event event; m_window.Poll(event);) {
        switch (event.type) {
            case SDL_KEYDOWN:
                // Otherwise a held Tab would raise and lower the hand over and over.
                if (event.key.repeat) break;
                if (event.key.keysym.scancode == SDL_SCANCODE_TAB) m_raiseWanted = !m_raiseWanted;
                if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) m_mouseTaken = false;
                set(event.key.keysym.scancode, true);
                break;
            case SDL_KEYUP: set(event.key.keysym.scancode, false); break;
            // While the other hand is raised, even the click that takes the mouse counts, because
            // the pointer is already in use on its menu.
            case SDL_MOUSEBUTTONDOWN:
                // The click that takes the mouse back must not leave a dot on the wall.
                if (std::exchange(m_mouseTaken, true) || m_raiseWanted) set(Mouse(event.button.button), true);
                break;
            case SDL_MOUSEBUTTONUP: set(Mouse(event.button.button), false); break;
            case SDL_MOUSEMOTION:
                // The axes are swapped because x of `m_look` is the turn about the x axis, up and
                // down. A move of 100 counts turns by 10 degrees.
                if (IsLooking()) m_look += Vec2(event.motion.yrel, event.motion.xrel) * DegreesPerMouseCount;
                break;
            case SDL_WINDOWEVENT:
                // The mouse is the other window's now, though its moves still reach this one: let go of it, as Esc
                // does, until a click takes it back.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_focused = m_mouseTaken = false;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_focused = true;
                break;
            case SDL_MOUSEWHEEL:
                if (!m_focused) break;
                if (m_held[SDL_SCANCODE_LSHIFT]) {
                    m_roll += event.wheel.preciseY * RollDegreesPerNotch;
                } else {
                    m_reach = std::clamp(m_reach + event.wheel.preciseY * ReachPerNotch, ShortestReach, LongestReach);
                }
                break;
        }
    }
    // Adds the keys that were pressed in an earlier poll and are still down, for which no new
    // event came.
    m_down |= m_held;
    input.paused = SDL_GetWindowFlags(m_window.Handle()) & SDL_WINDOW_MINIMIZED;
}

void DeskDevice::ReadControls(DeviceInput& input) const {
    for (const Side side : BothSides) {
        // The bindings follow the main hand when it changes sides, while the menu button below
        // stays with the left controller.
        const HandKeys& keys = side == m_surroundings.mainHand() ? MainKeys : OffKeys;
        ControllerInput& controller = input.controllers[side];
        controller.trigger = m_down[keys.trigger] ? (m_held[SDL_SCANCODE_LSHIFT] ? GentleTrigger : 1) : 0;
        controller.grip = m_down[keys.grip];
        controller.one = m_down[keys.one];
        controller.two = m_down[keys.two];
        controller.menu = side == Side::Left && m_down[SDL_SCANCODE_P];
        controller.stickPressed = m_down[keys.stickPress];
        controller.stick = {KeyAxis(keys.stickLeft, keys.stickRight), KeyAxis(keys.stickDown, keys.stickUp)};
    }
    for (size_t key = 0; key < input.keys.size(); ++key) input.keys[key] = m_down[ComponentKeys[key]];
}

void DeskDevice::HoldMouse(DeviceInput& input, float seconds) {
    IVec2 size, pointer;
    SDL_GetWindowSize(m_window.Handle(), &size.x, &size.y);
    const bool looking = IsLooking();
    // Compares with SDL's own state, so that the mode is switched and the pointer moved only when
    // something changes, not on each poll.
    if (looking != static_cast<bool>(SDL_GetRelativeMouseMode())) {
        SDL_SetRelativeMouseMode(looking ? SDL_TRUE : SDL_FALSE);
        // The pointer comes back to the middle of the view; one that left for another window stays there.
        if (!looking && m_focused) SDL_WarpMouseInWindow(m_window.Handle(), size.x / 2, size.y / 2);
    }
    SDL_SetWindowMouseGrab(m_window.Handle(), m_mouseTaken ? SDL_TRUE : SDL_FALSE);

    input.mouse = Vec2(0.5f);
    if (!m_raiseWanted) return;
    // Over another window the pointer is that window's.
    if (m_focused) {
        SDL_GetMouseState(&pointer.x, &pointer.y);
        // A window may have no size, and the limit of 1 avoids a division by zero. Without focus
        // the last pointer position is kept.
        m_pointer = Vec2(pointer) / Vec2(glm::max(size, 1));
    }
    const Vec2 fromTopLeft = m_pointer;
    input.mouse = {fromTopLeft.x, 1 - fromTopLeft.y};
    // The phone's camera and projector still need aiming while the mouse is a pointer.
    const Vec2 push = glm::step(1 - EdgeFraction, fromTopLeft) - glm::step(fromTopLeft, Vec2(EdgeFraction));
    // `push` is 1 in the last 2% of the window, -1 in the first 2% and 0 between. Half a second at
    // the right edge turns the view by 35 degrees. The lower edge looks down, as moving the mouse
    // down does.
    if (m_mouseTaken) m_look += Vec2(push.y, push.x) * (EdgeTurnDegreesPerSecond * seconds);
}

void DeskDevice::Walk(Pose& head, float seconds) {
    // Normalised so that walking diagonally is no faster; with no key down it is zero.
    const Vec3 wish = Normalized({KeyAxis(SDL_SCANCODE_A, SDL_SCANCODE_D), 0, KeyAxis(SDL_SCANCODE_S, SDL_SCANCODE_W)});
    const Vec3 rise = Axis::Up * (KeyAxis(SDL_SCANCODE_Q, SDL_SCANCODE_E) * RiseMetresPerSecond);
    // Only the sideways turn applies to the walk, so looking at the floor neither slows it nor
    // leads downwards.
    Ease(m_velocity, AngleAxis(m_look.y, Axis::Up) * wish * WalkMetresPerSecond + rise, seconds);

    // An axis at a time, so that the player slides along a wall and does not stick to it.
    for (const Vec3& axis : {Axis::Right, Axis::Up, Axis::Forward}) {
        const Vec3 step = axis * (glm::dot(m_velocity, axis) * seconds);
        const Vec3 direction = Normalized(step);
        if (direction == Vec3(0)) continue;
        // With an obstacle at 0.35 and a step of 0.1, the body's radius leaves 0.05 to go. Closer
        // than the radius, the room is negative and the step becomes 0, which stops the player
        // without pushing them back.
        const float room = m_surroundings.distanceToObstacle(InWorld({head.position, direction})) - BodyRadius;
        head.position += direction * std::clamp(room, 0.0f, glm::length(step));
    }
    head.position.y = std::clamp(head.position.y, LowestEyes, HighestEyes);
}

void DeskDevice::PlaceHands(DeviceInput& input, float seconds) {
    using namespace SimulatedBody;
    const Pose& head = input.head;
    const Side side = m_surroundings.mainHand();
    MoveController(input.controllers[Opposite(side)], OffHand(head, Opposite(side), m_raised), seconds);

    const Ray sight{head.position, head.rotation * FlatViewDirection(input.mouse, m_window.Size())};
    const float distance = std::max(m_surroundings.distanceToTarget(InWorld(sight)), MenuReach);
    // Eased while looking around, where edges make the distance jump; a pointer must be exact at once.
    Ease(m_targetNearness, 1 / std::min(distance, 100.0f), m_raiseWanted ? Infinity : seconds);
    // Holds the can back from the surface: a reach of 1 with a wall at 0.5 gives 0.44. `m_reach`
    // keeps its value, so the can moves out again when there is room.
    Ease(m_easedReach, m_raiseWanted ? MenuReach : std::min(m_reach, distance - ClosestToTarget), seconds);

    // The inverse of the distance is eased, so near targets are not overshot by far ones: halfway
    // from 100 metres to 1 lies at about 2 metres, not 50. The limit of 100 keeps the inverse
    // above zero and this division finite.
    const Vec3 target = sight.At(1 / m_targetNearness);
    const Vec3 position = MainHand(head, side, m_easedReach, m_raiseWanted ? Infinity : 1 / m_targetNearness).position;
    const Vec3 up = head.rotation * AngleAxis(m_raiseWanted ? 0 : m_roll, Axis::Forward) * Axis::Up;
    // The hand is not on the line of sight, so it has to be aimed at the target point itself to
    // meet what the player looks at.
    MoveController(input.controllers[side], {position, Aim(position, target, up)}, seconds);
}

float DeskDevice::KeyAxis(int negative, int positive) const {
    // Opposite keys cancel out to 0, and a quick tap counts because `m_down` includes it.
    return static_cast<float>(m_down[positive] - m_down[negative]);
}

}  // namespace cw
