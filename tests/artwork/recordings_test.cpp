#include "artwork/recorders/pose_playback.h"
#include "artwork/recorders/tutorial_record_playback.h"
#include "paint/surface/paintable_object.h"
#include "platform/audio/audio_source.h"
#include "platform/core/files.h"
#include "support/test_world.h"

namespace cw {
namespace {

/// The recordings that the build makes by playing assets/recordings in the game, and the scripts they come from.
const Path Made = ProgramFolder() / "generated/recordings";
const Path Scripts = ProgramFolder() / "game-sources/../assets/recordings";

std::vector<Record::SerializablePaint> BrushesOf(const Path& file) {
    ObjectStream<Record::SerializablePose> stream;
    stream.Load(file);
    std::vector<Record::SerializablePaint> brushes;
    for (int64_t i = 0; i < stream.Length(); ++i) brushes.push_back(stream.Read(static_cast<int>(i)).paint);
    return brushes;
}

// A figure plays an empty frame as the end of a stroke: a brush after one that does not begin a stroke draws a streak
// from the wall's corner to itself, every time the recording comes round.
TEST(Recordings, ThoseThatPaintHoldBrushesAndBeginEveryStroke) {
    const TestWorld world;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Scripts)) {
        const Path& script = entry.path();
        if (script.extension() != ".script") continue;
        SCOPED_TRACE(script.filename().string());
        const std::string text(AsText(*ReadFile(script)));
        const bool paints = text.find("trigger") != std::string::npos || text.find("\nspray ") != std::string::npos;
        const std::vector<Record::SerializablePaint> records =
            BrushesOf(Made / script.filename().replace_extension(".bytes"));
        ASSERT_FALSE(records.empty()) << "no recording was made";
        ++checked;
        int brushes = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            if (IsEmptyFrame(records[i])) continue;
            ++brushes;
            if (i == 0 || IsEmptyFrame(records[i - 1])) {
                EXPECT_TRUE(records[i].first) << "record " << i;
            }
        }
        if (paints) {
            EXPECT_GT(brushes, 20);
        }
    }
    EXPECT_EQ(checked, 3);
}

// The presenter's hiss is its can's own, which the scene need not name.
TEST(Recordings, ThePresenterHissesWhileItPaints) {
    TestWorld world;
    world.Load(R"(
- template: paint/paint_manager
- template: paint/practice_wall
- name: Presenter
  components:
    TutorialRecordPlayback:
      ReplayPlayer: Figure
      ReplayHead: Figure/Head
      ReplayLeftHand: Figure/LeftHand
      ReplayRightHand: Figure/RightHand
      ReplayLHandAnimator: Figure/LeftHand/Hand
      ReplayRHandAnimator: Figure/RightHand/Hand
      SprayCanLHandAttach: Figure/LeftHand/CanAttach
      SprayCanRHandAttach: Figure/RightHand/CanAttach
      ReplaySprayCan: Figure/RightHand/CanAttach/SprayCan
  children: [{ template: figures/painter }]
)");
    ASSERT_TRUE(world.StepUntil([] { return PaintableObject::IsReady; }));
    world.The<TutorialRecordPlayback>().LoadAndPlaybackAsset(*ReadFile(Made / "presenter.bytes"), false, false);
    const AudioSource& hiss = world["Nozzle"].Require<AudioSource>();
    float loudest = 0;
    while (world.The<TutorialRecordPlayback>().IsPlaying()) {
        world.Step();
        loudest = std::max(loudest, hiss.Volume);
    }
    EXPECT_GT(loudest, 0.2f);
    EXPECT_EQ(hiss.Volume, 0) << "silent once the strokes are over";
}

}  // namespace
}  // namespace cw
