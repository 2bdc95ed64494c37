#pragma once

#include "platform/render/level_lighting.h"
#include "platform/render/light.h"
#include "platform/render/lighting_textures.h"
#include "platform/render/static_batches.h"
#include "platform/render/view_block.h"
#include "platform/render/view_buffers.h"

namespace cw {

class Stage;

struct ViewSettings {
    LayerMask layers = LayerMask::All();
    bool showSky = true;
    Color background = Color::Black;
    Color overlay = Color::Clear;
    const Shader* replacementShader = nullptr;
    int samples = 1;
};

/// The sorting order of the level's own batches, which are the backdrop to everything else that is opaque.
inline constexpr int LevelSortingOrder = std::numeric_limits<int>::max();

/// Where a view's sorted draws are flushed to the software renderer's threads while it is drawn: the index of the draw
/// before which each flush comes, in order, with `sorted.size()` for none. One comes once a quarter of the opaque
/// triangles are in, one before the level's own batches.
std::array<size_t, 2> FlushPoints(std::span<const DrawList::Entry> sorted);

/// How much of the view a box may cover, from 0 to 1, by the outline of its corners on the screen: 1 where one is
/// behind the eye, 0 for a box of unknown size.
float ShareOfView(const View& view, const Bounds& box);

/// The order in which a view's sorted draws are drawn in software, as indices into `sorted` in `order`, and the places
/// in that order before which it is flushed (the list's size for none): the opaque draw that covers the most of the
/// view, if that is more than a quarter, first and flushed at once, then the rest as sorted; otherwise as sorted,
/// flushed at `FlushPoints`.
std::array<size_t, 2> PlanView(const View& view, std::span<const DrawList::Entry> sorted, std::vector<size_t>& order);

/// Whole pixels of a view's target, from `min` up to but not including `max`, counted from the lower left.
struct PixelRect {
    IVec2 min{0}, max{0};

    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    int64_t Area() const { return IsEmpty() ? 0 : int64_t{max.x - min.x} * (max.y - min.y); }
    bool operator==(const PixelRect&) const = default;
};

/// The pixels of a view of `size` on which something within `box`, and within the cone of `cone`'s light if it has
/// one, may be drawn, by the outline of what of them lies beyond the near plane; all of them for a box of unknown size.
PixelRect PixelsOf(const View& view, const Bounds& box, IVec2 size, const LampReach* cone = nullptr);

/// Where a lit draw is drawn with how many of its lamps: rectangles that together cover each of its pixels once, each
/// with the count, from the view's first lamp, that takes in every lamp whose light may fall on it.
struct LampScissors {
    struct Part {
        PixelRect pixels;
        int lamps = 0;
    };
    static constexpr int MostParts = (2 * ViewBlock::MostLamps + 1) * (2 * ViewBlock::MostLamps + 1);
    std::array<Part, MostParts> parts;
    int count = 0;
};

/// How `draw`, within `bounds`, which `lamps` (the view's first, in order) may reach, is split, where
/// that spares more shading of lamp code than the draws it adds cost; nothing where it is best drawn whole, with them
/// all.
std::optional<LampScissors> SplitByLampReach(const View& view, IVec2 size, const Draw& draw, const Bounds& bounds,
                                             std::span<const LampReach> lamps);

/// Draws the stage for cameras. What it merges and bakes from the static objects, it prepares when a view first needs
/// it.
class SceneRenderer : public System {
public:
    SceneRenderer();

    void Render(const View& view, const ViewSettings& settings, RenderTexture& target);

    /// What the last view took, with the shadows of whatever had moved.
    DrawCounts LastViewCounts() const { return m_lastCounts; }

    /// Whether a view's draws are ordered and flushed by `PlanView` while it is drawn, which is so in software.
    bool FlushWhileDrawing;
    /// Whether a lit draw is drawn without its lamps where their light cannot fall (`SplitByLampReach`), which is so
    /// in software, where a program's code runs for every pixel whatever its branches.
    bool SplitByLamps;

private:
    const LevelLighting& Lighting() const;
    void BakeLighting();
    void BakeReflections();
    /// Makes every program that the stage's materials can be lit with, for each number of lamps that its moving lamps
    /// can give, and draws with each once where nothing shows: the software renderer finishes a program on its first
    /// draw. Otherwise a compile would come in the middle of play, the first time a lamp reached a draw.
    void PrepareLitPrograms(const View& view, const ViewSettings& settings, RenderTexture& target);
    void UpdateMovingShadows();
    void DrawView(const View& view, const ViewSettings& settings, RenderTexture& target);
    void Collect(const View& view, LayerMask layers);
    void UploadViewBlock(const View& view);
    /// Gives the number of the view's lamps, which it puts in the block and in `m_lampReach` nearest first.
    int ChooseLamps(const View& view, ViewBlock& block);
    /// How many of the view's lamps, from the first, a draw within `bounds` needs for all that may reach it.
    int LampsReaching(const Bounds& bounds) const;
    ViewBuffers& BuffersFor(IVec2 size, int samples);

    Graphics& m_graphics;
    Stage& m_stage;
    LevelLighting m_plainDaylight;
    Material m_depthOnly;
    Material m_overlay;
    std::vector<StaticBatch> m_batches;
    ShadowMap m_shadows;
    VolumeTexture m_volume;
    ReflectionProbe m_probe;
    GlName m_viewBlock{GlName::Kind::Buffer};
    std::vector<ViewBuffers> m_buffers;
    std::vector<Draw> m_casters;
    DrawList m_list;
    std::vector<size_t> m_order;
    std::array<LampReach, ViewBlock::MostLamps> m_lampReach;
    int m_lampCount = 0;
    DrawCounts m_lastCounts;
};

}  // namespace cw
