#pragma once

#include "platform/scene/component.h"

namespace cw {

class Dynamics;

/// Lets physics move its object, in the shape of the colliders on and below it, which must keep their places within
/// it. Moving the object by hand moves the body. Its fields may be changed at any time.
class RigidBody : public Component {
public:
    float Mass = 1;  ///< Kilograms.
    /// Moved by the game alone, pushing other bodies out of its way.
    bool IsKinematic = false;
    bool UseGravity = true;

    RigidBody();
    ~RigidBody() override;
    static void Describe(TypeInfo<RigidBody>& type);

    Vec3 Velocity() const;
    void SetVelocity(Vec3 metresPerSecond);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 radiansPerSecond);
    /// Acts on the centre of mass during the next physics step.
    void AddForce(Vec3 newtons);
    /// It stays where it is until something touches, pushes or moves it.
    void Sleep();

    /// For the physics layer.
    Dynamics& GetDynamics() const { return *m_dynamics; }

private:
    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<Dynamics> m_dynamics;
};

}  // namespace cw
