/*
 * Compares a full frame of spraying, logic and picture together, with one textured, lit quad at
 * the same resolution, so that the result depends less on the machine's speed. Each chosen level
 * gets its own game and quad, a run of untimed frames and then alternating timed rounds; the
 * highest ratio is the figure. The environment can narrow the levels or ask for a split of the
 * time, which is measured after the ratio and does not affect that level's result.
 */
#include <epoxy/gl.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <ranges>

#include "bench_game.h"
#include "figure.h"
#include "level_list.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace cw {
namespace {

// The same size as the view that BenchGame draws, so both sides fill equally many pixels.
constexpr IVec2 ViewSize{1280, 720};

/// One full-screen quad of brick under a sun and the sky, shaded per pixel, with nothing of the engine in between.
class LitQuad {
public:
    LitQuad() : m_brick(*Texture::Load("brick")), m_target(ViewSize.x, ViewSize.y) {
        m_program = *LinkProgram(VertexSource, FragmentSource);

        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenVertexArrays(1, &m_vertexArray);
        glGenBuffers(1, &m_vertices);
        glBindVertexArray(m_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);
    }

    ~LitQuad() {
        glDeleteBuffers(1, &m_vertices);
        glDeleteVertexArrays(1, &m_vertexArray);
    }

    // The engine's frame runs between two calls and leaves its own GL state, so everything the
    // quad depends on is set again here.
    void Draw() const {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_target.Framebuffer());
        glViewport(0, 0, ViewSize.x, ViewSize.y);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glUseProgram(m_program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_brick->Name());
        glBindSampler(0, 0);
        glUniform1i(glGetUniformLocation(m_program, "brick"), 0);
        glBindVertexArray(m_vertexArray);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        // Waits for the picture, as BenchGame's Draw does, so that both sides are timed to the end
        // of their rendering.
        glFinish();
    }

private:
    // The version must stand on a shader's first line, so the string starts right after the
    // bracket. The uv is in metres, one unit of texture to each: u runs from -2 to 2 and v from
    // 0.375 to 2.625.
    static constexpr const char* VertexSource = R"(#version 320 es
layout(location = 0) in vec2 corner;
out vec3 place;
out vec2 uv;
void main() {
    // A wall 4 m wide and 2.25 m high, 2 m ahead.
    place = vec3(corner.x * 2.0, corner.y * 1.125 + 1.5, 2.0);
    uv = place.xy;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
    // Squaring the texel and taking the root at the end stand in for decoding and encoding sRGB.
    // The sun's direction has length 1.005, so diffuse is 0.6 / 1.005, about 0.597. A red of 0.5
    // becomes 0.25, is lit to 0.25 * (0.25 + 0.597) = 0.212 and leaves as 0.46, before any
    // highlight.
    static constexpr const char* FragmentSource = R"(#version 320 es
precision highp float;
uniform sampler2D brick;
in vec3 place;
in vec2 uv;
out vec4 colour;
void main() {
    const vec3 towardsSun = normalize(vec3(0.4, 0.7, -0.6));
    const vec3 eye = vec3(0.0, 1.6, 0.0);
    const vec3 normal = vec3(0.0, 0.0, -1.0);
    vec3 albedo = texture(brick, uv).rgb;
    albedo *= albedo;
    vec3 towardsEye = normalize(eye - place);
    float diffuse = max(dot(normal, towardsSun), 0.0);
    float highlight = pow(max(dot(normal, normalize(towardsSun + towardsEye)), 0.0), 32.0);
    vec3 light = albedo * (vec3(0.25, 0.28, 0.35) + vec3(1.0, 0.9, 0.75) * diffuse) + 0.2 * highlight;
    colour = vec4(sqrt(light), 1.0);
}
)";

    Asset<Texture> m_brick;
    RenderTexture m_target;
    GlName m_program;
    GLuint m_vertexArray = 0, m_vertices = 0;
};

/// The listed levels, or only those that CW_BENCH_LEVELS names, separated by commas.
std::vector<std::string> LevelsToMeasure() {
    std::vector<std::string> levels = ListedLevels();
    const char* chosen = std::getenv("CW_BENCH_LEVELS");
    // An empty variable counts as unset.
    if (!chosen || !*chosen) return levels;
    std::vector<std::string> named;
    for (const auto& part : std::views::split(std::string_view(chosen), ','))
        named.emplace_back(part.begin(), part.end());
    // Filtering the full list keeps its order and drops unknown names: of A, B and C, the choice
    // "C,A,X" leaves A and C. Spaces are not trimmed, so a name after ", " does not match. It is
    // an error only if nothing is left.
    std::erase_if(levels, [&](const std::string& level) { return std::ranges::find(named, level) == named.end(); });
    if (levels.empty()) throw std::runtime_error(fmt::format("CW_BENCH_LEVELS names no listed level: {}", chosen));
    return levels;
}

/// Milliseconds on one of the system's clocks.
double Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// With CW_BENCH_SPLIT set, says where a level's frame goes by the clock: the step and the draw, each as the main
/// thread's own processor time and that of the renderer's other threads, and the lit quad alike. The medians of 60
/// frames.
void PrintSplit(const std::string& level, BenchGame& game, const LitQuad& quad) {
    if (!std::getenv("CW_BENCH_SPLIT")) return;
    constexpr int Frames = 60;
    // Each group must stay in the order clock, main, others, because note gets the first index and
    // fills the two after it.
    enum { StepClock, StepMain, StepOthers, DrawClock, DrawMain, DrawOthers, QuadClock, QuadMain, QuadOthers, Count };
    std::array<std::vector<double>, Count> times;
    // The clocks are read as the object is made, so declaring a Reading marks a moment.
    struct Reading {
        double clock = Milliseconds(CLOCK_MONOTONIC), main = Milliseconds(CLOCK_THREAD_CPUTIME_ID),
               all = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
    };
    const auto note = [&](int clock, const Reading& from, const Reading& to) {
        times[clock].push_back(to.clock - from.clock);
        times[clock + 1].push_back(to.main - from.main);
        // Process time less the main thread's own. From 14 ms in all and 6 on the main thread, 8
        // are left for the others, which can exceed the clock's time when several threads work at
        // once.
        times[clock + 2].push_back((to.all - from.all) - (to.main - from.main));
    };
    for (int frame = 0; frame < Frames; ++frame) {
        const Reading start;
        game.SprayOn();
        game.Step();
        // One reading ends the step and begins the draw, so no time falls between the parts.
        const Reading stepped;
        game.Draw();
        const Reading drawn;
        quad.Draw();
        note(StepClock, start, stepped);
        note(DrawClock, stepped, drawn);
        note(QuadClock, drawn, Reading());
    }
    std::array<double, Count> median{};
    for (int part = 0; part < Count; ++part) {
        std::ranges::nth_element(times[part], times[part].begin() + Frames / 2);
        median[part] = times[part][Frames / 2];
    }
    fmt::print(stderr,
               "frame_vs_lit_quad: {:<25}step {:.2f} ms (main thread {:.2f}, others {:.2f}), draw {:.2f} ms (main "
               "thread {:.2f}, others {:.1f}), lit quad {:.2f} ms (others {:.1f})\n",
               level, median[StepClock], median[StepMain], median[StepOthers], median[DrawClock], median[DrawMain],
               median[DrawOthers], median[QuadClock], median[QuadOthers]);
}

/// Each level in a game of its own, so that none inherits the last one's leftovers.
double FrameVsLitQuad() {
    constexpr int WarmUpFrames = 72, Rounds = 72;
    double worst = 0;
    std::string slowest;
    for (const std::string& level : LevelsToMeasure()) {
        BenchGame game(level);
        // Declared after the game, so that its GL objects are deleted while the game still stands.
        const LitQuad quad;
        const auto frame = [&] {
            game.SprayOn();
            game.Step();
            game.Draw();
        };
        // Loading and first-use work falls into these frames, outside the timing.
        for (int warmUp = 0; warmUp < WarmUpFrames; ++warmUp) frame();
        const double ratio = MedianRatio(Rounds, frame, [&] { quad.Draw(); });
        // A quad that GL refused would cost next to nothing and inflate the ratio.
        if (glGetError() != GL_NO_ERROR) throw std::runtime_error("the lit quad was refused");
        // A frame without the spray's passes and the wet paint is not the frame that the figure is for.
        if (!PaintableObject::CurrentPaint() || !PaintableObject::CurrentPaint()->IsDirty())
            throw std::runtime_error(fmt::format("the can missed the paint surface in {}", level));
        fmt::print(stderr, "frame_vs_lit_quad: {:<24}{:>8.3g}\n", level, ratio);
        PrintSplit(level, game, quad);
        // The worst level decides, not an average, so one slow level is enough to miss the budget.
        if (ratio > worst) worst = ratio, slowest = level;
    }
    fmt::print(stderr, "frame_vs_lit_quad: the slowest level is {}\n", slowest);
    return worst;
}

const Figure::Registration registration({"frame_vs_lit_quad", 6,
                                         "the slowest level's median frame of spraying at 1280 x 720 / one lit quad",
                                         FrameVsLitQuad});

}  // namespace
}  // namespace cw
