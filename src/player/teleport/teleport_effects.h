#pragma once

// What a level may do about teleports.

#include "player/widgets/simple_event.h"

namespace cw {

class AudioSource;
class Light;
class ParticleSystem;

/// Sends its message at the player's next teleport, once.
class TeleportEvent : public SimpleEvent {
    void OnStart() override { Run(Listen()); }

    Routine Listen();
    void Instance_OnTeleportEvent();
};

/// Three kinds of particles, a sound, and a light that can fade.
class TeleportEffect : public Component {
public:
    Ref<ParticleSystem> TeleportVideoParticles;
    Ref<ParticleSystem> SmokeParticles;
    Ref<ParticleSystem> SparkParticles;
    Ref<Light> TeleportLight;
    Ref<AudioSource> TeleportAudio;
    float fadeStart;
    float fadeEnd = 0;
    float fadeTime;  ///< Seconds.

    static void Describe(TypeInfo<TeleportEffect>& type);

    virtual Routine FadeLight();

protected:
    TeleportEffect(float intensity, float seconds) : fadeStart(intensity), fadeTime(seconds) {}

    void Play();
};

/// Plays wherever it is told to.
class TeleportFX : public TeleportEffect, public SceneWide<TeleportFX> {
public:
    TeleportFX() : TeleportEffect(5, 2.3f) {}
    static void Describe(TypeInfo<TeleportFX>& type);

    void PlayEffect(Vec3 position);
};

/// Plays when it starts.
class Teleport_Fast : public TeleportEffect {
public:
    Teleport_Fast() : TeleportEffect(2.5f, 1.1f) {}

private:
    void OnStart() override;
};

/// Plays when it starts, and then destroys its object.
class Teleport_Slow : public TeleportEffect {
public:
    Teleport_Slow() : TeleportEffect(10, 4.6f) {}

    Routine FadeLight() override;

private:
    void OnStart() override;
};

}  // namespace cw
