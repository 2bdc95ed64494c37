#pragma once

// Private to the physics layer.

#include "platform/physics/contacts.h"
#include "platform/physics/dynamics.h"
#include "platform/physics/joint.h"
#include "platform/physics/motor.h"
#include "platform/scene/world.h"

namespace cw {

/// The live colliders, bodies and joints, and Bullet's world in which they meet.
class Simulation : public System {
public:
    Simulation();

    void Add(Proxy& proxy) { m_proxies.push_back(&proxy); }
    void Remove(Proxy& proxy);
    void Add(Dynamics& body);
    void Remove(Dynamics& body);
    void Add(ConfigurableJoint& joint) { m_joints.push_back(&joint); }
    void Remove(ConfigurableJoint& joint) { std::erase(m_joints, &joint); }

    std::span<Proxy* const> Proxies() const { return m_proxies; }
    btCollisionWorld& NativeWorld() { return m_world; }

private:
    void OnFixedStep() override;
    void OnAnimate() override;

    void StepWithJoints();

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};

    std::vector<Proxy*> m_proxies;
    std::vector<Dynamics*> m_bodies;
    std::vector<ConfigurableJoint*> m_joints;
    std::vector<Motor> m_motors;  ///< During a step.
    Contacts m_contacts;
    float m_lead = 0;  ///< Seconds by which the simulation is ahead of the last frame; negative when it is behind.
};

}  // namespace cw
