/*
 * Drives street sounds with routines that play, wait and start over. The ambience and the timed
 * sound only switch their audio source, while the train's routine also sets isRunning, which lets
 * OnUpdate move the object along its track. The components share no state with each other.
 */
#include "levels/ambient_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/type_info.h"

namespace cw {

void C_SimpleStreetAudio::Describe(TypeInfo<C_SimpleStreetAudio>& type) {
    type.Field("ambienceLoopClips", &C_SimpleStreetAudio::ambienceLoopClips)
        .Field("streetAudioSrc", &C_SimpleStreetAudio::streetAudioSrc)
        .Field("useLoopDelay", &C_SimpleStreetAudio::useLoopDelay)
        .Field("LoopDelayMinmax", &C_SimpleStreetAudio::LoopDelayMinmax);
}

void C_SimpleStreetAudio::OnStart() {
    streetAudioSrc = Owner().Get<AudioSource>();
    // PlayAmbience indexes the list without a check, so it must not start on an empty one, nor may
    // the list be emptied while it runs.
    if (streetAudioSrc && !ambienceLoopClips.empty()) Run(PlayAmbience());
}

Routine C_SimpleStreetAudio::PlayAmbience() {
    while (streetAudioSrc) {
        // Relies on Range leaving out its upper end: three clips give index 0, 1 or 2. The same
        // clip can come twice in a row.
        const Asset<AudioClip>& clip = ambienceLoopClips[Chance().Range(0, static_cast<int>(ambienceLoopClips.size()))];
        streetAudioSrc->Clip = clip;
        streetAudioSrc->Play();
        // An empty entry waits one second, so the loop still pauses. With a delay of 15 to 120, a
        // 30-second clip is followed by the next after 45 to 150 seconds.
        float wait = clip ? clip->Length() : 1;
        if (useLoopDelay) wait += Chance().Range(LoopDelayMinmax.x, LoopDelayMinmax.y);
        co_await Seconds(wait);
    }
}

void C_SimpleTrainAudio::Describe(TypeInfo<C_SimpleTrainAudio>& type) {
    type.Field("isRunning", &C_SimpleTrainAudio::isRunning)
        .Field("trainAudioSrc", &C_SimpleTrainAudio::trainAudioSrc)
        .Field("loopDelaySeconds", &C_SimpleTrainAudio::loopDelaySeconds)
        .Field("loopDuration", &C_SimpleTrainAudio::loopDuration)
        .Field("trainTrackDistance", &C_SimpleTrainAudio::trainTrackDistance)
        .Field("MoveDirection", &C_SimpleTrainAudio::MoveDirection);
}

void C_SimpleTrainAudio::OnStart() {
    trainAudioSrc = Owner().Get<AudioSource>();
    // Without a voice the train still goes back to the start of its track at each pass, but stays there.
    m_silent = !trainAudioSrc;
    // Spreads trains that share the same settings: 600 becomes 450 to 750 seconds.
    loopDelaySeconds = Chance().Range(0.75f * loopDelaySeconds, 1.25f * loopDelaySeconds);
    Run(PassBy());
}

Routine C_SimpleTrainAudio::PassBy() {
    while (true) {
        Owner().SetLocalPosition(-MoveDirection * trainTrackDistance);
        isRunning = !m_silent;
        if (trainAudioSrc && trainAudioSrc->Clip) {
            trainAudioSrc->PlayFrom(Chance().Range(1.0f, trainAudioSrc->Clip->Length()));
        }
        co_await Seconds(loopDuration);

        // Each delay is scaled from the last, so the changes build up: 600 gives 510 to 750. The
        // factor at the wait is not stored, and stretches that to between 382.5 and 937.5 seconds.
        loopDelaySeconds = Chance().Range(0.85f * loopDelaySeconds, 1.25f * loopDelaySeconds);
        isRunning = false;
        if (trainAudioSrc) trainAudioSrc->Stop();
        co_await Seconds(loopDelaySeconds * Chance().Range(0.75f, 1.25f));
    }
}

void C_SimpleTrainAudio::OnUpdate() {
    if (!isRunning || loopDuration <= 0) return;
    // The pass covers the track on both sides of the origin: 2 * 250 / 70 is about 7.1 metres a
    // second. A longer MoveDirection scales the start and the speed alike, so the pass still takes
    // loopDuration.
    const float speed = 2 * trainTrackDistance / loopDuration;
    Owner().SetLocalPosition(Owner().LocalPosition() + MoveDirection * DeltaTime() * speed);
}

void PlayAudioSimple::Describe(TypeInfo<PlayAudioSimple>& type) {
    type.Field("m_AudioClip", &PlayAudioSimple::m_AudioClip)
        .Field("Speaker", &PlayAudioSimple::Speaker)
        .Field("EventToFire", &PlayAudioSimple::EventToFire)
        .Field("Delay", &PlayAudioSimple::Delay)
        .Field("RepeatAfterTime", &PlayAudioSimple::RepeatAfterTime)
        .Field("RepeatTime", &PlayAudioSimple::RepeatTime);
}

Routine PlayAudioSimple::Begin() {
    co_await Seconds(Delay);
    if (!Speaker || !m_AudioClip) co_return;
    Speaker->Clip = m_AudioClip;
    Speaker->Play();
    // Awaited as part of this routine, so the StopRoutines in OnDisable ends the repeats too.
    co_await Finish(m_AudioClip->Length());
}

// Begins while the clip is already playing. With a 10-second clip and a RepeatTime of 5, the event
// comes at 10, the clip again at 15 and the event at 25.
Routine PlayAudioSimple::Finish(float seconds) {
    while (true) {
        co_await Seconds(seconds);
        if (!EventToFire.empty()) {
            // An object without a parent sends the event from itself.
            Object* family = Owner().Parent() ? Owner().Parent() : &Owner();
            family->Broadcast(EventToFire);
        }
        if (!RepeatAfterTime) {
            LogInfo("Audio has finished");
            co_return;
        }
        co_await Seconds(RepeatTime);
        if (Speaker) Speaker->Play();
        LogInfo("Audio has finished");
    }
}

REGISTER_COMPONENT(C_SimpleStreetAudio);
REGISTER_COMPONENT(C_SimpleTrainAudio);
REGISTER_COMPONENT(PlayAudioSimple);

}  // namespace cw
