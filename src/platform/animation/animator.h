#pragma once

#include <map>

#include "platform/animation/animation_set.h"
#include "platform/scene/component.h"

namespace cw {

struct OperationDescription;

/// Plays the named states of an `AnimationSet` on its object and those below it, while it is enabled.
class Animator : public Component {
public:
    Asset<AnimationSet> Animations;
    float Speed = 1;

    static void Describe(TypeInfo<Animator>& type);

    /// From its beginning. A name that the set lacks is logged.
    void Play(std::string_view state);
    /// Empty before the first.
    std::string_view CurrentState() const;
    void SetFloat(std::string_view parameter, float value);
    void SetBool(std::string_view parameter, bool value) { SetFloat(parameter, value); }

private:
    enum class Property { Position, Rotation, Scale, Active, Operation };

    /// A channel of the set, found among this object's descendants.
    struct Target {
        Ref<Object> object;
        Property property = Property::Operation;
        Ref<Component> component;
        const OperationDescription* operation = nullptr;
        Vec3 rest, faded, wanted, shown;
    };

    void OnWake() override;
    Target Bind(const AnimationSet::Channel& channel) const;
    void Animate();
    void FollowExits();
    void Show(const Target& target) const;
    float Parameter(std::string_view name) const;

    std::vector<Target> m_targets;
    std::map<std::string, float, std::less<>> m_parameters;
    const AnimationSet::State* m_state = nullptr;
    float m_time = 0;
};

}  // namespace cw
