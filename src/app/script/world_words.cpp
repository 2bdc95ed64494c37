// Time, pictures, and what is to be seen, heard and kept.

#include "app/player_view.h"
#include "app/script/script.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect.h"

namespace cw {
namespace {

Routine WaitSeconds(Script&, Words& words) {
    co_await Seconds(words.Next<float>());
}

Routine Shot(Script& script, Words& words) {
    const std::string file = words.Next() + ".png";
    // The picture is taken once the frame has ended, and the script goes on only in the next one.
    co_await EndOfFrame();
    WriteView(file, script.PictureSize()).OrThrow();
    co_await NextFrame();
}

Routine Forget(Script& script, Words&) {
    script.Forget();
    co_return;
}

// The action and the condition of this name meet through a file: "signal door" writes an empty
// door.signal, and Signalled asks whether door.signal exists.
Routine Signal(Script&, Words& words) {
    WriteFileAtomically(words.Next() + ".signal", {}).OrThrow();
    co_return;
}

Result<void> Signalled(Script&, Words& words) {
    return HoldsIf(std::filesystem::exists(words.Next() + ".signal"), "nobody has given that signal");
}

Result<void> Level(Script&, Words& words) {
    const std::string& level = World::Current().ActiveSceneName();
    // A wrong level is reported before the lock is looked at, so the message names the first thing
    // that is amiss.
    if (level != words.Next()) return Failure("the level is {}", level);
    return HoldsIf(IsPlayerReleased(), "the player has not been released");
}

Result<void> Released(Script&, Words&) {
    return HoldsIf(IsPlayerReleased(), "the player is locked");
}

Result<void> Closing(Script&, Words&) {
    return HoldsIf(World::Current().IsQuitRequested(), "nothing has asked the game to close");
}

Result<void> Visible(Script&, Words& words) {
    return HoldsIf(FindInSight(words.Next()), "nothing of that name is shown");
}

/// The part of the view that an object takes up, from (0, 0) at the bottom left to (1, 1): its rectangle on a
/// canvas, or else the box of all that it and what lies below it draw.
struct InView {
    // Starts inside out, so the first point included sets both ends. An object with no point in
    // front of the eyes stays that way and overlaps nothing, which makes it count as apart from
    // everything.
    Vec2 min{Infinity}, max{-Infinity};

    explicit InView(Object& object) {
        if (const UIRect* rect = object.Get<UIRect>()) {
            const Vec2 half = rect->ActualSize() / 2.0f;
            // The corners lie around the object's origin: a rectangle of 4 by 2 gives (-2, -1),
            // (-2, 1), (2, -1) and (2, 1).
            for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
                Include(object.TransformPoint(Vec3(half * corner, 0)));
            }
            return;
        }
        for (Renderer* renderer : object.GetAllInChildren<Renderer>()) {
            // A disabled renderer draws nothing, so default bounds stand in for its own and it
            // does not widen the box.
            const Bounds bounds = renderer->IsEnabled() ? renderer->WorldBounds() : Bounds();
            if (bounds.IsEmpty()) continue;
            for (int corner = 0; corner < 8; ++corner) {
                // Each bit of the number picks one axis: corner 5, binary 101, takes the greatest
                // x, the least y and the greatest z.
                Include({corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                         corner & 4 ? bounds.max.z : bounds.min.z});
            }
        }
    }

    /// What lies behind the eyes is not seen.
    void Include(Vec3 point) {
        const Vec3 seen = Camera::Main()->WorldToViewport(point);
        // Dropped because the projection would mirror such a point to a false place in the view.
        if (seen.z <= 0) return;
        min = glm::min(min, Vec2(seen));
        max = glm::max(max, Vec2(seen));
    }

    bool Overlaps(const InView& other) const {
        // The ranges must cross on both axes, and touching is not crossing: 0 to 0.5 beside 0.5 to
        // 1 is still apart.
        return glm::all(glm::lessThan(min, other.max)) && glm::all(glm::lessThan(other.min, max));
    }
};

Result<void> Apart(Script&, Words& words) {
    const InView one(words.NextObject()), other(words.NextObject());
    return HoldsIf(!one.Overlaps(other),
                   fmt::format("one takes {:.2f} to {:.2f} of the view, the other {:.2f} to {:.2f}", one.min, one.max,
                               other.min, other.max));
}

Result<void> Near(Script&, Words& words) {
    // Declared one after the other, so the words are read in the order of the line; the limit that
    // follows them is inclusive.
    const Vec3 one = words.NextPoint(), other = words.NextPoint();
    return HoldsIf(glm::distance(one, other) <= words.Next<float>(), fmt::format("{:.2f} and {:.2f}", one, other));
}

Result<void> Preference(Script&, Words& words) {
    const std::optional<std::string> value = Prefs().AsText(words.Next());
    // With a key alone it is enough that something is kept; with a second word the text must be
    // equal, which a missing value never is.
    const bool holds = words.AtEnd() ? value.has_value() : value == words.Next();
    return HoldsIf(holds, "it is " + value.value_or("not set"));
}

Result<void> Logged(Script& script, Words& words) {
    return HoldsIf(script.HasLogged(words.Next()), "the log has no such line");
}

Result<void> Heard(Script& script, Words& words) {
    return HoldsIf(script.HasHeard(words.Next()), "that clip has not been played");
}

Result<void> Louder(Script&, Words& words) {
    const float loudness = Service<Audio>().Loudness();
    return HoldsIf(loudness > words.Next<float>(), fmt::format("the loudness is {}", loudness));
}

// Constructing this registers the words. Actions and conditions are separate lists, so "signal"
// can stand in both.
const Script::Vocabulary vocabulary{
    {{"wait", WaitSeconds}, {"shot", Shot}, {"forget", Forget}, {"signal", Signal}},
    {
        {"signal", Signalled},
        {"level", Level},
        {"released", Released},
        {"closing", Closing},
        {"visible", Visible},
        {"near", Near},
        {"apart", Apart},
        {"preference", Preference},
        {"logged", Logged},
        {"heard", Heard},
        {"louder", Louder},
    },
};

}  // namespace
}  // namespace cw
