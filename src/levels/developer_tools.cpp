/*
 * Gathers components for trying out the game by hand: repeated runs of saving, loading and
 * clearing artwork, random level swaps, and small helpers for cans, controllers, shaders, depth
 * pictures, damage and JSON. Most of the state is in UnitTests, whose object outlives its scene so
 * that a run of swaps can go on from level to level. There control alternates between a routine,
 * which waits, fades and loads, and OnSceneLoaded, which starts the next routine or ends the run.
 * The other components work on their own, apart from the can controller, which UnitTests can tell
 * to play its animation.
 */
#include "levels/developer_tools.h"

#include <array>

#include "artwork/storage/storage.h"
#include "paint/can/spray_can.h"
#include "paint/paint_manager.h"
#include "paint/surface/paintable_object.h"
#include "platform/animation/animator.h"
#include "platform/formats/json.h"
#include "platform/headset/headset.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen_fade.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "player/input/controller.h"
#include "player/rig/player.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

constexpr float PauseSeconds = 1;
constexpr float SwapWaitSeconds = 2;
constexpr float FadeSeconds = 1;
constexpr std::array SwapLevels = {"Rooftops",          "Subway",      "TopDogAutoRepair",
                                   "BullShippingDepot", "StorageRoom", "Underpass"};

// May be empty, so callers test it before use.
Ref<CWVR_IO> Storage() {
    return CWVR_IO::Instance();
}

}  // namespace

void UnitTests::Describe(TypeInfo<UnitTests>& type) {
    type.Field("SaveCamera", &UnitTests::SaveCamera)
        .Field("LoadImage", &UnitTests::LoadImage)
        .Field("SprayCanController", &UnitTests::SprayCanController)
        .Operation("RunSaveUnitTest", &UnitTests::RunSaveUnitTest)
        .Operation("RunLoadUnitTest", &UnitTests::RunLoadUnitTest)
        .Operation("RunCleanUnitTest", &UnitTests::RunCleanUnitTest)
        .Operation("TextureToImageLoadUnitTest", &UnitTests::TextureToImageLoadUnitTest)
        .Operation("StartSprayCanUnitTest", &UnitTests::StartSprayCanUnitTest)
        .Field("MostSwaps", &UnitTests::MostSwaps)
        .Operation("StartLevelSwap", &UnitTests::StartLevelSwap);
}

Routine UnitTests::ComeAlive() {
    // It outlives the yard for the level swaps; one from an earlier visit has no yard left to test.
    for (UnitTests* earlier : FindComponents<UnitTests>()) {
        // One that is in the middle of a run is spared, as its count and its routine carry the run
        // on.
        if (earlier != this && !earlier->isRunningLevelSwap) earlier->Owner().Destroy();
    }
    Owner().MakePersistent();
    co_await EndOfFrame();
    // This event is what keeps a swap run going, so a run started before this point would not be
    // continued by it.
    Service<SceneLoader>().OnSceneLoaded.Add(this, [this](const std::string& name, LoadMode) { OnSceneLoaded(name); });
    CWVR_IO::Scene = TestLevel;
}

Routine UnitTests::RunSaveUnitTest(int count) {
    LogInfo("Starting UNIT TEST ---> Save ");
    for (int i = 0; i < count; ++i) {
        LogInfo("     Save {}", i);
        // Storage is looked up afresh for each save, since it may have gone during the pause.
        // Without it the pass still logs and waits.
        if (const Ref<CWVR_IO> storage = Storage()) co_await storage->SaveAsync(SaveCamera);
        LogInfo("     Delete {}", i);
        co_await Seconds(PauseSeconds);
    }
}

Routine UnitTests::RunLoadUnitTest(int count) {
    LogInfo("Starting UNIT TEST ---> Load ");
    const Ref<CWVR_IO> storage = Storage();
    if (!storage) co_return;
    std::vector<Path> saves = storage->GetAllArtwork(std::string(TestLevel));
    if (saves.empty()) {
        // Loading needs something to load, so an empty list leads to one save first. If the list
        // is still empty after both folders were asked, the loop below does not run at all.
        LogInfo("Nothing yet saved, doing a save");
        co_await storage->SaveAsync(SaveCamera);
        saves = storage->GetAllArtwork(std::string(TestLevel));
        // Saves go to the folder of the level that is open, which need not be the test level's.
        if (saves.empty()) saves = storage->GetAllArtwork(Helpers::GetSceneName());
    }
    for (int i = 0; i < count && !saves.empty(); ++i) {
        // Each pass loads the same first entry, so the passes can be compared with one another.
        co_await storage->LoadAsync(saves.front() / "");
        LogInfo("     Load {}", i);
        co_await Seconds(PauseSeconds);
    }
}

Routine UnitTests::RunCleanUnitTest(int count) {
    LogInfo("Starting UNIT TEST ---> Clean ");
    for (int i = 0; i < count; ++i) {
        if (const Ref<CWVR_IO> storage = Storage()) co_await storage->NewAsync(true);
        LogInfo("     Clean {}", i);
        co_await Seconds(PauseSeconds);
    }
}

Routine UnitTests::TextureToImageLoadUnitTest(int count) {
    const Ref<CWVR_IO> storage = Storage();
    const std::vector<Path> saves = storage ? storage->GetSaves(true) : std::vector<Path>();
    // Without storage or saves the test ends here, before its start is logged.
    if (saves.empty()) co_return;
    LogInfo("Starting UNIT TEST ---> Run Texture To Image ");
    for (int i = 0; i < count; ++i) {
        co_await storage->LoadTextureIntoUIImage(saves.front(), LoadImage);
        LogInfo("     Load {}", i);
        co_await Seconds(PauseSeconds);
    }
}

void UnitTests::StartSprayCanUnitTest() {
    if (SprayCanController) SprayCanController->PlayAnim("UnitTestSprayCan");
}

// Stopping the earlier routine keeps a second start from running two swaps side by side; the count
// begins again at 0.
void UnitTests::StartLevelSwap() {
    levelSwapCount = 0;
    isRunningLevelSwap = true;
    m_swap.Stop();
    m_swap = Run(Swap());
}

Routine UnitTests::Swap() {
    co_await Seconds(SwapWaitSeconds);
    // Counted before the level loads, so OnSceneLoaded already sees this swap in the total. Each
    // draw is independent, and the same level can come up twice in a row.
    ++levelSwapCount;
    const int index = Chance().Range(0, static_cast<int>(SwapLevels.size()));
    LogInfo("{}", index);
    co_await PrepareAndLoadLevel(SwapLevels[index]);
}

// The name is taken by value because the routine goes on after its caller's argument is gone; a
// reference to the temporary string would dangle after the first wait.
Routine UnitTests::PrepareAndLoadLevel(std::string LevelName) {
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) {
        player->LockPlayer(true, true);
        if (player->Fade) player->Fade->FadeOut(FadeSeconds);
    }
    // Waits as long as the fade takes, also when there is no player to fade, so the textures are
    // destroyed and the scene changed only after that time.
    co_await Seconds(FadeSeconds);
    // The level is not opened directly: its name goes into the preferences and the LoadLevel scene
    // is loaded. An empty name leaves the one stored before in place.
    if (!LevelName.empty()) Prefs().SetString("LevelName", LevelName);
    LogInfo("Loading level {}", LevelName);
    if (const Ref<PaintManager> paint = PaintManager::Instance()) paint->DestroyAllTextures();
    Service<SceneLoader>().Load("LoadLevel");
}

// Each swap ends in its level: the loading scene on the way is no change of its own, and a swap still under way when
// the run is over would take the player away from the yard again.
void UnitTests::OnSceneLoaded(const std::string& name) {
    if (!isRunningLevelSwap || name == "LoadLevel") return;
    m_swap.Stop();
    // With MostSwaps at 3 the levels arrive with counts of 1, 2 and 3. The first two start another
    // swap and the third ends the run, so exactly three swaps are made.
    if (levelSwapCount < MostSwaps) {
        m_swap = Run(Swap());
        return;
    }
    // Cleared before the way back, so that arriving in the yard does not count as another swap and
    // a UnitTests that comes alive there finds this one idle and removes it.
    isRunningLevelSwap = false;
    if (name != "UnitTests") m_swap = Run(PrepareAndLoadLevel("UnitTests"));
}

void SprayCanDebugController::Describe(TypeInfo<SprayCanDebugController>& type) {
    type.Field("Pressure", &SprayCanDebugController::Pressure)
        .Operation("PlayAnim", &SprayCanDebugController::PlayAnim)
        .Operation("Clear", &SprayCanDebugController::Clear);
}

void SprayCanDebugController::OnStart() {
    m_SprayCan = Owner().Get<SprayCan>();
}

void SprayCanDebugController::OnUpdate() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    // Called every frame, whatever the value of Pressure, but not while the player is locked, as
    // during a level change.
    if (m_SprayCan && player && !player->IsPlayerLocked()) m_SprayCan->Spray(Pressure, false);
}

void SprayCanDebugController::PlayAnim(std::string_view animname) {
    // The can rests out of sight, so its animator may sit on the rig that brings it out.
    if (Animator* animator = Owner().GetInParents<Animator>()) animator->Play(animname);
}

void SprayCanDebugController::Clear() {
    // The routine is run by the storage and not by this component.
    if (const Ref<CWVR_IO> storage = Storage()) storage->Run(storage->NewAsync(true));
}

void ToggleControllerVisuals::Describe(TypeInfo<ToggleControllerVisuals>& type) {
    type.Field("theControllersL", &ToggleControllerVisuals::theControllersL)
        .Field("theControllersR", &ToggleControllerVisuals::theControllersR)
        .Field("curIndex", &ToggleControllerVisuals::curIndex)
        .Operation("ChangeIndex", &ToggleControllerVisuals::ChangeIndex);
}

// Hides every look in both lists before it shows the chosen one. An index outside a list shows
// nothing from that list: with three looks on the left and two on the right, index 2 shows only a
// left one. curIndex is not touched, so a call from elsewhere does not move the cycle of the Space
// key.
void ToggleControllerVisuals::ChangeIndex(int index) {
    for (const auto* list : {&theControllersL, &theControllersR}) {
        for (const Ref<Object>& look : *list) {
            if (look && look->IsActive()) look->SetActive(false);
        }
        if (index >= 0 && index < static_cast<int>(list->size()) && (*list)[index]) (*list)[index]->SetActive(true);
    }
}

void ToggleControllerVisuals::OnUpdate() {
    // The empty test also guards the remainder below against a division by zero. The left list
    // alone sets the length of the cycle: three looks give 0, 1, 2 and then 0 again.
    if (!Service<Headset>().Keyboard(Key::Space).pressed || theControllersL.empty()) return;
    curIndex = (curIndex + 1) % static_cast<int>(theControllersL.size());
    ChangeIndex(curIndex);
}

void ShaderChanger::Describe(TypeInfo<ShaderChanger>& type) {
    type.Field("Shaders", &ShaderChanger::Shaders)
        .Field("index", &ShaderChanger::index)
        .Operation("NextShader", &ShaderChanger::NextShader);
}

void ShaderChanger::NextShader() {
    if (Shaders.empty()) return;
    // The index moves on even when there is no surface to show it on. An empty slot in Shaders
    // leaves the earlier shader in place for that press.
    index = Helpers::Wrap(index + 1, static_cast<int>(Shaders.size()));
    const Ref<PaintableObject> surface = PaintableObject::Instance();
    MeshRenderer* renderer = surface ? surface->Owner().Get<MeshRenderer>() : nullptr;
    if (renderer && Shaders[index]) renderer->OwnMaterial().SetShader(Shaders[index]);
}

void ShaderChanger::OnUpdate() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    const Ref<CWVR_Controller_Base> controller = player ? player->GetController(true) : nullptr;
    if (controller && controller->ButtonTwoPressed()) NextShader();
}

void DebugAutoPainter::Describe(TypeInfo<DebugAutoPainter>& type) {
    type.Field("AutoChangeColor", &DebugAutoPainter::AutoChangeColor)
        .Field("color", &DebugAutoPainter::color)
        .Field("PaintLayerMask", &DebugAutoPainter::PaintLayerMask);
}

Routine DebugAutoPainter::EnableLater() {
    co_await Seconds(2);
    isEnabled = true;
}

void DebugAutoPainter::OnUpdate() {
    timer += DeltaTime();
    if (timer > 2) {
        // Set to zero instead of reduced by 2, so the time over the mark is dropped and each
        // interval lasts slightly longer than two seconds. It also restarts while AutoChangeColor
        // is off.
        timer = 0;
        if (AutoChangeColor) color = {Chance().Value(), Chance().Value(), Chance().Value(), 1};
    }
    // Looks at most 2 units ahead along the object's forward direction, and only at the layers in
    // PaintLayerMask.
    isHitting = !!Raycast({Owner().Position(), Owner().Forward()}, 2, PaintLayerMask).collider;
}

void DepthCameraCode::Describe(TypeInfo<DepthCameraCode>& type) {
    type.Field("mat", &DepthCameraCode::mat);
}

void DepthCameraCode::OnStart() {
    m_camera = Owner().Get<Camera>();
    if (!m_camera) return;
    // If the shader cannot be loaded, the camera keeps the shaders it had and PassThrough still
    // runs after each picture.
    if (const Result<Asset<Shader>> depth = LoadAsset<Shader>("capture/depth")) m_camera->ReplacementShader = *depth;
    m_camera->OnRendered.Add(this, &DepthCameraCode::PassThrough);
}

void DepthCameraCode::PassThrough() {
    if (!m_camera || !m_camera->Target || !mat) return;
    const IVec2 size = m_camera->Target->Size();
    // The copy is kept between pictures and made anew only when the target's size changes.
    if (!m_depth || m_depth->Size() != size) m_depth = std::make_unique<RenderTexture>(size.x, size.y);
    Graphics& graphics = Service<Graphics>();
    // The picture is copied out first and then drawn back through mat, because a pass cannot
    // reliably read the texture that it is writing to.
    graphics.Blit(*m_camera->Target, *m_depth);
    graphics.Blit(m_depth.get(), *m_camera->Target, *mat);
}

void CWVR_Damagable::Describe(TypeInfo<CWVR_Damagable>& type) {
    type.Field("Health", &CWVR_Damagable::Health).Operation("TakeDamage", &CWVR_Damagable::TakeDamage);
}

void CWVR_Damagable::OnStart() {
    // The level's Health becomes the measure for the tint. The call with zero damage then gives
    // the object its first colour, and lets it fall at once if it starts without health.
    startHealth = Health;
    TakeDamage(0);
}

void CWVR_Damagable::TakeDamage(float damage) {
    LogInfo("Applying damage to {} -> {}", Owner().Name(), damage);
    Health -= damage;
    // With a start of 10 and 7 left this is 0.3, so the tint lies three tenths of the way from
    // grey to red. A start of zero or less counts as fully hurt and avoids the division. Health
    // may drop below zero, which is why the share is clamped before it is used.
    const float hurt = startHealth > 0 ? 1 - Health / startHealth : 1;
    const Color grey{0.5f, 0.5f, 0.5f, 1}, red{1, 0, 0, 1};
    MeshRenderer* renderer = Owner().Get<MeshRenderer>();
    if (renderer) renderer->SetTint(Lerp(grey, red, Clamp01(hurt)));
    if (Health > 0) return;
    // The body is added only once, though damage can go on arriving after health has run out.
    if (!Owner().Get<RigidBody>()) Owner().Add<RigidBody>();
    if (renderer) renderer->SetTint(red);
}

void CWVR_Damagable::OnCollisionEnter(const Collision& collision) {
    const float speed = glm::length(collision.relativeVelocity);
    LogInfo("{} {}", collision.other.Owner().Name(), speed);
    // The speed of the impact is the damage: a hit at 3 takes 3 from Health, and there is no lower
    // limit under which a touch does nothing.
    TakeDamage(speed);
}

void CWVR_Damagable::OnUpdate() {
    // ToggleControllerVisuals listens to the same key, so in a scene with both one press does
    // both.
    if (Service<Headset>().Keyboard(Key::Space).pressed) TakeDamage(0.2f);
}

namespace {

struct DataTest {
    std::string SomeName = "dgf";
    int32_t someInt = 1;

    Json ToJson() const { return JsonObject{{"SomeName", SomeName}, {"someInt", int64_t{someInt}}}; }
    /// Fields that the text lacks keep their defaults.
    static std::string Describe(const JsonObject& read) {
        const DataTest defaults;
        // Find tells a missing field from one that is there but empty; only a missing one falls
        // back to the default.
        const std::string name = read.Find("SomeName") ? read.Text("SomeName") : defaults.SomeName;
        const std::string number = read.Find("someInt") ? read.Text("someInt") : std::to_string(defaults.someInt);
        return fmt::format("DataTest {{ SomeName: {}, someInt: {} }}", name, number);
    }
};

struct NetworkMessage {
    int32_t PlayerId = 0;
    std::string ObjectType;
    std::string Parameter;

    Json ToJson() const {
        return JsonObject{{"PlayerId", int64_t{PlayerId}}, {"ObjectType", ObjectType}, {"Parameter", Parameter}};
    }
    static std::string Describe(const JsonObject& read) {
        return fmt::format("NetworkMessage {{ PlayerId: {}, ObjectType: {}, Parameter: {} }}", read.Text("PlayerId"),
                           read.Text("ObjectType"), read.Text("Parameter"));
    }
};

/// The types that a message may name, by their names.
const std::map<std::string, std::string (*)(const JsonObject&), std::less<>> Readers = {
    {"DataTest", &DataTest::Describe}, {"NetworkMessage", &NetworkMessage::Describe}};

}  // namespace

void JsonTest::OnWake() {
    // Parameter holds the inner object as text, so it is a string within the outer JSON, with its
    // quotes escaped, and not a nested object. PlayerId keeps its default of 0.
    const NetworkMessage message{.ObjectType = "DataTest", .Parameter = DataTest().ToJson().Dump()};
    const std::string text = message.ToJson().Dump();
    const Result<Json> read = Json::Parse(text);
    // Text that cannot be parsed and JSON that is not an object at its top both end as null here,
    // and one message covers the two.
    const JsonObject* fields = read ? read->As<JsonObject>() : nullptr;
    if (!fields) return LogError("The message could not be read back: {}", text);
    const auto named = Readers.find(fields->Text("ObjectType"));
    if (named == Readers.end()) return LogError("No type is called {}", fields->Text("ObjectType"));
    LogInfo("{}", named->second(*fields));
    LogInfo("{}", Readers.at("NetworkMessage")(*fields));
}

REGISTER_COMPONENT(UnitTests);
REGISTER_COMPONENT(SprayCanDebugController);
REGISTER_COMPONENT(ToggleControllerVisuals);
REGISTER_COMPONENT(ShaderChanger);
REGISTER_COMPONENT(DebugAutoPainter);
REGISTER_COMPONENT(DepthCameraCode);
REGISTER_COMPONENT(CWVR_Damagable);
REGISTER_COMPONENT(JsonTest);

}  // namespace cw
