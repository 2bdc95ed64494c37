/*
 * Records the player's pose with each brush of the local can, and replays the stream by moving a
 * figure whose own can sprays the strokes again. Before a replay the wall is saved to a temporary
 * folder, from which `RestorePaint` brings it back. `isCurrentSavedBeforePlayback` tells whether
 * that copy is still good: a new brush, a replaced wall or a new scene makes it stale. Recording,
 * saving, loading and replaying all work on the one `m_ObjectStream`.
 */
#include "artwork/replay/record_replay_system.h"

#include "artwork/storage/headset_storage.h"
#include "artwork/storage/save_folder.h"
#include "paint/can/spray_can.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/rooms/room_service.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"
#include "player/phone/phone_reports.h"

namespace cw {
namespace {

constexpr float FadeInSeconds = 1;

Path TempFolder() {
    return CWVR_IO_Android::RootPath() / "temp/";
}

/// The stream may grow while a worker reads it, but its first `bytes` stay as they are.
Result<void> CopyBeginning(const Path& stream, size_t bytes, const Path& target) {
    // With no records there may be no stream file to read, so an empty target is written without
    // looking for one.
    const Result<Bytes> content = bytes == 0 ? Bytes() : ReadFile(stream);
    if (!content) return content.GetError();
    // `first` below needs at least `bytes` bytes.
    if (content->size() < bytes) return Failure("the recording is cut short");
    return WriteFileAtomically(target, ByteView(*content).first(bytes));
}

/// A file may hold anything.
float Fraction(float value) {
    // 1.7 becomes 1, -0.2 becomes 0, and NaN or infinity becomes 0.
    return std::isfinite(value) ? Clamp01(value) : 0;
}

}  // namespace

void RecordReplaySystem::Describe(TypeInfo<RecordReplaySystem>& type) {
    type.Base<PoseFigure>().Field("Loop", &RecordReplaySystem::Loop);
}

Routine RecordReplaySystem::Attach() {
    ReplayPlayer->SetActive(false);
    Service<SceneLoader>().OnSceneLoaded.Add(this, [this](const std::string&, LoadMode mode) {
        if (mode == LoadMode::Additive) return;
        // Stops a running replay before its stream is emptied below.
        ForgetWall();
        if (!RecordsAcrossPieces()) StartRecording();
    });
    // The handlers below hang on these objects, which may appear after this component.
    co_await Until([] { return PaintableObject::Instance() && SprayCan::Local() && CWVR_IO::Instance(); });
    CWVR_IO::Instance()->OnWallReplaced.Add(this, &RecordReplaySystem::ForgetWall);
    SprayCan::Local()->OnBrushAdded.Add(this, &RecordReplaySystem::SprayCan_OnBrushAdded);
    // A scene change or `LoadRecording` may have readied the stream during the wait; starting
    // again would discard it.
    if (!m_ObjectStream.isReady()) StartRecording();
}

void RecordReplaySystem::StartRecording() {
    m_ObjectStream.init();
}

Task<Result<void>> RecordReplaySystem::SaveRecording(Path path) {
    const Path target = path / SaveFile::Replay;
    LogInfo("Saving replay data to : {}", target.string());
    // Fixed before the job starts, so later brushes stay out of the copy. Three records give 3 *
    // 148 = 444 bytes; a stream that is not ready has length -1 and gives 0.
    const size_t bytes = std::max<int64_t>(m_ObjectStream.Length(), 0) * sizeof(Record::SerializablePose);
    co_return co_await StartJob(CopyBeginning, m_ObjectStream.fullStreamPath(), bytes, target);
}

void RecordReplaySystem::LoadRecording(const Path& path) {
    m_ObjectStream.Load(path / SaveFile::Replay);
    // Without a usable replay file, an empty stream takes its place so that new brushes are still
    // recorded.
    if (!m_ObjectStream.isReady()) return StartRecording();
    LogInfo("loading replay from : {}", (path / SaveFile::Replay).string());
}

bool RecordReplaySystem::RecordsAcrossPieces() {
    const RoomService* rooms = FindService<RoomService>();
    return rooms && rooms->IsConnected();
}

void RecordReplaySystem::SprayCan_OnBrushAdded(float pressure, Color color, float metallic, int capIndex,
                                               bool isFirst) {
    isCurrentSavedBeforePlayback = false;
    // The metallic value travels in the colour's `w`, where `Respray` looks for it; `PoseOfPlayer`
    // adds the handedness.
    m_ObjectStream.Write(PoseOfPlayer(
        {.capIndex = capIndex, .color = Vec4(color.Rgb(), metallic), .pressure = pressure, .first = isFirst}));
}

void RecordReplaySystem::ForgetWall() {
    StopPlayback();
    m_putAside = nullptr;
    isCurrentSavedBeforePlayback = false;
}

bool RecordReplaySystem::HasSomethingToPlay() const {
    return m_ObjectStream.Length() > 0 && PaintableObject::CurrentPaint();
}

void RecordReplaySystem::StartPlayback() {
    if (!HasSomethingToPlay()) return;
    StopPlayback();
    m_playback = Run(PutAsideAndPlay());
}

void RecordReplaySystem::StopPlayback() {
    m_playback.Stop();
    ReplaySprayCan->StopSpraying();
    ReplayPlayer->SetActive(false);
}

Routine RecordReplaySystem::PutAsideAndPlay() {
    // Replaying again without a new brush reuses the copy. By then the wall may show the replay's
    // own paint, and saving that would overwrite the player's.
    if (!isCurrentSavedBeforePlayback) isCurrentSavedBeforePlayback = co_await PutAside();
    // A failed save ends here, before the wall is cleared.
    if (!isCurrentSavedBeforePlayback) co_return;
    if (!Loop) co_await CWVR_IO::Instance()->NewAsync(false);
    ReplayPlayer->SetActive(true);
    // `Strike` changes hands only when a record differs from the current one, so every playback
    // starts from a known hand.
    SetHandiness(true);
    do {
        co_await PlayThrough();
    } while (Loop && m_ObjectStream.Length() > 0);
    StopPlayback();
}

Task<bool> RecordReplaySystem::PutAside() {
    LockLocalPlayer(true, false);
    ShowPhonePage("Saving");
    // The save overwrites the folder, so until it succeeds there is nothing that `RestorePaint`
    // could load.
    m_putAside = nullptr;
    const Result<void> saved = co_await CWVR_IO::Instance()->SavePaintTextures(TempFolder());
    if (saved) {
        m_putAside = PaintableObject::CurrentPaint();
        PulsePhoneHand();
    } else {
        LogError("The wall could not be put aside for the replay: {}", saved.Message());
    }
    ShowPhonePage(saved ? "Replay" : "SaveFailed");
    LockLocalPlayer(false, true);
    co_return static_cast<bool>(saved);
}

Routine RecordReplaySystem::PlayThrough() {
    co_await EndOfFrame();
    ReplaySprayCan->SetFirstBrush();
    // The length is asked for on every pass: brushes added meanwhile are played too, and a stream
    // that is no longer ready, at -1, ends the loop.
    for (int64_t frame = 0; frame < m_ObjectStream.Length(); ++frame) {
        // The can casts its ray in its update, so each brush follows its pose by a frame, whatever the order of
        // updates.
        const Record::SerializablePose record = m_ObjectStream.Read(frame);
        Strike(record);
        co_await EndOfFrame();
        Respray(record.paint);
    }
}

void RecordReplaySystem::Respray(const Record::SerializablePaint& brush) {
    PaintManager& manager = *PaintManager::Instance();
    if (brush.capIndex != manager.CapIndex()) manager.SetPaintCap(brush.capIndex);
    if (brush.first) ReplaySprayCan->SetFirstBrush();
    const Color color{Fraction(brush.color.x), Fraction(brush.color.y), Fraction(brush.color.z)};
    ReplaySprayCan->SetPaintColor(color, Fraction(brush.color.w));
    ReplaySprayCan->Spray(Fraction(brush.pressure), true);
}

void RecordReplaySystem::RestorePaint() {
    StopPlayback();
    // With nothing put aside, this only stops the replay.
    if (m_putAside) Run(Restore());
}

Routine RecordReplaySystem::Restore() {
    // Taken before the first wait, since `ForgetWall` can clear `m_putAside` while this routine is
    // suspended.
    const Ref<PaintableObject> surface = m_putAside->PaintableObject;
    LockLocalPlayer(true, false);
    ShowPhonePage("Loading");
    const Result<void> restored = co_await CWVR_IO::Instance()->LoadPaintTextures(TempFolder());
    // From here on the wall may change without a brush, by a stencil for one.
    if (restored) isCurrentSavedBeforePlayback = false;
    if (surface) co_await surface->FadeInAsync(FadeInSeconds);
    // The surface may have gone during the load or the fade.
    if (!surface) co_return;
    surface->SetPaintAlpha(1);
    LockLocalPlayer(false, true);
    ShowPhonePage("Replay");
}

REGISTER_COMPONENT(RecordReplaySystem);

}  // namespace cw
