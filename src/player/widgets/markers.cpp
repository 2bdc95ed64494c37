/*
 * Holds an object that removes itself once a preference has been set, and a line drawn through
 * child objects while a button is down. The other two components are registered as bare markers.
 */
#include "player/widgets/markers.h"

#include "platform/render/line_renderer.h"
#include "platform/scene/type_info.h"
#include "player/input/controller.h"
#include "player/rig/player.h"

namespace cw {

REGISTER_COMPONENT(OnlyShowOnce);
REGISTER_COMPONENT(LineFromChildPoints);
REGISTER_COMPONENT(LocalizedText);
REGISTER_COMPONENT(DrawBoundsGizmos);

void OnlyShowOnce::Describe(TypeInfo<OnlyShowOnce>& type) {
    type.Field("UniqueName", &OnlyShowOnce::UniqueName);
}

void OnlyShowOnce::OnStart() {
    if (Prefs().Has(UniqueName)) Owner().Destroy();
}

void OnlyShowOnce::OnDestroy() {
    // The visit is recorded when the object goes, not when it appears. Removal by OnStart passes
    // here too and writes the same value again.
    Prefs().SetInt(UniqueName, 1);
}

void LineFromChildPoints::Describe(TypeInfo<LineFromChildPoints>& type) {
    type.Field("PlaceInEditor", &LineFromChildPoints::PlaceInEditor);
}

void LineFromChildPoints::OnWake() {
    lineRenderer = Owner().Require<LineRenderer>();
    lineRenderer->SetEnabled(false);
    BuildLine();
}

void LineFromChildPoints::BuildLine() {
    // Emptied first, as OnUpdate may rebuild the line in each frame and the points would otherwise
    // pile up.
    lineRenderer->Points.clear();
    for (const Object* child : Owner().Children()) lineRenderer->Points.push_back(child->Position());
}

void LineFromChildPoints::OnUpdate() {
    if (PlaceInEditor) BuildLine();
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) {
        lineRenderer->SetEnabled(player->GetController(true)->ButtonOneDown());
    }
}

}  // namespace cw
