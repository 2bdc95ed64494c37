#pragma once

// Helpers that guide the eye: a highlight that gives way as the viewer comes close, and a line held between two points.

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class LineRenderer;
class Mesh;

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

/// Colours for each corner of its object's mesh, drawn from a copy so that the mesh itself stays as it is.
class PaintingData : public Component {
public:
    bool enforcedColorChannels = false;
    Asset<Mesh> meshStream;  ///< The copy that carries the colours.

    static void Describe(TypeInfo<PaintingData>& type);

    const std::vector<Color>& colors() const { return _colors; }
    void SetColors(std::vector<Color> colors);
    /// Null without a mesh to colour.
    Asset<Mesh> Apply(bool markNoLongerReadable);

private:
    void OnStart() override { Apply(true); }

    std::vector<Color> _colors;
    Asset<Mesh> m_sharedMesh;
};

}  // namespace cw
