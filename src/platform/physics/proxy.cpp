/*
 * Keeps one Bullet object in step with a collider by comparing the object's transform version, the
 * centre and the form with those last seen. A refresh finds the body, decides whether it carries
 * the collider, rebuilds the shape if the form changed, and then places it. A step starts with a
 * refresh; the proxy then enters the world as a static or kinematic object, or leaves it when it
 * is carried, a trigger or without a shape.
 */
#include "platform/physics/proxy.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include "platform/physics/dynamics.h"
#include "platform/render/mesh.h"

namespace cw {
namespace {

using Kind = Collider::Form::Kind;

constexpr float HullMarginMetres = 0.004f;

/// Keeps the triangles in the mesh's order, so that a hit leads back to its vertices.
struct TriangleStore {
    TriangleStore(const MeshData& mesh, Vec3 scale) {
        // An odd number of negative scales turns triangles inside out; swapping the last two
        // corners, 0 1 2 to 0 2 1, turns them back.
        const bool mirrored = scale.x * scale.y * scale.z < 0;
        const auto at = [&](size_t i) { return ToBullet(mesh.vertices[mesh.indices[i]].position * scale); };
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            triangles.addTriangle(at(i), at(i + 1 + mirrored), at(i + 2 - mirrored));
        }
    }

    btTriangleMesh triangles;
};

// The store must stay the first base, since Bullet's constructor already reads its triangles.
struct TriangleShape : private TriangleStore, btBvhTriangleMeshShape {
    TriangleShape(const MeshData& mesh, Vec3 scale)
        : TriangleStore(mesh, scale), btBvhTriangleMeshShape(&triangles, /*useQuantizedAabbCompression*/ true) {}
};

btCollisionShape* NewHull(const MeshData& mesh, Vec3 scale) {
    btConvexHullShape cloud;
    cloud.setMargin(0);
    for (const Vertex& vertex : mesh.vertices) cloud.addPoint(ToBullet(vertex.position * scale), false);
    btShapeHull outermost(&cloud);
    outermost.buildHull(0);
    auto* hull = new btConvexHullShape;
    hull->setMargin(HullMarginMetres);
    for (int i = 0; i < outermost.numVertices(); ++i) hull->addPoint(outermost.getVertexPointer()[i]);
    return hull;
}

btCollisionShape* NewShape(const Collider::Form& form) {
    const Vec3 size = form.size;
    if (form.kind == Kind::Box) return new btBoxShape(ToBullet(size / 2.0f));
    if (form.kind == Kind::Sphere) return new btSphereShape(size.x / 2);
    // Bullet's height runs between the sphere centres: a capsule 1 wide and 2 high gets radius 0.5
    // and height 1.
    if (form.kind == Kind::Capsule) return new btCapsuleShape(size.x / 2, size.y - size.x);
    if (!form.mesh || form.mesh->Data().indices.empty()) return nullptr;
    return form.kind == Kind::Hull ? NewHull(form.mesh->Data(), size) : new TriangleShape(form.mesh->Data(), size);
}

uint64_t NewPlacing() {
    static uint64_t placings = 0;
    return ++placings;
}

RigidBody* NearestBody(const Object& object) {
    RigidBody* body = object.GetInParents<RigidBody>();
    return body && body->IsLive() ? body : nullptr;
}

}  // namespace

Proxy::Proxy(Collider& collider) : m_collider(collider), m_placing(NewPlacing()) {
    m_native.setUserPointer(&collider);
}

void Proxy::Refresh() {
    const Object& object = m_collider.Owner();
    const bool moved = m_seenVersion != object.TransformVersion() || m_seenCenter != m_collider.Center;
    if (moved) m_body = NearestBody(object);
    // Decided on each refresh, since these flags can change without the object moving.
    SetCarrier(m_body && !m_body->IsKinematic && !m_collider.IsTrigger && m_collider.IsLive() ? Body() : nullptr);

    Collider::Form form = m_collider.GetForm(object.WorldScale());
    // Bullet's triangle meshes are meant for bodies that stand still, so a carried mesh becomes
    // convex.
    if (m_carrier && form.kind == Kind::Triangles) form.kind = Kind::Hull;
    const bool reshaped = form != m_form;
    if (reshaped) {
        std::shared_ptr<btCollisionShape> shape(NewShape(form));
        // The old shape must live until this call, because the native object points to it up to
        // then.
        m_native.SetShape(shape.get());
        m_shape = std::move(shape);
        m_form = std::move(form);
        if (m_carrier) m_carrier->GetDynamics().Reshape();
    }
    if (moved || reshaped) Place();
}

void Proxy::Place() {
    const Object& object = m_collider.Owner();
    m_seenVersion = object.TransformVersion();
    m_seenCenter = m_collider.Center;
    m_placing = NewPlacing();
    m_pose = {object.TransformPoint(m_seenCenter), object.Rotation()};
    m_bounds = {};
    if (!m_shape) return;

    m_native.Place(m_pose);
    btVector3 min, max;
    m_native.getAabb(min, max);
    m_bounds = {FromBullet(min), FromBullet(max)};
}

void Proxy::SetCarrier(RigidBody* carrier) {
    if (carrier == m_carrier) return;
    // Both bodies change shape: one loses this part, the other gains it.
    for (RigidBody* body : {m_carrier.Get(), carrier}) {
        if (body) body->GetDynamics().Reshape();
    }
    m_carrier = carrier;
}

void Proxy::PrepareStep(btDynamicsWorld& world) {
    Refresh();
    if (m_carrier || m_collider.IsTrigger || !m_shape) return m_native.Leave();

    // Bullet works out how fast a kinematic body moves, and wakes what it touches.
    if (const bool kinematic = m_body; kinematic != m_native.isKinematicObject()) {
        // Bullet files a body by these flags when it is added, so they change while it is out of
        // the world.
        m_native.Leave();
        m_native.setCollisionFlags(m_native.getCollisionFlags() ^ btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet derives a kinematic body's speed from the way between this transform and the
        // current one; an old one would count as a sudden move.
        m_native.setInterpolationWorldTransform(m_native.getWorldTransform());
        m_native.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    m_native.Enter(world);
}

void Proxy::Leave() {
    m_native.Leave();
    SetCarrier(nullptr);
    Doubt();
}

}  // namespace cw
