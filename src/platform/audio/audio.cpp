/*
 * Sets up the OpenAL context, places the listener in it and keeps the gain of each mixer. Sound
 * goes to the default device or, if that fails or is not asked for, to a loopback device that
 * yields its mix only on request. `OnRender` then draws as much of the mix as the clock calls for
 * and measures its loudness. Mixers are shared objects in a system of their own, and `Load` looks
 * them up there.
 */
#include "platform/audio/audio.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <numeric>

#include "platform/audio/handedness.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

constexpr int MemorySampleRate = 22050;
constexpr int MemoryChannels = 2;

/// Leaves a context on `device` current, or else closes the device.
bool Open(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
    if (!context && device) alcCloseDevice(device);
    return context && alcMakeContextCurrent(context);
}

/// Holds the mixers, so that a level without a sound of some group does not reset that group's volume.
class MixerDesk : public System {
public:
    MixerDesk() {
        const DataNode names = *World::Current().Files().ReadData("mixers.yaml");
        for (const DataNode& name : names.Items()) mixers[name.Text()] = std::make_shared<AudioMixer>(name.Text());
    }

    std::map<std::string, Asset<AudioMixer>, std::less<>> mixers;
};

}  // namespace

Audio::Audio(Output output) {
    if (output == Output::Speakers) {
        if (Open(alcOpenDevice(nullptr), nullptr)) return;
        LogWarning("There is no sound device; the game is silent.");
    }
    // Pairs of attribute and value, ended by 0. They must agree with `OnRender`, which sizes the
    // buffer by `MemoryChannels` and paces it by `MemorySampleRate`.
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             MemorySampleRate,
                             0};
    m_inMemory = Open(alcLoopbackOpenDeviceSOFT(nullptr), format);
}

Audio::~Audio() {
    ALCcontext* context = alcGetCurrentContext();
    if (!context) return;
    ALCdevice* device = alcGetContextsDevice(context);
    // The order matters: a context should not be current when it is destroyed, and a device cannot
    // be closed while it still has one.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void Audio::OnRender() {
    if (!m_inMemory) return;
    // Fractions of a frame are carried over. An update of 1/60 s owes 367.5 frames: 367 are
    // rendered, and the half left over makes the next update render 368.
    m_framesOwed += World::Current().GetClock().UnscaledDelta() * MemorySampleRate;
    const auto frames = static_cast<int>(m_framesOwed);
    // An empty mix would make the mean below 0 divided by 0.
    if (frames == 0) return;
    m_framesOwed -= frames;
    m_mix.resize(frames * MemoryChannels);
    alcRenderSamplesSOFT(alcGetContextsDevice(alcGetCurrentContext()), m_mix.data(), frames);
    // Squaring keeps opposite samples from cancelling out: 0.5 and -0.5 give a loudness of 0.5.
    const float energy = std::inner_product(m_mix.begin(), m_mix.end(), m_mix.begin(), 0.0f);
    m_loudness = std::sqrt(energy / static_cast<float>(m_mix.size()));
}

void AudioListener::OnLateUpdate() {
    // Asked for first because the calls below act on the context that this service makes current.
    Service<Audio>();
    const Vec3 position = ToOpenAl(Owner().Position());
    // OpenAL reads six floats in a row for the orientation, forward and then up, so the two
    // vectors share one array.
    const Vec3 orientation[] = {ToOpenAl(Owner().Forward()), ToOpenAl(Owner().Up())};
    alListenerfv(AL_POSITION, &position.x);
    alListenerfv(AL_ORIENTATION, &orientation[0].x);
}

REGISTER_COMPONENT(AudioListener);

Result<Asset<AudioMixer>> AudioMixer::Load(std::string_view name) {
    const auto& mixers = Service<MixerDesk>().mixers;
    const auto found = mixers.find(name);
    if (found == mixers.end()) return Failure("there is no mixer '{}'", name);
    return found->second;
}

bool AudioMixer::SetParameter(std::string_view name, float decibels) {
    if (name != m_parameter) return false;
    // Every 20 decibels are a factor of ten: 0 gives 1 and -20 gives 0.1. NaN counts as silence,
    // and minus infinity comes out as 0 by itself.
    m_gain = std::isnan(decibels) ? 0 : std::pow(10.0f, decibels / 20);
    return true;
}

}  // namespace cw
