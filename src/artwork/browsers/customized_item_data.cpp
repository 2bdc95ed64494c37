/*
 * Makes the component's text and number known by name to the type system, without behaviour of its
 * own.
 */
#include "artwork/browsers/customized_item_data.h"

#include "platform/scene/type_info.h"

namespace cw {

void CustomizedItemData::Describe(TypeInfo<CustomizedItemData>& type) {
    type.Field("String", &CustomizedItemData::String).Field("Int", &CustomizedItemData::Int);
}

REGISTER_COMPONENT(CustomizedItemData);

}  // namespace cw
