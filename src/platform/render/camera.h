#pragma once

#include "platform/render/graphics.h"
#include "platform/render/view.h"

namespace cw {

enum class CameraBackground { Sky, Color };

/// A place in the world where a camera's picture is shown.
class CameraScreen {
public:
    /// Where it is in the world now; empty while it shows nothing.
    virtual Bounds ScreenBounds() const = 0;

protected:
    ~CameraScreen() = default;
};

/// Looks along its object's z. While it is enabled and has a target it draws every frame; the head's camera has none,
/// and is drawn when the headset asks. Viewport points run from (0, 0) at the bottom left to (1, 1).
///
/// A camera whose picture is only shown on screens need not be enabled: while its object is active it draws in each
/// frame in which the head may see one of its screens, before the head's views are drawn, so that a screen never shows
/// an old picture when it comes into sight.
class Camera : public Component {
public:
    float FieldOfView = 60;    ///< Vertical, in degrees.
    float Aspect = 16.0f / 9;  ///< Width over height, for a camera without a target.
    bool Orthographic = false;
    float OrthographicSize = 5;  ///< Half the height, in metres.
    float NearClip = 0.05f;
    float FarClip = 1000;
    LayerMask CullingMask = LayerMask::All();
    CameraBackground Background = CameraBackground::Sky;
    Color BackgroundColor = Color::Black;
    bool AntiAliased = false;     ///< Whether its own renders follow `Graphics::AntiAliasing`.
    Asset<RenderTexture> Target;  ///< A scene gives its size, as `TargetSize`.
    /// Draws everything in place of each material's own shader.
    Asset<Shader> ReplacementShader;
    /// Laid over the finished picture, by its alpha.
    Color Overlay = Color::Clear;
    Event<> OnRendered;

    static void Describe(TypeInfo<Camera>& type);

    /// The live camera on an object tagged "MainCamera"; null while there is none.
    static Camera* Main();

    /// Draws into `Target` now, enabled or not.
    void Render();
    void RenderTo(RenderTexture& target);
    /// Draws one eye's view, anti-aliased. `pose` is in the world.
    void RenderEye(const Pose& pose, const cw::FieldOfView& fieldOfView, RenderTexture& target);

    /// Until `StopShowingOn`, the screen shows this camera's picture. The screen must stop before it goes.
    void ShowOn(const CameraScreen& screen);
    void StopShowingOn(const CameraScreen& screen);
    /// Whether one of its screens may be seen by the main camera, where that is now; false without a main camera.
    bool MayBeSeen() const;
    /// Whether this camera, where it is now, may see the box with the views it last drew. The head's camera keeps the
    /// views of its eyes, each beside the head as last drawn; before it has drawn any it may see everything.
    bool MaySee(const Bounds& box) const;

    /// z is the distance ahead of the camera, in metres; negative behind it.
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    Ray ViewportRay(Vec2 point) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetTargetSize(IVec2 size);
    float OwnAspect() const;
    /// Half the width and height of what it sees at a distance.
    Vec2 HalfExtent(float distance, float aspect) const;
    void RenderView(const View& view, RenderTexture& target, bool antiAliased);
    Mat4 OwnProjection(float aspect) const;

    /// An eye's view, with its pose taken from the camera's.
    struct Eye {
        Pose fromCamera;
        cw::FieldOfView field;
    };

    std::vector<const CameraScreen*> m_screens;
    std::vector<Eye> m_eyes;  ///< Those drawn in `m_eyesFrame`.
    uint64_t m_eyesFrame = 0;
    bool m_rendering = false;
};

}  // namespace cw
