/*
 * Records the motion of a box in a small world, then checks both what was kept and what a playback
 * makes of it. The transform recorder writes poses to a file and plays them onto a second object,
 * the animation recorder leaves keys on the box's record node, and the spray can capture is given
 * only files with nothing to play. Saving, loading and playing go on over world steps, so the
 * checks come after stepping.
 */
#include "artwork/recorders/animation_recorder.h"
#include "artwork/recorders/frame_recorders.h"
#include "artwork/recorders/spray_can_playback.h"
#include "artwork/storage/headset_storage.h"
#include "platform/core/folders.h"
#include "player/shared/serialization.h"
#include "support/test_world.h"

namespace cw {
namespace {

class DeveloperRecorders : public testing::Test {
protected:
    void SetUp() override {
        world.Load(R"(
- name: MovedBox
  components:
    RecordTransform: { PlaybackNode: /Follower }
    CWVR_RecordNode:
- name: Follower
  position: [0, 5, 0]
- name: Keys
  components: { CWVR_AnimationRecorder: { RecordNodes: [/MovedBox] } }
)");
        world.Step();
    }

    TestWorld world;
};

TEST_F(DeveloperRecorders, KeepTheirFilesInTheDeveloperFolderAndPlayThemBack) {
    RecordTransform& recorder = world.The<RecordTransform>();
    EXPECT_EQ(recorder.File(), CWVR_IO_Android::RootPath() / "Developer/MovedBox.aper");
    recorder.StartRecord();
    // A second at 72 frames a second, of which it keeps at most 30 and at least one every three frames.
    for (int step = 0; step < 72; ++step) {
        world["MovedBox"].SetPosition({step * 0.0125f, 1, 0});
        world.Step();
    }
    recorder.StopRecord();
    world.Step();
    const auto size = std::filesystem::file_size(recorder.File());
    // The file is a whole number of records, so the divisions below are exact. One record in three
    // of 72 frames makes the lower bound, 24; 30 for the second and one more at its edge make the
    // upper, 31.
    EXPECT_EQ(size % sizeof(Record::SerializableTransform), 0u);
    EXPECT_GE(size / sizeof(Record::SerializableTransform), 24u);
    EXPECT_LE(size / sizeof(Record::SerializableTransform), 31u);

    recorder.StartPlayback();
    EXPECT_TRUE(world.StepUntil([&] { return !recorder.IsPlaying(); }));
    // The box was last put at 71 * 0.0125 = 0.8875, and the tolerance leaves room for final frames
    // that were not kept.
    EXPECT_THAT(world["Follower"].Position(), IsNear(Vec3(0.9f, 1, 0), 0.11f));
}

TEST_F(DeveloperRecorders, PlayNothingFromAFileThatIsNotThere) {
    RecordTransform& recorder = world.The<RecordTransform>();
    // An earlier recording of the same box would have left its file here.
    std::filesystem::remove(recorder.File());
    recorder.StartPlayback();
    world.Step(3);
    EXPECT_FALSE(recorder.IsPlaying());
    EXPECT_THAT(world.TakeErrors(), testing::HasSubstr("no recording to play"));
    EXPECT_THAT(world["Follower"].Position(), IsNear(Vec3(0, 5, 0), 1e-5f)) << "no all-zero pose is applied";
}

TEST_F(DeveloperRecorders, KeyOnlyWhatMovedFarEnoughAndPlayTheKeysBack) {
    CWVR_AnimationRecorder& keys = world.The<CWVR_AnimationRecorder>();
    keys.StartRecording();
    for (int step = 0; step <= 30; ++step) {
        world["MovedBox"].SetLocalPosition({step * 0.02f, 0.05f, 0});
        world.Step();
    }
    keys.StopRecording();
    const _AnimationClip clip = world["MovedBox"].Require<CWVR_RecordNode>().GetTransformAnim();
    EXPECT_EQ(clip.ObjectName, "MovedBox");
    // Steps of 0.02 first go beyond 0.1 at 0.12, which makes five keys in 0.6; a key at each 0.1
    // would make six. The bounds allow for rounding either way.
    EXPECT_GE(clip.AnimCurves[0].Keyframes.size(), 4u) << "x moved 0.6 in steps of 0.02";
    EXPECT_LE(clip.AnimCurves[0].Keyframes.size(), 6u);
    EXPECT_TRUE(clip.AnimCurves[1].Keyframes.empty()) << "y stayed within 0.1 of 0";

    keys.Run(keys.SaveAsync());
    world.Step(3);
    EXPECT_TRUE(Exists(CWVR_AnimationRecorder::AnimationFile()));
    keys.Run(keys.LoadAsync(CWVR_AnimationRecorder::AnimationFile()));
    world.Step(3);
    EXPECT_THAT(world.TakeErrors(), testing::IsEmpty());
    keys.Run(keys.LoadAsync(CWVR_IO_Android::RootPath() / "Developer/none.anim"));
    world.Step(3);
    EXPECT_THAT(world.TakeErrors(), testing::HasSubstr("was not loaded"));
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST(CanCapture, PlaysNothingFromACaptureThatIsEmptyOrDoesNotDecode) {
    TestWorld world;
    world.Load(R"(
- name: Capture
  components: { SprayCanPlayback: { AutoPlay: false } }
)");
    world.Step();
    SprayCanPlayback& capture = world.The<SprayCanPlayback>();
    const Path file = SprayCanPlayback::CaptureFile();
    const std::vector<std::pair<const char*, Bytes>> files{
        {"undecodable", Bytes(30, std::byte{3})},
        {"empty", Helpers::SerializeObject(std::vector<SprayCanPlayback::Frame>{})},
    };
    // The empty capture decodes well and still has no frame to show, so a successful decode alone
    // must not start the playback.
    for (const auto& [what, bytes] : files) {
        ASSERT_TRUE(WriteFileAtomically(file, bytes));
        capture.Run(capture.LoadAsync(file));
        world.Step(3);
        EXPECT_FALSE(capture.IsPlaying()) << what;
        EXPECT_EQ(capture.FrameCount(), 0u) << what;
    }
    EXPECT_THAT(world.TakeErrors(), testing::HasSubstr("does not decode"));
}

}  // namespace
}  // namespace cw
