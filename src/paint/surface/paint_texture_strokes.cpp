#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paint_window.h"
#include "platform/render/graphics.h"

namespace cw {
namespace {

constexpr int BrushPass = 0;

/// Radians from the u axis, from 0 up to a whole turn.
float DirectionOf(Vec2 segment) {
    const float angle = std::atan2(segment.y, segment.x);
    return angle < 0 ? angle + 2 * Pi : angle;
}

/// Remembers the brush's colour, pressure, cap and metallic value, and tells whether any of them is new.
bool AdoptSettings(SprayLayer& layer, const BrushStroke& brush) {
    constexpr float SameColorSquared = 1e-10f;
    const Vec4 change = brush.Color - layer.lastColor;
    if (glm::dot(change, change) < SameColorSquared && layer.CapIndex == layer.lastCap &&
        brush.Metallic == layer.lastMetal) {
        return false;
    }
    layer.lastColor = brush.Color;
    layer.lastCap = layer.CapIndex;
    layer.lastMetal = brush.Metallic;
    return true;
}

}  // namespace

SprayLayer& PaintTexture::GetLayer(int id) {
    const auto found = std::ranges::find(SprayLayers, id, &SprayLayer::ID);
    return found != SprayLayers.end() ? *found : SprayLayers.emplace_back(SprayLayer{.ID = id});
}

void PaintTexture::ChangeSettings(int id, int newCapIndex, float newMetallic, Vec3 newColor) {
    SprayLayer& layer = GetLayer(id);
    layer.CapIndex = newCapIndex;
    layer.Metallic = newMetallic;
    layer.Color = newColor;
}

void PaintTexture::AddBrush(int id, int capIndex, Vec3 point, Vec2 texcoord, float distance, Vec4 color, float metallic,
                            bool first, float canAngle, const Object& handTrans, const Object& canTrans) {
    OnBrushAdded.Raise(id, capIndex, point, texcoord, distance, color, metallic, first, canAngle, handTrans, canTrans);
    m_isDirty = true;
    m_wasJustCleaned = false;

    ChangeSettings(id, capIndex, metallic, color);
    SprayLayer& layer = GetLayer(id);
    layer.forceSettingsUpdate = true;
    // A stroke's start outlives the brush that it came with, or the new stroke would be joined to the last one.
    const bool replacesStart = layer.numberOfBrushes > 0 && m_manager->AccessBrush(layer.Brushes[0]).First;
    EmptyQueue(layer);

    const int slot = m_manager ? m_manager->GetBrushStroke() : PaintManager::NoSlot;
    if (slot == PaintManager::NoSlot) return;
    m_manager->AccessBrush(slot) = {.Id = id,
                                    .Point = point,
                                    .TexCoord = texcoord,
                                    .Distance = distance,
                                    .Color = color,
                                    .First = std::exchange(ForceFirst, false) || first || replacesStart,
                                    .Metallic = metallic,
                                    .canAngle = canAngle,
                                    .CanPos = canTrans.LocalPosition(),
                                    .CanRot = canTrans.LocalRotation(),
                                    .HandPos = handTrans.LocalPosition(),
                                    .HandRot = handTrans.LocalRotation()};
    layer.Brushes[layer.numberOfBrushes++] = slot;
    layer.NeedsUpdating = true;
    QueueNetworkBrush(layer, m_manager->AccessBrush(slot));
}

void PaintTexture::NewPaintJunk() {
    m_MaskVector2.x = m_MaskVector.x;
    for (SprayLayer& layer : SprayLayers) {
        if (!layer.NeedsUpdating || layer.numberOfBrushes == 0) continue;
        for (int budget = layer.TakeBudget(DeltaTime()); budget > 0 && layer.numberOfBrushes > 0; --budget) {
            // A recording or a peer can name a cap that this game does not have.
            if (m_manager->HasCap(layer.CapIndex)) Stamp(layer, m_manager->AccessBrush(layer.Brushes[0]));
            PoseRemoteHand(layer, m_manager->AccessBrush(layer.Brushes[0]));
            DropOldestBrush(layer);
        }
        layer.NeedsUpdating = layer.numberOfBrushes > 0;
    }
}

void PaintTexture::Stamp(SprayLayer& layer, const BrushStroke& brush) {
    const PaintManager& manager = *m_manager;
    const PaintCapSettings& cap = *manager.Caps[layer.CapIndex];
    m_MaskVector.x = brush.Metallic;
    BuildUpDrip(layer, brush, cap);
    if (AdoptSettings(layer, brush)) dripAccumulator = 0;

    const Vec2 to = brush.TexCoord * Vec2(Size());
    const Vec2 from = brush.First ? to : layer.LastUV;
    const Vec2 middle = from + (to - from) * 0.5f;
    const float reach = cap.ApplyToSprite(brushScaler, brush.First, DirectionOf(to - from),
                                          brush.First ? brush.Distance : layer.LastBrushSize, brush.Distance, from, to,
                                          brush.Color.w, brush.Color, brush.Metallic,
                                          brush.First ? brush.canAngle : layer.lastCanAngle, brush.canAngle);

    layer.LastUV = to;
    layer.LastBrushSize = brush.Distance;
    layer.lastCanAngle = brush.canAngle;
    // Without pressure the pass would leave every texel as it is (a replay sends such a brush for every frame between
    // its strokes), so it is spared and wets nothing; the drying keeps its beat as though it had been drawn.
    if (!(brush.Color.w > 0)) {
        KeepDrying();
        return;
    }

    PaintWindow window(IVec2(glm::floor(middle)), manager.smallTextureSize, Size());
    window.Narrow(glm::min(from, to) - reach, glm::max(from, to) + reach);
    if (!window.IsEmpty()) {
        // The window snaps to whole texels; the line must not, or a thin one wobbles.
        static const PropertyId Middle = "_Middle", WindowOrigin = "_WindowOrigin";
        Material& material = *manager.PaintBrushNewDefault;
        material.SetVector(Middle, Vec4(middle - Vec2(window.Origin()), 0, 0));
        material.SetVector(WindowOrigin, Vec4(Vec2(window.Origin()), 0, 0));
        window.Fetch(*GetMaskRT(), *manager.StenTexture);
        window.Fetch(*GetPaintRT(), *manager.InterTexture);
        window.Repaint(*manager.InterTexture, material, BrushPass, m_paintTextures->PaintAndMask());
    }
    Wetted(window.OnSurface());
}

void PaintTexture::DropOldestBrush(SprayLayer& layer) {
    if (m_manager) m_manager->ReturnBrushStroke(layer.Brushes[0]);
    std::shift_left(layer.Brushes.begin(), layer.Brushes.begin() + layer.numberOfBrushes--, 1);
}

void PaintTexture::EmptyQueue(SprayLayer& layer) {
    while (layer.numberOfBrushes > 0) DropOldestBrush(layer);
}

}  // namespace cw
