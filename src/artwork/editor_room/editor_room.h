#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class AnimationCurve;
class Camera;
class CWVR_KeyframeAnim;
class Slider;
class Template;
class UIRect;
class UIText;

/// A room inside a level where the player stands still and flies a camera with both controllers, and keys a camera
/// path along a timeline. While the player is inside, the can stays locked and the can menu is off.
///
/// With P the can hand's controller and S the other: S's stick moves and P's stick turns; P's trigger lifts and S's
/// lowers; P's grip and stick roll; S's grip and stick zoom. Holding P's button two freezes the camera and tunes the
/// speeds with S's stick (with P's grip the turning speed, with S's grip the flying speed); letting go of P's trigger
/// meanwhile switches look-at mode, which aims at what the camera faces. While it lives, the phone shows its button
/// "EditorRoomButton".
class EditorRoom : public Component, public SceneWide<EditorRoom> {
public:
    Ref<Object> CameraObject;
    Ref<Camera> m_Camera;
    Ref<UIText> movespeedtext, rotspeedtext, fovspeedtext;
    Vec3 TargetPositionWS{0};
    float sliderSpeed = 3.14f;
    Ref<UIRect> KeyframeHolder;
    Asset<Template> KeyframeTemplate;
    bool EditorControlsActive = true;
    Ref<CWVR_KeyframeAnim> CameraAnim;
    Ref<Object> PlayerPositionTrans;
    bool playerInRoom = false;
    float MovementSpeed = 3.14f;  ///< Metres a second.
    float RotationSpeed = 31.4f;  ///< Degrees a second.
    float minFov = 12, maxFov = 88;
    float fov = 60;  ///< The field of view that the camera's eases towards.
    bool useLookat = false;
    Vec3 LookatOffset{0};
    Ref<Slider> TimeSlider;

    static void Describe(TypeInfo<EditorRoom>& type);

    void GotoRoom(Object* playerRoot);
    void LeaveRoom();
    void AddKeyframe();
    /// One marker for each key of `curve`.
    void SetupKeyframes(const AnimationCurve& curve);
    void DraggingSlider();
    void NextFrame();
    void UpdateSlider(float value);

private:
    void OnStart() override { Run(ComeAlive()); }
    void OnUpdate() override;
    void OnDestroy() override;
    Routine ComeAlive();
    void AddMarker(float normalisedTime);
    void Steer(float dt);
    void Tune(float dt);
    void Move(float dt, Vec2 stick, float lift);
    static void LockCan(bool locked);
};

}  // namespace cw
