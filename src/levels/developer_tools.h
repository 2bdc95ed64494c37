#pragma once

// The developers' test scene and its helpers: loops that drive the storage, the can and level changes, and a few
// probes of rendering and physics.

#include "platform/physics/collider.h"
#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class Animator;
class Camera;
class Material;
class RenderTexture;
class Shader;
class SprayCan;
class SprayCanDebugController;
class UIImage;

/// The test scene's driver. It outlives the change of level, so that the level-swap loop can run on.
class UnitTests : public Component {
public:
    Ref<Camera> SaveCamera;
    Ref<UIImage> LoadImage;
    Ref<SprayCanDebugController> SprayCanController;
    bool isRunningLevelSwap = false;
    int levelSwapCount = 0;

    /// The level folder that the loops save into and list.
    static constexpr const char* TestLevel = "TestQuad";
    int MostSwaps = 30;

    static void Describe(TypeInfo<UnitTests>& type);

    Routine RunSaveUnitTest(int count);
    Routine RunLoadUnitTest(int count);
    Routine RunCleanUnitTest(int count);
    Routine TextureToImageLoadUnitTest(int count);
    void StartSprayCanUnitTest();
    void StartLevelSwap();

private:
    void OnWake() override { Run(ComeAlive()); }
    Routine ComeAlive();
    Routine Swap();
    static Routine PrepareAndLoadLevel(std::string LevelName);
    void OnSceneLoaded(const std::string& name);

    RoutineHandle m_swap;  ///< The one swap under way.
};

/// Sprays its can at a set pressure while the player is free.
class SprayCanDebugController : public Component {
public:
    Ref<SprayCan> m_SprayCan;
    float Pressure = 1;

    static void Describe(TypeInfo<SprayCanDebugController>& type);

    void PlayAnim(std::string_view animname);
    void Clear();

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Shows one controller look of each list at a time; Space steps through them.
class ToggleControllerVisuals : public Component {
public:
    std::vector<Ref<Object>> theControllersL, theControllersR;
    int curIndex = 3;

    static void Describe(TypeInfo<ToggleControllerVisuals>& type);

    void ChangeIndex(int index);

private:
    void OnStart() override { ChangeIndex(curIndex); }
    void OnUpdate() override;
};

/// Button two gives the paint surface the next shader of the list.
class ShaderChanger : public Component {
public:
    std::vector<Asset<Shader>> Shaders;
    int index = 0;

    static void Describe(TypeInfo<ShaderChanger>& type);

    /// What button two does.
    void NextShader();

private:
    void OnUpdate() override;
};

/// A probe that looks 2 m ahead for the paint surface and changes its colour every 2 s. It paints nothing.
class DebugAutoPainter : public Component {
public:
    bool AutoChangeColor = true;
    float timer = 0;
    Color color{1, 0, 0, 1};
    bool isEnabled = false;
    LayerMask PaintLayerMask;
    bool isHitting = false;  ///< Whether the last look found the surface.

    static void Describe(TypeInfo<DebugAutoPainter>& type);

private:
    void OnStart() override { Run(EnableLater()); }
    void OnUpdate() override;
    Routine EnableLater();
};

/// Makes its camera draw depth, and then passes each picture through a material of its own on the way to the
/// camera's target.
class DepthCameraCode : public Component {
public:
    Asset<Material> mat;

    static void Describe(TypeInfo<DepthCameraCode>& type);

private:
    void OnStart() override;
    void PassThrough();

    Ref<Camera> m_camera;
    std::unique_ptr<RenderTexture> m_depth;
};

/// A test object that takes damage from hits and from Space, turns red, and falls once it has none left.
class CWVR_Damagable : public Component, public ContactListener {
public:
    float Health = 1;
    float startHealth = 1;

    static void Describe(TypeInfo<CWVR_Damagable>& type);

    void TakeDamage(float damage);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
};

/// Writes a message that carries an object as JSON, reads it back by the names of their types, and logs both.
class JsonTest : public Component {
    void OnWake() override;
};

}  // namespace cw
