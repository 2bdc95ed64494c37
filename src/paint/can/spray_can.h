#pragma once

#include "paint/colours/paint_colour.h"
#include "platform/physics/queries.h"
#include "player/shared/serializable.h"

namespace cw {

class Material;
class ParticleSystem;
class SprayCanAudio;
class Texture;

/// Turns the pressure that its driver gives it each frame into mist, hiss and at most one brush. Its own z runs up the
/// can, and the nozzle has a transform of its own.
class SprayCan : public Component {
public:
    static inline bool DisplaySprayCursor = false;

    Ref<Object> SprayCanTop;  ///< Shows the colour.
    Ref<Object> CapRoot;      ///< One child for each cap.
    Ref<Object> CanBody;
    Ref<Object> Visuals;
    Ref<Object> SprayNozzleTransform;
    Ref<Object> SprayCursor;  ///< Optional.
    Ref<Object> PressureIndicatorRoot;
    Ref<ParticleSystem> SprayParticles;
    LayerMask PaintLayerMask;
    bool isNetworkCan = false;         ///< Another player's: it shows and sounds, but never paints.
    bool IsReplayCan = false;          ///< Its colours stay off the paint menu.
    bool m_SprayCursorEnabled = true;  ///< Without its ray a can never paints.
    float BrushSizeScalar = 12;        ///< Of the cursor.

    /// Pressure, colour, metallic, cap, and whether it starts a stroke; not for replayed brushes.
    Event<float, Color, float, int, bool> OnBrushAdded;
    /// Cap, metallic, red, green and blue; never from another player's can.
    Event<int, float, float, float, float> OnCanSettingsChanged;

    static void Describe(TypeInfo<SprayCan>& type);

    /// The local player's can; null while there is none.
    static SprayCan* Local();

    void Spray(float pressure, bool isReplay);
    void StopSpraying();
    /// Mist, cap and hiss, without paint.
    void UpdateEffects(float pressure);
    /// Makes the next brush start a stroke.
    void SetFirstBrush() { m_IsFirstBrush = true; }
    /// 0 while it is not spraying.
    float LastPressure() const { return last_pressure; }
    const RaycastHit& GetRaycastHit() const { return m_RayCastHit; }

    /// Only the model: brushes use the paint manager's cap.
    void SetCap(int index);
    int CapIndex() const { return currentCapIndex; }

    /// Holds the colour itself, not a copy.
    void SetPaintColor(const std::shared_ptr<PaintColour>& color);
    void SetPaintColor(Color color, float metallic);
    void SetPaintColor(Vec3 rgb) { SetPaintColor(Mix(Color::From({rgb, 1}), 0)); }
    void SetMetallic(float value);
    float GetMetallicValue() const { return m_PaintColor->Metallic; }
    Color GetColor() const { return m_PaintColor->GetColor(); }
    Vec3 GetColorVec() const { return GetColor().Rgb(); }
    SerializableVector3 GetColorVec3() const { return GetColorVec(); }

    // A walk of the can's own through the palette, which leaves the paint manager's place in it alone.
    void NextColor() { Browse(m_paintGroupIdx, m_paintColorIdx + 1); }
    void PrevColor() { Browse(m_paintGroupIdx, m_paintColorIdx - 1); }
    void NextGroup() { Browse(m_paintGroupIdx + 1, 0); }
    void PrevGroup() { Browse(m_paintGroupIdx - 1, 0); }

    void SetPaintPressureMultiplier(float value) { m_paintPressureMultiplier = value; }
    /// A locked can neither aims nor rattles.
    void SetLocked(bool locked);
    bool IsLocked() const { return m_IsLocked; }
    void SetSpraycanVisible(bool visible) { Visuals->SetActive(visible); }
    void SetPressureIndicatorVisibility(bool visible) { PressureIndicatorRoot->SetActive(visible); }
    void SetBodyTexure(Asset<Texture> texture);
    /// Applies the stored preference.
    void UpdateSprayCursorVisbility();

private:
    enum class BrushGate { Closed, Open, Taken };

    void OnEnable() override { m_IsFirstBrush = true; }
    void OnStart() override;
    void OnUpdate() override;
    void AimOncePerFrame();

    void FollowPaintManager();
    void UpdateSprayCursor();
    void PlaceCursor();
    void ShowCursor(bool shown);
    void AddBrush(float pressure, bool isReplay);
    float CanAngle() const;
    const std::shared_ptr<PaintColour>& Mix(Color color, float metallic);
    void Browse(int group, int color);
    void UpdateElements();
    void AnnounceSettings();

    std::shared_ptr<PaintColour> m_mixedColor = std::make_shared<PaintColour>();  ///< For what is not of the palette.
    std::shared_ptr<PaintColour> m_PaintColor = m_mixedColor;
    int m_paintGroupIdx = 0;
    int m_paintColorIdx = 0;
    int currentCapIndex = 0;
    float m_paintPressureMultiplier = 1;

    BrushGate canState = BrushGate::Closed;
    uint64_t m_aimedInFrame = ~uint64_t{0};
    RaycastHit m_RayCastHit;
    float lastDistance = 0;
    float last_pressure = 0;
    bool m_IsSpraying = false;
    bool m_IsFirstBrush = true;
    bool m_IsLocked = false;
    Ref<SprayCanAudio> m_SprayCanAudio;
};

}  // namespace cw
