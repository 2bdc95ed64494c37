#include "artwork/storage/save_folder.h"
#include "platform/core/folders.h"
#include "platform/formats/image.h"
#include "support/journey.h"

namespace cw {
namespace {

// A piece copied in from elsewhere whose folder's name holds a backslash, which the load reads as a separator.
TEST(journey, unreadable_piece) {
    const Journey journey;
    const Path piece = journey.DataFolder() / "Saves/Alleyway/2026-01-02_03-04-05-PM\\copy";
    const Image paint(96, 48, Color{1, 0.2f, 0.5f, 1});
    for (const char* name : {SaveFile::Paint, SaveFile::Mask}) WritePng(piece / name, paint).OrThrow();
    WriteJpg(piece / SaveFile::Thumbnail, paint).OrThrow();
    EXPECT_TRUE(journey.Play("open_it", {.level = "Alleyway"}));
    EXPECT_TRUE(Exists(piece / SaveFile::Paint)) << "the piece is kept";
}

}  // namespace
}  // namespace cw
