#pragma once

// Small tools of the developers' paint workshop.

#include "platform/scene/component.h"

namespace cw {

class CWVR_Controller_Base;
class PaintCapSettings;

/// Shows one of a set of cap models at a time.
class CapMenu : public Component {
public:
    Ref<Object> CapPrefabRoot;  ///< One child for each model.

    static void Describe(TypeInfo<CapMenu>& type);

    void NextCap() { Step(1); }
    void PrevCap() { Step(-1); }
    void SetCap(int index);

private:
    void OnStart() override { Run(ShowFirst()); }
    Routine ShowFirst();
    void Step(int step);

    int m_SelectedCapIndex = 0;
};

/// Tunes the force of the second cap with the sliders "ForceMin" and "ForceMax" below it.
class CapEditor : public Component {
public:
    static void Describe(TypeInfo<CapEditor>& type);

    void Edit(PaintCapSettings& cap);
    void ForceMin(float value);
    void ForceMax(float value);
    void SetParam(float value);

private:
    void OnStart() override { Run(EditSecondCap()); }
    Routine EditSecondCap();

    Ref<PaintCapSettings> currentlyEditing;
};

/// Knows the controller that it hangs under.
class CanMover : public Component {
public:
    Ref<CWVR_Controller_Base> m_Controller;

private:
    void OnStart() override;
};

}  // namespace cw
