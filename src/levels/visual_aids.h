#pragma once

// Helpers that guide the eye: a highlight that gives way as the viewer comes close, and a line held between two points.

#include "platform/scene/component.h"

namespace cw {

class LineRenderer;

/// Fades its material's "_HighLight_Strength" out as the main camera comes near, and hides it up close. The radii
/// are compared with the squared distance.
class DistanceFade : public Component {
public:
    float _RadiusClose = 20;
    float _RadiusFar = 40;
    float _DistanceFrom = 0;
    float _DefaultStrength = 0;

    static void Describe(TypeInfo<DistanceFade>& type);

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Keeps its line between two objects.
class LineRendererHelper : public Component {
public:
    Ref<Object> StartPoint;
    Ref<Object> EndPoint;
    Ref<LineRenderer> m_Linerenderer;
    bool UpdateEachFrame = true;

    static void Describe(TypeInfo<LineRendererHelper>& type);

private:
    void OnStart() override;
    void OnUpdate() override;
    void Place();
};

}  // namespace cw
