/*
 * Feeds brush records to the paint manager and the wall's paint as if they came from another
 * painter, then reads back the paint, the queue or the pool. Records take effect in order: a
 * settings record fixes colour and cap for the strokes after it, and a stroke marked First begins
 * a new line. The tests rely on stepping the world, since queued brushes are consumed there.
 */
#include "support/test_wall.h"

namespace cw {
namespace {

constexpr int Painter = 2001;

NetworkBrushStroke Settings(Vec3 color, float cap) {
    return {.Id = Painter,
            .Point_Color_x = color.r,
            .Point_Color_y = color.g,
            .Point_Color_z = color.b,
            .Pressure_CapIndex = cap,
            .SettingsChange = true};
}

NetworkBrushStroke Stroke(Vec2 uv, bool first, float distance = 0.1f) {
    return {.Id = Painter,
            .Pressure_CapIndex = 1,
            .TexCoord_x = uv.x,
            .TexCoord_y = uv.y,
            .Distance_Metallic = distance,
            .First = first};
}

TEST(NetworkBrushes, StampOnlyWhatMakesSense) {
    TestWall wall;
    PaintManager& manager = *PaintManager::Instance();
    const Vec3 green{0, 1, 0};
    // Whatever a peer claims, a record of a cap that is not there, or off the wall, or out of reach, paints nothing.
    nrbf::Array<NetworkBrushStroke> batch{Settings(green, 0),
                                          Stroke({0.25f, 0.5f}, true),
                                          Stroke({0.26f, 0.5f}, false),
                                          Settings({1, 0, 0}, 99),
                                          Stroke({1.5f, 0.5f}, true),
                                          Stroke({0.75f, -2}, true),
                                          Stroke({0.75f, 0.5f}, true, 1000)};
    manager.ProcessNetworkBrushes(0, batch, 72, 50);
    wall.world.StepSeconds(1);

    const Image paint = wall.Paint();
    const TexelRect painted = Footprint(paint);
    EXPECT_GT(painted.width, 0);
    EXPECT_LT(painted.x + painted.width, paint.width / 2) << "only the left quarter was painted";
    // 0.255 lies between the two good stamps at 0.25 and 0.26. The refused red record must not
    // recolour strokes queued before it, and the stored cap index must still be 0 afterwards.
    const Color seen = wall->GetPaintTexturePixel({0.255f, 0.5f});
    EXPECT_GT(seen.g, 0.8f) << "with the colour of the settings before it, and not the broken ones after";
    EXPECT_LT(seen.r, 0.2f);
    EXPECT_EQ(manager.GetNetworkCanSettings(Painter).CapindexID, 0);

    // Nothing is expected of a negative last argument or of an empty batch except that both calls
    // return normally.
    manager.ProcessNetworkBrushes(0, batch, 72, -1);
    manager.ProcessNetworkBrushes(0, {}, 72, 20);
}

TEST(NetworkBrushes, AStrokeStartThatFindsNoRoomStartsTheNextBrush) {
    TestWall wall;
    PaintTexture& paint = *wall.operator->();
    paint.ChangeSettings(Painter, 0, 0, {0, 0, 1});
    // Fills the queue exactly, so the stroke start at 0.8 is dropped and the count stays at 50.
    // That lost start has to be remembered until there is room again.
    for (int queued = 0; queued < 50; ++queued) paint.AddBrush(Painter, Stroke({0.1f, 0.5f}, queued == 0), 60);
    paint.AddBrush(Painter, Stroke({0.8f, 0.5f}, true), 60);
    SprayLayer& layer = paint.GetLayer(Painter);
    ASSERT_EQ(layer.numberOfBrushes, 50) << "a painter's queue holds 50";

    ASSERT_TRUE(wall.world.StepUntil([&] { return layer.numberOfBrushes < 50; }));
    paint.AddBrush(Painter, Stroke({0.81f, 0.5f}, false), 60);
    // The layer holds indices into the manager's pool, not brushes, so the newest one is looked up
    // through its last entry. It was sent with First false and must come out true.
    const BrushStroke& last = PaintManager::Instance()->AccessBrush(layer.Brushes[layer.numberOfBrushes - 1]);
    EXPECT_EQ(last.TexCoord, Vec2(0.81f, 0.5f));
    EXPECT_TRUE(last.First) << "or the line would run from the old stroke to the new one";
}

TEST(NetworkBrushes, NothingQueuedOutlivesTheWall) {
    TestWall wall;
    PaintManager& manager = *PaintManager::Instance();
    for (int queued = 0; queued < 10; ++queued) wall->AddBrush(Painter, Stroke({0.1f, 0.5f}, queued == 0), 60);
    // As if the level were left with strokes of its own still waiting to go out to the room.
    manager.NetworkBrushPoolCount = 3;
    wall.world["PaintWall"].Destroy();
    // The step after Destroy lets the wall's teardown run before the pool is checked.
    wall.world.Step();
    EXPECT_EQ(manager.GetBrushStroke(), 0) << "every brush went back to the pool";
    EXPECT_EQ(manager.NetworkBrushPoolCount, 0) << "or the next wall would send them to its room";
}

}  // namespace
}  // namespace cw
