/*
 * Fills a player's picture folder between runs of the game, so that each script starts with one
 * more picture than the last, beginning with a file that has size but no picture in it. A last run
 * has its own player, with pictures on disk and no server to reach.
 */
#include "platform/core/files.h"
#include "platform/formats/image.h"
#include "support/journey.h"

namespace cw {
namespace {

/// A yellow disc on a clear card.
void PutStencil(const Path& file) {
    Image disc(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // 31.5 is the middle of pixels 0 to 63; with a radius of 30, pixels 0 and 1 of even
            // the middle rows stay clear.
            if (glm::length(Vec2(x, y) - 31.5f) < 30) disc.Set(x, y, Color::From({1, 0.85f, 0, 1}));
        }
    }
    WritePng(file, disc).OrThrow();
}

TEST(journey, stencils) {
    const Journey journey;
    const Path tooLarge = journey.DataFolder() / "ReferenceImages/too_large.png";
    std::filesystem::create_directories(tooLarge.parent_path());
    WriteFileAtomically(tooLarge, Bytes(512000)).OrThrow();
    ASSERT_TRUE(journey.Play("carousel", {.level = "Alleyway"}));
    PutStencil(journey.DataFolder() / "ReferenceImages/disc.png");
    ASSERT_TRUE(journey.Play("projector", {.level = "Alleyway"}));
    PutStencil(journey.DataFolder() / "ReferenceImages/second.png");
    ASSERT_TRUE(journey.Play("references", {.level = "Alleyway"}));

    for (const char* folder : {"Stencils", "ReferenceImages"}) {
        PutStencil(journey.DataFolder("offline") / folder / "disc.png");
    }
    // Nothing answers there.
    ASSERT_TRUE(journey.Play("offline", {.level = "Alleyway", .user = "offline", .server = "127.0.0.1:9"}));
}

}  // namespace
}  // namespace cw
