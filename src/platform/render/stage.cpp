#include "platform/render/stage.h"

#include "platform/render/camera.h"

namespace cw {

void Stage::OnRender() {
    // What listens to one camera may switch others on or off.
    m_due.assign(cameras.begin(), cameras.end());
    for (const Ref<Camera>& camera : m_due) {
        if (camera && camera->IsLive()) CallGuarded(camera, [&] { camera->Render(); });
    }
}

}  // namespace cw
