#pragma once

// Controls whose state is a preference. They show what is stored, so two with the same key agree. Buttons are bound to
// their operations.

#include "platform/scene/component.h"

namespace cw {

class UIImage;
class UIRect;
class UIText;

/// Stores "true" or "false" under `Tag`. It also shows a stored 1 or 0.
class Switch : public Component {
public:
    std::string Tag;  ///< Empty stores nothing.
    Ref<UIImage> Track;
    Ref<UIRect> Knob;  ///< A child of the track.
    Color OnColor = Color::White;
    Color OffColor = Color::Black;
    Event<bool> OnToggled;

    static void Describe(TypeInfo<Switch>& type);

    bool IsOn() const;
    /// Raises no event.
    void SetOn(bool on);
    void Toggle();

private:
    void OnEnable() override { m_knobPosition = IsOn(); }
    void OnLateUpdate() override;

    bool m_onUnlessStored = false;
    float m_knobPosition = 0;
};

/// Steps through its options, and stores the index under `Tag` followed by "HSelectorValue".
class Selector : public Component {
public:
    std::vector<std::string> Options;  ///< Terms.
    int DefaultIndex = 0;
    Ref<UIText> Label;
    Event<int> OnChanged;

    static void Describe(TypeInfo<Selector>& type);

    int Index() const;
    void Next() { Step(1); }
    void Previous() { Step(-1); }

private:
    void OnLateUpdate() override;
    void SetTag(std::string_view tag) { m_key = fmt::format("{}HSelectorValue", tag); }
    void Step(int by);

    std::string m_key;
    int m_shownIndex = -1;
};

}  // namespace cw
