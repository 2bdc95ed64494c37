#include "platform/physics/simulation.h"

namespace cw {
namespace {

/// Enough for a hand that presses a crate against a wall with all its strength.
constexpr int SolverIterations = 30;

}  // namespace

Simulation::Simulation() {
    m_world.setForceUpdateAllAabbs(false);
    m_world.getSolverInfo().m_numIterations = SolverIterations;
}

void Simulation::Remove(Proxy& proxy) {
    proxy.Leave();
    std::erase(m_proxies, &proxy);
}

void Simulation::Add(Dynamics& body) {
    m_bodies.push_back(&body);
    for (Proxy* proxy : m_proxies) proxy->Doubt();
}

void Simulation::Remove(Dynamics& body) {
    body.Native().Leave();
    std::erase(m_bodies, &body);
    for (Proxy* proxy : m_proxies) proxy->Doubt();
}

void Simulation::OnFixedStep() {
    m_lead += Clock::Step;
    for (Proxy* proxy : m_proxies) proxy->PrepareStep(m_world);
    for (Dynamics* body : m_bodies) body->PrepareStep(m_world, m_proxies);
    StepWithJoints();

    for (Dynamics* body : m_bodies) body->Present(0);
    for (Proxy* proxy : m_proxies) proxy->Refresh();
    m_contacts.Find(m_world, m_proxies);
    m_contacts.Report();
}

void Simulation::StepWithJoints() {
    for (const ConfigurableJoint* joint : m_joints) {
        if (const std::optional<Motor> motor = joint->MotorFor(m_lead)) m_motors.push_back(*motor);
    }
    for (Motor& motor : m_motors) m_world.addConstraint(&motor);
    m_world.stepSimulation(Clock::Step, 0);
    for (Motor& motor : m_motors) m_world.removeConstraint(&motor);
    m_motors.clear();
}

void Simulation::OnAnimate() {
    // The display seldom keeps step with the simulation; without this a moving body would stutter.
    m_lead = std::clamp(m_lead - DeltaTime(), -Clock::Step, 0.0f);
    if (m_lead == 0) return;
    for (Dynamics* body : m_bodies) body->Present(-m_lead);
}

}  // namespace cw
