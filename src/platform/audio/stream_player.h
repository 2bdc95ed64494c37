#pragma once

#include <memory>

#include "platform/scene/world.h"

namespace cw {

/// Music from an address: an Ogg or MP3 file, an endless stream, or a playlist (.m3u or .pls) whose first web entry is
/// one of those. Only http and https are opened, by the address and by whatever it leads to. The sound is decoded on a
/// thread of its own and heard the same everywhere; the calls and the events belong to the main thread. There is one
/// player, which everyone shares.
class StreamPlayer : public System {
public:
    std::string Address;
    float Volume = 1;                  ///< From 0 to 1.
    bool ContinuousStreaming = false;  ///< Start again from the address when the sound ends by itself.

    StreamPlayer();
    ~StreamPlayer() override;

    void Play();
    /// Raises the stopped event too, when something was playing or starting.
    void Stop();
    void Pause(bool paused);
    /// From `Play` until it stops, paused or not; it counts as playing while it connects.
    bool IsPlaying() const;
    bool IsPaused() const { return m_paused; }

    // Each with the address.
    Event<const std::string&> OnPlaybackStarted;
    Event<const std::string&> OnPlaybackStopped;
    Event<const std::string&, bool> OnPlaybackPaused;
    Event<const std::string&, const std::string&> OnError;  ///< With what went wrong.
    /// With the tag's name and its value, such as "title".
    Event<const std::string&, const std::string&, const std::string&> OnTagChanged;

private:
    struct Decoder;

    void OnBeginFrame() override;
    void OnRender() override;
    void Feed();
    void Finish(bool byItself);

    std::unique_ptr<Decoder> m_decoder;
    unsigned m_voice = 0;
    std::vector<unsigned> m_freeBuffers;
    std::vector<unsigned> m_allBuffers;
    std::string m_playing;  ///< The address that the decoder was given.
    bool m_started = false;
    bool m_paused = false;
};

/// Whether an address may be opened for sound.
bool IsWebAddress(std::string_view address);

/// The first web address in the text of a playlist, of either kind.
std::optional<std::string> FirstPlaylistEntry(std::string_view text);

}  // namespace cw
