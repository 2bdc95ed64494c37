/*
 * Plays one state at a time on targets that are bound once, on waking. Every animation step first
 * follows exits, then advances the clock, samples the state and writes the result. A target's
 * `rest` is the scene's own value, `wanted` what the state asks for now, `shown` what was last
 * worked out, and `faded` what was shown when the state began. `Play` only switches state and
 * restarts the clock, so its effect appears with the next sampling.
 */
#include "platform/animation/animator.h"

#include "platform/scene/type_info.h"

namespace cw {
namespace {

class AnimationStep : public System {
public:
    Event<> OnStep;

private:
    void OnAnimate() override { OnStep.Raise(); }
};

}  // namespace

void Animator::Describe(TypeInfo<Animator>& type) {
    type.Field("Animations", &Animator::Animations).Field("Speed", &Animator::Speed).Operation("Play", &Animator::Play);
}

void Animator::Play(std::string_view state) {
    const AnimationSet::State* found = Animations->Find(state);
    if (!found) return LogError("{} has no state '{}'", DebugName(), state);
    m_state = found;
    m_time = 0;
    // The fade starts from what is shown now, even in the middle of another fade, so that an
    // interrupted change does not jump.
    for (Target& target : m_targets) target.faded = target.shown;
}

std::string_view Animator::CurrentState() const {
    return m_state ? std::string_view(m_state->name) : "";
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (const auto known = m_parameters.find(parameter); known != m_parameters.end()) {
        known->second = value;
    } else {
        m_parameters.emplace(parameter, value);
    }
}

float Animator::Parameter(std::string_view name) const {
    const auto found = m_parameters.find(name);
    // A parameter that was never set reads as 0, which keeps its exits shut and gives its blends
    // no weight.
    return found == m_parameters.end() ? 0 : found->second;
}

void Animator::OnWake() {
    // Targets are added in channel order, because a track's channel number is used directly as an
    // index into them.
    for (const AnimationSet::Channel& channel : Animations->channels) {
        Target& target = m_targets.emplace_back(Bind(channel));
        target.faded = target.shown = target.rest;
    }
    // A state chosen by a `Play` before waking is kept.
    if (!m_state && !Animations->first.empty()) Play(Animations->first);
    Service<AnimationStep>().OnStep.Add(this, &Animator::Animate);
}

Animator::Target Animator::Bind(const AnimationSet::Channel& channel) const {
    Object* object = Owner().Find(channel.path);
    if (!object) throw std::logic_error(fmt::format("there is no '{}' to animate", channel.path));

    const std::string& name = channel.property;
    // Brings each angle into -180 up to 180, so that 350 becomes -10 and a blend from there to 10
    // passes through 0 and not the long way round.
    const Vec3 signedAngles = glm::mod(EulerAngles(object->LocalRotation()) + 180.0f, 360.0f) - 180.0f;
    if (name == "position") return {object, Property::Position, {}, {}, object->LocalPosition()};
    if (name == "rotation") return {object, Property::Rotation, {}, {}, signedAngles};
    if (name == "scale") return {object, Property::Scale, {}, {}, object->LocalScale()};
    if (name == "active") return {object, Property::Active, {}, {}, Vec3(object->IsActive())};

    const size_t dot = name.find('.');
    for (Component* component : object->GetAll<Component>()) {
        // "Image.SetFill" needs the operation `SetFill` on a component whose type is named
        // `Image`; both parts must match.
        const OperationDescription* operation = component->Type().FindOperation(name.substr(dot + 1));
        if (operation && component->Type().name == name.substr(0, dot)) {
            return {object, Property::Operation, component, operation};
        }
    }
    throw std::logic_error(fmt::format("'{}' has no '{}' to animate", channel.path, name));
}

void Animator::Animate() {
    if (!m_state || !IsLive()) return;
    // Comes before the clock and the sampling, so that a state entered here is already sampled in
    // this step.
    FollowExits();
    m_time += DeltaTime() * Speed;
    // Only the sampling time wraps, as `m_time` also measures the fade: at 2.25 a loop of 1 second
    // is sampled at 0.25. Without a length `fmod` would yield NaN.
    const float time = m_state->loop && m_state->length > 0 ? std::fmod(m_time, m_state->length) : m_time;

    // Starting from rest returns whatever this state does not mention to its scene value, and
    // gives blends a base.
    for (Target& target : m_targets) target.wanted = target.rest;
    for (const auto& track : m_state->tracks) m_targets[track.channel].wanted = track.Sample(time, m_state->linear);
    for (const AnimationSet::Blend& blend : m_state->blends) {
        for (const auto& track : blend.tracks) {
            Vec3& wanted = m_targets[track.channel].wanted;
            // Blends build on each other in order: a wanted 10 with a blend to 80 at 0.5 becomes
            // 45, and the next blend starts from 45.
            wanted = Lerp(wanted, track.Sample(time, m_state->linear), Parameter(blend.parameter));
        }
    }

    const float arrived = Animations->fade > 0 ? m_time / Animations->fade : 1;
    for (Target& target : m_targets) {
        target.shown = arrived >= 1 ? target.wanted : Lerp(target.faded, target.wanted, arrived);
        if (target.object) Show(target);
    }
}

void Animator::FollowExits() {
    for (const auto& [parameter, state] : m_state->exits) {
        // The first set parameter in the data's order wins, ahead of `next`, and at most one exit
        // is taken per step.
        if (Parameter(parameter) != 0) return Play(state);
    }
    // Holds for looping states too, which leave after one pass. A state of length 0 leaves at the
    // first check after it was entered.
    if (!m_state->next.empty() && m_time >= m_state->length) Play(m_state->next);
}

void Animator::Show(const Target& target) const {
    switch (target.property) {
        case Property::Position: return target.object->SetLocalPosition(target.shown);
        case Property::Rotation: return target.object->SetLocalRotation(Euler(target.shown));
        case Property::Scale: return target.object->SetLocalScale(target.shown);
        // A fade passes through fractions, so the object switches when it crosses the middle.
        case Property::Active: return target.object->SetActive(target.shown.x >= 0.5f);
        case Property::Operation:
            if (target.component) target.operation->call(*target.component, target.shown.x);
    }
}

REGISTER_COMPONENT(Animator);

}  // namespace cw
