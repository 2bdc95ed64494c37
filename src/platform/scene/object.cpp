/*
 * Keeps the tree of objects and what follows from it: activity, placement, lookup by path,
 * messages and destruction. An object hangs either below a parent or among the roots of a scene,
 * and only a root holds the scene pointer. Activity is pushed down the tree as soon as it changes,
 * whereas world placement is only marked stale and worked out when read. Component callbacks may
 * change the tree, so flags and links are settled, or lists copied, before they run.
 */
#include "platform/scene/object.h"

#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace cw {
namespace {

// An axis that is scaled to nothing has no inverse; leaving it alone keeps the numbers finite.
Vec3 Unscale(Vec3 vector, Vec3 scale) {
    // For a scale of (2, 0, 4) the divisor is (2, 1, 4), so (6, 5, 8) becomes (3, 5, 2).
    return vector / glm::mix(scale, Vec3(1), glm::equal(scale, Vec3(0)));
}

// A copy of the tree, which callbacks can then rearrange without disturbing the caller's loop.
std::vector<Object*> WholeTree(Object& top, Inactive inactive) {
    std::vector<Object*> tree;
    top.FindInTree([&](Object& object) { return tree.push_back(&object), false; }, inactive);
    return tree;
}

}  // namespace

Object::Object(std::string name) : m_name(std::move(name)) {}

Object::~Object() = default;

std::string Object::DebugName() const {
    return (m_parent ? m_parent->DebugName() : "") + '/' + m_name;
}

void Object::SetActive(bool active) {
    m_active = active;
    RefreshActivity();
}

void Object::RefreshActivity() {
    // All flags first, so that a waking component can find and use anything that became active with it.
    std::vector<Component*> affected;
    RefreshActivityFlags(affected);
    // Each component reads the present state again, so it stays correct if an earlier callback has
    // switched the object back.
    for (Component* component : affected) component->CatchUpWithActivity();
}

void Object::RefreshActivityFlags(std::vector<Component*>& affected) {
    // A root outside any scene counts as inactive.
    const bool active = m_active && (m_parent ? m_parent->m_activeInHierarchy : m_scene != nullptr);
    // Children depend on this object only through this flag, so if it is unchanged, nothing below
    // can change either.
    if (active == m_activeInHierarchy) return;
    m_activeInHierarchy = active;
    // Only activation can make an earlier failed search of active objects succeed, so deactivation
    // needs no new revision.
    if (active) World::Current().Revise();
    Collect(affected);
    for (Object* child : m_children) child->RefreshActivityFlags(affected);
}

void Object::Destroy() {
    World::Current().m_doomedObjects.push_back(this);
}

void Object::DestroyNow() {
    if (std::exchange(m_dying, true)) return;

    // Everything is told before anything expires, so that a last callback can still reach its neighbours.
    for (Component* component : GetAllInChildren<Component>(Inactive::Include)) component->Retire();
    // Collected after the callbacks, which may have added or moved objects.
    const std::vector<Object*> tree = WholeTree(*this, Inactive::Include);
    Relink(nullptr, nullptr);
    for (Object* object : tree) {
        // Components added during those callbacks are retired here; for the others `Retire` does
        // nothing the second time.
        for (Component* component : object->GetAll<Component>()) component->Retire(), component->Expire();
        object->m_dying = true;
        object->m_activeInHierarchy = false;
        object->Expire();
    }
    World::Current().m_hasDeadObjects = true;
}

void Object::MakePersistent() {
    SetParent(nullptr);
    // `SetParent` returns at once for an object that is already a root, so the move to the
    // persistent scene has to be made separately.
    Relink(nullptr, &World::Current().m_persistentScene);
}

Object& Object::Root() {
    return m_parent ? m_parent->Root() : *this;
}

void Object::SetParent(Object* parent, Keep keep) {
    if (parent == m_parent || m_dying) return;
    // `IsWithin` is also true of the object itself, so this rules out both self-parenting and
    // cycles.
    if (parent && (parent->IsWithin(*this) || !parent->IsAlive())) {
        throw std::logic_error(fmt::format("{} cannot be the parent of {}", parent->DebugName(), DebugName()));
    }
    // Must be read before relinking, because both are derived from the old parent.
    const Pose pose = WorldPose();
    const Vec3 scale = WorldScale();
    // An object that loses its parent becomes a root of the scene it was already in.
    Relink(parent, parent ? nullptr : Root().m_scene);
    if (keep == Keep::WorldPose) {
        SetWorldPose(pose);
        // A world scale of 6 below a parent scaled by 2 becomes a local scale of 3.
        SetLocalScale(parent ? Unscale(scale, parent->WorldScale()) : scale);
    }
    RefreshActivity();
}

// Needs a parent or a scene; callers check this first.
std::vector<Object*>& Object::Siblings() const {
    return m_parent ? m_parent->m_children : m_scene->roots;
}

void Object::Relink(Object* parent, Scene* scene) {
    // The old list must be left before the fields change, since `Siblings` finds the list through
    // them.
    if (m_parent || m_scene) std::erase(Siblings(), this);
    m_parent = parent;
    m_scene = scene;
    if (m_parent || m_scene) Siblings().push_back(this);
    MarkMoved();
}

int Object::SiblingIndex() const {
    if (!m_parent && !m_scene) return 0;
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void Object::SetSiblingIndex(int index) {
    if (!m_parent && !m_scene) return;
    std::vector<Object*>& siblings = Siblings();
    std::erase(siblings, this);
    // The index counts among the others, as the object has just been taken out. Of four siblings
    // three remain, so 9 is clamped to 3, the end, and -1 to 0.
    siblings.insert(siblings.begin() + std::clamp<ptrdiff_t>(index, 0, std::ssize(siblings)), this);
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

// Consumes one step per call: "../A/B" goes to the parent, then to its child A, then to B. Empty
// steps and "." stay in place, and ".." at a root gives null. Of children with the same name only
// the first is followed, active or not.
Object* Object::Find(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    Object* next = step == ".." ? m_parent : this;
    if (step != ".." && step != "." && !step.empty()) {
        const auto child = std::ranges::find(m_children, step, &Object::m_name);
        next = child == m_children.end() ? nullptr : *child;
    }
    return next && slash != path.npos ? next->Find(path.substr(slash + 1)) : next;
}

// Parents come before their children. The starting object is tested even if it is inactive, and
// `matches` must not change the children while they are being walked.
Object* Object::FindInTree(const std::function<bool(Object&)>& matches, Inactive inactive) {
    if (matches(*this)) return this;
    for (Object* child : m_children) {
        if (inactive == Inactive::Skip && !child->m_activeInHierarchy) continue;
        if (Object* found = child->FindInTree(matches, inactive)) return found;
    }
    return nullptr;
}

void Object::SetLocalPose(const Pose& pose) {
    if (pose.position == m_local.position && pose.rotation == m_local.rotation) return;
    m_local = pose;
    MarkMoved();
}

void Object::SetLocalScale(Vec3 scale) {
    if (scale == m_localScale) return;
    m_localScale = scale;
    MarkMoved();
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Object::SetRotation(Quat rotation) {
    // The conjugate is the inverse of a unit quaternion; normalizing keeps rounding errors from
    // building up. About a shared axis, a parent at 90 degrees and a wanted 120 give a local 30.
    SetLocalRotation(glm::normalize(m_parent ? glm::conjugate(m_parent->Rotation()) * rotation : rotation));
}

void Object::SetWorldPose(const Pose& pose) {
    SetPosition(pose.position);
    SetRotation(pose.rotation);
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    // Undoes the outermost transform first and the object's own scale last. For an unrotated root
    // at x = 10 with scale 2, world x = 16 becomes 6 and then 3.
    return Unscale(m_local.Inverse() * (m_parent ? m_parent->InverseTransformPoint(world) : world), m_localScale);
}

const Object::WorldPlacement& Object::Placement() const {
    if (!m_world.stale) return m_world;
    // The version rises with each recalculation, so a changed number shows that the placement was
    // worked out anew.
    m_world = {m_local.Matrix(m_localScale), m_local.rotation, m_localScale, m_world.version + 1, false};
    if (m_parent) {
        // This refreshes the ancestors too, so an up-to-date object never has a stale parent.
        const WorldPlacement& above = m_parent->Placement();
        m_world.matrix = above.matrix * m_world.matrix;
        m_world.rotation = above.rotation * m_world.rotation;
        m_world.scale *= above.scale;
    }
    return m_world;
}

void Object::MarkMoved() {
    // A stale object has only stale descendants, so the walk can stop here.
    if (std::exchange(m_world.stale, true)) return;
    for (Object* child : m_children) child->MarkMoved();
}

Component& Object::Add(std::unique_ptr<Component> component, const TypeDescription& type) {
    Component& added = *m_components.emplace_back(std::move(component));
    added.m_owner = this;
    added.m_type = &type;
    World::Current().Revise();
    // Comes last because `OnWake` may run inside it and needs the owner, the type and the new
    // revision.
    added.CatchUpWithActivity();
    return added;
}

Component* Object::LivingComponent(size_t index) const {
    return m_components[index]->IsAlive() ? m_components[index].get() : nullptr;
}

void Object::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(fmt::format("{} has no {}", DebugName(), TypeName(type)));
}

bool Object::Send(std::string_view message, const Argument& argument) {
    bool received = false;
    // The count is fixed beforehand, so components added by a receiver do not get this message.
    // Indices stay valid when the vector grows, but it must not shrink during the loop.
    for (size_t i = 0, count = m_activeInHierarchy ? m_components.size() : 0; i < count; ++i) {
        Component* receiver = LivingComponent(i);
        const OperationDescription* operation = receiver ? receiver->Type().FindOperation(message) : nullptr;
        if (!operation) continue;
        received = true;
        CallGuarded(receiver, [&] { operation->call(*receiver, argument); });
    }
    return received;
}

bool Object::Broadcast(std::string_view message, const Argument& argument) {
    bool received = false;
    // `|=` still calls `Send` after a first success. `Send` checks activity itself, so an object
    // that an earlier receiver deactivated is passed over.
    for (Object* object : WholeTree(*this, Inactive::Skip)) received |= object->Send(message, argument);
    return received;
}

void Argument::ThrowMismatch(const std::type_info& wanted) const {
    throw std::logic_error(
        fmt::format("the operation takes {} but got {}", TypeName(wanted), TypeName(m_value.type())));
}

}  // namespace cw
