/*
 * Runs the game for the benchmarks and plays its player through a scripted headset. The
 * constructor starts a world, a companion server on a port of its own and a flat view, then loads
 * the level and steps until the player is free. After that, the spray methods only set the right
 * hand's pose and trigger for the coming frame: nothing moves or paints until Step runs it. Draw
 * renders separately, so logic can be timed without the picture. GoOnline and OpenPhone build on
 * StepUntil, which runs frames until a condition holds.
 */
#include "bench_game.h"

#include <unistd.h>

#include "app/player_view.h"
#include "multiplayer/network_manager.h"
#include "paint/surface/paintable_object.h"
#include "platform/audio/audio.h"
#include "platform/headset/headset.h"
#include "platform/headset/scripted_device.h"
#include "platform/physics/queries.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/settings.h"
#include "platform/store/store_platform.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"
#include "server/companion_server.h"

namespace cw {

BenchGame::BenchGame(const std::string& level, bool stepped)
    : m_dataFolder(std::filesystem::temp_directory_path() / fmt::format("chromwall-bench-{}", getpid())),
      m_logSink([this](LogLevel severity, std::string_view line) {
          // The sink may write as soon as the world starts, so m_faults is declared before it and
          // also outlives it.
          if (severity == LogLevel::Fault) m_faults.append(line) += '\n';
      }) {
    // The process id in the folder's name keeps benchmarks that run at the same time out of each
    // other's data.
    m_world.emplace(WorldOptions{.dataFolder = m_dataFolder, .stepped = stepped});
    // Never the usual port: a player's own server may be listening there.
    m_server = *CompanionServer::Start({.dataFolder = m_dataFolder / "Server", .port = 0});
    // Port 0 lets the system pick a free port, so the number is known only once the server has
    // started. It is set before the level loads.
    Service<Settings>().Set("Server", fmt::format("127.0.0.1:{}", m_server->Port()));
    m_world->AddSystem(std::make_unique<StorePlatform>("bench"));
    Service<Graphics>();
    m_world->AddSystem(std::make_unique<Audio>(Audio::Output::Memory));
    Service<Headset>();
    m_view = std::make_unique<RenderTexture>(1280, 720);

    Service<SceneLoader>().LoadNow(level).OrThrow();
    constexpr double PatienceSeconds = 30;
    // Patience is counted in game time, so with stepped frames a slow machine gets as many frames
    // as a fast one.
    while (!IsPlayerReleased()) {
        if (GameTime() > PatienceSeconds) throw std::runtime_error("the player was never released in " + level);
        Step();
    }
}

// The view goes before the world, the reverse of how they were made. The error code keeps a folder
// that cannot be removed from throwing out of a destructor.
BenchGame::~BenchGame() {
    m_view.reset();
    m_world.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_dataFolder, ignored);
}

void BenchGame::Step() {
    m_world->RunFrame();
    // The faults are never cleared: one logged between frames surfaces at the next Step, and every
    // later Step throws again.
    if (!m_faults.empty()) throw std::runtime_error(m_faults);
}

void BenchGame::Draw() {
    DrawFlatView(*m_view);
    Service<Graphics>().Finish();
}

void BenchGame::SprayOn() {
    constexpr float RadiusMetres = 0.4f, RadiansPerSecond = 3, GapMetres = 0.25f;
    const Object& surface = PaintableObject::Instance()->Owner();
    const Pose wall = surface.WorldPose();
    // Round the surface's middle, unless that would take the circle off it (the giant can's middle is at its foot).
    Vec3 middle(0);
    Bounds box;
    if (const auto* renderer = surface.Get<MeshRenderer>(); renderer && renderer->GetMesh()) {
        // Only the scale is applied here, because the wall's pose adds position and rotation
        // later. The box is thus in metres along the surface's own axes.
        box = renderer->GetMesh()->LocalBounds().Transformed(glm::scale(Mat4(1), surface.WorldScale()));
        for (const int axis : {0, 1}) {
            const float low = box.min[axis] + RadiusMetres, high = box.max[axis] - RadiusMetres;
            // A foot at 0 and a top at 3 give low 0.4 and high 2.6, so the middle moves up from 0
            // to 0.4. A side from -0.3 to 0.3 is too narrow for the circle: low exceeds high,
            // which std::clamp does not allow, so the box's centre is taken.
            middle[axis] = low <= high ? std::clamp(0.0f, low, high) : box.Center()[axis];
        }
    }
    // The angle comes from game time, so two calls without a Step between them give the same
    // place. At 3 radians a second and 0.4 m the can moves at 1.2 m/s.
    const float angle = static_cast<float>(GameTime()) * RadiansPerSecond;
    Vec3 nozzle = middle + Vec3(std::cos(angle), std::sin(angle), 0) * RadiusMetres;
    // The gap is kept to the surface where the nozzle points, as a player keeps it, on a curved surface too.
    const Ray towards{wall * Vec3(nozzle.x, nozzle.y, std::min(box.min.z, 0.0f) - 1), wall.rotation * Axis::Forward};
    const RaycastHit hit = Raycast(towards, Infinity, LayerMask::Of(surface.GetLayer()));
    // A hit at local z -0.1 puts the nozzle at -0.35. If the ray meets nothing, or another object
    // first, the surface is taken to lie at z 0.
    nozzle.z = (hit && &hit.collider->Owner() == &surface ? (wall.Inverse() * hit.point).z : 0) - GapMetres;
    const Pose onWall{nozzle};

    auto& device = dynamic_cast<ScriptedDevice&>(Service<Headset>().Device());
    // The device takes the hand relative to the player's object, so the pose goes from the wall to
    // the world and then into the player's space.
    device.placed[Side::Right] = CWVR_Player::Instance()->Owner().WorldPose().Inverse() * wall * onWall;
    device.next.controllers[Side::Right].trigger = 1;
}

void BenchGame::SprayAt(Vec2 point, float gapMetres) {
    const Pose wall = PaintableObject::Instance()->Owner().WorldPose();
    auto& device = dynamic_cast<ScriptedDevice&>(Service<Headset>().Device());
    device.placed[Side::Right] =
        CWVR_Player::Instance()->Owner().WorldPose().Inverse() * wall * Pose{{point.x, point.y, -gapMetres}};
    device.next.controllers[Side::Right].trigger = 1;
}

void BenchGame::PaintAcross() {
    constexpr float RowGap = 0.2f, MetresPerFrame = 0.1f, GapMetres = 0.6f, Margin = 0.2f;
    const PaintableObject& surface = *PaintableObject::Instance();
    // The divisor is texels per metre: 1024 texels at a scaler of 2 are 4 m, so half is 2 m, or
    // 1.8 m within the margin. A side under 0.4 m gives a negative half and no strokes at all.
    const Vec2 half = surface.PaintTextureSize / (surface.BrushScaler * 128) / 2.0f - Margin;
    int row = 0;
    for (float y = -half.y; y <= half.y; y += RowGap, ++row) {
        for (float x = -half.x; x <= half.x; x += MetresPerFrame) {
            // Each row goes the other way, and a wave keeps the rows from being alike.
            const float along = row % 2 == 0 ? x : -x;
            // The wave swings 0.1 m up and down, which the 0.2 m margin leaves room for.
            SprayAt({along, y + std::sin(along * 3) * RowGap / 2}, GapMetres);
            Step();
        }
    }
    StopSpraying();
    // The released trigger reaches the game only with a frame.
    Step();
}

void BenchGame::StopSpraying() {
    dynamic_cast<ScriptedDevice&>(Service<Headset>().Device()).next.controllers[Side::Right].trigger = 0;
}

}  // namespace cw

namespace cw {

int BenchGame::GoOnline() {
    NetworkManager& manager = *NetworkManager::Instance();
    const std::string level = World::Current().ActiveSceneName();
    if (level == NetworkManager::LobbyName) {
        manager.GotoLobby();
    } else {
        manager.GotoOwnRoom(level);
    }
    // The player is still free from the level before, so the start of the move is awaited first.
    // Otherwise a call made from inside a room could find the second condition true at once.
    StepUntil([] { return !IsPlayerReleased(); }, "the way into the room");
    StepUntil([&] { return manager.Me && Service<RoomService>().InRoom() && IsPlayerReleased(); },
              "the player's arrival in the room");
    return m_server->Port();
}

void BenchGame::OpenPhone() {
    auto& device = dynamic_cast<ScriptedDevice&>(Service<Headset>().Device());
    device.offHandRaised = true;
    device.placed[Side::Left].reset();
    // The menu button is held for two frames and then released for two, so the game sees both the
    // press and the release.
    for (const bool down : {true, false}) {
        device.next.controllers[Side::Left].menu = down;
        Step(), Step();
    }
    StepUntil([] { return Phone::Instance()->PhoneRoot->IsActive(); }, "the phone");
}

void BenchGame::StepUntil(const std::function<bool()>& done, std::string_view what) {
    constexpr double PatienceSeconds = 60;
    // The condition is tested before the first frame, so nothing runs if it already holds, and
    // before the deadline, so success in the last frame still counts.
    for (const double until = GameTime() + PatienceSeconds; !done(); Step()) {
        if (GameTime() > until) throw std::runtime_error(fmt::format("{} never came", what));
    }
}

}  // namespace cw
