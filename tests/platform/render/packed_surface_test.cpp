#include "platform/formats/image.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace cw {
namespace {

float Largest(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}

Image TextureFile(std::string_view name) {
    const Result<Bytes> file = World::Current().Files().Read(fmt::format("textures/{}.png", name));
    if (!file) throw std::runtime_error(file.Message());
    return *DecodeImage(*file);
}

/// What the smaller level of detail `side` texels wide holds: each texel the mean of those that it covers.
Vec4 MeanOver(const Image& image, int side, int x, int y) {
    const int step = image.width / side;
    Vec4 sum(0);
    for (int dy = 0; dy < step; ++dy) {
        for (int dx = 0; dx < step; ++dx) sum += image.At(x * step + dx, y * step + dy).Rgba();
    }
    return sum / float(step * step);
}

// A packed texture stands for a surface's colour and its relief map together: it must give back, texel by texel, the
// colour within what the build allows (on average 0.3 %, at worst 2 % of the range) and the slopes of the relief that
// it names exactly, or, where that is larger (the bricks of other clays share one), the slopes of its level of detail
// of the packed texture's size. Mipmaps are linear in what it holds, so this holds for every level.
TEST(PackedSurfaces, GiveBackTheirColoursAndSlopes) {
    const TestWorld world;
    for (const auto& [name, reliefName] : {std::pair("brick", "brick_relief"),
                                           {"asphalt", "asphalt_relief"},
                                           {"roofing", "roofing_relief"},
                                           {"concrete", "concrete_relief"},
                                           {"plaster", "plaster_relief"},
                                           {"cobbles", "cobbles_relief"},
                                           {"brick_yellow", "brick_relief"}}) {
        SCOPED_TRACE(name);
        const Result<DataNode> described =
            World::Current().Files().ReadData(fmt::format("textures/{}_packed.yaml", name));
        ASSERT_TRUE(described) << described.Message();
        ASSERT_EQ((*described)["relief"].Text(), reliefName);
        const Vec3 base = (*described)["base"].As<Vec3>(), alongRed = (*described)["along_red"].As<Vec3>(),
                   alongGreen = (*described)["along_green"].As<Vec3>();
        const Image colors = TextureFile(name), relief = TextureFile(reliefName),
                    packed = TextureFile(fmt::format("{}_packed", name));
        ASSERT_EQ(packed.Size(), colors.Size());
        ASSERT_EQ(relief.width % packed.width, 0);
        double missed = 0, worst = 0;
        for (int y = 0; y < packed.height; ++y) {
            for (int x = 0; x < packed.width; ++x) {
                const Color both = packed.At(x, y), bump = Color::From(MeanOver(relief, packed.width, x, y));
                const Vec3 miss = glm::abs(base + alongRed * both.r + alongGreen * both.g - colors.At(x, y).Rgb());
                missed += Largest(miss);
                worst = std::max<double>(worst, Largest(miss));
                ASSERT_THAT(Vec2(both.b, both.a), IsNear(Vec2(bump.r, bump.g), 0.75f / 255)) << x << ", " << y;
                ASSERT_NEAR((*described)["finish"].As<float>(), bump.a, 1e-6f);
            }
        }
        EXPECT_LT(missed / (packed.width * packed.height), 0.003);
        EXPECT_LT(worst, 0.02);
    }
    // Paint worn through to rust varies in finish, which the packed form cannot hold.
    for (const char* name : {"painted_steel", "shutter"}) {
        EXPECT_FALSE(World::Current().Files().Exists(fmt::format("textures/{}_packed.yaml", name))) << name;
    }
}

// A lit surface with a packed texture is drawn by a program with one look-up in place of two, which must look as the
// two textures do at the paint wall's smoothness; where the relief is not the one the texture was packed with, it is
// drawn from the two as before.
TEST(PackedSurfaces, LookAsTheirTwoTexturesDo) {
    TestWorld world;
    for (const char* shader : {"matte", "standard", "paint/surface"}) {
        SCOPED_TRACE(shader);
        world.Load(fmt::format(R"(
- components:
    LevelLighting: {{ BoundsMin: [-4, 0, -4], BoundsMax: [4, 4, 4], SunHeading: 200, SunElevation: 40 }}
- position: [0, 1.5, -3]
  components:
    Camera: {{ TargetSize: 256 }}
- name: Wall
  position: [0, 1.5, 0]
  rotation: [0, 20, 0]
  components:
    MeshRenderer: {{ Mesh: {{ quad: [4, 3] }}, Material: {{ base: brick, shader: {} }} }}
)",
                               shader));
        Material& material = world["Wall"].Get<MeshRenderer>()->OwnMaterial();
        ASSERT_TRUE(material.LeftOut() & LeftOut::SecondLookUp);
        Camera& camera = world.The<Camera>();
        camera.Render();
        const Image packed = Service<Graphics>().Read(*camera.Target);

        material.SetTexture("_BumpMap",
                            std::make_shared<Texture>(TextureFile("brick_relief"),
                                                      Sampling{TextureWrap::Repeat, TextureFilter::Mipmapped}));
        ASSERT_FALSE(material.LeftOut() & LeftOut::SecondLookUp);
        camera.Render();
        const Image apart = Service<Graphics>().Read(*camera.Target);
        ASSERT_EQ(packed.Size(), apart.Size());
        double differed = 0, worst = 0;
        int shown = 0;
        for (int y = 0; y < packed.height; ++y) {
            for (int x = 0; x < packed.width; ++x) {
                const float difference = Largest(glm::abs(packed.At(x, y).Rgb() - apart.At(x, y).Rgb()));
                differed += difference;
                worst = std::max<double>(worst, difference);
                shown += apart.At(x, y).Rgb() != Vec3(0);
            }
        }
        EXPECT_GT(shown, packed.width * packed.height / 2);
        EXPECT_LT(differed / (packed.width * packed.height), 0.005);
        EXPECT_LT(worst, 0.03);
    }
}

}  // namespace
}  // namespace cw
