#pragma once

#include "platform/scene/component.h"

namespace cw {

/// A pointer along its object's z. The input module finds what it points at; it draws a beam while that is a control.
class IUILaserPointer : public Component {
public:
    float laserThickness = 0.002f;
    float laserHitScale = 0.02f;
    Color color = Color::White;
    Ref<Object> pointer;   ///< The beam: a child one unit long.
    Ref<Object> hitPoint;  ///< The sphere at its end: a child one unit across.
    LayerMask UILayer;     ///< Solid things that stop the beam.
    /// The pointer is over a control.
    static inline bool IsActive = false;

    static void Describe(TypeInfo<IUILaserPointer>& type);

    virtual void OnEnterControl(Object& /*control*/) {}
    /// Null when the control has been destroyed.
    virtual void OnExitControl(Object* /*control*/) {}
    /// Went down in this frame.
    virtual bool ButtonDown() const = 0;
    /// Went up in this frame.
    virtual bool ButtonUp() const = 0;

    void SetActive(bool active);
    bool IsInteractingWithUI() const { return m_isInteractingWithUI; }
    /// For this frame. The shortest limit holds; a negative one is ignored.
    void LimitLaserDistance(float distance);

private:
    void OnStart() override { InitPointer(); }
    void OnLateUpdate() override;
    void OnDestroy() override;
    void InitPointer();
    void Show(bool shown);

    float _distanceLimit = -1;
    bool m_isInteractingWithUI = false;
};

/// The dominant hand's laser, which clicks with the trigger or button one.
class UILaserPointer : public IUILaserPointer, public SceneWide<UILaserPointer> {
public:
    /// A scene's switch that keeps the teleport and the mesh ray off. Not the base's flag.
    bool IsActive = false;
    Event<bool> OnUIDetectedStateChanged;
    Event<Object*> OnControlEnter;

    static void Describe(TypeInfo<UILaserPointer>& type);

    void OnEnterControl(Object& control) override;
    void OnExitControl(Object* control) override;
    bool ButtonDown() const override;
    bool ButtonUp() const override;
};

}  // namespace cw
