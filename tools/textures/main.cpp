// Writes the game's surface textures: generate-textures ASSETS_FOLDER OUTPUT_FOLDER

#include <cstdio>
#include <future>

#include "platform/formats/image.h"
#include "recipe.h"

namespace cw {
namespace {

Image ReliefOf(const Recipe& recipe, const std::vector<Texel>& texels) {
    const int side = recipe.side;
    const auto at = [&](int x, int y) -> const Texel& { return texels[(y + side) % side * side + (x + side) % side]; };
    Image relief(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Vec2 fall(at(x - 1, y).height - at(x + 1, y).height, at(x, y - 1).height - at(x, y + 1).height);
            const Vec2 slope = fall * (side / (2 * recipe.metres));
            relief.Set(x, y, Color::From({slope * 0.5f + 128.0f / 255, at(x, y).gloss, at(x, y).finish}));
        }
    }
    return relief;
}

Result<void> Write(const Recipe& recipe, const Path& folder) {
    std::vector<Texel> texels;
    Image colors(recipe.side, recipe.side);
    for (int y = 0; y < recipe.side; ++y) {
        for (int x = 0; x < recipe.side; ++x) {
            const Texel& texel =
                texels.emplace_back(recipe.paint((Vec2(x, y) + 0.5f) / static_cast<float>(recipe.side)));
            colors.Set(x, y, Color::From({texel.color, texel.alpha}));
        }
    }
    const Result<void> written = WritePng(folder / (recipe.name + ".png"), colors);
    if (!written || recipe.metres == 0) return written;
    return WritePng(folder / (recipe.name + "_relief.png"), ReliefOf(recipe, texels));
}

}  // namespace
}  // namespace cw

int main(int argumentCount, char** arguments) {
    using namespace cw;
    if (argumentCount != 3) return std::fputs("usage: generate-textures ASSETS_FOLDER OUTPUT_FOLDER\n", stderr), 2;
    std::vector<std::future<Result<void>>> jobs;
    for (const auto book : {MasonryRecipes, GroundRecipes, MetalRecipes, GoodsRecipes, BackdropRecipes, MarkingRecipes,
                            PaintingRecipes}) {
        for (const Recipe& recipe : book()) {
            jobs.push_back(std::async(std::launch::async, Write, recipe, Path(arguments[2]) / "textures"));
        }
    }
    for (auto& job : jobs) {
        if (const Result<void> written = job.get(); !written) return fmt::print(stderr, "{}\n", written.Message()), 1;
    }
}
