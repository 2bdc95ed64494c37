/*
 * Lets a level react to teleports, with a message sent once or with particles, sound and a fading
 * light. TeleportEvent subscribes as soon as a teleporter exists and unsubscribes on the first
 * call. The effects share Play and FadeLight: Teleport_Fast and Teleport_Slow run both on start,
 * while TeleportFX plays on request and leaves the fade to a separate call.
 */
#include "player/teleport/teleport_effects.h"

#include "platform/audio/audio_source.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/scene/type_info.h"
#include "player/teleport/teleport.h"

namespace cw {

Routine TeleportEvent::Listen() {
    // In the first level of a run, the rig may start after this does.
    co_await Until([] { return CWVR_Teleport::Instance(); });
    CWVR_Teleport::Instance()->OnTeleportEvent.Add(this, &TeleportEvent::Instance_OnTeleportEvent);
}

void TeleportEvent::Instance_OnTeleportEvent() {
    // Unsubscribed before sending, so a message that itself leads to a teleport is not sent again.
    CWVR_Teleport::Instance()->OnTeleportEvent.Remove(this);
    if (EventObject) EventObject->Send(EventToCall);
}

void TeleportEffect::Describe(TypeInfo<TeleportEffect>& type) {
    type.Field("TeleportVideoParticles", &TeleportEffect::TeleportVideoParticles)
        .Field("SmokeParticles", &TeleportEffect::SmokeParticles)
        .Field("SparkParticles", &TeleportEffect::SparkParticles)
        .Field("TeleportLight", &TeleportEffect::TeleportLight)
        .Field("TeleportAudio", &TeleportEffect::TeleportAudio)
        .Field("fadeStart", &TeleportEffect::fadeStart)
        .Field("fadeEnd", &TeleportEffect::fadeEnd)
        .Field("fadeTime", &TeleportEffect::fadeTime)
        .Operation("FadeLight", &TeleportEffect::FadeLight);
}

void TeleportEffect::Play() {
    // Expects all three particle systems to be set, and the audio source below as well.
    for (const auto& particles : {TeleportVideoParticles, SmokeParticles, SparkParticles}) particles->Play();
    TeleportAudio->Play();
}

Routine TeleportEffect::FadeLight() {
    // A fadeTime of zero or less skips the loop, so nothing is divided by zero and the light keeps
    // its intensity.
    for (float t = 0; t < fadeTime;) {
        t += DeltaTime();
        TeleportLight->Intensity = Lerp(fadeStart, fadeEnd, t / fadeTime);
        co_await NextFrame();
    }
}

void TeleportFX::Describe(TypeInfo<TeleportFX>& type) {
    type.Base<TeleportEffect>().Operation("PlayEffect", &TeleportFX::PlayEffect);
}

void TeleportFX::PlayEffect(Vec3 position) {
    Owner().SetPosition(position);
    Play();
}

void Teleport_Fast::OnStart() {
    Play();
    Run(FadeLight());
}

void Teleport_Slow::OnStart() {
    Play();
    Run(FadeLight());
}

Routine Teleport_Slow::FadeLight() {
    // The qualified name calls the base fade; a plain FadeLight() would call this override again
    // without end.
    co_await TeleportEffect::FadeLight();
    // The object goes when the fade ends, so fadeTime also limits how long the particles and the
    // sound can last.
    Owner().Destroy();
}

REGISTER_COMPONENT(TeleportEvent);
REGISTER_COMPONENT(TeleportFX);
REGISTER_COMPONENT(Teleport_Fast);
REGISTER_COMPONENT(Teleport_Slow);

}  // namespace cw
