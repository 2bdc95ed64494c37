#pragma once

// The sounds of a street: ambience that never repeats the same way, a train that passes now and then, and a sound that
// plays on a timer.

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class AudioClip;
class AudioSource;

/// Plays clips from a list at random, one after another, with pauses between them if asked.
class C_SimpleStreetAudio : public Component {
public:
    std::vector<Asset<AudioClip>> ambienceLoopClips;
    Ref<AudioSource> streetAudioSrc;
    bool useLoopDelay = false;
    Vec2 LoopDelayMinmax{15, 120};  ///< Seconds.

    static void Describe(TypeInfo<C_SimpleStreetAudio>& type);

private:
    void OnStart() override;
    Routine PlayAmbience();
};

/// A train that runs along its track from −`trainTrackDistance` to +`trainTrackDistance` in `loopDuration` seconds,
/// then rests for about `loopDelaySeconds`.
class C_SimpleTrainAudio : public Component {
public:
    bool isRunning = false;
    Ref<AudioSource> trainAudioSrc;
    float loopDelaySeconds = 600;
    float loopDuration = 70;
    float trainTrackDistance = 250;  ///< Metres.
    Vec3 MoveDirection{0, 0, 1};

    static void Describe(TypeInfo<C_SimpleTrainAudio>& type);

private:
    void OnStart() override;
    void OnUpdate() override;
    Routine PassBy();

    bool m_silent = false;
};

/// Plays a clip after a delay, then tells its family and plays it again every so often.
class PlayAudioSimple : public Component {
public:
    Asset<AudioClip> m_AudioClip;
    Ref<AudioSource> Speaker;
    std::string EventToFire;
    float Delay = 0;
    bool RepeatAfterTime = true;
    float RepeatTime = 5;

    static void Describe(TypeInfo<PlayAudioSimple>& type);

private:
    void OnStart() override { Run(Begin()); }
    void OnDisable() override { StopRoutines(); }
    Routine Begin();
    Routine Finish(float seconds);
};

}  // namespace cw
