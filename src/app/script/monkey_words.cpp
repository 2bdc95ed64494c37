// A player who does anything at all: random input, drawn from the run's seed, so that a failure comes back.

#include "app/player_view.h"
#include "app/script/script.h"
#include "platform/core/random.h"
#include "platform/ui/pointer.h"
#include "platform/ui/push_button.h"
#include "player/menus/ui_button.h"

namespace cw {
namespace {

// Longer than any load, save or fade keeps the player waiting.
constexpr double LongestLock = 45;

std::string Point(Vec3 point) {
    return fmt::format("{},{},{}", point.x, point.y, point.z);
}

template <class List>
const auto& Any(Random& chance, const List& list) {
    return list[chance.Range(0, static_cast<int>(std::size(list)))];
}

/// Where the controls that a player can point at stand, of those in sight; with `near`, only those within reach.
std::vector<Vec3> Controls(bool near) {
    const Vec3 head = FindInSight("head")->Position();
    std::vector<Vec3> places;
    World::Current().FindObject([&](Object& object) {
        if ((object.Get<UIButton>() || object.Get<PushButton>() || object.Get<PointerTrigger>()) &&
            (!near || glm::distance(object.Position(), head) < 1)) {
            places.push_back(object.Position());
        }
        return false;
    });
    return places;
}

/// Somewhere around the head, as far off as `metres`.
Vec3 AroundTheHead(Random& chance, float metres) {
    const Object& head = *FindInSight("head");
    const Quat turn =
        AngleAxis(chance.Range(-70.0f, 70.0f), Axis::Up) * AngleAxis(chance.Range(-35.0f, 35.0f), Axis::Right);
    return head.Position() + head.Rotation() * (turn * Vec3(0, 0, metres));
}

/// One thing that a player might do, as the lines that do it.
std::vector<std::string> Deed(Random& chance) {
    static const char* const Hands[] = {"main", "off"};
    static const char* const Controls_[] = {"trigger", "grip", "one", "two", "menu", "stick"};
    static const char* const Flicks[] = {"left", "right", "down", "up"};
    static const char* const Keys[] = {"Space", "Up", "Down",        "Left",         "Right", "R",
                                       "C",     "M",  "LeftBracket", "RightBracket", "Minus", "Equals"};
    const float roll = chance.Value();
    // The phone is where saving, loading and the other levels are.
    if (roll < 0.04f) return {"press off menu"};
    // Its crew app, whose connection switch, rows and their buttons the controls in reach then take in.
    if (roll < 0.07f) {
        const Object* crew = FindInSight("Phone/MultiplayerButton");
        if (!crew) return {"press off menu", "raise"};
        return {"hand main aiming " + Point(crew->Position()), "press main trigger"};
    }
    if (roll < 0.3f) {
        std::vector<Vec3> controls = Controls(chance.Value() < 0.6f);
        if (controls.empty()) controls = Controls(false);
        if (controls.empty()) return {"wait 0.2"};
        return {"hand main aiming " + Point(Any(chance, controls)), "press main trigger"};
    }
    if (roll < 0.4f) return {"head facing " + Point(AroundTheHead(chance, 2))};
    if (roll < 0.5f) {
        return {fmt::format("hand {} at {} aiming {} over {}", Any(chance, Hands), Point(AroundTheHead(chance, 0.45f)),
                            Point(AroundTheHead(chance, 3)), chance.Range(0.0f, 0.5f))};
    }
    if (roll < 0.68f) return {fmt::format("press {} {}", Any(chance, Hands), Any(chance, Controls_))};
    if (roll < 0.78f) {
        return {"hand main aiming " + Point(AroundTheHead(chance, 2)), "hold main trigger",
                fmt::format("hand main by {},{},0 over {}", chance.Range(-0.3f, 0.3f), chance.Range(-0.3f, 0.3f),
                            chance.Range(0.1f, 1.5f)),
                "release main trigger"};
    }
    if (roll < 0.88f) return {fmt::format("flick {} {}", Any(chance, Hands), Any(chance, Flicks))};
    if (roll < 0.93f) return {fmt::format("key {}", Any(chance, Keys))};
    if (roll < 0.98f) return {fmt::format("wait {}", chance.Range(0.1f, 2.0f))};
    static const char* const Rests[] = {"hand main rest", "hand off rest", "raise", "lower"};
    return {Any(chance, Rests)};
}

/// `monkey SECONDS`: anything at all, for that long. Fails when the player stays locked for too long.
Routine Monkey(Script& script, Words& words) {
    const double end = GameTime() + words.Next<float>();
    Random chance(Chance().Bits());
    double lockedSince = GameTime();
    std::string lastDeed = "the start";
    while (GameTime() < end) {
        if (IsPlayerReleased()) lockedSince = GameTime();
        if (GameTime() - lockedSince > LongestLock) {
            throw std::runtime_error(
                fmt::format("the player has been locked for {} s, since {}", LongestLock, lastDeed));
        }
        for (const std::string& line : Deed(chance)) {
            LogInfo("monkey: {}", line);
            lastDeed = line;
            co_await script.Do(line);
        }
    }
}

const Script::Vocabulary vocabulary{{{"monkey", Monkey}}, {}};

}  // namespace
}  // namespace cw
