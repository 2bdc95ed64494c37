#pragma once

#include "platform/scene/component.h"
#include "platform/scene/raw_bytes.h"
#include "player/shared/serializable.h"

namespace cw {

class ScreenFade;
class SprayCan;

/// A developer tool that captures the motion of the player's can and its trigger, frame by frame, and plays a capture
/// back by moving `PlaybackObject` along it while `SprayCan` sprays white, two frames a rendered frame, ending with a
/// fade-out of the view. With `ArmRecord`, holding button two of the left controller captures (clearing the wall
/// every held frame), and letting go keeps the capture in the developer file "paint_capture.dat" and plays it.
class SprayCanPlayback : public Component {
public:
    struct Frame {
        SerializableVector3 Pos;
        SerializableQuaternion Rot;
        float TriggerValue = 0;

        static constexpr std::string_view SerialClass = "SprayCanPlayback+Frame";
        static void SerialMembers(auto& self, auto member) {
            member("Pos", self.Pos);
            member("Rot", self.Rot);
            member("TriggerValue", self.TriggerValue);
        }
    };

    Ref<Object> PlaybackObject;
    Ref<cw::SprayCan> SprayCan;
    Ref<ScreenFade> SceneCameraFade;
    Asset<RawBytes> PlaybackData;
    Ref<Object> EnabledObjectWhenDone;
    bool ArmRecord = false;
    bool AutoPlay = true;

    static void Describe(TypeInfo<SprayCanPlayback>& type);

    /// A file that is missing or does not decode is logged and plays nothing.
    Routine LoadAsync(Path filename);
    /// Nothing without frames.
    void Save(const Path& filename);
    bool IsPlaying() const { return isPlaying; }
    size_t FrameCount() const { return Frames.size(); }

    static Path CaptureFile();

private:
    void OnStart() override;
    void OnUpdate() override;
    void Capture();
    void PlayFrame();
    void Begin(std::vector<Frame> frames);

    std::vector<Frame> Frames;
    bool isRecording = false;
    bool isPlaying = false;
    size_t frameIndex = 0;
};

/// Only finds the can on its object.
class SprayCanReplayController : public Component {
public:
    static void Describe(TypeInfo<SprayCanReplayController>&) {}

private:
    void OnWake() override;

    Ref<cw::SprayCan> m_SprayCan;
};

}  // namespace cw
