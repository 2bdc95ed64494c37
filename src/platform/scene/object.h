#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/argument.h"
#include "platform/scene/layers.h"

namespace cw {

class Component;
struct Scene;
struct TypeDescription;

template <class T>
class TypeInfo;
template <class T>
const TypeDescription& DescriptionOf();

/// Whether a search looks at objects that are not active in the hierarchy.
enum class Inactive { Skip, Include };

/// What stays as it is when an object gets another parent.
enum class Keep { WorldPose, LocalPose };

/// A node of a scene: a name, a transform, components and children. Made by `World::CreateObject`, by a template or by
/// a scene file. Hold on to one with a `Ref`.
class Object final : public Tracked {
public:
    ~Object() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// Such as "/Rig/LeftHand/Phone".
    std::string DebugName() const override;
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    Layer GetLayer() const { return m_layer; }
    void SetLayer(Layer layer) { m_layer = layer; }
    /// The scene file promises that it never moves or hides, so that it may be merged with its like.
    bool IsStatic() const { return m_static; }

    /// Its own switch, whatever its ancestors say.
    bool IsActive() const { return m_active; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Wakes, enables or disables the components on it and below it before returning.
    void SetActive(bool active);

    /// Destroys it and everything below it at the end of the frame.
    void Destroy();
    /// Destroys at once. The memory stays until the end of the frame, so the caller may be one of the destroyed.
    void DestroyNow();
    /// Makes it a root that outlives scene loads.
    void MakePersistent();

    // Hierarchy

    Object* Parent() const { return m_parent; }
    Object& Root();
    /// A null parent makes it a root of the scene that it is in. `Keep::WorldPose` keeps the world scale too.
    void SetParent(Object* parent, Keep keep = Keep::WorldPose);
    /// Invalid once a child comes or goes: copy it to walk it while that can happen.
    const std::vector<Object*>& Children() const { return m_children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// True of the object itself too.
    bool IsWithin(const Object& ancestor) const;
    /// Follows a path such as "Arm/Hand" or "../Lamp", through inactive objects too.
    Object* Find(std::string_view path);
    /// The first object that `matches`, depth first from this one.
    Object* FindInTree(const std::function<bool(Object&)>& matches, Inactive inactive = Inactive::Skip);

    // Transform

    Vec3 LocalPosition() const { return m_local.position; }
    Quat LocalRotation() const { return m_local.rotation; }
    const Pose& LocalPose() const { return m_local; }
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalPosition(Vec3 position) { SetLocalPose({position, m_local.rotation}); }
    void SetLocalRotation(Quat rotation) { SetLocalPose({m_local.position, rotation}); }
    void SetLocalPose(const Pose& pose);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return Placement().matrix[3]; }
    Quat Rotation() const { return Placement().rotation; }
    Pose WorldPose() const { return {Position(), Rotation()}; }
    /// Exact unless an unevenly scaled ancestor is turned against it.
    Vec3 WorldScale() const { return Placement().scale; }
    const Mat4& WorldMatrix() const { return Placement().matrix; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetWorldPose(const Pose& pose);

    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix() * Vec4(local, 1); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    void LookAt(Vec3 point, Vec3 up = Axis::Up) { SetRotation(LookRotation(point - Position(), up)); }
    /// Moves along its own axes, by metres whatever its scale.
    void Translate(Vec3 offset) { SetPosition(Position() + Rotation() * offset); }
    /// Turns about its own axes.
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(glm::normalize(m_local.rotation * Euler(eulerDegrees))); }
    /// Differs from its last value whenever the world transform may have changed since.
    unsigned TransformVersion() const { return Placement().version; }

    // Components

    /// On an active object the component wakes before this returns. Needs type_info.h.
    template <class T>
    T& Add() {
        return static_cast<T&>(Add(std::make_unique<T>(), DescriptionOf<T>()));
    }
    Component& Add(std::unique_ptr<Component> component, const TypeDescription& type);

    /// May hold components that were destroyed in this frame: ask `IsAlive`.
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// The first component that is a `T`, which may be any base or interface; null when there is none.
    template <class T>
    T* Get() const {
        for (size_t i = 0; i < m_components.size(); ++i) {
            if (T* found = dynamic_cast<T*>(LivingComponent(i))) return found;
        }
        return nullptr;
    }

    /// Throws when there is none.
    template <class T>
    T& Require() const {
        if (T* found = Get<T>()) return *found;
        ThrowMissing(typeid(T));
    }

    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> all;
        Collect(all);
        return all;
    }
    /// Into a list that keeps its memory, for what asks every frame.
    template <class T>
    void GetAll(std::vector<T*>& all) const {
        all.clear();
        Collect(all);
    }

    /// On this object or below it, depth first. The object itself is looked at even when it is inactive.
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) {
        Object* holder = FindInTree([](Object& object) { return object.Get<T>() != nullptr; }, inactive);
        return holder ? holder->Get<T>() : nullptr;
    }

    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) {
        std::vector<T*> all;
        FindInTree([&](Object& object) { return object.Collect(all), false; }, inactive);
        return all;
    }

    /// On this object or the nearest ancestor.
    template <class T>
    T* GetInParents() const {
        T* own = Get<T>();
        return own || !m_parent ? own : m_parent->GetInParents<T>();
    }

    // Messages

    /// Calls the described operation of that name on each of its components, unless the object is inactive.
    /// Tells whether any had one.
    bool Send(std::string_view message, const Argument& argument = {});
    /// Sends to this object and every active one below it.
    bool Broadcast(std::string_view message, const Argument& argument = {});

private:
    friend class World;
    friend class ObjectBuilder;

    struct WorldPlacement {
        Mat4 matrix;
        Quat rotation;
        Vec3 scale;
        unsigned version = 0;
        bool stale = true;
    };

    explicit Object(std::string name);

    const WorldPlacement& Placement() const;
    void MarkMoved();
    std::vector<Object*>& Siblings() const;
    void Relink(Object* parent, Scene* scene);
    void RefreshActivity();
    void RefreshActivityFlags(std::vector<Component*>& affected);
    Component* LivingComponent(size_t index) const;
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    template <class T>
    void Collect(std::vector<T*>& into) const {
        for (size_t i = 0; i < m_components.size(); ++i) {
            if (T* found = dynamic_cast<T*>(LivingComponent(i))) into.push_back(found);
        }
    }

    std::string m_name;
    std::string m_tag;
    Layer m_layer;
    bool m_static = false;
    bool m_active = true;
    bool m_activeInHierarchy = false;
    bool m_dying = false;
    Scene* m_scene = nullptr;  ///< Of a root; null until the root has been handed to a scene.
    Object* m_parent = nullptr;
    std::vector<Object*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Pose m_local;
    Vec3 m_localScale{1};
    mutable WorldPlacement m_world;
};

}  // namespace cw
