/*
 * Turns the fields of a collider and the scale of its object into a Form, and enters the
 * collider's Proxy in the Simulation while the component is enabled. The proxy is made with the
 * collider and lasts as long as it does, whether or not it is entered. Questions about the body or
 * the bounds refresh the proxy first, since fields may have changed since it was last used.
 */
#include "platform/physics/collider.h"

#include "platform/physics/simulation.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"

namespace cw {

Collider::Collider() : m_proxy(std::make_unique<Proxy>(*this)) {}
Collider::~Collider() = default;

void Collider::Describe(TypeInfo<Collider>& type) {
    type.Field("IsTrigger", &Collider::IsTrigger).Field("Center", &Collider::Center);
}

RigidBody* Collider::AttachedBody() const {
    m_proxy->Refresh();
    return m_proxy->Body();
}

const Bounds& Collider::WorldBounds() const {
    m_proxy->Refresh();
    return m_proxy->WorldBounds();
}

Asset<Mesh> Collider::DrawnMesh() const {
    const auto* renderer = Owner().Get<MeshRenderer>();
    return renderer ? renderer->GetMesh() : nullptr;
}

void Collider::OnEnable() {
    Service<Simulation>().Add(*m_proxy);
}

void Collider::OnDisable() {
    Service<Simulation>().Remove(*m_proxy);
}

void BoxCollider::Describe(TypeInfo<BoxCollider>& type) {
    type.Base<Collider>().Field("Size", &BoxCollider::Size);
}

void BoxCollider::OnWake() {
    // Only an exact zero counts as unset. Any other size is kept, and Center with it.
    if (Size != Vec3(0)) return;
    const Asset<Mesh> mesh = DrawnMesh();
    Size = mesh ? mesh->LocalBounds().Size() : Vec3(1);
    if (mesh) Center = mesh->LocalBounds().Center();
}

Collider::Form BoxCollider::GetForm(Vec3 scale) const {
    constexpr float ThinnestMetres = 0.001f;
    // A mirrored scale must not give a negative size, nor a flat mesh an empty box: Size (2, 0, 1)
    // at scale (-1, 1, 1) becomes (2, 0.001, 1).
    return {Form::Kind::Box, glm::max(glm::abs(Size * scale), ThinnestMetres)};
}

void SphereCollider::Describe(TypeInfo<SphereCollider>& type) {
    type.Base<Collider>().Field("Radius", &SphereCollider::Radius);
}

Collider::Form SphereCollider::GetForm(Vec3 scale) const {
    scale = glm::abs(scale);
    return {Form::Kind::Sphere, Vec3(2 * Radius * std::max({scale.x, scale.y, scale.z}))};
}

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& type) {
    type.Base<Collider>().Field("Radius", &CapsuleCollider::Radius).Field("Height", &CapsuleCollider::Height);
}

Collider::Form CapsuleCollider::GetForm(Vec3 scale) const {
    scale = glm::abs(scale);
    const float width = 2 * Radius * std::max(scale.x, scale.z);
    // Height includes the round ends, so it cannot be less than the width: Radius 0.5 and Height
    // 0.6, unscaled, give a ball of 1.
    return {Form::Kind::Capsule, {width, std::max(Height * scale.y, width), width}};
}

void MeshCollider::Describe(TypeInfo<MeshCollider>& type) {
    type.Base<Collider>().Field("Mesh", &MeshCollider::Mesh).Field("Convex", &MeshCollider::Convex);
}

void MeshCollider::OnWake() {
    if (!Mesh) Mesh = DrawnMesh();
}

Collider::Form MeshCollider::GetForm(Vec3 scale) const {
    return {Convex ? Form::Kind::Hull : Form::Kind::Triangles, scale, Mesh};
}

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(MeshCollider);

}  // namespace cw
