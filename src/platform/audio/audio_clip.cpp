/*
 * Reads a WAV file, decodes it and copies its samples once into an OpenAL buffer that lives as
 * long as the clip.
 */
#include "platform/audio/audio_clip.h"

#include <AL/al.h>

#include "platform/audio/audio.h"

namespace cw {

AudioClip::AudioClip(std::string name, Wave wave) : m_name(std::move(name)), m_wave(std::move(wave)) {
    // Asks for the audio system before the first OpenAL call, which needs a current context.
    Service<Audio>();
    alGenBuffers(1, &m_buffer);
    alBufferData(m_buffer, AL_FORMAT_MONO16, Samples().data(), static_cast<ALsizei>(Samples().size_bytes()),
                 SampleRate());
}

AudioClip::~AudioClip() {
    alDeleteBuffers(1, &m_buffer);
}

Result<Asset<AudioClip>> AudioClip::Load(std::string_view name) {
    const Result<Bytes> file = World::Current().Files().Read(fmt::format("sounds/{}.wav", name));
    if (!file) return file.GetError();
    Result<Wave> wave = DecodeWave(*file);
    if (!wave) return Failure("sound '{}': {}", name, wave.Message());
    return std::make_shared<AudioClip>(std::string(name), std::move(*wave));
}

}  // namespace cw
