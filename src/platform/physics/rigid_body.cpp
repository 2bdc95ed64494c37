/*
 * Passes a body's velocities, forces and sleep on to its `Dynamics`, which is in the simulation
 * while the component is enabled. The getters read the native body directly, whereas the setters
 * and `AddForce` go through `Awake`.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/simulation.h"
#include "platform/scene/type_info.h"

namespace cw {

RigidBody::RigidBody() : m_dynamics(std::make_unique<Dynamics>(*this)) {}
// Defined here because the `unique_ptr` needs the full `Dynamics` type to destroy it.
RigidBody::~RigidBody() = default;

void RigidBody::Describe(TypeInfo<RigidBody>& type) {
    type.Field("Mass", &RigidBody::Mass)
        .Field("IsKinematic", &RigidBody::IsKinematic)
        .Field("UseGravity", &RigidBody::UseGravity);
}

Vec3 RigidBody::Velocity() const {
    return FromBullet(m_dynamics->Native().getLinearVelocity());
}

void RigidBody::SetVelocity(Vec3 metresPerSecond) {
    m_dynamics->Awake().setLinearVelocity(ToBullet(metresPerSecond));
}

Vec3 RigidBody::AngularVelocity() const {
    return FromBullet(m_dynamics->Native().getAngularVelocity());
}

void RigidBody::SetAngularVelocity(Vec3 radiansPerSecond) {
    m_dynamics->Awake().setAngularVelocity(ToBullet(radiansPerSecond));
}

void RigidBody::AddForce(Vec3 newtons) {
    if (!IsKinematic) m_dynamics->Awake().applyCentralForce(ToBullet(newtons));
}

void RigidBody::Sleep() {
    // Bullet ignores this call for a body in the state DISABLE_DEACTIVATION.
    m_dynamics->Native().setActivationState(ISLAND_SLEEPING);
}

void RigidBody::OnEnable() {
    Service<Simulation>().Add(*m_dynamics);
}

void RigidBody::OnDisable() {
    Service<Simulation>().Remove(*m_dynamics);
}

REGISTER_COMPONENT(RigidBody);

}  // namespace cw
