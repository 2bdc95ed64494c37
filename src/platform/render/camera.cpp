/*
 * Turns a camera's settings into views, hands them to the scene renderer, and works out what the
 * camera may see and where points fall in its picture. `Render`, `RenderTo` and `RenderEye` all
 * end in `RenderView`; eye views are also remembered, relative to the camera, for later sight
 * tests. Enabling a camera lists it in the stage's `cameras`, while having a screen lists it in
 * `screenCameras`, and neither depends on the other.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/scene_renderer.h"
#include "platform/render/stage.h"
#include "platform/scene/type_info.h"

namespace cw {

void Camera::Describe(TypeInfo<Camera>& type) {
    type.Field("FieldOfView", &Camera::FieldOfView)
        .Field("Aspect", &Camera::Aspect)
        .Field("Orthographic", &Camera::Orthographic)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("NearClip", &Camera::NearClip)
        .Field("FarClip", &Camera::FarClip)
        .Field("CullingMask", &Camera::CullingMask)
        .Field("Background", &Camera::Background)
        .Field("BackgroundColor", &Camera::BackgroundColor)
        .Field("AntiAliased", &Camera::AntiAliased)
        .Field("ReplacementShader", &Camera::ReplacementShader)
        .Property("TargetSize", &Camera::SetTargetSize)
        .Operation("Render", &Camera::Render);
}

Camera* Camera::Main() {
    // The first tagged camera in the list wins.
    for (Camera* camera : Service<Stage>().cameras) {
        if (camera->Owner().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

void Camera::Render() {
    // A listener may drop the target.
    if (const Asset<RenderTexture> target = Target) RenderTo(*target);
}

void Camera::RenderTo(RenderTexture& target) {
    RenderView({Owner().WorldPose(), OwnProjection(static_cast<float>(target.Width()) / target.Height())}, target,
               AntiAliased);
}

Mat4 Camera::OwnProjection(float aspect) const {
    const Vec2 half = HalfExtent(1, aspect);
    // `FieldOfView` before `::` is the type `cw::FieldOfView`; in the brackets it is this camera's
    // field, in degrees.
    return Orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, NearClip, FarClip)
                        : FieldOfView::Symmetric(FieldOfView, aspect).Projection(NearClip, FarClip);
}

void Camera::RenderEye(const Pose& pose, const cw::FieldOfView& fieldOfView, RenderTexture& target) {
    const uint64_t frame = World::Current().GetClock().Frame();
    // The first eye of a new frame drops the eyes of the earlier one; a second eye in the same
    // frame is added beside it.
    if (frame != m_eyesFrame) m_eyes.clear();
    m_eyesFrame = frame;
    m_eyes.push_back({Owner().WorldPose().Inverse() * pose, fieldOfView});
    RenderView({pose, fieldOfView.Projection(NearClip, FarClip)}, target, true);
}

void Camera::ShowOn(const CameraScreen& screen) {
    if (std::ranges::find(m_screens, &screen) != m_screens.end()) return;
    m_screens.push_back(&screen);
    // Listed with the first screen and taken off with the last, so the camera isn't entered once
    // per screen.
    if (m_screens.size() == 1) Service<Stage>().screenCameras.emplace_back(this);
}

void Camera::StopShowingOn(const CameraScreen& screen) {
    if (std::erase(m_screens, &screen) == 0 || !m_screens.empty()) return;
    std::erase_if(Service<Stage>().screenCameras, [&](const Ref<Camera>& camera) { return camera.Get() == this; });
}

bool Camera::MayBeSeen() const {
    const Camera* head = Main();
    return head && std::ranges::any_of(m_screens, [&](const CameraScreen* screen) {
               const Bounds box = screen->ScreenBounds();
               return !box.IsEmpty() && head->MaySee(box);
           });
}

bool Camera::MaySee(const Bounds& box) const {
    const Pose pose = Owner().WorldPose();
    if (!m_eyes.empty()) {
        // The remembered offsets are put on the camera's present pose, so the eyes follow it
        // between renders.
        return std::ranges::any_of(m_eyes, [&](const Eye& eye) {
            return View(pose * eye.fromCamera, eye.field.Projection(NearClip, FarClip)).MaySee(box);
        });
    }
    return !Target || View(pose, OwnProjection(OwnAspect())).MaySee(box);
}

void Camera::RenderView(const View& view, RenderTexture& target, bool antiAliased) {
    // A listener of `OnRendered` that renders this camera again is ignored, where it would
    // otherwise recurse.
    if (m_rendering) return;
    const ViewSettings settings{.layers = CullingMask,
                                .showSky = Background == CameraBackground::Sky,
                                .background = BackgroundColor,
                                .overlay = Overlay,
                                .replacementShader = ReplacementShader.get(),
                                .samples = antiAliased ? Service<Graphics>().AntiAliasing() : 1};
    Service<SceneRenderer>().Render(view, settings, target);
    m_rendering = true;
    OnRendered.Raise();
    m_rendering = false;
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec3 local = Owner().WorldPose().Inverse() * point;
    // At depth 0 a perspective view has no extent to divide by, so the result is all zeros.
    if (local.z == 0 && !Orthographic) return Vec3(0);
    // In an orthographic view with half extents 10 and 5, a point 5 to the right gives 5 / 10 *
    // 0.5 + 0.5 = 0.75. Behind a perspective camera the negative z mirrors x and y;
    // `ViewportToWorld` uses the same z and undoes it.
    return {Vec2(local) / HalfExtent(local.z, OwnAspect()) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    return Owner().WorldPose() * Vec3((Vec2(point) * 2.0f - 1.0f) * HalfExtent(point.z, OwnAspect()), point.z);
}

Ray Camera::ViewportRay(Vec2 point) const {
    // Depth 0 is the camera's own place in perspective; in an orthographic view it is a point on
    // the plane through the camera.
    const Vec3 origin = ViewportToWorld({point, 0});
    return {origin, Normalized(ViewportToWorld({point, 1}) - origin)};
}

float Camera::OwnAspect() const {
    return Target ? static_cast<float>(Target->Width()) / Target->Height() : Aspect;
}

Vec2 Camera::HalfExtent(float distance, float aspect) const {
    return Vec2(aspect, 1) * (Orthographic ? OrthographicSize : distance * FieldOfView::Symmetric(FieldOfView, 1).up);
}

void Camera::SetTargetSize(IVec2 size) {
    Target = std::make_shared<RenderTexture>(size.x, size.y);
}

void Camera::OnEnable() {
    Service<Stage>().cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Service<Stage>().cameras, this);
}

REGISTER_COMPONENT(Camera);

}  // namespace cw
