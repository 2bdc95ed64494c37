#pragma once

#include "platform/scene/component.h"

namespace cw {

class BoxCollider;
class CWVR_Controller_Base;
class LineRenderer;

/// Aims while button one of the controller above it is held, and moves the player there when it is let go.
///
/// A level says where the player may land with colliders on the teleport's layers. Those tagged "TeleportDeflect" send
/// the aim down to the floor. The box of the object "TeleportValidation" holds all that may be aimed at, the faces of
/// such walls too; the boxes of objects tagged "TeleportIgnore" are cut out of it.
class CWVR_Teleport : public Component, public SceneWide<CWVR_Teleport> {
public:
    Color LineHitColor;
    Color LineMissColor;
    float LineHitWidth = 0.015f;
    float LineMissWidth = 0.008f;
    LayerMask CollisionMask;
    Ref<Object> TargetPrefab;         ///< The landing marker.
    float ZOffsetDistance = 0.1193f;  ///< How far ahead the line starts.
    float LerpSpeed = 6;              ///< Per second, for the line's colour and width.
    Event<Vec3> OnTeleportEvent;      ///< With the rig's new position.

    static void Describe(TypeInfo<CWVR_Teleport>& type);

    /// Locking ends an aim that is under way.
    void SetLocked(bool locked);
    bool IsLocked() const { return isLocked; }

private:
    /// A place to land, and the surface that the line meets on its way there.
    struct Landing {
        Vec3 corner, point;
    };

    void OnWake() override { Instance(); }
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { EndAim(); }

    Routine FindController();
    void ScanLevel();
    bool Validate(Vec3 point) const;
    void Aim();
    void EaseLine();
    void ShowLanding(const Landing& landing);
    void ShowMiss(Vec3 end);
    void Hide();
    void EndAim();
    void Teleport(Vec3 target);

    Ref<CWVR_Controller_Base> m_Controller;
    Ref<LineRenderer> m_lineRenderer;
    std::optional<Vec3> m_landing;  ///< While the aim is valid.
    bool m_aiming = false;
    bool isLocked = false;
    Ref<BoxCollider> TeleportValidation;
    std::vector<Ref<BoxCollider>> IgnoreRegions;
    Color m_CurrentLineColor = Color::Clear;
    float m_CurrentLineWidth = 0;
};

}  // namespace cw
