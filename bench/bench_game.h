#pragma once

#include "platform/scene/world.h"

namespace cw {

class CompanionServer;
class RenderTexture;

/// The real game, headless and stepped, with an empty data folder and a companion server of its own on a free port of
/// loopback. A fault in it throws.
class BenchGame {
public:
    /// Returns once the player is released in `level`. Unless `stepped`, frames follow the real clock and nothing waits
    /// for a worker.
    explicit BenchGame(const std::string& level, bool stepped = true);
    ~BenchGame();

    /// The game's logic and paint, without a picture.
    void Step();
    /// The player's view at 1280 x 720, waited for.
    void Draw();
    /// Holds the trigger and moves the can one frame further round a circle on the paint surface, which must be ahead.
    void SprayOn();
    /// Holds the trigger with the can `gapMetres` off `point`, in metres from the middle of the paint surface.
    void SprayAt(Vec2 point, float gapMetres);
    /// Lets go of the trigger.
    void StopSpraying();
    /// Sprays the whole paint surface in wavy rows, a frame at a time, and lets go of the trigger.
    void PaintAcross();

    /// Takes the player into the room of this level, or into the lobby's, on the game's own server, and returns once
    /// the player's avatar is made there and the player is free again. Gives the server's port; `RoomService::RoomName`
    /// is the room.
    int GoOnline();
    /// Brings the phone out, and the off hand up to read it.
    void OpenPhone();
    /// Steps until `done`, for at most a minute of the game's time.
    void StepUntil(const std::function<bool()>& done, std::string_view what);

private:
    Path m_dataFolder;
    std::string m_faults;
    LogSink m_logSink;
    std::optional<World> m_world;
    std::unique_ptr<RenderTexture> m_view;
    std::unique_ptr<CompanionServer> m_server;
};

}  // namespace cw
