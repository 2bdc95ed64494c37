/*
 * Lets developers leaf through cap models and tune a cap's force. CapMenu keeps a wrapping index
 * and activates the child at that position; CapEditor loads the second cap's force range into the
 * sliders and writes new values straight back into that cap. CanMover looks up its controller
 * once, at start.
 */
#include "paint/caps/cap_tools.h"

#include "paint/paint_manager.h"
#include "platform/scene/type_info.h"
#include "platform/ui/slider.h"
#include "player/input/controller.h"
#include "player/shared/helpers.h"

namespace cw {

void CapMenu::Describe(TypeInfo<CapMenu>& type) {
    type.Field("CapPrefabRoot", &CapMenu::CapPrefabRoot)
        .Operation("NextCap", &CapMenu::NextCap)
        .Operation("PrevCap", &CapMenu::PrevCap)
        .Operation("SetCap", &CapMenu::SetCap);
}
REGISTER_COMPONENT(CapMenu);

Routine CapMenu::ShowFirst() {
    co_await EndOfFrame();
    co_await EndOfFrame();
    SetCap(0);
}

void CapMenu::Step(int step) {
    // Of four models, a step back from 0 leads to 3.
    m_SelectedCapIndex = Helpers::Wrap(m_SelectedCapIndex + step, std::ssize(CapPrefabRoot->Children()));
    SetCap(m_SelectedCapIndex);
}

void CapMenu::SetCap(int index) {
    // An index that no child has hides them all.
    for (Object* model : CapPrefabRoot->Children()) model->SetActive(model->SiblingIndex() == index);
}

void CapEditor::Describe(TypeInfo<CapEditor>& type) {
    type.Operation("ForceMin", &CapEditor::ForceMin)
        .Operation("ForceMax", &CapEditor::ForceMax)
        .Operation("SetParam", &CapEditor::SetParam);
}
REGISTER_COMPONENT(CapEditor);

Routine CapEditor::EditSecondCap() {
    co_await Until([] { return !!PaintManager::Instance(); });
    // There must be at least two caps, as at() throws otherwise.
    Edit(*PaintManager::Instance()->Caps.at(1));
}

void CapEditor::Edit(PaintCapSettings& cap) {
    // Set before the sliders, because ForceMin and ForceMax write through it.
    currentlyEditing = cap;
    const std::vector<Slider*> sliders = Owner().GetAllInChildren<Slider>();
    for (Slider* slider : sliders) {
        if (slider->Owner().Name() == "ForceMin") slider->SetValue(cap.ForceMinMax.x);
        if (slider->Owner().Name() == "ForceMax") slider->SetValue(cap.ForceMinMax.y);
    }
    LogInfo("{}", sliders.size());
}

void CapEditor::ForceMin(float value) {
    currentlyEditing->ForceMinMax.x = value;
    // The cap keeps an exponent derived from this range, which would otherwise stay at the old
    // value.
    currentlyEditing->UpdateLimits();
}

void CapEditor::ForceMax(float value) {
    currentlyEditing->ForceMinMax.y = value;
    currentlyEditing->UpdateLimits();
}

void CapEditor::SetParam(float value) {
    LogInfo("Setting param {}", value);
}

REGISTER_COMPONENT(CanMover);

void CanMover::OnStart() {
    m_Controller = CWVR_Controller_Base::GetControllerInParent(Owner());
}

}  // namespace cw
