/*
 * Poses a switch and labels a selector from the preferences, which are read again in each late
 * update, so a change made under the same key elsewhere shows without any message between
 * controls. `Toggle` and `Step` write first and then raise their event with the state as it reads
 * back.
 */
#include "platform/ui/stored_controls.h"

#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace cw {
namespace {

constexpr float KnobTravelSeconds = 0.12f;

}  // namespace

REGISTER_COMPONENT(Switch);
REGISTER_COMPONENT(Selector);

void Switch::Describe(TypeInfo<Switch>& type) {
    type.Field("Tag", &Switch::Tag)
        .Field("DefaultOn", &Switch::m_onUnlessStored)
        .Field("Track", &Switch::Track)
        .Field("Knob", &Switch::Knob)
        .Field("OnColor", &Switch::OnColor)
        .Field("OffColor", &Switch::OffColor)
        .Field("OnToggled", &Switch::OnToggled)
        .Operation("SetOn", &Switch::SetOn)
        .Operation("Toggle", &Switch::Toggle);
}

bool Switch::IsOn() const {
    if (Tag.empty() || !Prefs().Has(Tag)) return m_onUnlessStored;
    return Prefs().GetString(Tag) == "true" || Prefs().GetInt(Tag) != 0;
}

void Switch::SetOn(bool on) {
    if (Tag.empty()) {
        // Without a key the default doubles as the state, which then lives only as long as the
        // component.
        m_onUnlessStored = on;
    } else {
        Prefs().SetString(Tag, on ? "true" : "false");
    }
}

void Switch::Toggle() {
    SetOn(!IsOn());
    OnToggled.Raise(IsOn());
}

void Switch::OnLateUpdate() {
    // `IsOn()` counts as 0 or 1 here, so a frame of 0.03 s moves the knob a quarter of its way.
    m_knobPosition = MoveTowards(m_knobPosition, IsOn(), DeltaTime() / KnobTravelSeconds);
    const Vec2 track = UIRect::SizeOf(&Track->Owner());
    // The travel is the track's width less its height, which keeps a knob as tall as the track
    // within its ends: 60 by 20 gives -20 to 20.
    Knob->At.x = (m_knobPosition - 0.5f) * (track.x - track.y);
    Track->SetColor(Lerp(OffColor, OnColor, m_knobPosition));
}

void Selector::Describe(TypeInfo<Selector>& type) {
    type.Property("Tag", &Selector::SetTag)
        .Field("Options", &Selector::Options)
        .Field("DefaultIndex", &Selector::DefaultIndex)
        .Field("Label", &Selector::Label)
        .Field("OnChanged", &Selector::OnChanged)
        .Operation("Next", &Selector::Next)
        .Operation("Previous", &Selector::Previous);
}

int Selector::Index() const {
    const int stored = Prefs().GetInt(m_key, DefaultIndex);
    // A stored index can lie beyond the list, for instance after options were removed; the default
    // then stands in.
    return stored >= 0 && stored < std::ssize(Options) ? stored : DefaultIndex;
}

void Selector::Step(int by) {
    const int count = std::ssize(Options);
    if (count == 0) return;
    // Adding `count` keeps a step back from going negative: from 0 among 3 options, (0 - 1 + 3) %
    // 3 = 2.
    Prefs().SetInt(m_key, (Index() + by + count) % count);
    OnChanged.Raise(Index());
}

void Selector::OnLateUpdate() {
    const int index = Index();
    if (std::exchange(m_shownIndex, index) != index && !Options.empty()) Label->SetTerm(Options.at(index));
}

}  // namespace cw
