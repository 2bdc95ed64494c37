/*
 * Sends the player's sound to the room as Opus frames and plays the frames of the others. While
 * joined and in a room, each `OnUpdate` has `Capture` gather samples and pass whole frames to
 * `Encode`, then has `Play` top up the speaker of each voice. Frames from `RoomService` reach
 * `Hear`, which queues them by actor in `m_voices` for `Play` to decode. The decoders in that map
 * are raw pointers, so whatever removes an entry must destroy its decoder first.
 */
#include "platform/rooms/voice_chat.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <opus.h>

#include "platform/audio/voice_speaker.h"
#include "platform/rooms/room_service.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

constexpr int SampleRate = VoiceSpeaker::SampleRate;
constexpr float ToneLoudness = 0.3f;

}  // namespace

REGISTER_COMPONENT(VoiceChat);

void VoiceChat::Describe(TypeInfo<VoiceChat>& type) {
    type.Field("Bitrate", &VoiceChat::Bitrate)
        .Operation("Join", &VoiceChat::Join)
        .Operation("Leave", &VoiceChat::Leave);
}

// The handlers are added once and stay through `Join` and `Leave`; `Hear` itself ignores frames
// while not joined.
void VoiceChat::OnWake() {
    RoomService& rooms = Service<RoomService>();
    rooms.OnVoice.Add(this, &VoiceChat::Hear);
    rooms.OnPlayerLeftRoom.Add(this, [this](const RoomPlayer& gone) {
        if (const auto found = m_voices.find(gone.ActorNumber); found != m_voices.end()) {
            opus_decoder_destroy(found->second.decoder);
            m_voices.erase(found);
        }
    });
}

// Counts as joined even when the encoder or the microphone cannot be opened, since hearing the
// others needs neither.
void VoiceChat::Join() {
    if (m_joined) return;
    m_joined = true;
    int error = 0;
    m_encoder = opus_encoder_create(SampleRate, 1, OPUS_APPLICATION_VOIP, &error);
    if (m_encoder) opus_encoder_ctl(m_encoder, OPUS_SET_BITRATE(Bitrate));
    // A null name opens the default capture device. Its buffer holds ten frames, 200 ms, so
    // updates further apart than that can lose sound.
    m_microphone = alcCaptureOpenDevice(nullptr, SampleRate, AL_FORMAT_MONO16, FrameSamples * 10);
    if (m_microphone) {
        alcCaptureStart(m_microphone);
    } else if (ScriptedToneHz <= 0) {
        LogInfo("There is no microphone, so this player only listens");
    }
}

// Returns early when not joined, so `OnDestroy` can call it whether or not the player has left
// already.
void VoiceChat::Leave() {
    if (!m_joined) return;
    m_joined = false;
    if (m_microphone) {
        alcCaptureStop(m_microphone);
        alcCaptureCloseDevice(m_microphone);
        m_microphone = nullptr;
    }
    if (m_encoder) opus_encoder_destroy(m_encoder);
    m_encoder = nullptr;
    // Otherwise the unsent end of this talk would open the next one.
    m_captured.clear();
    Forget();
}

void VoiceChat::OnDestroy() {
    Leave();
}

void VoiceChat::Forget() {
    for (auto& [actor, voice] : m_voices) opus_decoder_destroy(voice.decoder);
    m_voices.clear();
}

void VoiceChat::OnUpdate() {
    if (!m_joined) return;
    // Outside a room the voices are dropped, but the microphone and encoder stay open for the next
    // room until `Leave`.
    if (!Service<RoomService>().InRoom()) return Forget();
    Capture();
    for (auto& [actor, voice] : m_voices) Play(actor, voice);
}

void VoiceChat::Capture() {
    if (ScriptedToneHz > 0) {
        // Carries the fraction of a sample from one update to the next: with 800.4 owed, 800 are
        // made and 0.4 stays, so the tone keeps its rate at any frame time.
        m_toneOwed += DeltaTime() * SampleRate;
        for (; m_toneOwed >= 1; m_toneOwed -= 1) {
            m_tonePhase = std::fmod(m_tonePhase + 2 * Pi * ScriptedToneHz / SampleRate, 2 * Pi);
            m_captured.push_back(int16_t(std::sin(m_tonePhase) * ToneLoudness * 32767));
        }
    } else if (m_microphone) {
        ALCint available = 0;
        alcGetIntegerv(m_microphone, ALC_CAPTURE_SAMPLES, 1, &available);
        const size_t start = m_captured.size();
        m_captured.resize(start + available);
        if (available > 0) alcCaptureSamples(m_microphone, m_captured.data() + start, available);
    }
    size_t used = 0;
    // Opus takes whole frames only. Of 2000 samples, two frames of 960 are sent and the last 80
    // wait for the next update.
    for (; m_captured.size() - used >= FrameSamples; used += FrameSamples) {
        Encode(std::span(m_captured).subspan(used, FrameSamples));
    }
    m_captured.erase(m_captured.begin(), m_captured.begin() + used);
}

void VoiceChat::Encode(std::span<const int16_t> samples) {
    if (!m_encoder) return;
    std::array<unsigned char, 1276> packet;
    const int bytes = opus_encode(m_encoder, samples.data(), FrameSamples, packet.data(), packet.size());
    // Opus reports an error as a negative count, and such a frame is skipped.
    if (bytes > 0) Service<RoomService>().Speak(std::as_bytes(std::span(packet.data(), bytes)));
}

// The first frame from an actor makes its entry and decoder. Each actor needs its own, because an
// Opus decoder carries state from frame to frame.
void VoiceChat::Hear(int32_t actor, ByteView frame) {
    if (!m_joined) return;
    Voice& voice = m_voices[actor];
    if (!voice.decoder) {
        int error = 0;
        voice.decoder = opus_decoder_create(SampleRate, 1, &error);
    }
    // A voice that has fallen far behind drops its oldest frames rather than lag for ever.
    if (voice.waiting.size() >= MostWaitingFrames) voice.waiting.pop_front();
    voice.waiting.emplace_back(frame.begin(), frame.end());
}

// Null until the actor's networked object exists here, so `Play` asks again on each update while
// it has no speaker.
VoiceSpeaker* VoiceChat::SpeakerOf(int32_t actor) const {
    for (VoiceSpeaker* speaker : FindComponents<VoiceSpeaker>()) {
        const NetworkView* view = speaker->Owner().GetInParents<NetworkView>();
        if (view && view->OwnerActor() == actor && !view->IsMine()) return speaker;
    }
    return nullptr;
}

void VoiceChat::Play(int32_t actor, Voice& voice) {
    if (!voice.speaker) voice.speaker = SpeakerOf(actor);
    if (!voice.speaker || !voice.decoder) return;
    std::array<int16_t, FrameSamples> samples;
    while (voice.speaker->Queued() < BufferedFrames) {
        int decoded = 0;
        // A new voice waits for three frames, 60 ms; with two waiting it stays silent. Once
        // started, a single frame is enough to go on.
        if (!voice.waiting.empty() && (voice.started || std::ssize(voice.waiting) >= BufferedFrames)) {
            const Bytes& packet = voice.waiting.front();
            decoded = opus_decode(voice.decoder, reinterpret_cast<const unsigned char*>(packet.data()),
                                  opus_int32(packet.size()), samples.data(), FrameSamples, 0);
            voice.waiting.pop_front();
            voice.started = true;
            voice.concealed = 0;
        } else if (voice.started && voice.concealed < ConcealedFrames) {
            // A null packet makes Opus invent a frame from what came before. After five in a row,
            // 100 ms, the voice stops and must gather three frames again; a real frame resets the
            // count.
            decoded = opus_decode(voice.decoder, nullptr, 0, samples.data(), FrameSamples, 0);
            ++voice.concealed;
        } else {
            voice.started = false;
            return;
        }
        // A failed decode queues nothing, but the loop still ends, as each pass uses up a waiting
        // frame or a concealed one.
        if (decoded > 0) voice.speaker->Queue(std::span(samples.data(), decoded));
    }
}

}  // namespace cw
