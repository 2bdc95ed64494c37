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

SceneRenderer::SceneRenderer()
    : FlushWhileDrawing(Service<Graphics>().IsSoftware()),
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
        const Shader* shader = settings.replacementShader;
        // Each draw lights with as many of the view's lamps as it takes to include all that reach it: the rest would
        // add nothing.
        m_graphics.DrawMesh(entry.draw, shader ? *shader : *entry.draw.material->GetShader(),
                            LampsReaching(entry.bounds), leftOut);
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
