#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Shows that paint is being fetched.
class LoadingPaintSpinner : public Component, public SceneWide<LoadingPaintSpinner> {
public:
    Ref<Object> Root;

    static void Describe(TypeInfo<LoadingPaintSpinner>& type);

    void SetVisibility(bool visible) { Root->SetActive(visible); }

private:
    void OnWake() override { SetVisibility(false); }
};

}  // namespace cw
