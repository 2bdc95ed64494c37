/*
 * Builds, steps and takes down the world that a test plays in. The constructor resets class-wide
 * state, makes the world, mounts the test's own assets and sets a server address. Game time then
 * advances through Step, on which StepSeconds, StepUntil and RunToEnd are built. The sink gathers
 * log lines all the while, and errors that nobody has taken by the end fail the test.
 */
#include "support/test_world.h"

#include "artwork/customise/item_customisation.h"
#include "artwork/storage/storage.h"
#include "levels/radio_player.h"
#include "multiplayer/network_manager.h"
#include "online/backend/backend_client.h"
#include "online/backend/platform_identity.h"
#include "paint/can/spray_can.h"
#include "paint/paint_manager.h"
#include "paint/surface/paintable_object.h"
#include "platform/rooms/voice_chat.h"
#include "platform/scene/settings.h"
#include "player/grab/grabber.h"
#include "player/hands/attachment.h"
#include "player/input/controller.h"
#include "player/pointers/ui_laser_pointer.h"

namespace cw {
namespace {

/// The game keeps some state class-wide, for as long as its process runs, which holds one world. Each test's world
/// starts from that state as a new run of the game would.
void ForgetEarlierRuns() {
    // Class-wide state that a world can change needs a line here, or a test sees what the one
    // before it left and its result depends on the order of the tests.
    CWVR_Platform_Base::Username.clear();
    CWVR_Platform_Base::UniqueID.clear();
    CWVR_Platform_Base::ProfileImageUrl.clear();
    CWVR_Platform_Base::IsInitalized = false;
    CWVR_Platform_Base::IsConnectedToInternet = false;
    CWVR_Platform_Base::FriendsOnline.clear();
    CWVR_Platform_Base::CompletedAchievements.clear();
    ChromwallMongoDB::CollectionPlatform = "Quest";
    NetworkManager::StartInRealm.clear();
    CWVR_IO::Scene.clear();
    PaintableObject::IsReady = false;
    PaintableObject::TextureSizeMultiplier = 1;
    PaintManager::PaintColorGroups.clear();
    SprayCan::DisplaySprayCursor = false;
    ChromwallRadioPlayer::m_RadioStreamIndex = 0;
    UIMeshSelectionGroupItem::customObjects.clear();
    UIMeshSelectionGroupItem::selectedInGroup.clear();
    CWVR_Equipment::Mode = CWVR_Equipment::EquipmentMode::GAME;
    CWVR_Controller_Base::m_VibrationEnabled = true;
    Clutcher_JointFactory::LINEAR_DRIVE_MULTIPLIER = 1;
    Clutcher_JointFactory::ANGULAR_DRIVE_MULTIPLIER = 1;
    IUILaserPointer::IsActive = false;
    VoiceChat::ScriptedToneHz = 0;
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "chromwall-test-XXXXXX";
    // mkdtemp replaces the six X in place, so afterwards `pattern` holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // Taking the error code keeps remove_all from throwing file system errors out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

TestWorld::TestWorld(const Path& dataFolder)
    : m_sink([this](LogLevel level, std::string_view line) {
          m_log.append(line) += '\n';
          if (level >= LogLevel::Error) m_errors.append(line) += '\n';
      }) {
    // Has to come before the world is made, or it would wipe what the world's making sets there.
    ForgetEarlierRuns();
    m_world.emplace(WorldOptions{.dataFolder = dataFolder.empty() ? m_data.Get() : dataFolder});
    m_world->Files().Mount(m_assets);
    // Nothing listens there, so a test without a `TestServer` is offline even while the game is running beside it.
    Service<Settings>().Set("Server", "127.0.0.1:1");
}

TestWorld::~TestWorld() {
    // The world goes first, so that errors logged while it is taken down still count in the check
    // below.
    m_world.reset();
    EXPECT_EQ(m_errors, "") << "errors were logged";
}

void TestWorld::AddAsset(std::string name, std::string_view text) {
    (*m_assets)[std::move(name)].assign(AsBytes(text).begin(), AsBytes(text).end());
}

void TestWorld::Load(std::string_view yaml, const std::string& name) {
    AddAsset("scenes/" + name + ".yaml", yaml);
    Service<SceneLoader>().LoadNow(name).OrThrow();
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_world->RunFrame();
}

void TestWorld::StepSeconds(float seconds) {
    // Rounds to the nearest whole frame, so a time under half a step runs none.
    Step(static_cast<int>(std::round(seconds / Clock::Step)));
}

bool TestWorld::StepUntil(const std::function<bool()>& condition, float maxSeconds) {
    // What other threads and processes do takes real time, which a busy machine stretches beyond the game's.
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::duration<float>(maxSeconds);
    // Gives up only when both clocks have run out. If 10 seconds of game time pass in one real
    // second, stepping goes on for the other nine.
    const auto patient = [&, end = GameTime() + maxSeconds] {
        return GameTime() < end || std::chrono::steady_clock::now() < realEnd;
    };
    while (!condition() && patient()) Step();
    // Asked once more after the loop, so a condition must bear being called twice without a step
    // between.
    return condition();
}

void TestWorld::RunToEnd(Routine routine) {
    struct Runner : Component {};
    Object& runner = m_world->CreateObject("TaskRunner");
    // Lets the runner outlast a scene change, which the task itself may bring about.
    runner.MakePersistent();
    const RoutineHandle running = runner.Add<Runner>().Run(std::move(routine));
    // The outcome can be ignored, because Await tells an unfinished task by its missing result.
    std::ignore = StepUntil([&] { return !running.IsRunning(); }, 60);
    runner.DestroyNow();
}

Object& TestWorld::operator[](std::string_view name) {
    Object* found = m_world->FindObject([&](Object& object) { return object.Name() == name; }, Inactive::Include);
    if (!found) throw std::runtime_error(fmt::format("there is no object named '{}'", name));
    return *found;
}

}  // namespace cw
