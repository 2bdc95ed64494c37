// Draws the stencils that a new gallery store starts with, and the picture of a player who has none of their own:
// generate-stencils ASSETS_FOLDER OUTPUT_FOLDER
//
// Each stencil is a shape in one colour on a clear card, with a small picture on dark ground to browse it by.

#include <cstdio>
#include <functional>

#include "platform/formats/image.h"

namespace cw {
namespace {

constexpr int Side = 256;
constexpr int ThumbnailSide = 128;
constexpr float Pi = 3.14159265f;

/// Negative inside, in units of the card, whose centre is 0 and whose edges are at ±1.
using Shape = std::function<float(Vec2)>;

struct Stencil {
    const char* category;
    const char* name;
    unsigned color;
    Shape shape;
};

float Circle(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// Outside, the first term is the distance to the nearest edge or corner. Inside, it is 0 and the
// second gives the nearer side: at the centre of a box with half sizes 0.5 and 0.2 the result is
// -0.2.
float Box(Vec2 p, Vec2 centre, Vec2 half) {
    const Vec2 d = glm::abs(p - centre) - half;
    return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}

/// A convex polygon, its corners in either order.
float Polygon(Vec2 p, std::initializer_list<Vec2> corners) {
    const std::vector<Vec2> c(corners);
    float area = 0;
    // Sums twice the signed area. Its sign tells which way round the corners run, and so on which
    // side of the edges the inside lies.
    for (size_t i = 0; i < c.size(); ++i) area += c[i].x * c[(i + 1) % c.size()].y - c[(i + 1) % c.size()].x * c[i].y;
    float outside = -1e9f;
    for (size_t i = 0; i < c.size(); ++i) {
        const Vec2 a = c[i], b = c[(i + 1) % c.size()];
        const Vec2 edge = glm::normalize(b - a);
        // The signed distance from the line through this edge, positive on its left. The largest
        // outward distance over the edges is kept, so a point is inside when it is inside them
        // all. Past a corner this falls short of the true distance, though its sign still holds.
        const float left = edge.x * (p.y - a.y) - edge.y * (p.x - a.x);
        outside = std::max(outside, area > 0 ? -left : left);
    }
    return outside;
}

// Shapes combine by their distances: the smaller one is inside when either shape is.
float Union(float a, float b) {
    return std::min(a, b);
}
// Inside a and outside b, since negating a distance turns a shape inside out.
float Cut(float a, float b) {
    return std::max(a, -b);
}

float Star(Vec2 p, int points, float outer, float inner) {
    const float sector = 2 * Pi / static_cast<float>(points);
    float angle = std::atan2(p.x, p.y);
    // Folds the angle into the sector centred on the nearest tip. The inner fmod can come out
    // negative, so a sector is added and the remainder taken again. With 5 points the result runs
    // from -36 to 36 degrees.
    angle = std::fmod(std::fmod(angle + sector / 2, sector) + sector, sector) - sector / 2;
    // Taking the sine without its sign mirrors the sector's halves, so one edge from tip to valley
    // describes the whole star.
    const Vec2 q = glm::length(p) * Vec2(std::abs(std::sin(angle)), std::cos(angle));
    const Vec2 tip(0, outer), valley = inner * Vec2(std::sin(sector / 2), std::cos(sector / 2));
    const Vec2 edge = glm::normalize(valley - tip);
    return edge.x * (q.y - tip.y) - edge.y * (q.x - tip.x);
}

float Heart(Vec2 p) {
    // Mirrors the card, so one lobe and half of the point make both sides.
    p.x = std::abs(p.x);
    return Union(Circle(p, {0.36f, 0.25f}, 0.42f), Polygon(p, {{0, -0.85f}, {0.68f, 0.02f}, {0.0f, 0.5f}}));
}

float Splat(Vec2 p) {
    float d = Circle(p, {0, 0}, 0.5f);
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 0.9 radians come to 6.3, just over a full turn, so the arms spread all
        // the way round. The sines and cosines of i make them uneven, yet the same on each run.
        const float a = static_cast<float>(i) * 0.9f + 0.3f;
        const Vec2 dir(std::cos(a), std::sin(a));
        const float reach = 0.62f + 0.22f * std::sin(static_cast<float>(i) * 2.3f);
        d = Union(d, Circle(p, dir * reach, 0.16f + 0.05f * std::cos(static_cast<float>(i))));
        // A box of no size less 0.09 is a dot of that radius, halfway along the arm.
        d = Union(d, Box(p - dir * reach * 0.5f, {0, 0}, {0.0f, 0.0f}) - 0.09f);
    }
    return d;
}

float CatHead(Vec2 p) {
    const Vec2 m(std::abs(p.x), p.y);
    float d = Circle(p, {0, -0.1f}, 0.62f);
    d = Union(d, Polygon(m, {{0.18f, 0.35f}, {0.62f, 0.3f}, {0.55f, 0.88f}}));
    // The holes are cut after head and ears are joined, so that no later union fills them. The
    // mirrored point m gives both eyes; the nose uses p.
    d = Cut(d, Circle(m, {0.25f, 0.0f}, 0.11f));
    return Cut(d, Polygon(p, {{-0.08f, -0.2f}, {0.08f, -0.2f}, {0.0f, -0.3f}}));
}

float Eye(Vec2 p) {
    // The larger of two distances keeps what lies in both circles, a lens reaching 0.4 above and
    // below the centre.
    const float lids = std::max(Circle(p, {0, -0.75f}, 1.15f), Circle(p, {0, 0.75f}, 1.15f));
    return Union(Cut(lids, Circle(p, {0, 0}, 0.34f)), Circle(p, {0, 0}, 0.18f));
}

float Crown(Vec2 p) {
    float d = Box(p, {0, -0.45f}, {0.7f, 0.14f});
    d = Union(d, Box(p, {0, -0.2f}, {0.7f, 0.2f}));
    // The points start at y = -0.2, inside the upper box, so they join it without a gap.
    d = Union(d, Polygon(p, {{-0.7f, -0.2f}, {-0.3f, -0.2f}, {-0.8f, 0.45f}}));
    d = Union(d, Polygon(p, {{0.7f, -0.2f}, {0.3f, -0.2f}, {0.8f, 0.45f}}));
    d = Union(d, Polygon(p, {{-0.3f, -0.2f}, {0.3f, -0.2f}, {0, 0.6f}}));
    for (const float x : {-0.8f, 0.0f, 0.8f}) d = Union(d, Circle(p, {x, x == 0 ? 0.68f : 0.52f}, 0.1f));
    return d;
}

float Bolt(Vec2 p) {
    // Polygon needs convex corners, so the zigzag is two pieces that overlap between y = -0.05 and
    // 0.12.
    return Union(Polygon(p, {{-0.05f, 0.9f}, {-0.45f, -0.05f}, {0.05f, -0.05f}, {0.35f, 0.9f}}),
                 Polygon(p, {{0.05f, 0.12f}, {0.45f, 0.12f}, {-0.05f, -0.9f}, {-0.35f, 0.12f}}));
}

float Arrow(Vec2 p) {
    return Union(Box(p, {-0.2f, 0}, {0.5f, 0.18f}), Polygon(p, {{0.2f, -0.55f}, {0.85f, 0}, {0.2f, 0.55f}}));
}

float Drop(Vec2 p) {
    return Union(Circle(p, {0, -0.25f}, 0.5f), Polygon(p, {{-0.45f, -0.05f}, {0.45f, -0.05f}, {0, 0.85f}}));
}

float Ring(Vec2 p) {
    // Without its sign the distance is measured from the circle's line, so taking off 0.16 leaves
    // a band from radius 0.46 to 0.78.
    return std::abs(Circle(p, {0, 0}, 0.62f)) - 0.16f;
}

float Sun(Vec2 p) {
    float d = Circle(p, {0, 0}, 0.4f);
    // The rays are cut away within 0.48 while the disc ends at 0.4, which leaves a clear gap
    // between them.
    return Union(d, Cut(Star(p, 12, 0.92f, 0.52f), Circle(p, {0, 0}, 0.48f)));
}

float Diamond(Vec2 p) {
    return Polygon(p, {{0, -0.9f}, {0.6f, 0}, {0, 0.9f}, {-0.6f, 0}});
}

float Person(Vec2 p) {
    // The box cuts the shoulders' circle off flat at y = -1, while the head stays clear above
    // them.
    return Union(Circle(p, {0, 0.28f}, 0.3f), Cut(Circle(p, {0, -0.95f}, 0.72f), Box(p, {0, -1.3f}, {1, 0.3f})));
}

const std::vector<Stencil>& Stencils() {
    // Entries of one category must stay together, and the first one stands for it: main writes a
    // category's picture whenever the category changes from one entry to the next.
    static const std::vector<Stencil> all = {
        {"shapes", "star", 0xffd400, [](Vec2 p) { return Star(p, 5, 0.9f, 0.38f); }},
        {"shapes", "heart", 0xff2e88, Heart},
        {"shapes", "ring", 0x19d3ff, Ring},
        {"shapes", "diamond", 0x3dff8a, Diamond},
        {"signs", "arrow", 0xff8a00, Arrow},
        {"signs", "bolt", 0xffd400, Bolt},
        {"signs", "crown", 0xffc23d, Crown},
        {"signs", "drop", 0x2e9bff, Drop},
        {"street", "cat", 0xf5f5f5, CatHead},
        {"street", "eye", 0xa12fd0, Eye},
        {"street", "splat", 0xe0186f, Splat},
        {"street", "sun", 0xff5a1f, Sun},
    };
    return all;
}

Image Draw(const Stencil& stencil, int side, std::optional<Color> ground) {
    // The colour is packed as red, green, blue: 0xffd400 gives 255, 212 and 0.
    const Vec3 ink = Vec3(stencil.color >> 16, stencil.color >> 8 & 255, stencil.color & 255) / 255.0f;
    Image image(side, side, ground.value_or(Color::Clear));
    const float texel = 2.0f / static_cast<float>(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Samples at the pixel's centre: with a side of 256, the first is at about -0.996.
            const Vec2 p = (Vec2(x, y) + 0.5f) * texel - 1.0f;
            // Enlarging the point by 1.08 shrinks the shape and leaves a margin. The distance in
            // pixels becomes a soft edge: 0.5 on the outline, 1 from half a pixel inside and 0
            // from half a pixel outside.
            const float cover = glm::clamp(0.5f - stencil.shape(p * 1.08f) / texel, 0.0f, 1.0f);
            if (ground) {
                image.Set(x, y, Color::From(Vec4(glm::mix(Vec3(ground->Rgba()), ink, cover), 1)));
            } else {
                // Without a ground the ink keeps its full colour and the cover goes into the alpha
                // alone.
                image.Set(x, y, Color::From(Vec4(ink, cover)));
            }
        }
    }
    return image;
}

}  // namespace
}  // namespace cw

int main(int argumentCount, char** arguments) {
    using namespace cw;
    // Wrong usage returns 2, a failed write 1.
    if (argumentCount != 3) return std::fputs("usage: generate-stencils ASSETS_FOLDER OUTPUT_FOLDER\n", stderr), 2;
    const Path folder = Path(arguments[2]) / "server_seed/objects/stencils";
    const Color ground = Color::From({0.11f, 0.11f, 0.14f, 1});
    std::string category;
    for (const Stencil& stencil : Stencils()) {
        const Path file = folder / stencil.category / stencil.name;
        Result<void> written = WritePng(file.string() + ".png", Draw(stencil, Side, {}));
        // The thumbnail needs a ground because JPEG has no transparency. Each write is tried only
        // if the one before it succeeded, so the first failure is the one reported.
        if (written) written = WriteJpg(file.string() + "_thumbnail.jpg", Draw(stencil, ThumbnailSide, ground));
        // A category is shown by its first stencil.
        if (written && std::exchange(category, stencil.category) != stencil.category) {
            written = WritePng(folder / (category + ".png"), Draw(stencil, ThumbnailSide, ground));
        }
        if (!written) return fmt::print(stderr, "{}\n", written.Message()), 1;
    }
    // Kept out of Stencils() so that it is not offered as a stencil. Draw uses just the colour and
    // the shape.
    const Stencil player{"", "", 0xc4c4d0, Person};
    const Result<void> written = WritePng(Path(arguments[2]) / "server_seed/objects/site/default_picture.png",
                                          Draw(player, ThumbnailSide, Color::From({0.2f, 0.2f, 0.26f, 1})));
    if (!written) return fmt::print(stderr, "{}\n", written.Message()), 1;
}
