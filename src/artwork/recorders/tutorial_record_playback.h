#pragma once

#include "artwork/recorders/pose_playback.h"
#include "platform/scene/raw_bytes.h"

namespace cw {

/// The start screen's presenter: plays its recordings, falls back to idle ones, and, with `RecordLocalPlayer`,
/// records new ones from the local player while the grip of the free hand is held.
class TutorialRecordPlayback : public PosePlayback, public SceneWide<TutorialRecordPlayback> {
public:
    std::vector<Asset<RawBytes>> IdleAnimations;
    Asset<RawBytes> PlaybackFile;    ///< Played, going round, as it comes alive.
    bool RecordLocalPlayer = false;  ///< For making recordings.

    static void Describe(TypeInfo<TutorialRecordPlayback>& type);

    /// One of the idle recordings at random, going round. Without any the presenter stays where it is.
    void PlayIdle();
    void StartRecording();
    /// Into the level's save folder, named by the time. The recording ends with it.
    void SaveRecording();

private:
    void OnStart() override { Run(ComeAlive()); }
    void OnUpdate() override;
    void OnDestroy() override;
    Routine ComeAlive();
    void RecordPose(const Record::SerializablePaint& paint);

    bool isRecording = false;
    bool brushLastFrame = false;
};

/// Starts a recording on the presenter from a scene, and gives it the idle recordings that go with it.
class PlayApeAnimation : public Component {
public:
    bool Loop = false;
    cw::Asset<RawBytes> Asset;
    std::vector<cw::Asset<RawBytes>> IdleAssets;

    static void Describe(TypeInfo<PlayApeAnimation>& type);

private:
    void OnStart() override { Run(Begin()); }
    Routine Begin();
};

/// Puts a stand-in figure where the local player's head and hands are, to see a recording being made.
class RecordTutorialDude : public Component {
public:
    Ref<Object> Head, LHand, RHand, Root;

    static void Describe(TypeInfo<RecordTutorialDude>& type);

private:
    void OnUpdate() override;
};

}  // namespace cw
