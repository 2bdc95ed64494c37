// Time, pictures, and what is to be seen, heard and kept.

#include "app/player_view.h"
#include "app/script/script.h"
#include "platform/audio/audio.h"

namespace cw {
namespace {

Routine WaitSeconds(Script&, Words& words) {
    co_await Seconds(words.Next<float>());
}

Routine Shot(Script& script, Words& words) {
    const std::string file = words.Next() + ".png";
    co_await EndOfFrame();
    WriteView(file, script.PictureSize()).OrThrow();
    co_await NextFrame();
}

Routine Forget(Script& script, Words&) {
    script.Forget();
    co_return;
}

Routine Signal(Script&, Words& words) {
    WriteFileAtomically(words.Next() + ".signal", {}).OrThrow();
    co_return;
}

Result<void> Signalled(Script&, Words& words) {
    return HoldsIf(std::filesystem::exists(words.Next() + ".signal"), "nobody has given that signal");
}

Result<void> Level(Script&, Words& words) {
    const std::string& level = World::Current().ActiveSceneName();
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

Result<void> Near(Script&, Words& words) {
    const Vec3 one = words.NextPoint(), other = words.NextPoint();
    return HoldsIf(glm::distance(one, other) <= words.Next<float>(), fmt::format("{:.2f} and {:.2f}", one, other));
}

Result<void> Preference(Script&, Words& words) {
    const std::optional<std::string> value = Prefs().AsText(words.Next());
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

const Script::Vocabulary vocabulary{
    {{"wait", WaitSeconds}, {"shot", Shot}, {"forget", Forget}, {"signal", Signal}},
    {
        {"signal", Signalled},
        {"level", Level},
        {"released", Released},
        {"closing", Closing},
        {"visible", Visible},
        {"near", Near},
        {"preference", Preference},
        {"logged", Logged},
        {"heard", Heard},
        {"louder", Louder},
    },
};

}  // namespace
}  // namespace cw
