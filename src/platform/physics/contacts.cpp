/*
 * Works out which colliders touch after a physics step and tells their listeners what is new, what
 * lasts and what has ended. Find comes first: it keeps the previous pairs in m_before, tests
 * triggers against the other proxies and reads solid contacts from Bullet's manifolds. Report then
 * compares the two lists, so no listener runs while the world is being searched. The pairs hold
 * Refs, because a listener may destroy a collider that a later pair names.
 */
#include "platform/physics/contacts.h"

#include "platform/physics/dynamics.h"

namespace cw {
namespace {

constexpr float TouchingMetres = 0.005f;

bool Overlap(const Bounds& a, const Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

struct ContactSide {
    Collider* collider;
    Vec3 velocity;
};

// The user pointer means two things: the Collider itself on a static or kinematic object, but the
// Dynamics on a moving body, where the child index picks the collider. A moving body gives its
// velocity from before the step, as the solver has already changed the current one.
ContactSide SideOf(const btCollisionObject& object, int childIndex) {
    if (object.isStaticOrKinematicObject()) {
        return {static_cast<Collider*>(object.getUserPointer()), FromBullet(object.getInterpolationLinearVelocity())};
    }
    const auto& dynamics = *static_cast<const Dynamics*>(object.getUserPointer());
    return {dynamics.Part(childIndex), dynamics.VelocityBeforeStep()};
}

/// Calls `tell(listener, other)` for as long as both colliders last.
template <class Tell>
void TellSide(const Ref<Collider>& own, const Ref<Collider>& other, Tell tell) {
    if (!own) return;
    const RigidBody* body = own->AttachedBody();
    // Null when the body sits on the collider's own object, so that its listeners are not told
    // twice.
    Object* const bodyObject = body && &body->Owner() != &own->Owner() ? &body->Owner() : nullptr;
    for (Object* object : {&own->Owner(), bodyObject}) {
        // Everything is checked again for each component, since the listener before it may have
        // destroyed the other collider, deactivated the object or changed its list of components.
        for (size_t i = 0; object && other && object->IsActiveInHierarchy() && i < object->Components().size(); ++i) {
            Component& component = *object->Components()[i];
            auto* listener = component.IsAlive() ? dynamic_cast<ContactListener*>(&component) : nullptr;
            if (listener) CallGuarded(&component, [&] { tell(*listener, *other); });
        }
    }
}

void TellBoth(const Ref<Collider>& a, const Ref<Collider>& b, void (ContactListener::*callback)(Collider&)) {
    TellSide(a, b, std::mem_fn(callback));
    TellSide(b, a, std::mem_fn(callback));
}

void TellCollision(const Ref<Collider>& own, const Ref<Collider>& other, Vec3 velocity) {
    TellSide(own, other, [&](ContactListener& listener, Collider& hit) { listener.OnCollisionEnter({hit, velocity}); });
}

}  // namespace

bool Overlap(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b) {
    struct Test : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet may also report points that are still apart, with a positive distance. One
            // point at or below zero is enough.
            touching |= point.getDistance() <= 0;
            return 0;
        }
        bool touching = false;
    } test;
    world.contactPairTest(&a, &b, test);
    return test.touching;
}

// The order of the two does not matter, and the velocity is left out, so a contact is recognised
// at the next step even if Bullet swaps its sides.
bool Contacts::Pair::operator==(const Pair& other) const {
    const auto same = [](const Ref<Collider>& x, const Ref<Collider>& y) { return x.Get() == y.Get(); };
    return isTrigger == other.isTrigger &&
           ((same(a, other.a) && same(b, other.b)) || (same(a, other.b) && same(b, other.a)));
}

void Contacts::Find(btCollisionWorld& world, std::span<Proxy* const> proxies) {
    std::swap(m_before, m_now);
    m_now.clear();
    FindOverlaps(world, proxies);
    FindCollisions(*world.getDispatcher());
}

void Contacts::Note(const Pair& pair) {
    // A pair with several contact points is noted once, with the velocity from the first.
    if (std::ranges::find(m_now, pair) == m_now.end()) m_now.push_back(pair);
}

void Contacts::FindOverlaps(btCollisionWorld& world, std::span<Proxy* const> proxies) {
    std::swap(m_testsBefore, m_tests);
    m_tests.clear();
    m_nextTestBefore = 0;
    for (Proxy* trigger : proxies) {
        Collider& own = trigger->GetCollider();
        if (!own.IsTrigger) continue;
        for (Proxy* other : proxies) {
            // Comparing bodies also rules out a proxy against itself, and two colliders that both
            // have no body.
            if (!Overlap(trigger->WorldBounds(), other->WorldBounds()) || trigger->Body() == other->Body()) continue;
            // Two triggers meet from both sides: once one side has found them touching, the other adds nothing.
            Collider& met = other->GetCollider();
            const auto found = [&](const Pair& pair) { return pair.a.Get() == &met && pair.b.Get() == &own; };
            if (met.IsTrigger && std::ranges::any_of(m_now, found)) continue;
            if (Touching(world, *trigger, *other)) Note({own, met, true});
        }
    }
}

bool Contacts::Touching(btCollisionWorld& world, Proxy& trigger, Proxy& other) {
    // Two shapes that stand where they stood touch as they did: most of a level's triggers and what they hold.
    const auto same = [&](const Test& test) {
        return test.trigger == trigger.Placing() && test.other == other.Placing();
    };
    // The tests usually come in the order of the last step, so the next old one is tried first and
    // the whole list is searched only if that fails. The cursor can lie past the end when there
    // are more tests than before.
    auto before = m_testsBefore.begin() + static_cast<ptrdiff_t>(std::min(m_nextTestBefore, m_testsBefore.size()));
    if (before == m_testsBefore.end() || !same(*before)) before = std::ranges::find_if(m_testsBefore, same);
    const bool touching =
        before != m_testsBefore.end() ? before->touching : Overlap(world, trigger.Native(), other.Native());
    // Goes on behind the match, so that after a test has dropped out the following ones are found
    // at once again. Without a match the cursor stays.
    if (before != m_testsBefore.end()) m_nextTestBefore = static_cast<size_t>(before - m_testsBefore.begin()) + 1;
    // Reused results are stored too, or they would be lost after one step.
    m_tests.push_back({trigger.Placing(), other.Placing(), touching});
    return touching;
}

void Contacts::FindCollisions(btDispatcher& dispatcher) {
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold.getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            // A manifold keeps points that are only near. A gap of 0.02 m counts only if the
            // solver pushed there, as when it stops a fast body just short of a wall.
            if (point.getDistance() > TouchingMetres && point.getAppliedImpulse() == 0) continue;
            const ContactSide a = SideOf(*manifold.getBody0(), point.m_index0);
            const ContactSide b = SideOf(*manifold.getBody1(), point.m_index1);
            if (a.collider && b.collider) Note({a.collider, b.collider, false, b.velocity - a.velocity});
        }
    }
}

void Contacts::Report() {
    for (const Pair& pair : m_before) {
        // Only triggers report an end; solid contacts stop silently.
        if (pair.isTrigger && std::ranges::find(m_now, pair) == m_now.end()) {
            TellBoth(pair.a, pair.b, &ContactListener::OnTriggerExit);
        }
    }
    for (const Pair& pair : m_now) {
        const bool isNew = std::ranges::find(m_before, pair) == m_before.end();
        if (pair.isTrigger) {
            TellBoth(pair.a, pair.b, isNew ? &ContactListener::OnTriggerEnter : &ContactListener::OnTriggerStay);
        } else if (isNew) {
            TellCollision(pair.a, pair.b, pair.relativeVelocity);
            // The velocity is that of b as seen from a, so b hears the opposite: if a stands still
            // and b comes at (0, -3, 0), b is told (0, 3, 0).
            TellCollision(pair.b, pair.a, -pair.relativeVelocity);
        }
    }
}

}  // namespace cw
