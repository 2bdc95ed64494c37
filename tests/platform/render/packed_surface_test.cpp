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

// A packed texture stands for a surface's colour and its relief map together: it must hold the slopes of the relief
// that it names exactly, and give back the colour, texel by texel, within what the build allows (on average 0.3 %, at
// worst 2 % of the range). Mipmaps are linear in what it holds, so this holds for every level. Bricks of other clays
// are laid with the red brick's finer relief, and packed as finely: there each texel of their colour is compared with
// the mean of those that it covers, which differ by the grain that the finer texels show.
TEST(PackedSurfaces, GiveBackTheirColoursAndSlopes) {
    const TestWorld world;
    struct Case {
        const char *name, *relief;
        float meanMiss, worstMiss;
    };
    for (const Case& surface : {Case{"brick", "brick_relief", 0.003f, 0.02f},
                                {"asphalt", "asphalt_relief", 0.003f, 0.02f},
                                {"roofing", "roofing_relief", 0.003f, 0.02f},
                                {"concrete", "concrete_relief", 0.003f, 0.02f},
                                {"plaster", "plaster_relief", 0.003f, 0.02f},
                                {"cobbles", "cobbles_relief", 0.003f, 0.02f},
                                {"brick_yellow", "brick_relief", 0.015f, 0.15f}}) {
        SCOPED_TRACE(surface.name);
        const Result<DataNode> described =
            World::Current().Files().ReadData(fmt::format("textures/{}_packed.yaml", surface.name));
        ASSERT_TRUE(described) << described.Message();
        ASSERT_EQ((*described)["relief"].Text(), surface.relief);
        const Vec3 base = (*described)["base"].As<Vec3>(), alongRed = (*described)["along_red"].As<Vec3>(),
                   alongGreen = (*described)["along_green"].As<Vec3>();
        const Image colors = TextureFile(surface.name), relief = TextureFile(surface.relief),
                    packed = TextureFile(fmt::format("{}_packed", surface.name));
        ASSERT_EQ(packed.Size(), relief.Size());
        for (int y = 0; y < packed.height; ++y) {
            for (int x = 0; x < packed.width; ++x) {
                const Color both = packed.At(x, y), bump = relief.At(x, y);
                ASSERT_EQ(Vec2(both.b, both.a), Vec2(bump.r, bump.g)) << x << ", " << y;
                ASSERT_NEAR((*described)["finish"].As<float>(), bump.a, 1e-6f);
            }
        }
        ASSERT_EQ(packed.width % colors.width, 0);
        const int step = packed.width / colors.width;
        double missed = 0, worst = 0;
        for (int y = 0; y < colors.height; ++y) {
            for (int x = 0; x < colors.width; ++x) {
                Vec3 color(0);
                for (int dy = 0; dy < step; ++dy) {
                    for (int dx = 0; dx < step; ++dx) {
                        const Color both = packed.At(x * step + dx, y * step + dy);
                        color += base + alongRed * both.r + alongGreen * both.g;
                    }
                }
                const float miss = Largest(glm::abs(color / float(step * step) - colors.At(x, y).Rgb()));
                missed += miss;
                worst = std::max<double>(worst, miss);
            }
        }
        EXPECT_LT(missed / (colors.width * colors.height), surface.meanMiss);
        EXPECT_LT(worst, surface.worstMiss);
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
