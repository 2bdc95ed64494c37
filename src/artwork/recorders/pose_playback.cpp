/*
 * Turns wall brushes and player poses into pose records, and plays those records back on a figure.
 * A recorder listens for brushes and appends each with RecordPlayerPose. For playback, a load
 * method fills the stream, StartPlayback rewinds it, and the Playback routine poses the figure and
 * paints one record a frame. The stroke flags tie the two sides together: frames without a brush
 * are recorded too, and each side begins a new stroke after one.
 */
#include "artwork/recorders/pose_playback.h"

#include "artwork/storage/headset_storage.h"
#include "artwork/storage/save_folder.h"
#include "paint/can/spray_can.h"
#include "paint/can/spray_can_audio.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/core/folders.h"
#include "platform/scene/scratch_space.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace cw {
namespace {

constexpr std::string_view PlaybackFile = "temp_playback.aper";

/// Normalised linear interpolation along the shorter way round.
Quat Nlerp(Quat from, Quat to, float t) {
    // A quaternion and its negative are the same rotation, and a negative dot product means the
    // long way round. From (1, 0, 0, 0) to (-1, 0, 0, 0) the dot is -1; without the flip the
    // halfway sum would be zero, which cannot be normalised.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

// The subscription is keyed by the listener's address, which is how StopListeningToBrushes finds
// it again. The callback leaves the record's pressure unset for the recorder to fill. Without a
// current paint nothing is attached.
void ListenToBrushes(Component& listener,
                     std::function<void(Record::SerializablePaint brush, float metallic)> onBrush) {
    PaintTexture* paint = PaintableObject::CurrentPaint();
    if (!paint) return;
    paint->OnBrushAdded.Add(&listener, [onBrush = std::move(onBrush)](
                                           int id, int capIndex, Vec3 point, Vec2 texcoord, float distance, Vec4 color,
                                           float metallic, bool first, float canAngle, const Object&, const Object&) {
        onBrush({.id = id,
                 .capIndex = capIndex,
                 .point = point,
                 .texcoord = texcoord,
                 .distance = distance,
                 .color = color,
                 .first = first,
                 .canAngle = canAngle},
                metallic);
    });
}

void StopListeningToBrushes(Component& listener) {
    if (PaintTexture* paint = PaintableObject::CurrentPaint()) paint->OnBrushAdded.Remove(&listener);
}

Path NewPoseRecordingPath() {
    return FreeTimeStampedPath(EnsureFolder(CWVR_IO_Android::GetRootSavePath()), ".bytes");
}

// All four channels have to be zero: opaque black, (0, 0, 0, 1), from painter 1 still counts as a
// brush.
bool IsEmptyFrame(const Record::SerializablePaint& paint) {
    return paint.id == 1 && paint.color.ToVector4() == Vec4(0);
}

void RecordPlayerPose(ObjectStream<Record::SerializablePose>& stream, Record::SerializablePaint paint) {
    const int64_t length = stream.Length();
    // The length is tested first so that an empty stream is never read at index -1. After an empty
    // frame a brush with first unset is stored with first set; the brush after it keeps its own
    // flag.
    if (!IsEmptyFrame(paint) && (length <= 0 || IsEmptyFrame(stream.Read(length - 1).paint))) paint.first = true;
    stream.Write(PoseFigure::PoseOfPlayer(paint));
}

void KeepPoseRecording(ObjectStream<Record::SerializablePose>& stream, const Path& file) {
    LogInfo("Saving replay data to : {}", file.string());
    if (const Result<void> saved = stream.Save(file); !saved) {
        LogError("The recording could not be kept: {}", saved.Message());
    }
}

void PosePlayback::Describe(TypeInfo<PosePlayback>& type) {
    type.Base<PoseFigure>()
        .Field("SprayCanAudio", &PosePlayback::SprayCanAudio)
        .Field("UniquePlayerID", &PosePlayback::UniquePlayerID)
        .Field("blendTime", &PosePlayback::blendTime)
        .Field("LoopAnim", &PosePlayback::LoopAnim)
        .Operation("StartPlayback", &PosePlayback::StartPlayback)
        .Operation("StopPlayback", &PosePlayback::StopPlayback);
}

void PosePlayback::OnWake() {
    if (ReplayPlayer) ReplayPlayer->SetActive(false);
    // The figure's can makes the hiss unless a scene names another sound.
    if (!SprayCanAudio && ReplaySprayCan) SprayCanAudio = ReplaySprayCan->Owner().Get<cw::SprayCanAudio>();
    // Gives StartPlayback a stream whose length it can ask for even when nothing has been loaded.
    m_ObjectStream.init();
}

// Both flags are set before StartPlayback, because the routine it starts reads requiresBlend at
// its first record.
void PosePlayback::LoadAndPlaybackAsset(ByteView bytes, bool loop, bool blend) {
    LoopAnim = loop;
    requiresBlend = blend;
    LoadAssetRecording(bytes);
    StartPlayback();
}

void PosePlayback::LoadAndPlayback(const Path& filename, bool loop, bool blend) {
    LoopAnim = loop;
    requiresBlend = blend;
    LoadRecording(filename);
    StartPlayback();
}

void PosePlayback::LoadAssetRecording(ByteView bytes) {
    // Each asset goes through the same scratch file, so a stream loaded from it earlier is let go
    // before the file is overwritten.
    m_ObjectStream.Destroy();
    const Path file = Service<ScratchSpace>().Folder() / PlaybackFile;
    if (const Result<void> written = WriteFileAtomically(file, bytes); !written) {
        LogError("The recording cannot be played: {}", written.Message());
        // Leaves an empty stream, so the StartPlayback that follows in LoadAndPlaybackAsset logs a
        // warning and keeps the figure hidden.
        return m_ObjectStream.init();
    }
    LoadRecording(file);
}

void PosePlayback::LoadRecording(const Path& filename) {
    m_ObjectStream.init();
    if (!Exists(filename)) return;
    LogInfo("loading replay from : {}", filename.string());
    m_ObjectStream.Load(filename);
}

void PosePlayback::StartPlayback() {
    // Two running routines would both advance frame and paint, so the earlier one is stopped
    // first.
    m_playback.Stop();
    frame = 0;
    // Makes the first brush begin a stroke. Otherwise a looping recording would join the last
    // brush of one round to the first of the next.
    m_strokeEnded = true;
    if (m_ObjectStream.Length() <= 0) {
        // Going round an empty recording would restart it every frame with nothing to show.
        LogWarning("{} has no recording to play", DebugName());
        isPlaying = false;
        if (ReplayPlayer) ReplayPlayer->SetActive(false);
        return;
    }
    isPlaying = true;
    m_playback = Run(Playback());
}

void PosePlayback::StopPlayback() {
    m_playback.Stop();
    if (ReplaySprayCan) ReplaySprayCan->StopSpraying();
    if (ReplayPlayer) ReplayPlayer->SetActive(false);
    isPlaying = false;
}

Routine PosePlayback::Playback() {
    if (ReplayPlayer) ReplayPlayer->SetActive(true);
    SetHandiness(true);
    while (frame < m_ObjectStream.Length()) {
        const Record::SerializablePose record = m_ObjectStream.Read(frame);
        // Only the first record can be glided into, as the flag is cleared right after it.
        // BlendInto finishes before Strike sets the exact pose and before anything is painted.
        if (requiresBlend) co_await BlendInto(record);
        requiresBlend = false;
        Strike(record);
        Paint(record.paint);
        ++frame;
        co_await EndOfFrame();
    }
    if (LoopAnim) {
        // Makes the next round glide from the last pose back to the first instead of jumping.
        // StartPlayback replaces this very routine, so it has to be the last thing done here.
        requiresBlend = true;
        co_return StartPlayback();
    }
    // The state is settled before the event is raised, so a listener may start another playback
    // from it.
    isPlaying = false;
    if (ReplayPlayer) ReplayPlayer->SetActive(false);
    OnAnimationFinished.Raise();
}

// The pose is taken by value so that the copy lives in the routine itself across its waits. A
// blendTime of 0 skips the loop, and Strike then sets the pose at once.
Routine PosePlayback::BlendInto(Record::SerializablePose pose) {
    const std::array parts{std::pair{ReplayLeftHand, pose.lHand}, std::pair{ReplayRightHand, pose.rHand},
                           std::pair{ReplayHead, pose.head}};
    for (float remaining = blendTime; remaining > 0;) {
        // The weight falls from 1 towards 0, and each step starts from the part's present pose, so
        // the steps compound. With 0.5 s and frames of 0.1 s the parts move by 0, 0.2, 0.4, 0.6
        // and 0.8 of the distance still left, which leaves about 4% for Strike.
        const float weight = InverseLerp(0, blendTime, remaining);
        remaining = Clamp01(remaining - DeltaTime());
        for (const auto& [part, target] : parts) {
            const Pose now = part->WorldPose();
            const Pose goal = target.ToPose(now);
            part->SetWorldPose(
                {Lerp(now.position, goal.position, 1 - weight), Nlerp(now.rotation, goal.rotation, 1 - weight)});
        }
        co_await EndOfFrame();
    }
}

// The colour's alpha serves as the spray pressure for sound and effects, while the record's
// pressure slot goes to the wall as the metallic value. An empty frame has alpha 0, so it also
// brings the hiss down to 0. ReplaySprayCan has to be set whenever the level has a paint.
void PosePlayback::Paint(const Record::SerializablePaint& brush) {
    PaintTexture* paint = PaintableObject::CurrentPaint();
    if (!paint) return;
    const float pressure = brush.color.w;
    if (SprayCanAudio) SprayCanAudio->Process(pressure);
    ShowSpraying(pressure);
    const Object& can = ReplaySprayCan->Owner();
    // A brush after a frame without one would otherwise join the empty frame's place, the wall's corner, to its own.
    const bool first = brush.first || m_strokeEnded;
    // Updated only after first has been worked out, since that needs the state left by the record
    // before.
    m_strokeEnded = IsEmptyFrame(brush);
    paint->AddBrush(UniquePlayerID, brush.capIndex, brush.point.ToVector3(), brush.texcoord.ToVector2(), brush.distance,
                    brush.color.ToVector4(), brush.pressure, first, brush.canAngle, can, can);
}

}  // namespace cw
