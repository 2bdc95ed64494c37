/*
 * Builds meshes from short YAML texts and checks them by geometry, not by stored vertex lists.
 * Solids are measured by their signed volume, walls and cut quads by where their vertices and
 * texture coordinates lie. Another test walks the game's own data files and compares each quad
 * that has a part with the alpha of its texture. The last one feeds in faulty descriptions, which
 * must end in a `DataError`.
 */
#include "platform/geometry/model.h"

#include "platform/formats/image.h"

#include "support/test_world.h"

namespace cw {
namespace {

MeshData Build(std::string_view yaml) {
    // The only model in these files consists of its own name, so a text that asks for "loop" leads
    // back to itself, and "missing" finds nothing.
    const auto models = std::make_shared<FileSet>();
    (*models)["models/loop.yaml"].assign(AsBytes("loop").begin(), AsBytes("loop").end());
    AssetFiles files({});
    files.Mount(models);
    return BuildModel(*DataNode::Parse(yaml, "test.yaml"), files);
}

// A hole or a triangle that faces the wrong way shows in the volume, all the more away from the origin.
TEST(Model, SolidsAreClosedAndFaceOutwards) {
    // The expected values are those of the sharp, perfectly round shapes. The third case is 12
    // because mirroring in x and z gives four boxes and the repeat makes three of each. The two
    // `extrude` outlines run in opposite directions round their area, and both must still face
    // outwards.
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
        // Each triangle spans a tetrahedron with the origin, whose signed volume is a · (b × c) /
        // 6. In a closed mesh the parts outside the solid cancel out, leaving its volume.
        // Triangles that all face inwards give the negative, as in the case with -1.
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto at = [&](int corner) { return mesh.vertices[mesh.indices[i + corner]].position; };
            volume += glm::dot(at(0), glm::cross(at(1), at(2))) / 6;
        }
        // The 6 % leave room for bevels, rounding and flat sides: a circle of 32 sides has about
        // 0.6 % less area than a true one.
        EXPECT_NEAR(volume, expected, std::abs(expected) * 0.06f) << shape;
        for (const Vertex& vertex : mesh.vertices) {
            // The length is 1 for a unit normal and a unit tangent at right angles; a tangent
            // along the normal would give 0.
            ASSERT_NEAR(glm::length(glm::cross(vertex.normal, Vec3(vertex.tangent))), 1, 1e-3) << shape;
            ASSERT_THAT(vertex.uv2, IsNear(glm::clamp(vertex.uv2, 0.0f, 1.0f), 1e-5f)) << shape;
        }
    }
}

TEST(Model, WallsShareTheirTextureAndSplitThePaintSurface) {
    const MeshData mesh = Build(R"(
        - { quad: [2, 2], position: [1, 1, 0], uv2: [0, 0, 0.5, 1], material: brick }
        - { quad: [2, 2], position: [3, 1, 0], uv2: [0.5, 0, 1, 1], material: brick })");
    // Two quads of two triangles each make 12 indices, all in one part because the material is the
    // same.
    EXPECT_EQ(mesh.parts.at(0).indexCount, 12);
    for (const Vertex& vertex : mesh.vertices) {
        EXPECT_EQ(vertex.uv, Vec2(vertex.position));
        // Together the quads cover x from 0 to 4 and y from 0 to 2. The seam at x = 2 therefore
        // has 0.5 in `uv2` from either side, while `uv` runs on across it without a jump.
        EXPECT_EQ(vertex.uv2, Vec2(vertex.position) / Vec2(4, 2));
        // The third axis of the texture, with the sign in the tangent's w, must point up, or
        // normal maps would be lit upside down.
        EXPECT_EQ(glm::cross(vertex.normal, Vec3(vertex.tangent)) * vertex.tangent.w, Axis::Up);
    }
}

// A decal keeps only the part of its quad where its texture shows; the rest would be shaded for nothing. The part must
// lie where it lay in the whole quad and read the texture there, so that the picture stays the same.
TEST(Model, APartOfAQuadLiesWhereItWasWithItsTexture) {
    const std::string place = "uv_fit: true, position: [1, 2, 3], rotation: [90, 20, 0]";
    const MeshData whole = Build("{quad: [3, 2], " + place + "}");
    const MeshData part = Build("{quad: [3, 2], part: [0.25, 0.1, 0.75, 0.6], cells: [2, 1], " + place + "}");
    // With `uv_fit` the texture coordinates of the whole quad run from 0 to 1, so its corners can
    // be looked up by their exact values.
    const auto corner = [&](Vec2 uv) { return std::ranges::find(whole.vertices, uv, &Vertex::uv)->position; };
    const Vec3 origin = corner({0, 0}), across = corner({1, 0}) - origin, up = corner({0, 1}) - origin;
    // Two cells by one need three columns and two rows of vertices. The middle column lies halfway
    // between 0.25 and 0.75, at 0.5.
    ASSERT_EQ(part.vertices.size(), 6u);
    for (const Vertex& vertex : part.vertices) {
        EXPECT_THAT(vertex.position, IsNear(origin + across * vertex.uv.x + up * vertex.uv.y, 1e-5f));
        EXPECT_EQ(vertex.uv, vertex.uv2);
        EXPECT_THAT(vertex.uv.x, testing::AnyOf(0.25f, 0.5f, 0.75f));
        EXPECT_THAT(vertex.uv.y, testing::AnyOf(0.1f, 0.6f));
        EXPECT_EQ(vertex.normal, whole.vertices[0].normal);
        EXPECT_EQ(vertex.tangent, whole.vertices[0].tangent);
    }
}

// What a quad's part leaves out of its material's texture must be clear, with a margin for the blur of the smaller
// levels of detail: one sixteenth of the texture beyond the last texel that shows.
TEST(Decals, LeaveOutOnlyWhatIsClear) {
    const TestWorld world;
    const AssetFiles& files = World::Current().Files();
    // Climbs from a material to its base until one names a main texture, so the nearest definition
    // wins. A file that cannot be read, or the end of the chain, gives nothing.
    const auto mainTexture = [&](std::string material) -> std::optional<std::string> {
        while (true) {
            const Result<DataNode> data = files.ReadData("materials/" + material + ".yaml");
            if (!data) return std::nullopt;
            if (const DataNode* texture = data->Find("_MainTex")) return texture->Text();
            const DataNode* base = data->Find("base");
            if (!base) return std::nullopt;
            material = base->Text();
        }
    };
    int checked = 0;
    const auto check = [&](const DataNode& quad, const std::string& material) {
        const std::optional<std::string> texture = mainTexture(material);
        ASSERT_TRUE(texture) << quad.File() << ": " << material;
        const Result<Bytes> file = files.Read("textures/" + *texture + ".png");
        ASSERT_TRUE(file) << *texture;
        const Result<Image> image = DecodeImage(*file);
        ASSERT_TRUE(image) << *texture;
        const Vec4 part = quad["part"].As<Vec4>();
        const Vec2 margin = Vec2(image->Size()) / 16.0f;
        // A part that reaches an edge of the texture leaves nothing out there.
        const Vec2 size(image->Size()), low(part), high(part.z, part.w);
        // The comparison picks, for each axis, the texture's edge where the part reaches it and
        // the tightened bound elsewhere. With 64 texels and a part from 0.25 to 0.75 the margin is
        // 4, so only texels from 20 up to 44 may show.
        const Vec2 from = glm::mix(low * size + margin, Vec2(0), glm::equal(low, Vec2(0)));
        const Vec2 to = glm::mix(high * size - margin, size, glm::equal(high, Vec2(1)));
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                if (image->At(x, y).a == 0) continue;
                // The 1 is added because a texel covers the space up to its far edge: with a bound
                // of 44 the last one allowed is 43.
                ASSERT_TRUE(x >= from.x && x + 1 <= to.x && y >= from.y && y + 1 <= to.y)
                    << quad.File() << ": " << material << " shows at texel " << x << ", " << y;
            }
        }
        ++checked;
    };
    const std::function<void(const DataNode&, const std::string&)> walk = [&](const DataNode& node,
                                                                              const std::string& inherited) {
        // A node without a plain material name of its own passes on the one it got from above.
        const std::string material =
            node.IsMap() && node.Find("material") && node["material"].IsScalar() ? node["material"].Text() : inherited;
        if (node.IsMap() && node.Find("quad") && node.Find("part")) {
            check(node, material);
            // Copies use the same part of the quad, so each other material they bring has to fit
            // that part too.
            if (const DataNode* copies = node.Find("copies"); copies && copies->IsList()) {
                for (const DataNode& copy : copies->Items()) {
                    if (copy.IsMap() && copy.Find("material")) check(node, copy["material"].Text());
                }
            }
        }
        // A scalar has no children and yields an empty span, which ends the recursion.
        for (const DataNode& child : node.IsMap()    ? node.Entries()
                                     : node.IsList() ? node.Items()
                                                     : std::span<const DataNode>()) {
            walk(child, material);
        }
    };
    for (const std::string folder : {"models", "scenes", "templates", "bundle_sources"}) {
        for (const std::string& name : files.List(folder, ".yaml")) {
            const Result<DataNode> data = files.ReadData(folder + "/" + name + ".yaml");
            ASSERT_TRUE(data) << name;
            walk(*data, "");
        }
    }
    // Guards against a walk that finds no such quads and would pass without having compared
    // anything.
    EXPECT_GT(checked, 10);
}

TEST(Model, MistakesAreDataErrors) {
    // Among the mistakes are an unknown key, two shapes in one node, a tube with a single point, a
    // mirror axis that does not exist, a part that ends before it starts (0.5 to 0.4) and one that
    // leaves the texture (1.5).
    for (const char* yaml : {"{bxo: 1}", "{box: 1, sphere: 1}", "{sphere: 1, sides: 0}",
                             "{tube: [[0, 0, 0]], radius: 1}", "{box: 1, mirror: w}", "missing", "loop",
                             "{quad: [1, 1], part: [0.5, 0, 0.4, 1]}", "{quad: [1, 1], part: [0, 0, 1, 1.5]}"}) {
        EXPECT_THROW(Build(yaml), DataError) << yaml;
    }
}

}  // namespace
}  // namespace cw
