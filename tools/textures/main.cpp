// Writes the game's surface textures: generate-textures ASSETS_FOLDER OUTPUT_FOLDER

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <limits>
#include <map>

#include "platform/formats/image.h"
#include "recipe.h"

namespace cw {
namespace {

// How far a packed colour may miss the recipe's, on a scale of 0 to 1: on average and at worst.
constexpr float MeanMissAllowed = 0.003f;
// Against the 255 steps of a byte, the worst miss is about five steps (0.02 × 255 = 5.1) and the
// mean is under one (0.003 × 255 = 0.77).
constexpr float WorstMissAllowed = 0.02f;

// Takes slopes from the differences between neighbouring heights. Neighbours wrap round the edges
// (column -1 is column side - 1), so the relief repeats without a seam. It divides by the recipe's
// metres, so those must not be zero.
Image ReliefOf(const Recipe& recipe, const std::vector<Texel>& texels) {
    const int side = recipe.side;
    const auto at = [&](int x, int y) -> const Texel& { return texels[(y + side) % side * side + (x + side) % side]; };
    Image relief(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Vec2 fall(at(x - 1, y).height - at(x + 1, y).height, at(x, y - 1).height - at(x, y + 1).height);
            // The two neighbours lie two texels apart, which is 2 × metres / side on the ground.
            // For a side of 1024 and 1.8 metres, a fall of 0.001 becomes a slope of 0.28.
            const Vec2 slope = fall * (side / (2 * recipe.metres));
            // A flat spot is stored as exactly 128, and slopes from about -1 to 1 fill the rest of
            // the byte.
            relief.Set(x, y, Color::From({slope * 0.5f + 128.0f / 255, at(x, y).gloss, at(x, y).finish}));
        }
    }
    return relief;
}

/// The eigenvectors of a symmetric matrix as its columns, the largest eigenvalue's first.
glm::dmat3 Axes(glm::dmat3 spread) {
    glm::dmat3 axes(1.0);
    // Jacobi's method: each turn zeroes one pair of off-diagonal entries and partly disturbs the
    // others, so the sweeps repeat until only the diagonal, the eigenvalues, is left.
    for (int sweep = 0; sweep < 32; ++sweep) {
        for (const auto& [p, q] : {std::pair(0, 1), {0, 2}, {1, 2}}) {
            // An entry that is already zero needs no turn, and would be a division by zero in
            // theta.
            if (std::abs(spread[q][p]) < 1e-18) continue;
            const double theta = (spread[q][q] - spread[p][p]) / (2 * spread[q][p]);
            // The smaller of the two possible tangents, so no turn exceeds 45 degrees. With equal
            // diagonal entries theta is 0, t is 1 and the turn is exactly 45 degrees.
            const double t = (theta >= 0 ? 1 : -1) / (std::abs(theta) + std::sqrt(theta * theta + 1));
            const double c = 1 / std::sqrt(t * t + 1), s = t * c;
            glm::dmat3 turn(1.0);
            turn[p][p] = c, turn[q][q] = c, turn[q][p] = s, turn[p][q] = -s;
            spread = glm::transpose(turn) * spread * turn;
            axes = axes * turn;
        }
    }
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int i, int j) { return spread[i][i] > spread[j][j]; });
    return {axes[order[0]], axes[order[1]], axes[order[2]]};
}

// A byte from 0 to 255. Texels count along the rows from the first one, and channels run red,
// green, blue, alpha.
int Channel(const Image& image, size_t texel, int channel) {
    return std::to_integer<int>(image.texels[texel * Image::BytesPerTexel + channel]);
}

glm::dvec3 ColorAt(const Image& image, size_t texel) {
    return glm::dvec3(Channel(image, texel, 0), Channel(image, texel, 1), Channel(image, texel, 2)) / 255.0;
}

/// A surface whose colours lie in a plane, packed with its relief: red and green say where in the plane, blue and
/// alpha are the relief's red and green. Empty where the plane misses a colour by more than is allowed, or where the
/// texture glows or its relief's finish varies, which the packed form cannot hold.
std::optional<std::string> Packed(const Recipe& recipe, std::string_view reliefName, const Image& colors,
                                  const Image& relief, Image& packed) {
    const size_t count = static_cast<size_t>(recipe.side) * recipe.side;
    const int finish = Channel(relief, 0, 3);
    glm::dvec3 mean(0);
    for (size_t i = 0; i < count; ++i) {
        if (Channel(colors, i, 3) != 255 || Channel(relief, i, 3) != finish) return std::nullopt;
        mean += ColorAt(colors, i);
    }
    mean /= double(count);
    glm::dmat3 spread(0);
    for (size_t i = 0; i < count; ++i) {
        const glm::dvec3 off = ColorAt(colors, i) - mean;
        spread += glm::outerProduct(off, off);
    }
    const glm::dmat3 axes = Axes(spread);
    // The third axis, along which the colours spread least, is dropped. What lies along it is the
    // part of a colour that the plane misses.
    const auto inPlane = [&](size_t i) {
        const glm::dvec3 off = ColorAt(colors, i) - mean;
        return glm::dvec2(glm::dot(off, axes[0]), glm::dot(off, axes[1]));
    };
    glm::dvec2 low(std::numeric_limits<double>::max()), high(-std::numeric_limits<double>::max());
    for (size_t i = 0; i < count; ++i) low = glm::min(low, inPlane(i)), high = glm::max(high, inPlane(i));
    // A surface of one colour has no extent along either axis, so the floor keeps the division by
    // span below from being 0 / 0.
    const glm::dvec2 span = glm::max(high - low, glm::dvec2(1e-9));
    // Moving the origin to the lowest corner makes both coordinates run from 0 to 1, as a colour
    // channel does.
    const glm::dvec3 base = mean + axes[0] * low.x + axes[1] * low.y;
    const glm::dvec3 alongRed = axes[0] * span.x, alongGreen = axes[1] * span.y;

    double missed = 0, worst = 0;
    for (size_t i = 0; i < count; ++i) {
        // Rounded to whole bytes before the miss is measured, so the miss counts the rounding as
        // well as the distance from the plane.
        const glm::dvec2 stored = glm::round(glm::clamp((inPlane(i) - low) / span, 0.0, 1.0) * 255.0);
        const glm::dvec3 miss =
            glm::abs(base + alongRed * (stored.x / 255) + alongGreen * (stored.y / 255) - ColorAt(colors, i));
        missed += std::max({miss.x, miss.y, miss.z});
        worst = std::max({worst, miss.x, miss.y, miss.z});
        std::byte* texel = &packed.texels[i * Image::BytesPerTexel];
        texel[0] = std::byte(stored.x), texel[1] = std::byte(stored.y);
        texel[2] = relief.texels[i * Image::BytesPerTexel], texel[3] = relief.texels[i * Image::BytesPerTexel + 1];
    }
    missed /= double(count);
    // The gloss as nearly as it follows from where each colour lies in the plane, by least squares: the mortar of a
    // brick is duller than its face, and lies elsewhere in the plane.
    glm::dmat3 normal(1e-9);
    glm::dvec3 towards(0);
    // The trailing 1 gives the fit its constant term, gloss[2].
    const auto inPacked = [&](size_t i) {
        return glm::dvec3(Channel(packed, i, 0) / 255.0, Channel(packed, i, 1) / 255.0, 1);
    };
    for (size_t i = 0; i < count; ++i) {
        normal += glm::outerProduct(inPacked(i), inPacked(i));
        towards += inPacked(i) * (Channel(relief, i, 2) / 255.0);
    }
    // The 1e-9 that normal starts with on its diagonal keeps it invertible when red or green is
    // the same throughout and so says no more than the constant term.
    const glm::dvec3 gloss = glm::inverse(normal) * towards;
    double glossMissed = 0, glossWorst = 0;
    for (size_t i = 0; i < count; ++i) {
        const double miss = std::abs(glm::dot(inPacked(i), gloss) - Channel(relief, i, 2) / 255.0);
        glossMissed += miss, glossWorst = std::max(glossWorst, miss);
    }
    // Only the colour decides; the gloss miss is merely reported in the description. By now
    // `packed` has been filled either way, so a caller must go by the result and not by the image.
    if (missed > MeanMissAllowed || worst > WorstMissAllowed) return std::nullopt;
    return fmt::format(
        "# Written by generate-textures: {0}_packed.png holds {0}'s colour and {18}'s slopes in one texture.\n"
        "# A colour is base + red × along_red + green × along_green, its gloss red × gloss[0] + green × gloss[1]\n"
        "# + gloss[2], and its finish the same throughout. Each `missed` is by how much on average and at worst.\n"
        "relief: {18}\nbase: [{1:.6f}, {2:.6f}, {3:.6f}]\nalong_red: [{4:.6f}, {5:.6f}, {6:.6f}]\n"
        "along_green: [{7:.6f}, {8:.6f}, {9:.6f}]\ngloss: [{10:.6f}, {11:.6f}, {12:.6f}]\nfinish: {13:.6f}\n"
        "colour_missed: [{14:.6f}, {15:.6f}]\ngloss_missed: [{16:.6f}, {17:.6f}]\n",
        recipe.name, base.x, base.y, base.z, alongRed.x, alongRed.y, alongRed.z, alongGreen.x, alongGreen.y,
        alongGreen.z, gloss.x, gloss.y, gloss.z, finish / 255.0, missed, worst, glossMissed / double(count), glossWorst,
        reliefName);
}

// Samples at texel centres, row by row: with a side of 256 the first texel is painted at 0.5 /
// 256. ReliefOf and Write index the list as y × side + x.
std::vector<Texel> PaintAll(const Recipe& recipe) {
    std::vector<Texel> texels;
    for (int y = 0; y < recipe.side; ++y) {
        for (int x = 0; x < recipe.side; ++x) {
            texels.push_back(recipe.paint((Vec2(x, y) + 0.5f) / static_cast<float>(recipe.side)));
        }
    }
    return texels;
}

/// `reliefOf` is the recipe named by `recipe.reliefOf`, if any.
Result<void> Write(const Recipe& recipe, const Recipe* reliefOf, const Path& folder) {
    const std::vector<Texel> texels = PaintAll(recipe);
    Image colors(recipe.side, recipe.side);
    for (int y = 0; y < recipe.side; ++y) {
        for (int x = 0; x < recipe.side; ++x) {
            const Texel& texel = texels[static_cast<size_t>(y) * recipe.side + x];
            colors.Set(x, y, Color::From({texel.color, texel.alpha}));
        }
    }
    const Result<void> written = WritePng(folder / (recipe.name + ".png"), colors);
    // A recipe with neither metres nor another's relief is a flat picture, and its colour is all
    // there is to write.
    if (!written || (recipe.metres == 0 && !reliefOf)) return written;
    // The other recipe is painted afresh rather than read from its file, so the jobs that main
    // starts need not wait for one another.
    const Image relief = ReliefOf(reliefOf ? *reliefOf : recipe, reliefOf ? PaintAll(*reliefOf) : texels);
    // A borrowed relief is written by the job of the recipe that owns it, which keeps two jobs
    // from writing the same file.
    if (!reliefOf) {
        if (const Result<void> reliefWritten = WritePng(folder / (recipe.name + "_relief.png"), relief);
            !reliefWritten) {
            return reliefWritten;
        }
    }
    // Laid with a larger relief, the colour is packed at the relief's size, as finely as the relief.
    Recipe packedRecipe = recipe;
    // For example brick_brown is 512 across but lies on the 1024 relief of brick, so it is painted
    // again at 1024. Packed needs colours, relief and result all of this one size.
    packedRecipe.side = relief.width;
    Image packedColors = colors;
    if (packedRecipe.side != recipe.side) {
        const std::vector<Texel> finer = PaintAll(packedRecipe);
        packedColors = Image(relief.width, relief.height);
        for (int y = 0; y < relief.height; ++y) {
            for (int x = 0; x < relief.width; ++x) {
                const Texel& texel = finer[static_cast<size_t>(y) * relief.width + x];
                packedColors.Set(x, y, Color::From({texel.color, texel.alpha}));
            }
        }
    }
    Image packed(relief.width, relief.height);
    const std::optional<std::string> description =
        Packed(packedRecipe, (reliefOf ? reliefOf->name : recipe.name) + "_relief", packedColors, relief, packed);
    const Path described = folder / (recipe.name + "_packed.yaml");
    if (!description) {
        // A description left by an earlier run would no longer fit the surface. There may be none
        // to remove, so the error is dropped.
        std::error_code ignored;
        std::filesystem::remove(described, ignored);
        return {};
    }
    // The image goes first, so that no new description is written when the image fails.
    if (const Result<void> packedWritten = WritePng(folder / (recipe.name + "_packed.png"), packed); !packedWritten) {
        return packedWritten;
    }
    std::ofstream file(described, std::ios::binary);
    file << *description;
    // Writes are buffered, so a full disk may show only on flushing. A file that could not be
    // opened fails here too.
    if (!file.flush()) return Failure("could not write {}", described.string());
    return {};
}

}  // namespace
}  // namespace cw
int main(int argumentCount, char** arguments) {
    using namespace cw;
    if (argumentCount != 3) return std::fputs("usage: generate-textures ASSETS_FOLDER OUTPUT_FOLDER\n", stderr), 2;
    std::map<std::string, Recipe> recipes;
    for (const auto book : {MasonryRecipes, GroundRecipes, MetalRecipes, GoodsRecipes, BackdropRecipes, MarkingRecipes,
                            PaintingRecipes}) {
        // Where a name turns up twice, the recipe from the earlier book stays, because emplace
        // leaves an existing entry alone.
        for (Recipe& recipe : book()) recipes.emplace(recipe.name, std::move(recipe));
    }
    // The jobs refer to recipes inside the map, so the map is declared first and outlives them. A
    // future from std::async waits for its job when destroyed, so the early returns below also let
    // running jobs finish.
    std::vector<std::future<Result<void>>> jobs;
    for (const auto& [name, recipe] : recipes) {
        const auto reliefOf = recipe.reliefOf.empty() ? recipes.end() : recipes.find(recipe.reliefOf);
        const Recipe* laidWith = reliefOf == recipes.end() ? nullptr : &reliefOf->second;
        // A null laidWith is right for a recipe that names no relief, and an error for one whose
        // named relief is not in the map.
        if (!recipe.reliefOf.empty() && !laidWith) return fmt::print(stderr, "no recipe {}\n", recipe.reliefOf), 1;
        jobs.push_back(
            std::async(std::launch::async, Write, std::cref(recipe), laidWith, Path(arguments[2]) / "textures"));
    }
    for (auto& job : jobs) {
        if (const Result<void> written = job.get(); !written) return fmt::print(stderr, "{}\n", written.Message()), 1;
    }
}
