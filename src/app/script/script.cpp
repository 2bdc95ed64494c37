/*
 * Plays a text file of commands inside the running game, one line after another, as a coroutine.
 * Begin stores the lines in a component, OnStart launches PlayLines, and each line goes to Do,
 * which checks a condition, waits for one or runs an action from a shared dictionary. Actions can
 * hand lines of their own back to Do, so words build on other words. A failing line throws, which
 * ends the run and leaves its place and reason in the outcome.
 */
#include "app/script/script.h"

#include <sstream>

#include "app/player_view.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/headset/headset.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

constexpr float DefaultPatienceSeconds = 60;

struct Dictionary {
    std::map<std::string_view, Script::Action> actions;
    std::map<std::string_view, Script::Condition> conditions;
};

// Built on first use, because vocabularies in other source files register during static
// initialization, in no fixed order between files.
Dictionary& TheDictionary() {
    static Dictionary dictionary;
    return dictionary;
}

template <class Entry>
Entry LookUp(const std::map<std::string_view, Entry>& entries, const std::string& word) {
    const auto found = entries.find(word);
    if (found == entries.end()) throw std::runtime_error(fmt::format("unknown word '{}'", word));
    return found->second;
}

}  // namespace

Script::Vocabulary::Vocabulary(std::initializer_list<std::pair<std::string_view, Action>> actions,
                               std::initializer_list<std::pair<std::string_view, Condition>> conditions) {
    // The keys are views, so the words must outlive the dictionary, as literals do. Inserting
    // keeps the first entry if a word is registered twice.
    TheDictionary().actions.insert(actions.begin(), actions.end());
    TheDictionary().conditions.insert(conditions.begin(), conditions.end());
}

Script& Script::Begin(const Path& file, IVec2 pictureSize) {
    std::istringstream text{std::string(AsText(*ReadFile(file)))};
    Object& holder = World::Current().CreateObject("Script");
    holder.MakePersistent();
    Script& script = holder.Add<Script>();
    script.m_file = file;
    script.m_pictureSize = pictureSize;
    for (std::string line; std::getline(text, line);) script.m_lines.push_back(line);
    return script;
}

Result<void> Script::Outcome() const {
    // The outcome is empty until PlayLines finishes, so a game that closes halfway through a
    // script counts as a failure at the line it had reached.
    return m_outcome.value_or(Failure("{}:{}: the game ended here", m_file.string(), m_lineNumber));
}

void Script::OnStart() {
    Service<Audio>().OnClipStarted.Add(this, [this](const AudioClip& clip) { m_heard.push_back(clip.Name()); });
    Run(PlayLines());
}

void Script::OnUpdate() {
    if (auto* device = dynamic_cast<ScriptedDevice*>(&Service<Headset>().Device())) device->mainHand = MainHandSide();
}

Routine Script::PlayLines() {
    try {
        // By then the rig is there, and from then on every line runs at the same point of its frame.
        co_await NextFrame();
        while (m_lineNumber < m_lines.size()) co_await Do(m_lines[m_lineNumber++]);
        m_outcome.emplace();
    } catch (const std::exception& error) {
        // The number was advanced before the line ran, so it counts from 1: when the third line
        // fails it is 3, and the text is at index 2.
        m_outcome = Failure("{}:{}: {}: {}", m_file.string(), m_lineNumber, m_lines[m_lineNumber - 1], error.what());
    }
}

// The line is taken by value so that it lives on in the coroutine's frame; callers pass
// temporaries that may be gone before the first resumption.
Routine Script::Do(std::string line) {
    Words words(line);
    if (words.AtEnd()) co_return;
    if (words.Take("expect")) {
        Check(words).OrThrow();
    } else if (words.Take("await")) {
        co_await Await(words);
    } else {
        const Action action = LookUp(TheDictionary().actions, words.Next());
        co_await action(*this, words);
        // Leftover words are noticed only once the action has run, so its effects remain even
        // though the line fails.
        words.ExpectEnd();
    }
}

Routine Script::Await(Words words) {
    const Clock& clock = World::Current().GetClock();
    // Unscaled time keeps the limit the same when game time is slowed. The limit is read before
    // the condition, as in `await within 10 visible "Start"`.
    const double deadline = clock.UnscaledNow() + words.Option("within", DefaultPatienceSeconds);
    while (!Check(words) && clock.UnscaledNow() < deadline) co_await NextFrame();
    // Checks once more so that, after the deadline, the condition's own reason is what gets
    // thrown.
    Check(words).OrThrow();
}

// Works on a copy of the words, so Await can check the same condition from its start on every
// frame.
Result<void> Script::Check(Words words) {
    const bool negated = words.Take("not");
    const Condition condition = LookUp(TheDictionary().conditions, words.Next());
    const Result<void> verdict = condition(*this, words);
    words.ExpectEnd();
    // Only a failed verdict is turned round. An exception, such as one for an unknown word, fails
    // the line even after `not`.
    return negated ? HoldsIf(!verdict, "but it is so") : verdict;
}

ScriptedDevice& Script::Device() const {
    // Words that need the device stop the script here, whereas OnUpdate and Forget just skip a
    // device of another kind.
    auto* device = dynamic_cast<ScriptedDevice*>(&Service<Headset>().Device());
    if (!device) throw std::runtime_error("the player wears a headset, and only looks on");
    return *device;
}

Pose Script::TrackingSpace() const {
    return Ref(FindNamed("TrackingSpace"))->WorldPose();
}

bool Script::HasLogged(std::string_view text) {
    const std::scoped_lock lock(m_logMutex);
    return m_log.find(text) != std::string::npos;
}

bool Script::HasHeard(std::string_view clip) const {
    // Needs the clip's whole name, unlike HasLogged, which accepts any part of the log.
    return std::ranges::find(m_heard, clip) != m_heard.end();
}

void Script::Forget() {
    m_heard.clear();
    if (auto* device = dynamic_cast<ScriptedDevice*>(&Service<Headset>().Device())) device->felt = {};
    const std::scoped_lock lock(m_logMutex);
    m_log.clear();
}

}  // namespace cw
