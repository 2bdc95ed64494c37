/*
 * Streams voice frames through one OpenAL source that is created by the first `Queue` and deleted
 * in `OnDisable`. Each frame goes into a buffer of its own, and played buffers return to `m_free`
 * for reuse.
 */
#include "platform/audio/voice_speaker.h"

#include <AL/al.h>

#include "platform/audio/buffer_queue.h"
#include "platform/audio/handedness.h"
#include "platform/scene/type_info.h"

namespace cw {

REGISTER_COMPONENT(VoiceSpeaker);

void VoiceSpeaker::Describe(TypeInfo<VoiceSpeaker>& type) {
    type.Field("Volume", &VoiceSpeaker::Volume)
        .Field("Mute", &VoiceSpeaker::Mute)
        .Field("MinDistance", &VoiceSpeaker::MinDistance)
        .Field("MaxDistance", &VoiceSpeaker::MaxDistance);
}

void VoiceSpeaker::Queue(std::span<const int16_t> samples) {
    if (!IsLive() || samples.empty()) return;
    if (!m_voice) alGenSources(1, &m_voice);
    if (!m_voice) return;
    // Played buffers come back first, so a new one is generated only when none is free.
    Reclaim();
    unsigned buffer = 0;
    if (m_free.empty()) {
        alGenBuffers(1, &buffer);
    } else {
        buffer = m_free.back();
        m_free.pop_back();
    }
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), ALsizei(samples.size_bytes()), SampleRate);
    alSourceQueueBuffers(m_voice, 1, &buffer);
    ALint state = AL_STOPPED;
    alGetSourcei(m_voice, AL_SOURCE_STATE, &state);
    // A voice that ran out of frames has stopped and needs starting again.
    if (state != AL_PLAYING) alSourcePlay(m_voice);
}

int VoiceSpeaker::Queued() const {
    if (!m_voice) return 0;
    ALint queued = 0, processed = 0;
    alGetSourcei(m_voice, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(m_voice, AL_BUFFERS_PROCESSED, &processed);
    // OpenAL counts played buffers as queued until they are unqueued: 5 queued with 2 processed
    // gives 3.
    return queued - processed;
}

void VoiceSpeaker::Reclaim() {
    TakeBackPlayedBuffers(m_voice, m_free);
}

void VoiceSpeaker::OnLateUpdate() {
    if (!m_voice) return;
    Reclaim();
    Vec3 ears;
    alGetListenerfv(AL_POSITION, &ears.x);
    const Vec3 position = ToOpenAl(Owner().Position());
    // The inverse law alone never reaches silence.
    const float fade = 1 - InverseLerp(MaxDistance / 2, MaxDistance, glm::distance(position, ears));
    // With a `MaxDistance` of 30, `fade` is 1 at 15 metres, 0.5 at 22.5 and 0 at 30.
    alSourcef(m_voice, AL_GAIN, Mute ? 0 : std::max(Volume, 0.0f) * fade);
    alSourcef(m_voice, AL_REFERENCE_DISTANCE, MinDistance);
    alSourcefv(m_voice, AL_POSITION, &position.x);
}

void VoiceSpeaker::OnDisable() {
    if (!m_voice) return;
    alSourceStop(m_voice);
    // After the stop every queued buffer counts as processed, so this collects them all for
    // deletion.
    Reclaim();
    alDeleteSources(1, &m_voice);
    m_voice = 0;
    if (!m_free.empty()) alDeleteBuffers(ALsizei(m_free.size()), m_free.data());
    m_free.clear();
}

}  // namespace cw
