#pragma once

#include "platform/scene/world.h"

namespace cw {

class Camera;
class LevelLighting;
class Light;
class MeshRenderer;
class Renderer;

/// The live components that take part in rendering, each of which enters and removes itself. It needs no graphics.
class Stage : public System {
public:
    std::vector<Renderer*> renderers;
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<Camera*> cameras;
    /// Those that show their pictures on screens, enabled or not.
    std::vector<Ref<Camera>> screenCameras;
    std::vector<Light*> lights;
    std::vector<LevelLighting*> lightings;

    // What was prepared from the static objects is out of date.
    bool batchesStale = true;
    bool lightingStale = true;
    bool reflectionsStale = true;

private:
    void OnRender() override;

    std::vector<Ref<Camera>> m_due;
};

}  // namespace cw
