#pragma once

#include "platform/scene/component.h"

namespace cw {

class LineRenderer;

/// A second base for a solid item that the mesh ray can pick.
class IMeshRaycaster {
public:
    /// In every frame in which the ray points at it and the player can see it.
    virtual void OnPointerEnter() = 0;
    /// Once, when the ray has moved off it, onto another collider or into empty space.
    virtual void OnPointerLeave() = 0;
    virtual void OnPointerClicked() = 0;
    virtual Vec3 GetPointerSnapPosition() const = 0;

protected:
    ~IMeshRaycaster() = default;
};

/// Picks the items on display in the start screen, along its object's z.
class UIMeshRaycaster : public Component, public SceneWide<UIMeshRaycaster> {
public:
    LayerMask RaycastLayer;
    float RayCastDistance = 100;
    bool IsEnabled = false;
    Ref<Object> hitPoint;

    static void Describe(TypeInfo<UIMeshRaycaster>& type);

    static bool I_Can_See(const Bounds& bounds);

private:
    void OnStart() override;
    void OnUpdate() override;
    void Aim();
    void Show(bool shown);
    IMeshRaycaster* CurrentItem() const { return m_MeshRayCaster ? m_MeshRayCaster->Get<IMeshRaycaster>() : nullptr; }

    Ref<Object> m_MeshRayCaster;
    Ref<LineRenderer> m_LineRenderer;
};

}  // namespace cw
