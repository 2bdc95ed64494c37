#include "platform/render/stage.h"

#include "platform/render/camera.h"

namespace cw {

void Stage::OnRender() {
    // The pictures that screens show come first, for the other views to see them fresh. A camera that is not enabled
    // draws for its screens alone, and only when the head may see one now.
    std::erase_if(screenCameras, [](const Ref<Camera>& camera) { return !camera; });
    m_due = screenCameras;
    for (const Ref<Camera>& camera : m_due) {
        if (camera && !camera->IsLive() && camera->Owner().IsActiveInHierarchy() && camera->MayBeSeen()) {
            CallGuarded(camera, [&] { camera->Render(); });
        }
    }
    // What listens to one camera may switch others on or off.
    m_due.assign(cameras.begin(), cameras.end());
    for (const Ref<Camera>& camera : m_due) {
        if (camera && camera->IsLive()) CallGuarded(camera, [&] { camera->Render(); });
    }
}

}  // namespace cw
