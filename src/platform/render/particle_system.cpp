/*
 * Simulates particles in the world and draws them as quads that face the camera. Each late update
 * moves and ages the living, removes the dead and then emits what the rate has come to; `Play`
 * adds its burst at once. The emitter's pose counts only at a particle's birth. `Stop` ends
 * emission alone, while disabling also clears the particles. `Submit` builds the quads anew for
 * each view, as they depend on its rotation.
 */
#include "platform/render/particle_system.h"

#include "platform/render/ribbon.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

constexpr float FadeInShareOfLife = 0.1f;

float ValueIn(Vec2 range, Random& random) {
    return random.Range(range.x, range.y);
}

// Drawing z evenly, and not the angle, spreads directions evenly over the cone's cap instead of
// crowding them at the axis. At 180 degrees z runs from -1 to 1, the whole sphere; at 0 it is 1,
// straight ahead.
Vec3 DirectionInCone(float halfAngleDegrees, Random& random) {
    const float z = random.Range(std::cos(glm::radians(halfAngleDegrees)), 1.0f);
    const float turn = random.Range(0.0f, 2 * Pi);
    return {Vec2(std::cos(turn), std::sin(turn)) * std::sqrt(std::max(1 - z * z, 0.0f)), z};
}

}  // namespace

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& type) {
    type.Base<Renderer>()
        .Field("PlayOnWake", &ParticleSystem::PlayOnWake)
        .Field("Looping", &ParticleSystem::Looping)
        .Field("Duration", &ParticleSystem::Duration)
        .Field("EmissionRate", &ParticleSystem::EmissionRate)
        .Field("Burst", &ParticleSystem::Burst)
        .Field("MaxParticles", &ParticleSystem::MaxParticles)
        .Field("Lifetime", &ParticleSystem::Lifetime)
        .Field("StartSpeed", &ParticleSystem::StartSpeed)
        .Field("StartSize", &ParticleSystem::StartSize)
        .Field("Growth", &ParticleSystem::Growth)
        .Field("StartColor", &ParticleSystem::StartColor)
        .Field("Opacity", &ParticleSystem::Opacity)
        .Field("ConeAngle", &ParticleSystem::ConeAngle)
        .Field("EmitterSize", &ParticleSystem::EmitterSize)
        .Field("Gravity", &ParticleSystem::Gravity)
        .Field("Drag", &ParticleSystem::Drag)
        .Field("Material", &ParticleSystem::Material)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // A generator of its own keeps the game's chances the same however many particles fly.
    m_random = Random(Chance().Bits());
    // A negative maximum would turn into a huge unsigned size.
    m_particles.reserve(std::max(MaxParticles, 0));
    if (PlayOnWake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop();
    m_particles.clear();
}

void ParticleSystem::Play() {
    m_playing = true;
    m_playedSeconds = 0;
    // Over no time, so that the whole burst starts at age 0 within the emitter's box.
    Emit(Burst, 0);
}

void ParticleSystem::OnLateUpdate() {
    const float seconds = DeltaTime();
    // An exponential slows the same however time is cut into frames: a drag of 1 keeps about 37%
    // of the speed after a second, in one step or in sixty.
    const float speedKept = std::exp(-Drag * seconds);
    for (Particle& particle : m_particles) {
        particle.velocity = particle.velocity * speedKept - Axis::Up * (Gravity * seconds);
        particle.position += particle.velocity * seconds;
        particle.age += seconds;
    }
    // Before emission, so that the dead make room under `MaxParticles`.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (!m_playing) return;
    m_owed += std::max(EmissionRate, 0.0f) * seconds;
    const int due = static_cast<int>(m_owed);
    // The fraction is carried over, or low rates would never emit: 10 a second at 60 frames a
    // second owes 0.17 a frame, and so one about every sixth.
    m_owed -= due;
    Emit(due, seconds);
    m_playedSeconds += seconds;
    if (!Looping && m_playedSeconds >= Duration) Stop();
}

void ParticleSystem::Emit(int count, float overSeconds) {
    const Pose emitter = Owner().WorldPose();
    // Births beyond the maximum are dropped, not put off. The signed size makes a negative maximum
    // emit nothing.
    for (; count > 0 && std::ssize(m_particles) < MaxParticles; --count) {
        const Vec3 place{m_random.Value(), m_random.Value(), m_random.Value()};
        const Vec3 direction = emitter.rotation * DirectionInCone(ConeAngle, m_random);
        const Vec3 velocity = direction * ValueIn(StartSpeed, m_random);
        // Births are spread over the frame, or a fast jet would come in puffs.
        const float age = m_random.Value() * overSeconds;
        // A particle born earlier in the frame has already flown for its age. The least lifetime
        // keeps `Submit` from dividing by zero.
        m_particles.push_back({.position = emitter * ((place - 0.5f) * EmitterSize) + velocity * age,
                               .velocity = velocity,
                               .color = StartColor,
                               .size = ValueIn(StartSize, m_random),
                               .roll = m_random.Range(0.0f, 2 * Pi),
                               .lifetime = std::max(ValueIn(Lifetime, m_random), Clock::Step),
                               .age = age});
    }
}

Bounds ParticleSystem::WorldBounds() {
    Bounds bounds;
    for (const Particle& particle : m_particles) {
        // A quad's corners lie about 0.71 of its size from its centre, so a whole size holds them
        // at any roll. Growth below 1 is ignored, as the size is then greatest at birth.
        const float reach = particle.size * std::max(Growth, 1.0f);
        bounds.Include(particle.position - reach);
        bounds.Include(particle.position + reach);
    }
    return bounds;
}

void ParticleSystem::Submit(const View& view, DrawList& list) {
    if (m_particles.empty()) return;
    MeshData& sprites = m_sprites.Edit();
    sprites.vertices.clear();
    sprites.indices.clear();
    // Sized by capacity and not by count, so that the buffers need not grow as particles are
    // added.
    sprites.vertices.reserve(m_particles.capacity() * 4);
    sprites.indices.reserve(m_particles.capacity() * 6);
    for (const Particle& particle : m_particles) {
        const float life = Clamp01(particle.age / particle.lifetime);
        const float radius = particle.size * Lerp(1.0f, Growth, life) / 2;
        const Vec2 turn = Vec2(std::cos(particle.roll), std::sin(particle.roll)) * radius;
        const Vec3 right = view.pose.rotation * Vec3(turn, 0);
        // `turn` rotated by a quarter, which keeps the quad square at any roll.
        const Vec3 up = view.pose.rotation * Vec3(-turn.y, turn.x, 0);
        // The lower of two ramps that meet at 1 when a tenth of life is over: 0.5 at 0.05 of life,
        // and 0.5 again at 0.55.
        const float presence = std::min(life / FadeInShareOfLife, (1 - life) / (1 - FadeInShareOfLife));
        const Color color = particle.color.WithAlpha(particle.color.a * Opacity * presence);
        // The first rung is not joined, or a quad would link this particle to the one before.
        AddRung(sprites, particle.position - right, up, 0, color, false);
        AddRung(sprites, particle.position + right, up, 1, color, true);
    }
    if (!Material) Material = *LoadAsset<cw::Material>("particle");
    // The draw holds bare pointers, so mesh and material are members that outlast this call.
    list.Add({.mesh = &m_sprites, .material = Material.get()});
}

REGISTER_COMPONENT(ParticleSystem);

}  // namespace cw
