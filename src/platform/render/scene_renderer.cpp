#include "platform/render/scene_renderer.h"

#include <epoxy/gl.h>

#include <numeric>
#include <set>

#include "platform/render/light.h"
#include "platform/render/stage.h"

namespace cw {
namespace {

constexpr size_t MostViewSizesKept = 6;

Vec3 Linear(Color color) {
    return color.Rgb() * color.Rgb();
}

bool IsOpaque(const DrawList::Entry& entry) {
    return entry.queue < RenderQueue::Sky;
}

int64_t Triangles(const Draw& draw) {
    const size_t available = draw.mesh->Data().indices.size();
    return draw.firstIndex >= available ? 0 : std::min<int64_t>(draw.indexCount, available - draw.firstIndex) / 3;
}

}  // namespace

// The software renderer's threads shade a view's draws only once they are flushed to them, and this thread sets up
// every triangle before that, so a view flushed only when done costs the two one after the other. The nearest draws
// come first, and with them most of the shading, the paint wall's above all: flushed after them, they are shaded while
// this thread sets up the rest. Each flush starts and stops every thread, so a few gain and many cost more than they
// overlap.
std::array<size_t, 2> FlushPoints(std::span<const DrawList::Entry> sorted) {
    int64_t opaque = 0;
    for (const DrawList::Entry& entry : sorted) {
        if (IsOpaque(entry)) opaque += Triangles(entry.draw);
    }
    std::array<size_t, 2> points{sorted.size(), sorted.size()};
    int64_t before = 0;
    for (size_t i = 0; i < sorted.size() && IsOpaque(sorted[i]); ++i) {
        if (sorted[i].sortingOrder == LevelSortingOrder) {
            if (i > 0) points[points[0] == sorted.size() ? 0 : 1] = i;
            break;
        }
        if (i > 0 && points[0] == sorted.size() && before * 4 >= opaque) points[0] = i;
        before += Triangles(sorted[i].draw);
    }
    return points;
}

float ShareOfView(const View& view, const Bounds& box) {
    if (box.IsEmpty()) return 0;
    Vec2 low{1}, high{-1};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z};
        const Vec4 clip = view.worldToClip * Vec4(point, 1);
        if (clip.w <= 1e-4f) return 1;
        low = glm::min(low, Vec2(clip) / clip.w);
        high = glm::max(high, Vec2(clip) / clip.w);
    }
    const Vec2 size = glm::max(glm::min(high, Vec2(1)) - glm::max(low, Vec2(-1)), Vec2(0));
    return size.x * size.y / 4;
}

// Where one draw covers much of the view, the paint wall as a rule, it is most of the view's shading: drawn first and
// flushed at once, it is shaded while this thread sets up the hands and the level. What it costs is the shading of its
// pixels that the nearer draws then cover, which is less than the wait it saves wherever the wall stands back. Its
// shading outlasts the setting up of the rest, so a second flush would only add the end of a scene, where every thread
// waits for the one with the slowest tile.
std::array<size_t, 2> PlanView(const View& view, std::span<const DrawList::Entry> sorted, std::vector<size_t>& order) {
    constexpr float WidestShare = 0.25f;
    order.resize(sorted.size());
    std::iota(order.begin(), order.end(), size_t{0});
    size_t widest = sorted.size();
    float most = WidestShare;
    for (size_t i = 0; i < sorted.size() && IsOpaque(sorted[i]) && sorted[i].sortingOrder != LevelSortingOrder; ++i) {
        const float share = ShareOfView(view, sorted[i].bounds);
        if (share > most) most = share, widest = i;
    }
    if (widest == sorted.size()) return FlushPoints(sorted);
    std::rotate(order.begin(), order.begin() + static_cast<ptrdiff_t>(widest),
                order.begin() + static_cast<ptrdiff_t>(widest) + 1);
    return {1, sorted.size()};
}

namespace {

/// A convex polygon, as it is left after clipping a box's face or a cone's side by a few planes.
struct Polygon {
    std::array<Vec3, 16> corners;
    int count = 0;
};

/// Keeps the part of `polygon` where `dot(plane.xyz, point) + plane.w >= 0`.
void Clip(Polygon& polygon, const Vec4& plane) {
    std::array<float, std::tuple_size_v<decltype(polygon.corners)>> sides;
    int inside = 0;
    for (int i = 0; i < polygon.count; ++i) {
        sides[i] = glm::dot(Vec3(plane), polygon.corners[i]) + plane.w;
        inside += sides[i] >= 0;
    }
    if (inside == polygon.count) return;
    if (inside == 0) {
        polygon.count = 0;
        return;
    }
    Polygon kept;
    for (int i = 0; i < polygon.count; ++i) {
        const int next = (i + 1) % polygon.count;
        if (sides[i] >= 0 && kept.count < std::ssize(kept.corners)) kept.corners[kept.count++] = polygon.corners[i];
        if ((sides[i] >= 0) != (sides[next] >= 0) && kept.count < std::ssize(kept.corners))
            kept.corners[kept.count++] =
                glm::mix(polygon.corners[i], polygon.corners[next], sides[i] / (sides[i] - sides[next]));
    }
    polygon = kept;
}

/// A box or a cone cut off at its length, by its faces and the planes that it lies within.
struct Solid {
    std::array<Polygon, 6> faces;
    std::array<Vec4, 6> planes;
    int count = 0;
};

Solid BoxSolid(const Bounds& box) {
    Solid solid;
    for (int axis = 0; axis < 3; ++axis) {
        const int across = (axis + 1) % 3, up = (axis + 2) % 3;
        for (const bool high : {false, true}) {
            Polygon& face = solid.faces[solid.count];
            for (const auto& [a, b] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                Vec3& corner = face.corners[face.count++];
                corner[axis] = high ? box.max[axis] : box.min[axis];
                corner[across] = a ? box.max[across] : box.min[across];
                corner[up] = b ? box.max[up] : box.min[up];
            }
            Vec4 plane(0);
            plane[axis] = high ? -1.0f : 1.0f;
            plane.w = high ? box.max[axis] : -box.min[axis];
            solid.planes[solid.count++] = plane;
        }
    }
    return solid;
}

/// A square-sided cone round `lamp`'s, from its position to its range along its axis, which holds all of its light.
Solid ConeSolid(const LampReach& lamp, float angle, float length) {
    const Vec3 forward = Normalized(lamp.forward);
    const Vec3 side = Normalized(glm::cross(forward, std::abs(forward.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    const Vec3 up = glm::cross(side, forward);
    const float spread = length * std::tan(angle);
    const std::array<Vec3, 4> rim{lamp.position + forward * length + (side + up) * spread,
                                  lamp.position + forward * length + (up - side) * spread,
                                  lamp.position + forward * length - (side + up) * spread,
                                  lamp.position + forward * length + (side - up) * spread};
    Solid solid;
    for (int i = 0; i < 4; ++i) {
        solid.faces[i].corners = {lamp.position, rim[i], rim[(i + 1) % 4]};
        solid.faces[i].count = 3;
        const Vec3 inward = Normalized(glm::cross(rim[i] - lamp.position, rim[(i + 1) % 4] - lamp.position));
        const Vec3 facing = glm::dot(inward, forward) >= 0 ? inward : -inward;
        solid.planes[i] = Vec4(facing, -glm::dot(facing, lamp.position));
    }
    std::copy(rim.begin(), rim.end(), solid.faces[4].corners.begin());
    solid.faces[4].count = 4;
    solid.planes[4] = Vec4(-forward, glm::dot(forward, lamp.position) + length);
    solid.count = 5;
    return solid;
}

/// The outline on the screen of the polygons given, in normalized device coordinates.
struct Outline {
    Vec2 low{Infinity}, high{-Infinity};

    void Include(const Mat4& toClip, const Polygon& polygon) {
        for (int i = 0; i < polygon.count; ++i) {
            const Vec4 clip = toClip * Vec4(polygon.corners[i], 1);
            const Vec2 ndc = Vec2(clip) / std::max(clip.w, 1e-6f);
            low = glm::min(low, ndc);
            high = glm::max(high, ndc);
        }
    }

    PixelRect Pixels(IVec2 size) const {
        if (low.x > high.x) return {};
        // A pixel is drawn where its centre, or a sample of it, is covered; one more all round is for rounding.
        const Vec2 pixels(size);
        const auto toPixels = [&](Vec2 ndc) { return (glm::clamp(ndc, Vec2(-2), Vec2(2)) * 0.5f + 0.5f) * pixels; };
        return {glm::clamp(IVec2(glm::floor(toPixels(low))) - 1, IVec2(0), size),
                glm::clamp(IVec2(glm::ceil(toPixels(high))) + 1, IVec2(0), size)};
    }
};

/// What lies nearer than the near plane (z < -w) is not drawn.
Vec4 BeyondNear(const View& view) {
    const Mat4& toClip = view.worldToClip;
    return {toClip[0][2] + toClip[0][3], toClip[1][2] + toClip[1][3], toClip[2][2] + toClip[2][3],
            toClip[3][2] + toClip[3][3]};
}

/// The solids that `box` and a lamp's light have in common: the box, and the lamp's cone where it is narrow.
int LitSolids(const Bounds& box, const LampReach* cone, std::array<Solid, 2>& solids) {
    solids[0] = BoxSolid(box);
    if (!cone || !cone->IsNarrow()) return 1;
    constexpr float Allowance = LampReach::EdgeAllowance;
    solids[1] = ConeSolid(*cone, cone->halfAngle + Allowance, cone->range * (1 + Allowance));
    return 2;
}

/// The pixels on which the parts of `draw`'s triangles that lie within `box` and `lamp`'s cone may be drawn.
PixelRect PixelsOfTriangles(const View& view, const Draw& draw, const Bounds& box, const LampReach& lamp, IVec2 size) {
    // A wall's box is flat, and its corners, placed by its matrix, may stand off its box by a rounding: a little more
    // all round keeps them in.
    const Vec3 farthest = glm::max(glm::abs(box.min), glm::abs(box.max));
    const float slack = 1e-3f + 1e-5f * std::max({farthest.x, farthest.y, farthest.z});
    std::array<Solid, 2> solids;
    const int solidCount = LitSolids({box.min - slack, box.max + slack}, &lamp, solids);
    const Vec4 beyondNear = BeyondNear(view);
    const MeshData& data = draw.mesh->Data();
    const size_t end = std::min<size_t>(data.indices.size(), size_t{draw.firstIndex} + draw.indexCount);
    Outline outline;
    for (size_t first = draw.firstIndex; first + 3 <= end; first += 3) {
        Polygon triangle;
        Vec3 low{Infinity}, high{-Infinity};
        for (size_t corner = first; corner < first + 3; ++corner) {
            const Vec3 placed = Vec3(draw.matrix * Vec4(data.vertices[data.indices[corner]].position, 1));
            triangle.corners[triangle.count++] = placed;
            low = glm::min(low, placed);
            high = glm::max(high, placed);
        }
        if (glm::any(glm::lessThan(high, box.min - slack)) || glm::any(glm::greaterThan(low, box.max + slack)))
            continue;
        Clip(triangle, beyondNear);
        for (int solid = 0; solid < solidCount; ++solid) {
            for (int plane = 0; plane < solids[solid].count; ++plane) Clip(triangle, solids[solid].planes[plane]);
        }
        outline.Include(view.worldToClip, triangle);
    }
    return outline.Pixels(size);
}

}  // namespace

PixelRect PixelsOf(const View& view, const Bounds& box, IVec2 size, const LampReach* cone) {
    if (box.IsEmpty()) return {{0, 0}, size};
    std::array<Solid, 2> solids;
    const int solidCount = LitSolids(box, cone, solids);
    const Vec4 beyondNear = BeyondNear(view);
    // Every corner of what the solids have in common beyond the near plane lies on a face of one of them.
    Outline outline;
    for (int own = 0; own < solidCount; ++own) {
        for (int f = 0; f < solids[own].count; ++f) {
            Polygon face = solids[own].faces[f];
            Clip(face, beyondNear);
            for (int other = 0; other < solidCount; ++other) {
                if (other == own) continue;
                for (int plane = 0; plane < solids[other].count; ++plane) Clip(face, solids[other].planes[plane]);
            }
            outline.Include(view.worldToClip, face);
        }
    }
    return outline.Pixels(size);
}

// The software renderer runs a program's lamp code for every pixel it shades, lit or not, and a lamp's light reaches
// a few metres while a floor or a wall may be many: one draw of it pays for the lamps over all of its pixels. Drawn
// in parts under scissors, each by the program of as many lamps as reach its part, the rest spare it; each draw so
// added costs this thread the draw's set-up and its vertices once more.
std::optional<LampScissors> SplitByLampReach(const View& view, IVec2 size, const Draw& draw, const Bounds& bounds,
                                             std::span<const LampReach> lamps) {
    // What a draw and a triangle cost this thread, as pixels of one lamp's code spread over the renderer's threads.
    constexpr int64_t PixelsPerDraw = 80000, PixelsPerTriangle = 1000;
    // Up to this many, where the lamps' light falls is bounded by the parts of the triangles within it, which for a
    // floor or a wall of a few triangles is much less than the part of its box.
    constexpr int64_t FewTriangles = 64;
    const int64_t triangles = Triangles(draw);
    if (bounds.IsEmpty() || lamps.empty() || std::ssize(lamps) > ViewBlock::MostLamps) return std::nullopt;
    const PixelRect whole = PixelsOf(view, bounds, size);
    // Even spared on all of its pixels, the lamps would not pay for a part more.
    if (whole.Area() * std::ssize(lamps) <= PixelsPerDraw + PixelsPerTriangle * triangles) return std::nullopt;

    // The pixels that each lamp's light may fall on, and the grid that their edges cut the draw's pixels into.
    std::array<PixelRect, ViewBlock::MostLamps> reached{};
    std::array<int, 2 * ViewBlock::MostLamps + 2> xs{whole.min.x, whole.max.x}, ys{whole.min.y, whole.max.y};
    int edges = 2;
    for (size_t lamp = 0; lamp < lamps.size(); ++lamp) {
        const Bounds litBox = lamps[lamp].LitBox();
        const Bounds within{glm::max(bounds.min, litBox.min), glm::min(bounds.max, litBox.max)};
        if (glm::any(glm::greaterThan(within.min, within.max))) continue;
        PixelRect& pixels = reached[lamp];
        pixels = triangles <= FewTriangles ? PixelsOfTriangles(view, draw, within, lamps[lamp], size)
                                           : PixelsOf(view, within, size, &lamps[lamp]);
        pixels = {glm::max(pixels.min, whole.min), glm::min(pixels.max, whole.max)};
        if (pixels.IsEmpty()) continue;
        xs[edges] = pixels.min.x, xs[edges + 1] = pixels.max.x;
        ys[edges] = pixels.min.y, ys[edges + 1] = pixels.max.y;
        edges += 2;
    }
    std::sort(xs.begin(), xs.begin() + edges);
    std::sort(ys.begin(), ys.begin() + edges);
    const int columns = static_cast<int>(std::unique(xs.begin(), xs.begin() + edges) - xs.begin()) - 1;
    const int rows = static_cast<int>(std::unique(ys.begin(), ys.begin() + edges) - ys.begin()) - 1;

    // Row by row, cells of one count side by side make one part, and a part goes on up while the row above has the
    // same.
    LampScissors split;
    int64_t spared = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            const auto countAt = [&](int at) {
                const IVec2 inside{xs[at], ys[row]};
                int count = 0;
                for (size_t lamp = 0; lamp < lamps.size(); ++lamp) {
                    const PixelRect& pixels = reached[lamp];
                    if (!pixels.IsEmpty() && glm::all(glm::greaterThanEqual(inside, pixels.min)) &&
                        glm::all(glm::lessThan(inside, pixels.max)))
                        count = static_cast<int>(lamp) + 1;
                }
                return count;
            };
            const int count = countAt(column);
            int end = column + 1;
            while (end < columns && countAt(end) == count) ++end;
            const PixelRect pixels{{xs[column], ys[row]}, {xs[end], ys[row + 1]}};
            spared += pixels.Area() * (std::ssize(lamps) - count);
            const auto below =
                std::find_if(split.parts.begin(), split.parts.begin() + split.count, [&](const auto& part) {
                    return part.lamps == count && part.pixels.min.x == pixels.min.x &&
                           part.pixels.max.x == pixels.max.x && part.pixels.max.y == pixels.min.y;
                });
            if (below != split.parts.begin() + split.count) {
                below->pixels.max.y = pixels.max.y;
            } else {
                split.parts[split.count++] = {pixels, count};
            }
            column = end;
        }
    }
    if (spared <= (split.count - 1) * (PixelsPerDraw + PixelsPerTriangle * triangles)) return std::nullopt;
    return split;
}

SceneRenderer::SceneRenderer()
    : FlushWhileDrawing(Service<Graphics>().IsSoftware()),
      SplitByLamps(Service<Graphics>().IsSoftware()),
      m_graphics(Service<Graphics>()),
      m_stage(Service<Stage>()),
      m_depthOnly(*LoadAsset<Shader>("depth_only")),
      m_overlay(*LoadAsset<Shader>("overlay")),
      m_probe(m_plainDaylight.SkyAmbient) {}

const LevelLighting& SceneRenderer::Lighting() const {
    const LevelLighting* current = LevelLighting::Current();
    return current ? *current : m_plainDaylight;
}

void SceneRenderer::Render(const View& view, const ViewSettings& settings, RenderTexture& target) {
    const bool lit = !settings.replacementShader;
    if (std::exchange(m_stage.batchesStale, false)) m_batches = MergeStaticRenderers(m_stage.meshRenderers);
    const bool baked = lit && std::exchange(m_stage.lightingStale, false);
    if (baked) BakeLighting();
    if (lit && std::exchange(m_stage.reflectionsStale, false)) BakeReflections();
    if (baked) PrepareLitPrograms(view, settings, target);

    const DrawCounts before = m_graphics.Counts();
    if (lit) UpdateMovingShadows();
    DrawView(view, settings, target);
    m_lastCounts = {m_graphics.Counts().drawCalls - before.drawCalls, m_graphics.Counts().triangles - before.triangles};
}

void SceneRenderer::BakeLighting() {
    m_stage.reflectionsStale = true;
    m_shadows = ShadowMap();
    m_volume = VolumeTexture();
    const LevelLighting* lighting = LevelLighting::Current();
    if (!lighting) return;

    m_casters.clear();
    std::vector<const MeshData*> occluders;
    for (const StaticBatch& batch : m_batches) {
        if (!batch.castsShadows || !lighting->Scenery.Contains(batch.layer)) continue;
        m_casters.push_back({.mesh = &batch.mesh, .material = &m_depthOnly});
        occluders.push_back(&batch.mesh.Data());
    }
    const Bounds bounds{lighting->BoundsMin, glm::max(lighting->BoundsMax, lighting->BoundsMin + 1.0f)};
    if (lighting->SunIntensity > 0) {
        m_shadows = ShadowMap(bounds, lighting->TowardsSun());
        UploadViewBlock(m_shadows.SunView());
        m_shadows.DrawStill(m_casters);
    }

    std::vector<BakedLamp> lamps;
    for (const Light* light : m_stage.lights) {
        if (!light->Owner().IsStatic()) continue;
        lamps.push_back({light->Owner().WorldPose(), light->Radiance(), light->Range, light->ConeRamp()});
    }
    m_volume = VolumeTexture(LightVolume::Bake(bounds, occluders, lamps));
}

void SceneRenderer::BakeReflections() {
    const LevelLighting& lighting = Lighting();
    m_probe = ReflectionProbe(lighting.SkyAmbient);
    if (!LevelLighting::Current()) return;
    const ViewSettings settings{.layers = lighting.Scenery, .background = lighting.FogColor};
    m_probe = ReflectionProbe(lighting.ProbePosition,
                              [&](const View& view, RenderTexture& face) { DrawView(view, settings, face); });
}

// Each is drawn into the buffers of the view that follows, with its formats and samples and the level's lighting
// textures, which the software renderer's code depends on; one pixel is drawn, and the view clears it.
void SceneRenderer::PrepareLitPrograms(const View& view, const ViewSettings& settings, RenderTexture& target) {
    const auto movingLamps =
        std::ranges::count_if(m_stage.lights, [](const Light* light) { return !light->Owner().IsStatic(); });
    const int mostLamps = static_cast<int>(std::min<int64_t>(movingLamps, ViewBlock::MostLamps));
    const unsigned leftOut = Lighting().SunIntensity > 0 ? 0u : unsigned{LeftOut::Sun};

    m_list.Clear();
    for (const StaticBatch& batch : m_batches) m_list.Add({.mesh = &batch.mesh, .material = batch.material});
    for (Renderer* renderer : m_stage.renderers) CallGuarded(renderer, [&] { renderer->Submit(view, m_list); });

    UploadViewBlock(view);
    BindLightingTextures(m_shadows, m_volume, m_probe);
    BuffersFor(target.Size(), settings.samples).Begin(target, settings.background);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    std::set<std::tuple<const Material*, const Shader*, bool>> drawn;
    for (const DrawList::Entry& entry : m_list.Sorted()) {
        const Draw& draw = entry.draw;
        const Shader& shader = *draw.material->GetShader();
        if (!drawn.emplace(draw.material, &shader, draw.mainTexture != nullptr).second) continue;
        for (int lamps = 0; lamps <= (shader.UsesLamps() ? mostLamps : 0); ++lamps) {
            m_graphics.DrawMesh(draw, shader, lamps, leftOut);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    m_list.Clear();
}

void SceneRenderer::UpdateMovingShadows() {
    const LevelLighting* lighting = LevelLighting::Current();
    if (!lighting || lighting->SunIntensity <= 0) return;
    m_casters.clear();
    for (MeshRenderer* renderer : m_stage.meshRenderers) {
        const Object& object = renderer->Owner();
        if (object.IsStatic() || !renderer->CastShadows || !lighting->Scenery.Contains(object.GetLayer())) continue;
        if (!renderer->GetMesh() || renderer->SharedMaterial()->Queue() >= RenderQueue::Sky) continue;
        if (!m_shadows.SunView().MaySee(renderer->WorldBounds())) continue;
        m_casters.push_back(
            {.mesh = renderer->GetMesh().get(), .material = &m_depthOnly, .matrix = object.WorldMatrix()});
    }
    if (!m_shadows.HaveMoved(m_casters)) return;
    UploadViewBlock(m_shadows.SunView());
    m_shadows.DrawMoving(m_casters);
}

void SceneRenderer::DrawView(const View& view, const ViewSettings& settings, RenderTexture& target) {
    Collect(view, settings.layers);
    UploadViewBlock(view);
    // Without a sun, lit surfaces are drawn by programs without its code, to which it would add nothing.
    const unsigned leftOut = Lighting().SunIntensity > 0 ? 0u : unsigned{LeftOut::Sun};
    ViewBuffers& buffers = BuffersFor(target.Size(), settings.samples);
    BindLightingTextures(m_shadows, m_volume, m_probe);
    buffers.Begin(target, settings.background);

    // The sky comes between the opaque and the transparent, and so is shaded only where it shows.
    const Material* sky = settings.showSky ? Lighting().Sky().get() : nullptr;
    const std::span<const DrawList::Entry> sorted = m_list.Sorted();
    std::array<size_t, 2> flushes{sorted.size(), sorted.size()};
    if (FlushWhileDrawing) {
        flushes = PlanView(view, sorted, m_order);
    } else {
        m_order.resize(sorted.size());
        std::iota(m_order.begin(), m_order.end(), size_t{0});
    }
    for (size_t i = 0; i < sorted.size(); ++i) {
        const DrawList::Entry& entry = sorted[m_order[i]];
        if (std::ranges::find(flushes, i) != flushes.end()) m_graphics.Flush();
        if (sky && entry.queue >= RenderQueue::Sky) m_graphics.DrawCover(*std::exchange(sky, nullptr));
        const Shader& shader =
            settings.replacementShader ? *settings.replacementShader : *entry.draw.material->GetShader();
        // Each draw lights with as many of the view's lamps as it takes to include all that reach it: the rest would
        // add nothing.
        const int lamps = shader.UsesLamps() ? LampsReaching(entry.bounds) : 0;
        const std::optional<LampScissors> split =
            SplitByLamps && lamps > 0
                ? SplitByLampReach(view, target.Size(), entry.draw, entry.bounds, std::span(m_lampReach).first(lamps))
                : std::nullopt;
        if (!split) {
            m_graphics.DrawMesh(entry.draw, shader, lamps, leftOut);
            continue;
        }
        glEnable(GL_SCISSOR_TEST);
        for (int part = 0; part < split->count; ++part) {
            const PixelRect& pixels = split->parts[part].pixels;
            glScissor(pixels.min.x, pixels.min.y, pixels.max.x - pixels.min.x, pixels.max.y - pixels.min.y);
            m_graphics.DrawMesh(entry.draw, shader, split->parts[part].lamps, leftOut);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    if (sky) m_graphics.DrawCover(*sky);

    if (settings.overlay.a > 0) {
        m_overlay.SetColor("_Color", settings.overlay);
        m_graphics.DrawCover(m_overlay);
    }
    buffers.End(target);
}

void SceneRenderer::Collect(const View& view, LayerMask layers) {
    m_list.Clear();
    // The level is the backdrop to everything else that is opaque, and so is drawn after it.
    m_list.Place({}, view.pose.position, LevelSortingOrder);
    for (const StaticBatch& batch : m_batches) {
        if (layers.Contains(batch.layer)) batch.Submit(view, m_list);
    }
    for (Renderer* renderer : m_stage.renderers) {
        if (!layers.Contains(renderer->Owner().GetLayer())) continue;
        CallGuarded(renderer, [&] {
            const Bounds bounds = renderer->WorldBounds();
            if (!view.MaySee(bounds)) return;
            m_list.Place(bounds, view.pose.position, renderer->SortingOrder);
            renderer->Submit(view, m_list);
        });
    }
}

void SceneRenderer::UploadViewBlock(const View& view) {
    const LevelLighting& lighting = Lighting();
    ViewBlock block{.worldToClip = view.worldToClip,
                    .clipToWorld = glm::inverse(view.worldToClip),
                    .worldToShadow = m_shadows.WorldToShadow(),
                    .eye = {view.pose.position, GameTime()},
                    .towardsSun = {lighting.TowardsSun(), m_shadows.TexelMetres()},
                    .sunLight = {Linear(lighting.SunColor) * lighting.SunIntensity, lighting.Exposure},
                    .skyAmbient = {Linear(lighting.SkyAmbient), 0},
                    .groundAmbient = {Linear(lighting.GroundAmbient), 0},
                    .fog = {Linear(lighting.FogColor), lighting.FogDensity},
                    .volumeOrigin = m_volume.Origin(),
                    .volumeScale = {m_volume.Scale(), 0}};
    m_lampCount = ChooseLamps(view, block);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_viewBlock);
    glBufferData(GL_UNIFORM_BUFFER, sizeof block, &block, GL_STREAM_DRAW);
}

int SceneRenderer::ChooseLamps(const View& view, ViewBlock& block) {
    std::vector<std::pair<float, const Light*>> near;
    for (const Light* light : m_stage.lights) {
        if (light->Owner().IsStatic() || light->Intensity <= 0 || light->Range <= 0) continue;
        const Vec3 position = light->Owner().Position();
        if (!view.MaySee({position - light->Range, position + light->Range})) continue;
        near.emplace_back(glm::distance(position, view.pose.position) - light->Range, light);
    }
    // Nearest first, so that a draw that only the nearest reach needs the fewest.
    std::ranges::stable_sort(near, {}, &std::pair<float, const Light*>::first);
    const int count = std::min<int>(std::ssize(near), ViewBlock::MostLamps);
    for (int slot = 0; slot < count; ++slot) {
        const Light& light = *near[slot].second;
        block.lampPosition[slot] = {light.Owner().Position(), 1 / (light.Range * light.Range)};
        block.lampLight[slot] = {light.Radiance(), light.ConeRamp().y};
        block.lampAxis[slot] = {light.Owner().Forward() * light.ConeRamp().x, 0};
        m_lampReach[slot] = light.Reach();
    }
    return count;
}

int SceneRenderer::LampsReaching(const Bounds& bounds) const {
    for (int lamps = m_lampCount; lamps > 0; --lamps) {
        if (m_lampReach[lamps - 1].MayReach(bounds)) return lamps;
    }
    return 0;
}

ViewBuffers& SceneRenderer::BuffersFor(IVec2 size, int samples) {
    for (ViewBuffers& buffers : m_buffers) {
        if (buffers.Suit(size, samples)) return buffers;
    }
    if (m_buffers.size() == MostViewSizesKept) m_buffers.erase(m_buffers.begin());
    return m_buffers.emplace_back(size, samples);
}

}  // namespace cw
