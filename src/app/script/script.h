#pragma once

#include <mutex>

#include "app/script/words.h"
#include "platform/headset/scripted_device.h"
#include "platform/scene/world.h"

namespace cw {

/// Plays a text file of what a player does and sees (docs/scripts.md). Actions only ever move the `ScriptedDevice`, and
/// conditions only ever look; neither calls into the game.
class Script : public Component {
public:
    /// Takes its words and does its deed; throws when it cannot.
    using Action = Routine (*)(Script&, Words&);
    /// Takes its words and says whether it holds, or else what is the case instead.
    using Condition = Result<void> (*)(Script&, Words&);

    /// Each topic's file registers its own words with one of these.
    struct Vocabulary {
        Vocabulary(std::initializer_list<std::pair<std::string_view, Action>> actions,
                   std::initializer_list<std::pair<std::string_view, Condition>> conditions);
    };

    /// The script starts with the next frame. Throws when the file cannot be read.
    static Script& Begin(const Path& file, IVec2 pictureSize);

    bool IsRunning() const { return !m_outcome; }
    /// A script that the game's end cut short has failed.
    Result<void> Outcome() const;

    /// Does one line, so that an action can be made of others.
    Routine Do(std::string line);

    ScriptedDevice& Device() const;
    /// Takes the device's poses into the world.
    Pose TrackingSpace() const;
    IVec2 PictureSize() const { return m_pictureSize; }
    /// Whether a log line with this text, or a clip of this name, has come since the last `Forget`.
    bool HasLogged(std::string_view text);
    bool HasHeard(std::string_view clip) const;
    void Forget();

private:
    void OnStart() override;
    void OnUpdate() override;
    Routine PlayLines();
    Routine Await(Words words);
    Result<void> Check(Words words);

    Path m_file;
    std::vector<std::string> m_lines;
    size_t m_lineNumber = 0;
    IVec2 m_pictureSize;
    std::optional<Result<void>> m_outcome;
    std::vector<std::string> m_heard;
    std::mutex m_logMutex;
    std::string m_log;
    LogSink m_logSink{[this](LogLevel, std::string_view line) {
        const std::scoped_lock lock(m_logMutex);
        m_log.append(line) += '\n';
    }};
};

/// For a condition to return.
inline Result<void> HoldsIf(bool holds, std::string otherwise) {
    return holds ? Result<void>() : Error{std::move(otherwise)};
}

}  // namespace cw
