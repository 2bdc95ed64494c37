#include "platform/geometry/model.h"

#include "support/test_world.h"

namespace cw {
namespace {

MeshData Build(std::string_view yaml) {
    const auto models = std::make_shared<FileSet>();
    (*models)["models/loop.yaml"].assign(AsBytes("loop").begin(), AsBytes("loop").end());
    AssetFiles files({});
    files.Mount(models);
    return BuildModel(*DataNode::Parse(yaml, "test.yaml"), files);
}

// A hole or a triangle that faces the wrong way shows in the volume, all the more away from the origin.
TEST(Model, SolidsAreClosedAndFaceOutwards) {
    const std::pair<std::string, float> cases[] = {
        {"box: [1, 2, 3]", 6},
        {"box: {from: [0, 0, 0], to: [1, 2, -3]}, bevel: 0.02, rotation: [10, 20, 30]", 6},
        {"box: 1, mirror: xz, repeat: {count: 3, offset: [0, 2, 0]}", 12},
        {"box: 1, inside: true", -1},
        {"cylinder: [1, 2], bevel: 0.02", 2 * Pi},
        {"cylinder: [1, 3], top: 0, sides: 32", Pi},
        {"sphere: 1, scale: [1, 2, 1]", 8 * Pi / 3},
        {"capsule: [1, 4]", 2 * Pi + 4 * Pi / 3},
        {"torus: [2, 0.5]", Pi * Pi},
        {"lathe: [[0, 0], [1, 0], [1, 1], [0, 1]], round: 0.05", Pi},
        {"extrude: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0], [1, 0]], depth: 2, bevel: 0.02", 6},
        {"extrude: [[0, 0], [1, 0], [1, 2], [0, 2]], depth: 1, round: 0.1, bevel: 0.01", 2},
        {"tube: [[0, 0, 0], [0, 5, 0], [5, 5, 0], [5, 5, -5]], radius: 0.2, round: 0.4", 15 * 0.04f * Pi},
    };
    for (const auto& [shape, expected] : cases) {
        const MeshData mesh = Build("{position: [3, 4, 5], " + shape + "}");
        float volume = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto at = [&](int corner) { return mesh.vertices[mesh.indices[i + corner]].position; };
            volume += glm::dot(at(0), glm::cross(at(1), at(2))) / 6;
        }
        EXPECT_NEAR(volume, expected, std::abs(expected) * 0.06f) << shape;
        for (const Vertex& vertex : mesh.vertices) {
            ASSERT_NEAR(glm::length(glm::cross(vertex.normal, Vec3(vertex.tangent))), 1, 1e-3) << shape;
            ASSERT_THAT(vertex.uv2, IsNear(glm::clamp(vertex.uv2, 0.0f, 1.0f), 1e-5f)) << shape;
        }
    }
}

TEST(Model, WallsShareTheirTextureAndSplitThePaintSurface) {
    const MeshData mesh = Build(R"(
        - { quad: [2, 2], position: [1, 1, 0], uv2: [0, 0, 0.5, 1], material: brick }
        - { quad: [2, 2], position: [3, 1, 0], uv2: [0.5, 0, 1, 1], material: brick })");
    EXPECT_EQ(mesh.parts.at(0).indexCount, 12);
    for (const Vertex& vertex : mesh.vertices) {
        EXPECT_EQ(vertex.uv, Vec2(vertex.position));
        EXPECT_EQ(vertex.uv2, Vec2(vertex.position) / Vec2(4, 2));
        EXPECT_EQ(glm::cross(vertex.normal, Vec3(vertex.tangent)) * vertex.tangent.w, Axis::Up);
    }
}

TEST(Model, MistakesAreDataErrors) {
    for (const char* yaml : {"{bxo: 1}", "{box: 1, sphere: 1}", "{sphere: 1, sides: 0}",
                             "{tube: [[0, 0, 0]], radius: 1}", "{box: 1, mirror: w}", "missing", "loop"}) {
        EXPECT_THROW(Build(yaml), DataError) << yaml;
    }
}

}  // namespace
}  // namespace cw
