/*
 * Makes a body follow the joint's object by working out, for a physics step, the velocities its
 * two drives would give it, and passing them on as a Motor. Connect fixes where the body is held,
 * OnLateUpdate measures how the object moves from frame to frame, and MotorFor carries that
 * movement on to the moment of the step and solves both drives together.
 */
#include "platform/physics/joint.h"

#include "platform/physics/simulation.h"

namespace cw {
namespace {

constexpr int SolverIterations = 8;
/// In metres or radians per second. A joint that seems to be faster has been put somewhere else.
constexpr float FastestMove = 25;
constexpr float FastestTurn = 60;

/// One drive over one step. It is solved for the velocity at the step's end, which is stable however stiff it is.
class Spring {
public:
    /// `response` is the change of velocity for a unit of impulse.
    Spring(const ConfigurableJoint::Drive& drive, bool rigid, Vec3 error, Vec3 goalVelocity,
           const btMatrix3x3& response) {
        const float resistance = drive.damper + drive.spring * Clock::Step;
        if (rigid) {
            m_velocity = MoveTowards(Vec3(0), error / Clock::Step, FastestMove);
            m_limit = Infinity;
        } else if (resistance > 0) {
            // The drive's force depends on the velocity v it ends with: spring * (error - v *
            // Step) + damper * (goalVelocity - v). Solved for v, that is this target less the
            // impulse times m_softness. Were Step 0.02, spring 100, damper 10 and error 0.1,
            // resistance would be 12 and the target 0.83 for a goal at rest.
            m_velocity = (error * drive.spring + goalVelocity * drive.damper) / resistance;
            m_softness = 1 / (resistance * Clock::Step);
            m_limit = drive.maximumForce * Clock::Step;
        }
        m_inverse = (response + btMatrix3x3::getIdentity() * m_softness).inverse();
    }

    float MostImpulse() const { return m_limit; }

    /// The impulse to add now.
    btVector3 Solve(const btVector3& velocity) {
        const Vec3 wanted = FromBullet(m_inverse * (ToBullet(m_velocity - m_impulse * m_softness) - velocity));
        // The limit holds for the sum over all rounds, so a later round can take back what an
        // earlier one gave. At a limit of 5, with 4 spent and 3 more wanted, only 1 is returned.
        const Vec3 before = std::exchange(m_impulse, glm::clamp(m_impulse + wanted, -m_limit, m_limit));
        return ToBullet(m_impulse - before);
    }

private:
    Vec3 m_velocity{0}, m_impulse{0};
    float m_softness = 0;
    float m_limit = 0;
    btMatrix3x3 m_inverse;
};

// How the velocity at the end of `arm` changes for a unit of impulse there: the body's inverse
// mass, plus the share that comes from setting it spinning. With no arm only the mass counts.
btMatrix3x3 ResponseAt(const btRigidBody& body, const btVector3& arm) {
    btMatrix3x3 cross;
    arm.getSkewSymmetricMatrix(&cross[0], &cross[1], &cross[2]);
    return btMatrix3x3::getIdentity() * body.getInvMass() - cross * body.getInvInertiaTensorWorld() * cross;
}

}  // namespace

void ConfigurableJoint::Connect(RigidBody& body, std::optional<Vec3> anchor) {
    m_body = body;
    m_pose = Owner().WorldPose();
    m_grip = body.Owner().WorldPose().Inverse() * m_pose;
    // A pose carries no scale, so an anchor of 0.5 on an object scaled by 2 lies 1 metre out. The
    // rotation of the grip stays as it was at connection.
    if (anchor) m_grip.position = *anchor * body.Owner().WorldScale();
}

void ConfigurableJoint::OnEnable() {
    Service<Simulation>().Add(*this);
}

void ConfigurableJoint::OnDisable() {
    Service<Simulation>().Remove(*this);
}

void ConfigurableJoint::OnLateUpdate() {
    const Pose last = std::exchange(m_pose, Owner().WorldPose());
    // The pose is taken over even when no time has passed, but the velocities stay, since they
    // cannot be divided out.
    if (DeltaTime() <= 0) return;
    m_velocity = (m_pose.position - last.position) / DeltaTime();
    m_angularVelocity = TurnOf(m_pose.rotation * glm::inverse(last.rotation)) / DeltaTime();
    // A jump of 1 m in 0.02 s would be 50 m/s. It is treated as a change of place, and the goal is
    // not carried on beyond it.
    if (glm::length(m_velocity) > FastestMove) m_velocity = {};
    if (glm::length(m_angularVelocity) > FastestTurn) m_angularVelocity = {};
}

std::optional<Motor> ConfigurableJoint::MotorFor(float secondsSinceFrame) const {
    if (!m_body || !m_body->IsLive() || m_body->IsKinematic) return std::nullopt;
    // A sleeping body would not follow, so asking for its motor wakes it.
    btRigidBody& body = m_body->GetDynamics().Awake();
    const Pose goal = Extrapolated(m_pose, m_velocity, m_angularVelocity, secondsSinceFrame);
    const Pose grip = m_body->GetDynamics().ObjectPose() * m_grip;
    const btVector3 arm = ToBullet(grip.position) - body.getCenterOfMassPosition();

    Spring linear(LinearDrive, m_locked, goal.position - grip.position, m_velocity, ResponseAt(body, arm));
    Spring angular(AngularDrive, m_locked, TurnOf(goal.rotation * TargetRotation * glm::inverse(grip.rotation)),
                   m_angularVelocity, body.getInvInertiaTensorWorld());

    // The velocities at which the springs alone would leave the body.
    btVector3 velocity = body.getLinearVelocity() + body.getGravity() * Clock::Step;
    btVector3 spin = body.getAngularVelocity();
    for (int i = 0; i < SolverIterations; ++i) {
        // Turning moves the grip and pulling at the grip turns the body, so the two are solved in
        // alternation until they nearly agree. Only the local velocities change here.
        spin += body.getInvInertiaTensorWorld() * angular.Solve(spin);
        const btVector3 impulse = linear.Solve(velocity + spin.cross(arm));
        velocity += impulse * body.getInvMass();
        spin += body.getInvInertiaTensorWorld() * arm.cross(impulse);
    }
    // Gives even a locked joint, whose own limit is infinite, a finite one: 50 for a Mass of 2.
    const float strongest = m_body->Mass * FastestMove;
    return Motor(body, arm, {velocity + spin.cross(arm), std::min(linear.MostImpulse(), strongest)},
                 {spin, std::min(angular.MostImpulse(), strongest)});
}

}  // namespace cw
