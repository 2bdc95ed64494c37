#pragma once

#include <deque>
#include <map>

#include "platform/core/files.h"
#include "platform/scene/component.h"

struct OpusEncoder;
struct OpusDecoder;
struct ALCdevice_struct;

namespace cw {

class VoiceSpeaker;

/// Talk in the current room: the microphone goes out in small coded frames, and each other player's voice comes out
/// of the `VoiceSpeaker` on that player's networked object, after a short buffer that rides out uneven arrival. Without
/// a microphone the player only listens.
class VoiceChat : public Component {
public:
    static constexpr int FrameSamples = 960;   ///< 20 ms.
    static constexpr int BufferedFrames = 3;   ///< Gathered before a voice starts, against uneven arrival.
    static constexpr int ConcealedFrames = 5;  ///< Made up for frames that were lost, before the voice stops.
    static constexpr int MostWaitingFrames = 25;

    int Bitrate = 24000;

    /// Stands in for the microphone while it is not 0: a steady tone of that many hertz.
    static inline float ScriptedToneHz = 0;

    static void Describe(TypeInfo<VoiceChat>& type);

    /// Into the current room's channel.
    void Join();
    void Leave();

private:
    struct Voice {
        OpusDecoder* decoder = nullptr;
        std::deque<Bytes> waiting;
        bool started = false;
        int concealed = 0;
        Ref<VoiceSpeaker> speaker;
    };

    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Hear(int32_t actor, ByteView frame);
    void Capture();
    void Encode(std::span<const int16_t> samples);
    void Play(int32_t actor, Voice& voice);
    VoiceSpeaker* SpeakerOf(int32_t actor) const;
    void Forget();

    bool m_joined = false;
    ALCdevice_struct* m_microphone = nullptr;
    OpusEncoder* m_encoder = nullptr;
    std::vector<int16_t> m_captured;
    double m_tonePhase = 0;
    double m_toneOwed = 0;
    std::map<int32_t, Voice> m_voices;
};

}  // namespace cw
