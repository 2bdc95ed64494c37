#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class Mesh;
class Proxy;
class RigidBody;

/// A shape that rays hit and bodies rest on, while it is live. It follows its object, and belongs to the nearest
/// `RigidBody` on or above it. Its fields may be changed at any time.
class Collider : public Component {
public:
    /// A trigger stops neither rays nor bodies, and reports what enters it: see `ContactListener`.
    bool IsTrigger = false;
    Vec3 Center{0};

    /// Its geometry, with the object's scale applied.
    struct Form {
        enum class Kind { Box, Sphere, Capsule, Triangles, Hull };

        Kind kind = Kind::Box;
        Vec3 size{0};  ///< Of the box around it; for a mesh, its scale.
        Asset<Mesh> mesh;

        bool operator==(const Form&) const = default;
    };

    Collider();
    ~Collider() override;
    static void Describe(TypeInfo<Collider>& type);

    RigidBody* AttachedBody() const;
    const Bounds& WorldBounds() const;
    virtual Form GetForm(Vec3 scale) const = 0;

protected:
    /// What the renderer on the same object draws, if anything.
    Asset<Mesh> DrawnMesh() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<Proxy> m_proxy;
};

class BoxCollider : public Collider {
public:
    /// Left at zero, it fits the object's mesh when it wakes, or else becomes one metre.
    Vec3 Size{0};

    static void Describe(TypeInfo<BoxCollider>& type);
    Form GetForm(Vec3 scale) const override;

private:
    void OnWake() override;
};

class SphereCollider : public Collider {
public:
    float Radius = 0.5f;

    static void Describe(TypeInfo<SphereCollider>& type);
    Form GetForm(Vec3 scale) const override;
};

/// Stands along y.
class CapsuleCollider : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2;  ///< With its round ends.

    static void Describe(TypeInfo<CapsuleCollider>& type);
    Form GetForm(Vec3 scale) const override;
};

/// Rays hit the fronts of its triangles and learn their texture coordinates.
class MeshCollider : public Collider {
public:
    /// Left empty, it is the object's own mesh when it wakes. Editing the mesh later has no effect.
    Asset<cw::Mesh> Mesh;
    /// The solid hull around the mesh instead, as it always is on a body that can fall.
    bool Convex = false;

    static void Describe(TypeInfo<MeshCollider>& type);
    Form GetForm(Vec3 scale) const override;

private:
    void OnWake() override;
};

struct Collision {
    Collider& other;
    Vec3 relativeVelocity;  ///< Of the other, just before they met.
};

/// A second base for a component that hears of the contacts of its object's colliders, and of all colliders of its
/// object's body. Two colliders meet only when at least one has a `RigidBody`, which may be kinematic, and they do not
/// share it. Both sides are told after the physics step, as long as their object is active. A collider that is disabled
/// leaves; one that is destroyed is forgotten without a word.
class ContactListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// At every later step of the overlap.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision&) {}

protected:
    ~ContactListener() = default;
};

}  // namespace cw
