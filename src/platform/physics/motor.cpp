/*
 * Fills six solver rows, three angular and then three linear, that each ask for one component of a
 * goal velocity within an impulse limit.
 */
#include "platform/physics/motor.h"

namespace cw {

void Motor::getInfo2(btConstraintInfo2* info) {
    for (int row = 0; row < Rows; ++row) {
        const bool isLinear = row >= 3;
        const Goal& goal = isLinear ? m_linear : m_angular;
        const btVector3 axis = btMatrix3x3::getIdentity()[row % 3];
        // The point moves at v + w × arm, so along the axis w counts by arm × axis.
        const btVector3 turn = isLinear ? m_arm.cross(axis) : axis;
        const int at = row * info->rowskip;
        for (int i = 0; i < 3; ++i) {
            info->m_J1linearAxis[at + i] = isLinear ? axis[i] : 0;
            info->m_J1angularAxis[at + i] = turn[i];
        }
        info->m_constraintError[at] = goal.velocity.dot(axis);
        info->m_lowerLimit[at] = -goal.mostImpulse;
        info->m_upperLimit[at] = goal.mostImpulse;
    }
}

}  // namespace cw
