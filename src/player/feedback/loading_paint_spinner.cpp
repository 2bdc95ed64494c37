/*
 * Registers the spinner component and lets a scene set its root object by name.
 */
#include "player/feedback/loading_paint_spinner.h"

#include "platform/scene/type_info.h"

namespace cw {

void LoadingPaintSpinner::Describe(TypeInfo<LoadingPaintSpinner>& type) {
    type.Field("Root", &LoadingPaintSpinner::Root);
}

REGISTER_COMPONENT(LoadingPaintSpinner);

}  // namespace cw
