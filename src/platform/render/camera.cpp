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
    const float aspect = static_cast<float>(target.Width()) / target.Height();
    const Vec2 half = HalfExtent(1, aspect);
    const Mat4 projection = Orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, NearClip, FarClip)
                                         : FieldOfView::Symmetric(FieldOfView, aspect).Projection(NearClip, FarClip);
    RenderView({Owner().WorldPose(), projection}, target, AntiAliased);
}

void Camera::RenderEye(const Pose& pose, const cw::FieldOfView& fieldOfView, RenderTexture& target) {
    RenderView({pose, fieldOfView.Projection(NearClip, FarClip)}, target, true);
}

void Camera::RenderView(const View& view, RenderTexture& target, bool antiAliased) {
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
    if (local.z == 0 && !Orthographic) return Vec3(0);
    return {Vec2(local) / HalfExtent(local.z, OwnAspect()) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    return Owner().WorldPose() * Vec3((Vec2(point) * 2.0f - 1.0f) * HalfExtent(point.z, OwnAspect()), point.z);
}

Ray Camera::ViewportRay(Vec2 point) const {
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
