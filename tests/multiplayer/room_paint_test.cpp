/*
 * Sends a wall's paint to the test server's object store and fetches it back, then makes the fetch
 * fail in two ways. The pixel under the sprayed line shows whether the wall was replaced, and
 * RoomPaintUnknown shows whether the client knows what the store holds. An empty room counts as
 * known; a refused or unreachable store does not.
 */
#include "multiplayer/network_manager.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "support/test_server.h"
#include "support/test_world.h"

namespace cw {
namespace {

/// The real rig before a small wall, with a server for the room's paint.
class RoomPaint : public testing::Test {
protected:
    void SetUp() override {
        world.Load(R"(
            - template: levels/spawn_point
            - template: paint/wall
              with: { texels: [96, 80] }
              components: { PaintableObject: { IgnoreLoadLastSaved: true } })",
                   "Alleyway");
        ASSERT_TRUE(world.StepUntil([] { return PaintableObject::IsReady && NetworkManager::Instance(); }));
    }

    PaintTexture& Wall() { return *PaintableObject::CurrentPaint(); }
    PaintManager& Paint() { return *PaintManager::Instance(); }
    Color At(Vec2 uv) { return Wall().GetPaintTexturePixel(uv); }
    void Download() { world.Await(Paint().DownloadPaintFromCloudPersistent(0, 0)); }
    void Spray() {
        // The line runs from u = 0.3 to 0.48 at v = 0.5. Frame 5 lands on 0.3 + 5 * 0.02 = 0.4,
        // the point that the tests read.
        for (int frame = 0; frame < 10; ++frame) {
            Wall().AddBrush(0, 0, {}, {0.3f + frame * 0.02f, 0.5f}, 0.1f, {1, 0, 0, 1}, 0, frame == 0, 0,
                            Wall().Owner(), Wall().Owner());
            world.Step();
        }
        ASSERT_GT(At({0.4f, 0.5f}).a, 0.5f);
    }

    TestWorld world;
    TestServer server;
};

TEST_F(RoomPaint, TravelsThroughTheObjectStoreAndAnEmptyRoomIsKnownToBeEmpty) {
    Download();
    EXPECT_FALSE(Paint().RoomPaintUnknown) << "a room that nobody has stored is bare, which is known";
    Spray();
    world.Await(Paint().UploadPaintToCloudPersistent(false));
    // With the wall wiped, paint found after the next download can only have come from the store.
    Wall().ClearTexture();
    ASSERT_EQ(At({0.4f, 0.5f}).a, 0);
    Download();
    EXPECT_GT(At({0.4f, 0.5f}).a, 0.5f);
    EXPECT_FALSE(Paint().RoomPaintUnknown);
}

TEST_F(RoomPaint, AnErrorAnswerIsNoPictureAndLeavesTheStoredWallUnknown) {
    Spray();
    NetworkManager::Instance()->Bucket = "bad\\bucket";  // which the server refuses
    Download();
    EXPECT_GT(At({0.4f, 0.5f}).a, 0.5f) << "the wall is not replaced by an error page";
    EXPECT_TRUE(Paint().RoomPaintUnknown) << "so that leaving does not store a wall over the one that is there";

    EXPECT_THAT(world.TakeErrors(), testing::HasSubstr("DownloadPaintFromCloudPersistent Error"));

    // Here no answer arrives at all, where the bucket above still got an error answer. Both must
    // leave the flag set.
    server.Stop();
    Download();
    EXPECT_TRUE(Paint().RoomPaintUnknown) << "nor when the server cannot be reached";
    EXPECT_THAT(world.TakeErrors(), testing::HasSubstr("DownloadPaintFromCloudPersistent Error"));
}

}  // namespace
}  // namespace cw
