// What weather and other writers have left on the city. Each covers its shape once.

#include <map>

#include "recipe.h"

namespace cw {
namespace {

/// The path of a hand.
using Stroke = std::vector<Vec2>;

// In a box one unit wide and high.
const std::map<char, std::vector<Stroke>> Letters = {
    {'A', {{{0, 0}, {0.3f, 0.9f}, {0.55f, 1.1f}, {0.75f, 0.7f}, {1, 0}}, {{0.1f, 0.3f}, {0.95f, 0.42f}}}},
    {'E', {{{1, 1}, {0.1f, 1}, {0, 0.8f}, {0, 0.2f}, {0.1f, 0}, {1, 0.05f}}, {{0, 0.5f}, {0.75f, 0.55f}}}},
    {'K', {{{0.05f, 1.05f}, {0, 0}}, {{0.95f, 1}, {0.1f, 0.5f}}, {{0.3f, 0.55f}, {0.8f, 0.35f}, {1, -0.05f}}}},
    {'O', {{{0.5f, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0.45f, 1}}}},
    {'R', {{{0, 0}, {0.05f, 1}}, {{0.05f, 1}, {1, 1.05f}, {1, 0.5f}, {0.1f, 0.45f}}, {{0.45f, 0.45f}, {1, -0.05f}}}},
    {'S', {{{0.95f, 0.92f}, {0.1f, 1.15f}, {-0.1f, 0.55f}, {1.1f, 0.5f}, {0.95f, -0.1f}, {0, 0.05f}}}},
    {'V', {{{0, 1}, {0.45f, 0}}, {{0.45f, 0}, {1, 1.1f}}}},
    {'Z', {{{0, 0.95f}, {0.95f, 1}}, {{0.95f, 1}, {0.05f, 0}}, {{0.05f, 0}, {1, 0.05f}}}},
};

// Cuts the corners: each inner point gives way to one on either side of it, a quarter of the way
// along its segments, while both ends stay. A stroke of n points gets 2n, so 5 become 10, then 20
// on a second pass. The stroke must not be empty.
Stroke Smoothed(const Stroke& stroke) {
    Stroke smooth{stroke.front()};
    for (size_t i = 1; i < stroke.size(); ++i) {
        for (const float t : {0.25f, 0.75f}) smooth.push_back(Lerp(stroke[i - 1], stroke[i], t));
    }
    smooth.push_back(stroke.back());
    return smooth;
}

/// The strokes of each letter, across the texture. `flair` is how far they lean and dance.
std::vector<std::vector<Stroke>> Written(std::string_view word, float flair) {
    std::vector<std::vector<Stroke>> letters;
    // Four letters get 0.2 each and fill 0.66 of that. Before any lean, a word runs from 0.12 to
    // 0.12 + 0.2 × 3.66 = 0.85.
    const float pitch = 0.8f / word.size();
    for (int i = 0; i < std::ssize(word); ++i) {
        // Hashed from both place and letter, so a letter that comes twice dances differently, yet
        // every run draws the same word the same way.
        const float dance = (Hash({i, word[i]}, 1) - 0.5f) * flair;
        // Works on a copy, as the table is shared. A letter that the table lacks makes at() throw,
        // so words may use only A, E, K, O, R, S, V and Z.
        for (Stroke& stroke : letters.emplace_back(Letters.at(word[i]))) {
            for (Vec2& point : stroke) {
                const float rise = point.y - 0.5f;
                // Points above the middle move right and those below move left, which is the lean.
                // The last term makes the line climb, pivoting about the middle of a word of four
                // letters.
                point = {0.12f + pitch * (i + point.x * 0.66f + rise * (flair + dance) * 0.5f),
                         0.5f + rise * (0.24f + dance * 0.12f) + dance * 0.07f + (i + point.x - 2) * flair * 0.02f};
            }
            stroke = Smoothed(Smoothed(stroke));
        }
    }
    return letters;
}

// Measures to each segment in turn and keeps the least. No strokes at all give Infinity, and a
// stroke of a single point has no segment and adds nothing.
float DistanceTo(const std::vector<Stroke>& strokes, Vec2 point) {
    float nearest = Infinity;
    for (const Stroke& stroke : strokes) {
        for (size_t i = 1; i < stroke.size(); ++i) {
            const Vec2 along = stroke[i] - stroke[i - 1];
            const float t = glm::dot(point - stroke[i - 1], along) / glm::dot(along, along);
            nearest = std::min(nearest, glm::distance(point, Lerp(stroke[i - 1], stroke[i], t)));
        }
    }
    return nearest;
}

// A factor for alpha: 1 where the paint is whole, down to 0.6 where it has worn thin.
float Weathered(Vec2 uv) {
    return 1 - 0.4f * Ramp(0.5f, 0.75f, Fractal(uv, 20, 4, 2));
}

/// A name in one thin white line, to be tinted.
Recipe Tag(std::string name, std::string_view word) {
    std::vector<Stroke> strokes{Smoothed(Smoothed({{0.92f, 0.6f}, {0.98f, 0.3f}, {0.5f, 0.3f}, {0.08f, 0.2f}}))};
    // One flat list will do here, because only the nearest line matters. Mural keeps its letters
    // apart so that it can lay one over another.
    for (const auto& letter : Written(word, 1)) strokes.insert(strokes.end(), letter.begin(), letter.end());
    return {std::move(name), 256, 0, [=](Vec2 uv) {
                const float distance = DistanceTo(strokes, uv);
                // A faint, grainy overspray, at most 0.3 strong, that reaches 0.035 from the line.
                // The line itself is solid to 0.008, about two texels of 256, and gone at 0.015.
                const float mist = 0.3f * Ramp(0.035f, 0, distance) * Noise(uv, IVec2(200), 3);
                return Texel{.alpha = std::max(Ramp(0.015f, 0.008f, distance), mist) * Weathered(uv)};
            }};
}

/// Fat letters with a fade, an outline and a shadow, each tucked behind the one before.
Recipe Mural(std::string name, std::string_view word, Vec3 top, Vec3 bottom, Vec3 halo) {
    // Distances from the stroke in uv. At 512 texels the fill reaches about 17 to each side, the
    // outline adds 5 more, and the soft rim is one texel wide.
    constexpr float Fill = 0.034f, Outline = 0.044f, Soft = 0.002f;
    const Vec3 ink = Rgb(0x1c1a22);
    return {std::move(name), 512, 0, [=, letters = Written(word, 0.45f)](Vec2 uv) {
                Texel texel{.color = halo, .alpha = 0};
                const auto spray = [&](Vec3 color, float cover) { texel = Blend(texel, {color}, cover); };
                float nearest = Infinity;
                for (const auto& letter : letters) {
                    // Looking up and to the left finds the letter as if moved down and to the
                    // right. The three copies lie much closer together than the letter is thick,
                    // so they merge into one solid shadow.
                    for (const float depth : {0.0f, 0.01f, 0.02f}) {
                        nearest = std::min(nearest, DistanceTo(letter, uv + Vec2(-depth, depth)));
                    }
                }
                // Drips: narrow columns of noise let the halo reach up to 0.05 further, but only
                // low down, from 0.45 and fully by 0.35.
                const float runs = Ramp(0.75f, 1, Noise(uv, {110, 1}, 4)) * Ramp(0.45f, 0.35f, uv.y) * 0.05f;
                spray(halo, Ramp(0.004f, 0, nearest - Outline - 0.012f - runs));
                spray(ink, Ramp(Outline + Soft, Outline, nearest));
                const Vec3 fade = Lerp(bottom, top, Ramp(0.42f, 0.58f, uv.y + (Fractal(uv, 14, 4, 5) - 0.5f) * 0.12f));
                // The last letter goes first, so each earlier one covers the edge of the next, and
                // its ink outline parts the two.
                for (auto letter = letters.rbegin(); letter != letters.rend(); ++letter) {
                    const float distance = DistanceTo(*letter, uv);
                    // Distance to a copy moved down and right. Only the upper left rim of the fill
                    // is as far as 0.04 from that copy, so the highlight falls there.
                    const float shine = Ramp(0.039f, 0.041f, DistanceTo(*letter, uv + Vec2(-0.009f, 0.011f)));
                    spray(ink, Ramp(Outline + Soft, Outline, distance));
                    spray(Lerp(fade, Vec3(1), shine * 0.7f), Ramp(Fill + Soft, Fill, distance));
                }
                texel.alpha *= Weathered(uv) * 0.94f;
                return texel;
            }};
}

// Above zero inside the blot and falling outwards, with noise denting the rim. At 0.5 from the
// middle it cannot exceed zero, so the blot ends before the texture's border.
float Blot(Vec2 uv, int seed) {
    return 0.5f - glm::distance(uv, Vec2(0.5f)) - Fractal(uv, 4, 5, seed) * 0.36f;
}

/// Dirt that rain has drawn down from the top edge.
Texel Streaks(Vec2 uv) {
    // How far down each of some 14 columns is stained: noise of 0.5 gives 0.7, so that streak
    // starts at 0.3 and thickens towards the top. The cap below keeps the start from falling under
    // 0.
    const float reach = Fractal(uv, {14, 1}, 4, 10) * 1.4f;
    return {.alpha = Ramp(1 - std::min(reach, 1.0f), 1.25f, uv.y) * Ramp(0.5f, 0.38f, std::abs(uv.x - 0.5f))};
}

/// A torn bill: a striped sun above lines of print.
Texel Poster(Vec2 uv) {
    const Vec2 fromSun = (uv - Vec2(0.5f, 0.65f)) * Vec2(1, 1.4f);
    // The upper half is solid. Below the middle the gaps widen with depth: a fifth of each stripe
    // at -0.1, three fifths at -0.3.
    const bool inSun = glm::length(fromSun) < 0.34f && (fromSun.y > 0 || glm::fract(fromSun.y * 14) > -fromSun.y * 2);
    // Large type above 0.2, small type below. The limits 0.08, 0.2 and 0.3 all fall between rows
    // (0.08 × 25 = 2, 0.2 × 10 = 2, 0.3 × 10 = 3), so no line of print is cut through.
    const Piece letter = Bond(uv, uv.y > 0.2f ? IVec2(12, 10) : IVec2(30, 25), 0);
    const bool inPrint = uv.y > 0.08f && uv.y < 0.3f && std::abs(uv.x - 0.5f) < 0.417f && letter.Chance(20) > 0.15f &&
                         letter.edge > 0.007f;
    const Vec3 color =
        inSun ? Lerp(Rgb(0xe8386c), Rgb(0xf8c030), fromSun.y * 1.6f + 0.5f) : Rgb(inPrint ? 0x24222c : 0xe6dfcc);
    // The distance to the sheet's border, less up to 0.25 where the noise is high, which bites
    // ragged pieces out of the edge.
    const float torn = Bond(uv, {1, 1}, 0).edge - 0.25f * Ramp(0.52f, 0.8f, Fractal(uv, 4, 4, 21));
    return {.color = color * Vary(Fractal(uv, 6, 4, 22), 0.25f), .alpha = Ramp(0, 0.008f, torn)};
}

// Four frames, two by two, of a sign's border of bulbs chasing round a star; the first row is lit in full.
Texel ChaseFrames(Vec2 uv) {
    const Vec2 cell = glm::fract(uv * 2.0f);
    const int frame = static_cast<int>(uv.x * 2) + 2 * static_cast<int>(uv.y * 2);
    const Vec2 centered = cell - 0.5f;
    const float border = std::max(std::abs(centered.x), std::abs(centered.y));
    const float along = std::atan2(centered.y, centered.x) / (2 * Pi) + 0.5f;
    const bool bulb = border > 0.38f && border < 0.46f && glm::fract(along * 16) < 0.5f;
    // Frames 0 and 1 light every bulb. Frame 2 lights the even ones of the 16 and frame 3 the odd
    // ones, so switching between those two makes the lights run.
    const bool lit = frame < 2 || static_cast<int>(along * 16) % 2 == frame % 2;
    const float arms = std::cos(5 * std::atan2(centered.y, centered.x));
    // The radius swings between 0.07 and 0.25 five times round, which draws five arms and stays
    // clear of the bulbs at 0.38.
    const bool star = glm::length(centered) < 0.16f + 0.09f * arms;
    Vec3 color = Rgb(0x181420);
    if (star) color = frame % 2 ? Rgb(0xff2e88) : Rgb(0xffd400);
    if (bulb) color = lit ? Rgb(0xfff0c0) : Rgb(0x403828);
    return {.color = color};
}

}  // namespace

// All of these have zero metres and no relief of another's, so Write puts out their colour alone.
std::vector<Recipe> MarkingRecipes() {
    return {
        Tag("tag_a", "ZEKO"),
        Tag("tag_b", "RAVS"),
        Mural("mural_a", "SOAR", Rgb(0xffd400), Rgb(0xff2e88), Rgb(0x19d3ff)),
        Mural("mural_b", "KAZE", Rgb(0xd8f6ff), Rgb(0x19a3ff), Rgb(0xff7a2e)),
        {"stain", 256, 0, [](Vec2 uv) { return Texel{.alpha = Ramp(0, 0.25f, Blot(uv, 11))}; }},
        {"puddle", 256, 0, [](Vec2 uv) { return Texel{.alpha = Ramp(0.01f, 0.08f, Blot(uv, 12))}; }},
        {"streaks", 256, 0, Streaks},
        {"poster", 256, 0, Poster},
        {"chase_frames", 256, 0, ChaseFrames},
    };
}

}  // namespace cw
