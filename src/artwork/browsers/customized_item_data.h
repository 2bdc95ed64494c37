#pragma once

#include "platform/scene/component.h"

namespace cw {

/// What a polaroid or a slot of a shelf stands for.
class CustomizedItemData : public Component {
public:
    std::string String;  ///< A save folder; empty for none.
    int Int = -1;        ///< A choice; -1 for none.

    static void Describe(TypeInfo<CustomizedItemData>& type);
};

}  // namespace cw
