/*
 * Checks a keyed camera path in a small world with one object, which carries both the camera and
 * the animation that moves it. A test lays keys with KeyAt, acts on the path, and steps the world
 * so that work started on the component can finish. It then looks at the keys through Xs, at the
 * camera's position, or at whether the path plays.
 */
#include "artwork/editor_room/keyframe_anim.h"
#include "artwork/storage/headset_storage.h"
#include "platform/core/folders.h"
#include "platform/render/camera.h"
#include "player/shared/serialization.h"
#include "support/test_world.h"

namespace cw {
namespace {

/// A camera path on its own, keyed by moving its camera.
class CameraPath : public testing::Test {
protected:
    void SetUp() override {
        world.Load(R"(
- name: FlyCam
  components:
    Camera: { Enabled: false, FieldOfView: 50 }
    CWVR_KeyframeAnim: { Cam: . }
)");
        world.Step();
    }

    CWVR_KeyframeAnim& Path() { return world.The<CWVR_KeyframeAnim>(); }
    Object& Cam() { return world["FlyCam"]; }

    /// A key at normalised `time` with the camera at x = `x`.
    void KeyAt(float time, float x) {
        // Scrubbing poses the camera from the keys there already, so it has to be over before the
        // camera is put at x; the other way round, the path would move the camera back before the
        // key is taken.
        Path().Run(Path().SetTime(time));
        world.Step(2);
        Cam().SetLocalPosition({x, 1, 0});
        Path().AddKey(time);
    }

    // Curve 0 follows the camera's x. KeyAt gives each key the same y and z, so x alone tells the
    // keys apart.
    std::vector<float> Xs() {
        std::vector<float> xs;
        const CWVR_Animation::_AnimationClip clip = Path().GetAnimationClip();
        for (const auto& key : clip.AnimCurves[0].Keyframes) xs.push_back(key.Value);
        return xs;
    }

    TestWorld world;
};

TEST_F(CameraPath, ReplacesAKeyAtItsTimeTheLatestToo) {
    KeyAt(0, 1);
    KeyAt(0.5f, 2);
    KeyAt(0, 3);
    EXPECT_THAT(Xs(), testing::ElementsAre(3, 2));
    KeyAt(0.5f, 4);
    EXPECT_THAT(Xs(), testing::ElementsAre(3, 4)) << "the latest key is replaced like any other";
    Path().Run(Path().SetTime(0.5f));
    world.Step(2);
    Path().DeleteKey();
    EXPECT_THAT(Xs(), testing::ElementsAre(3)) << "and deleted like any other";
    // A key is spread over the clip's curves, so a delete has to take it out of each of them, not
    // just out of x.
    for (const auto& curve : Path().GetAnimationClip().AnimCurves) EXPECT_EQ(curve.Keyframes.size(), 1u);
}

TEST_F(CameraPath, ShowsThePoseAtAScrubbedTime) {
    KeyAt(0, 0);
    KeyAt(0.5f, 10);
    // 0.25 is midway between the keys at 0 and 0.5, so x is midway between 0 and 10.
    Path().Run(Path().SetTime(0.25f));
    world.Step(3);
    EXPECT_NEAR(Cam().LocalPosition().x, 5, 0.01f);
    EXPECT_FALSE(Path().IsPlaying());
}

TEST_F(CameraPath, KeepsOnePathForTheLevelAndLoadsItBack) {
    KeyAt(0, 1);
    KeyAt(0.25f, 2);
    KeyAt(0.5f, 3);
    Path().Save();
    world.Step(3);
    ASSERT_TRUE(Exists(CWVR_KeyframeAnim::PathFile())) << world.Log();
    // Emptied first, so that the keys found after Load can only be the file's.
    Path().New();
    EXPECT_TRUE(Xs().empty());
    Path().Load();
    world.Step(3);
    EXPECT_THAT(Xs(), testing::ElementsAre(1, 2, 3));
    EXPECT_TRUE(Path().IsPlaying());
}

TEST_F(CameraPath, LeavesThePathAsItWasWhenTheFileIsMissingBrokenOrShort) {
    KeyAt(0, 1);
    CWVR_Animation::_AnimationClip shortClip;
    shortClip.AnimCurves.resize(3);
    const std::vector<std::pair<const char*, std::optional<Bytes>>> files{
        {"missing", std::nullopt},
        {"undecodable", Bytes(40, std::byte{7})},
        {"short of curves", Helpers::SerializeObject(shortClip)},
    };
    for (const auto& [what, bytes] : files) {
        // Clears away the file of the case before; the missing case puts none in its place.
        std::filesystem::remove(CWVR_KeyframeAnim::PathFile());
        if (bytes) {
            std::filesystem::create_directories(CWVR_KeyframeAnim::PathFile().parent_path());
            ASSERT_TRUE(WriteFileAtomically(CWVR_KeyframeAnim::PathFile(), *bytes));
        }
        Path().Load();
        world.Step(3);
        EXPECT_THAT(world.TakeErrors(), testing::HasSubstr("was not loaded")) << what;
        EXPECT_THAT(Xs(), testing::ElementsAre(1)) << what;
        EXPECT_FALSE(Path().IsPlaying()) << what;
    }
}

}  // namespace
}  // namespace cw
