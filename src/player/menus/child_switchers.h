#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Steps through its children, showing one at a time. The scene decides which is shown at first.
class UIChildCycle : public Component {
public:
    int index = 0;
    int lastIndex = 0;

    static void Describe(TypeInfo<UIChildCycle>& type);

    void Next() { Step(1); }
    void Prev() { Step(-1); }
    void UpdateEnabledStates();

private:
    void Step(int by);
};

/// Shows a child by its name in place of the one shown last, which at first is the first.
class UIChildEnableByName : public Component {
public:
    static void Describe(TypeInfo<UIChildEnableByName>& type);

    void SetEnabledByName(std::string_view name);

private:
    void OnStart() override;

    Ref<Object> m_lastSelected;
};

}  // namespace cw
