#pragma once

// Private to the physics layer.

#include "platform/physics/bullet.h"

namespace cw {

/// Asks Bullet's solver for a body's velocities in one step. Solved together with the contacts, it gives way to them.
class Motor : public btTypedConstraint {
public:
    struct Goal {
        btVector3 velocity;
        float mostImpulse;  ///< Along or about each axis.
    };

    /// `linear` is meant for the point at `arm` from the centre of mass.
    Motor(btRigidBody& body, const btVector3& arm, const Goal& linear, const Goal& angular)
        : btTypedConstraint(D6_CONSTRAINT_TYPE, body), m_arm(arm), m_linear(linear), m_angular(angular) {}

private:
    static constexpr int Rows = 6;

    void getInfo1(btConstraintInfo1* info) override { *info = {Rows, 0}; }
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

    btVector3 m_arm;
    Goal m_linear, m_angular;
};

}  // namespace cw
