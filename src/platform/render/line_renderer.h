#pragma once

#include "platform/render/renderer.h"

namespace cw {

/// A ribbon through a list of points that always faces the viewer. u runs along it and v across it, from 0 to 1.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> Points;
    bool WorldSpace = true;  ///< Otherwise the points move with the object.
    float StartWidth = 0.01f;
    float EndWidth = 0.01f;
    Color StartColor = Color::White;
    Color EndColor = Color::White;
    Asset<cw::Material> Material;  ///< "line" when there is none.

    static void Describe(TypeInfo<LineRenderer>& type);

    /// Lengthens the list when it is too short.
    void SetPoint(size_t index, Vec3 point);
    void SetColor(Color color) { StartColor = EndColor = color; }

    Bounds WorldBounds() override;
    void Submit(const View& view, DrawList& list) override;

private:
    Vec3 WorldPoint(size_t index) const;

    Mesh m_ribbon;
};

/// A line that follows its object and fades behind it. It starts at the object.
class TrailRenderer : public LineRenderer {
public:
    float Time = 1;  ///< Seconds that a point lasts.
    float MinVertexDistance = 0.1f;

    static void Describe(TypeInfo<TrailRenderer>& type);

    void Clear();

private:
    void OnLateUpdate() override;

    std::vector<double> m_birthTimes;
};

}  // namespace cw
