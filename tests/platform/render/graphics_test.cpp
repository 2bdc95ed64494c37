/*
 * Checks drawing, copying and reading back of textures on targets small enough to work out texel
 * by texel, then the loading, compiling and error messages of shaders. Tests that need a shader of
 * their own add its text to their world as an asset and reach it by name through a material.
 * Pictures are compared after being read back, with row zero at the bottom throughout. Two of the
 * tests hold for the software renderer alone and skip themselves elsewhere.
 */
#include "platform/render/graphics.h"

#include <malloc.h>

#include "support/test_world.h"

namespace cw {
namespace {

using testing::HasSubstr;

constexpr Color Red{1, 0, 0, 1};

TEST(Graphics, BlitsThroughNumberedPassesWithRowZeroAtTheBottom) {
    TestWorld world;
    world.AddAsset("shaders/Hidden/Test.glsl", R"(#include "lib/blit.glsl"
#default _Blue: 0.2
uniform float _Blue;
#pass
#ifdef FRAGMENT
void main() { fragColor = vec4(step(0.5, vUv), _Blue, 1.0); }
#endif
#pass blend: Add
#ifdef FRAGMENT
void main() { fragColor = texture(_MainTex, vUv); }
#endif
)");
    Graphics& graphics = Service<Graphics>();
    const Asset<Material> material = Material::WithShader("Hidden/Test");
    RenderTexture target(8, 4);
    // No material value is set, so _Blue comes from the #default line. Rows 0 and 3 have their
    // centres at v = 1/8 and 7/8, on either side of the step at 0.5.
    graphics.Blit(nullptr, target, *material, 0);
    EXPECT_EQ(graphics.Read(target).At(0, 0), (Color{0, 0, 0.2f, 1}));
    EXPECT_EQ(graphics.Read(target).At(0, 3), (Color{0, 1, 0.2f, 1}));

    const Texture red(Image(1, 1, Red));
    // The region starts 2 left of the target and runs past its top, which leaves columns 0 and 1
    // of rows 2 and 3. The pass adds, so red joins the green and blue already there.
    graphics.Blit(&red, target, *material, 1, TexelRect{-2, 2, 4, 9});
    // Row 99 is outside the target, and the read is expected to take the nearest row, 3.
    EXPECT_EQ(graphics.ReadTexel(target, {0, 99}), (Color{1, 1, 0.2f, 1}));
    EXPECT_EQ(graphics.ReadTexel(target, {0, 0}), (Color{0, 0, 0.2f, 1}));
}

TEST(Graphics, DrawsEachOutputOfAPassIntoItsOwnTargetOverTheCoverGiven) {
    TestWorld world;
    world.AddAsset("shaders/Hidden/Two.glsl", R"(#include "lib/blit.glsl"
#pass
#ifdef FRAGMENT
layout(location = 1) out vec4 second;
void main() {
    fragColor = vec4(step(0.5, vUv), 0.0, 1.0);
    second = vec4(0.0, 0.0, 1.0, 1.0);
}
#endif
)");
    // Makes targets of one size, since a set whose sizes differ is refused, as the last line of
    // the test checks.
    const auto target = [] { return std::make_shared<RenderTexture>(4, 2); };
    const RenderTargets targets({target(), target()});
    // The cover reaches below the targets, and the region leaves out their top row.
    Service<Graphics>().Blit(nullptr, targets, *Material::WithShader("Hidden/Two"), 0, TexelRect{0, 0, 4, 1},
                             TexelRect{2, -2, 2, 4});

    Image first(4, 2), second(4, 2);
    // The coordinates span the cover, not the target: columns 2 and 3 lie at u = 0.25 and 0.75,
    // and row 0 at v = 2.5 / 4, above the step. Every texel not set here must still be blank.
    first.Set(2, 0, {0, 1, 0, 1});
    first.Set(3, 0, {1, 1, 0, 1});
    second.Set(2, 0, {0, 0, 1, 1});
    second.Set(3, 0, {0, 0, 1, 1});
    EXPECT_TRUE(Service<Graphics>().Read(targets[0]) == first);
    EXPECT_TRUE(Service<Graphics>().Read(targets[1]) == second);
    EXPECT_THROW(RenderTargets({target(), std::make_shared<RenderTexture>(4, 4)}), std::invalid_argument);
}

TEST(Graphics, ClipsACopyToBothTextures) {
    TestWorld world;
    const Texture source(Image(4, 4, Red));
    RenderTexture target(4, 4);
    // Column -1 of the source does not exist, so columns 0 and 1 land at 1 and 2. Of the rows,
    // moved down by 3, only row 3 lands inside, at row 0.
    Service<Graphics>().Copy(source, {-1, 0, 3, 9}, target, {0, -3});

    Image expected(4, 4);
    expected.Set(1, 0, Red);
    expected.Set(2, 0, Red);
    EXPECT_TRUE(Service<Graphics>().Read(target) == expected);
}

struct Reader : Component {};

// Both pointers are used again when the routine resumes, frames later, so what they point to must
// outlive it.
Routine ReadInto(const Texture* source, Image* image) {
    *image = co_await ReadBack(*source);
}

TEST(Graphics, ReadsBackTheTexelsOfTheMomentOfAsking) {
    TestWorld world;
    Texture texture(Image(3, 2, Red));
    Image image;
    world->CreateObject("Reader").Add<Reader>().Run(ReadInto(&texture, &image));
    // Cleared after the read was asked for but before it is delivered; the image must show the red
    // from before.
    Service<Graphics>().Clear(texture);
    world.Step(2);
    EXPECT_TRUE(image == Image(3, 2, Red));
}

// One and a half texels to a pixel fall to the next smaller level, where a checkerboard is an even grey; software,
// which picks one level, takes the sharper one.
TEST(Graphics, LooksUpMipmapsSharperInSoftware) {
    TestWorld world;
    Graphics& graphics = Service<Graphics>();
    if (!graphics.IsSoftware()) GTEST_SKIP() << "a card blends levels and sharpens at a slant instead";
    world.AddAsset("shaders/Hidden/Test.glsl", R"(#include "lib/blit.glsl"
#pass
#ifdef FRAGMENT
void main() { fragColor = texture(_MainTex, vUv); }
#endif
)");
    Image checkers(48, 48, Color::Black);
    for (int y = 0; y < checkers.height; ++y) {
        // Row 0 starts at column 1 and row 1 at column 0, so the white texels are those where x +
        // y is odd.
        for (int x = (y + 1) % 2; x < checkers.width; x += 2) checkers.Set(x, y, Color::White);
    }
    for (const TextureWrap wrap : {TextureWrap::Repeat, TextureWrap::Clamp}) {
        const Texture texture(checkers, {wrap, TextureFilter::Mipmapped});
        RenderTexture target(32, 32);
        graphics.Blit(&texture, target, *Material::WithShader("Hidden/Test"), 0);
        const Image seen = graphics.Read(target);
        float darkest = 1, lightest = 0;
        for (int y = 0; y < seen.height; ++y) {
            for (int x = 0; x < seen.width; ++x) {
                darkest = std::min(darkest, seen.At(x, y).r);
                lightest = std::max(lightest, seen.At(x, y).r);
            }
        }
        // An even grey would put darkest and lightest almost together, so their distance tells
        // which level was sampled.
        EXPECT_GT(lightest - darkest, 0.15f) << "the checkerboard has turned grey: " << darkest << " to " << lightest;
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool HeapIsTheSanitizers = true;
#elif defined(__has_feature)
// Asked in a branch of its own, because a compiler without __has_feature could not parse the call.
constexpr bool HeapIsTheSanitizers = __has_feature(address_sanitizer);
#else
constexpr bool HeapIsTheSanitizers = false;
#endif

// Targets deleted after many drawings were queued, as at the loading of a level, stay held by the software renderer
// until it is told to let go; then the process holds what it held after a round with targets of a texel.
TEST(Graphics, LetsGoOfTheStorageOfDeletedTargets) {
    TestWorld world;
    Graphics& graphics = Service<Graphics>();
    if (!graphics.IsSoftware()) GTEST_SKIP() << "a card gives back a texture's storage once it is done with it";
    if (HeapIsTheSanitizers) GTEST_SKIP() << "the sanitizers' heap does not count the renderer's blocks";
    world.AddAsset("shaders/Hidden/Slow.glsl", R"(#include "lib/blit.glsl"
#pass
#ifdef FRAGMENT
void main() {
    float x = vUv.x;
    for (int i = 0; i < 400; ++i) x = sin(x * 1.7 + 0.3);
    fragColor = vec4(x);
}
#endif
)");
    const Asset<Material> slow = Material::WithShader("Hidden/Slow");
    RenderTexture slowTarget(256, 256);
    // Finish comes first, so that no drawing still under way holds storage. Large blocks may lie
    // in the heap or in mappings of their own, and the two fields count one kind each.
    const auto heldMiB = [&] {
        graphics.Finish();
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
    };
    // Behind a slow drawing, each target's drawing waits in a scene of its own.
    const auto drawIntoTargetsAndDeleteThem = [&](int side) {
        graphics.Blit(nullptr, slowTarget, *slow);
        graphics.Flush();
        std::vector<std::unique_ptr<RenderTexture>> targets;
        for (int i = 0; i < 4; ++i) {
            graphics.Clear(*targets.emplace_back(std::make_unique<RenderTexture>(side, side)), Red);
            graphics.Flush();
        }
        // Reading the last target waits for its drawing; the targets are deleted when the lambda
        // returns.
        EXPECT_EQ(graphics.ReadTexel(*targets.back(), {0, 0}), Red);
    };

    // A first round with tiny targets leaves behind whatever the renderer keeps for good, so that
    // the later difference comes from the size of the targets.
    drawIntoTargetsAndDeleteThem(1);
    graphics.LetGoOfDeletedTextures();
    const double before = heldMiB();
    constexpr int Side = 2048;
    drawIntoTargetsAndDeleteThem(Side);
    graphics.LetGoOfDeletedTextures();
    constexpr double TargetMiB = Side * Side * 4.0 / (1 << 20);
    // A target takes 2048 * 2048 * 4 bytes, or 16 MiB, and the tolerance is 8, so even one of the
    // four still held fails the test.
    EXPECT_NEAR(heldMiB(), before, TargetMiB / 2) << "deleted targets of " << TargetMiB << " MiB are held";
}

TEST(Shaders, SayWhatIsWrongAndWhere) {
    TestWorld world;
    const std::pair<const char*, const char*> cases[] = {{"\n#pass blend: Sideways", "shaders/bad.glsl:2"},
                                                         {"#include \"nowhere.glsl\"", "nowhere.glsl"},
                                                         {"void main() {}", "no #pass"}};
    for (const auto& [text, complaint] : cases) {
        world.AddAsset("shaders/bad.glsl", text);
        EXPECT_THAT(Shader::Load("bad").Message(), HasSubstr(complaint));
    }

    world.AddAsset("shaders/bad.glsl", "#include \"lib/blit.glsl\"\n#pass\nnonsense");
    // Loading succeeds, since the GLSL is compiled only when a program is asked for.
    const Asset<Shader> shader = *Shader::Load("bad");
    EXPECT_FALSE(shader->Program(0));
    // The line reported is that of the file as written, not counting what the include brings in.
    // TakeErrors also empties the log, on which the check below relies.
    EXPECT_THAT(world.TakeErrors(), HasSubstr("0:3"));
    // A second request fails again but must not repeat the complaint.
    EXPECT_FALSE(shader->Program(0));
    EXPECT_EQ(world.TakeErrors(), "");

    // A program from whole texts says why it was refused, at either stage.
    constexpr const char* Vertex = "#version 320 es\nvoid main() { gl_Position = vec4(0.0); }\n";
    constexpr const char* Fragment =
        "#version 320 es\nprecision highp float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    EXPECT_TRUE(LinkProgram(Vertex, Fragment));
    EXPECT_THAT(LinkProgram(Vertex, "#version 320 es\nvoid main() { nonsense; }\n").Message(), HasSubstr("0:2"));
    EXPECT_THAT(LinkProgram("#version 320 es\n\nvoid main() { nonsense; }\n", Fragment).Message(), HasSubstr("0:3"));
}

TEST(Shaders, AllOfTheGamesCompileAndItsMaterialsLoad) {
    TestWorld world;
    for (const std::string& name : world->Files().List("shaders", ".glsl")) {
        const Result<Asset<Shader>> shader = LoadAsset<Shader>(name);
        // A file without a pass is there to be included.
        if (!shader && shader.Message().ends_with("no #pass")) continue;
        for (int pass = 0; pass < (*shader)->PassCount(); ++pass) {
            EXPECT_TRUE((*shader)->Program(pass, 1)) << name;
            // With all that it can leave out left out.
            if ((*shader)->Omittable()) {
                // All bits set asks for every omission at once, the opposite extreme to the full
                // program.
                EXPECT_TRUE((*shader)->Program(pass, 1, ~0u)) << name;
            }
        }
    }
    // OrThrow turns a material that fails to load into an exception, which fails the test.
    for (const std::string& name : world->Files().List("materials", ".yaml")) LoadAsset<Material>(name).OrThrow();
}

}  // namespace
}  // namespace cw
