/*
 * Keeps a Bullet body and the object of a RigidBody in agreement, in both directions. Before a
 * step, PrepareStep rebuilds the shape if needed and takes over a pose set by the game; afterwards
 * Present writes the simulated pose back. m_seenVersion holds the transform version last agreed
 * on, which tells a move by the game from one made here. m_frame leads from the object to the
 * centre of mass, so poses are multiplied by it on the way to Bullet and by its inverse on the way
 * back.
 */
#include "platform/physics/dynamics.h"

namespace cw {
namespace {

constexpr float Gravity = 9.81f;
constexpr float LightestKilograms = 0.001f;
constexpr float LinearDamping = 0.02f;
constexpr float AngularDamping = 0.3f;

Bounds LocalBounds(const btCollisionShape& shape) {
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    return {FromBullet(min), FromBullet(max)};
}

}  // namespace

Dynamics::Dynamics(RigidBody& body) : m_body(body) {
    m_native.setUserPointer(this);
    // Otherwise Bullet would replace the body's gravity with the world's on entering it, and
    // UseGravity would have no effect.
    m_native.setFlags(m_native.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    m_native.setDamping(LinearDamping, AngularDamping);
    m_native.setSleepingThresholds(0.1f, 0.3f);
    m_native.setMassProps(1, {1, 1, 1});
}

NativeBody& Dynamics::Awake() {
    m_native.activate();
    return m_native;
}

Collider* Dynamics::Part(int index) const {
    // A single shape may be used without a compound, and then the index does not name a child.
    if (m_pieces.size() == 1) index = 0;
    return index >= 0 && index < std::ssize(m_pieces) ? m_pieces[index].collider.Get() : nullptr;
}

void Dynamics::PrepareStep(btDynamicsWorld& world, std::span<Proxy* const> proxies) {
    if (m_body.IsKinematic) return m_native.Leave();

    const Object& object = m_body.Owner();
    // Reshape empties m_builtMass, which then differs from any mass and forces a rebuild.
    const bool rebuilt = m_builtMass != m_body.Mass;
    if (rebuilt) Build(proxies);
    if (rebuilt || m_seenVersion != object.TransformVersion()) {
        if (m_seenVersion) Awake();
        m_native.Place(object.WorldPose() * m_frame);
        m_seenVersion = object.TransformVersion();
    }
    m_native.setGravity({0, m_body.UseGravity ? -Gravity : 0, 0});
    m_native.Enter(world);
    m_velocityBeforeStep = m_body.Velocity();
}

void Dynamics::Build(std::span<Proxy* const> proxies) {
    // Comes before the pieces are cleared, as they may hold the last reference to the shape in
    // use.
    m_native.SetShape(nullptr);
    m_pieces.clear();
    const Pose fromWorld = m_body.Owner().WorldPose().Inverse();
    for (const Proxy* proxy : proxies) {
        if (proxy->Carrier() != &m_body || !proxy->Shape()) continue;
        m_pieces.push_back({proxy->GetCollider(), proxy->Shape(), fromWorld * proxy->WorldPose()});
    }

    // Stores the mass as set, not as raised below; otherwise a Mass of 0 would cause a rebuild at
    // every step. Bullet takes zero mass to mean a static body.
    m_builtMass = m_body.Mass;
    const float mass = std::max(m_body.Mass, LightestKilograms);
    btVector3 inertia(mass, mass, mass);
    float thinnest = 0;
    if (btCollisionShape* shape = Combine()) {
        m_native.SetShape(shape);
        shape->calculateLocalInertia(mass, inertia);
        const Vec3 size = LocalBounds(*shape).Size();
        thinnest = std::min({size.x, size.y, size.z});
    }
    m_native.setMassProps(mass, inertia);
    // A thrown bottle would otherwise pass through a wall between two steps.
    m_native.setCcdMotionThreshold(thinnest / 2);
    // A body 0.06 m thin is swept once it moves more than 0.03 m in a step, with a sphere of
    // radius 0.024 m. Without a shape both are 0, which turns sweeping off.
    m_native.setCcdSweptSphereRadius(thinnest * 0.4f);
}

btCollisionShape* Dynamics::Combine() {
    m_frame = {};
    if (m_pieces.empty()) return nullptr;

    // Bullet sweeps only plain convex shapes, so a single one is not wrapped.
    const Piece& first = m_pieces.front();
    if (m_pieces.size() == 1 && glm::length(LocalBounds(*first.shape).Center()) < 0.01f) {
        m_frame = first.pose;
        return first.shape.get();
    }

    Vec4 moment(0);
    for (const Piece& piece : m_pieces) {
        const Bounds bounds = LocalBounds(*piece.shape);
        // Weighs each centre by the volume of its bounds and sums the volumes in w: 1 cubic metre
        // at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3.
        moment += Vec4(piece.pose * bounds.Center(), 1) * bounds.Size().x * bounds.Size().y * bounds.Size().z;
    }
    if (moment.w > 0) m_frame.position = Vec3(moment) / moment.w;
    m_compound = std::make_unique<btCompoundShape>();
    for (const Piece& piece : m_pieces) {
        m_compound->addChildShape(ToBullet(m_frame.Inverse() * piece.pose), piece.shape.get());
    }
    return m_compound.get();
}

void Dynamics::Present(float secondsAhead) {
    Object& object = m_body.Owner();
    // A changed version means that the game has moved the object since the step; its pose must
    // survive until PrepareStep takes it over.
    if (m_body.IsKinematic || !m_native.isActive() || m_seenVersion != object.TransformVersion()) return;
    const Pose frame = FromBullet(m_native.getWorldTransform());
    object.SetWorldPose(Extrapolated(frame, m_body.Velocity(), m_body.AngularVelocity(), secondsAhead) *
                        m_frame.Inverse());
    m_seenVersion = object.TransformVersion();
}

}  // namespace cw
