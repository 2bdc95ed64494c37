#pragma once

#include "platform/render/renderer.h"

namespace cw {

/// Sprites that leave their object in a cone about its z and then live in the world. A `Vec2` field is a range from
/// which each particle draws its own value; a scene may give one number for both ends.
class ParticleSystem : public Renderer {
public:
    bool PlayOnWake = true;  ///< Plays whenever it is enabled.
    bool Looping = true;
    float Duration = 1;       ///< Seconds of emission, unless it loops.
    float EmissionRate = 10;  ///< Per second.
    int Burst = 0;            ///< Emitted at once by `Play`.
    int MaxParticles = 256;
    Vec2 Lifetime{1};
    Vec2 StartSpeed{1};
    Vec2 StartSize{0.1f};
    float Growth = 1;  ///< The size at the end of a life, in start sizes.
    Color StartColor = Color::White;
    float Opacity = 1;             ///< At its highest; a particle fades in quickly and out slowly.
    float ConeAngle = 15;          ///< Degrees from the axis; 180 is every way.
    Vec3 EmitterSize{0};           ///< The box in which particles start.
    float Gravity = 0;             ///< Downwards, in m/s².
    float Drag = 0;                ///< Per second.
    Asset<cw::Material> Material;  ///< "particle" when there is none.

    static void Describe(TypeInfo<ParticleSystem>& type);

    void Play();
    /// Those in the air live on.
    void Stop() { m_playing = false; }
    bool IsPlaying() const { return m_playing; }
    size_t ParticleCount() const { return m_particles.size(); }

    Bounds WorldBounds() override;
    void Submit(const View& view, DrawList& list) override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float size;
        float roll;
        float lifetime;
        float age;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void Emit(int count, float overSeconds);

    std::vector<Particle> m_particles;
    Random m_random{0};
    Mesh m_sprites;
    bool m_playing = false;
    float m_playedSeconds = 0;
    float m_owed = 0;
};

}  // namespace cw
