/*
 * Builds a sound as floats in one shared mix and turns it into 16-bit samples at the end.
 * Synthesise sets the order: layers are spread into strikes, strikes run an oscillator through an
 * envelope and a filter and add to the mix, then the loop is closed and the result scaled to its
 * peak. Scaling must come last, since the loudest sample is known only once layers have summed and
 * the loop has been folded. One random generator runs through all layers, so changing their order
 * changes their noise.
 */
#include "recipe.h"

#include "platform/core/random.h"

namespace cw {
namespace {

constexpr float SampleRate = 44100;
// Every strike ends on a ramp this long, or it would click.
constexpr float ReleaseSeconds = 0.006f;

enum class Shape { sine, triangle, saw, square, noise };

// Rounds to the nearest sample: 0.006 s is 264.6 samples and gives 265. Times must not be
// negative, as the result is unsigned.
size_t SampleAt(float seconds) {
    return static_cast<size_t>(std::lround(seconds * SampleRate));
}

float Glide(Vec2 frequencies, float t) {
    return frequencies.x == frequencies.y ? frequencies.x : frequencies.x * std::pow(frequencies.y / frequencies.x, t);
}

float NoteFrequency(const DataNode& note) {
    const std::string& name = note.Text();
    // A letter's place in this string is its number of semitones above C, the spaces standing for
    // the sharps between.
    const size_t letter = std::string_view("C D EF G A B").find(name[0]);
    if (name.size() < 2 || letter == name.npos || !std::isdigit(name.back())) note.Fail("expected a note such as F#4");
    const int accidental = name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    // F#4 gives 5 + 1 + 0 - 9 = -3, or about 370 Hz.
    const int semitonesAboveA4 = static_cast<int>(letter) + accidental + 12 * (name.back() - '4') - 9;
    return 440 * std::exp2(static_cast<float>(semitonesAboveA4) / 12);
}

// Expects a phase from 0 up to 1. The triangle starts at 1, passes 0 at a quarter and reaches -1
// at a half. Noise ignores the phase and draws a new number per call.
float Oscillate(Shape shape, float phase, Random& random) {
    switch (shape) {
        case Shape::sine: return std::sin(2 * Pi * phase);
        case Shape::triangle: return 4 * std::abs(phase - 0.5f) - 1;
        case Shape::saw: return 2 * phase - 1;
        case Shape::square: return phase < 0.5f ? 1 : -1;
        case Shape::noise: break;
    }
    return random.Range(-1.0f, 1.0f);
}

/// A state-variable filter in its trapezoidal form, which stays stable while the cut-off moves.
class Filter {
public:
    explicit Filter(const DataNode& layer) : m_damping(1 / layer.Get("resonance", 1.0f)) {
        const char* kinds[] = {"lowpass", "band", "highpass"};
        for (int kind = 0; kind < 3; ++kind) {
            // If a layer names several kinds, the last in this list wins. With none, m_output
            // stays -1 and Process passes its input through.
            if (const DataNode* cutoff = layer.Find(kinds[kind])) m_output = kind, m_cutoff = cutoff->As<Vec2>();
        }
    }

    float Process(float input, float t) {
        if (m_output < 0) return input;
        // The cut-off must stay below half the sample rate, where the tangent runs off to
        // infinity.
        const float g = std::tan(Pi * Glide(m_cutoff, t) / SampleRate);
        const float band = (m_band + g * (input - m_low)) / (1 + g * (g + m_damping));
        const float low = m_low + g * band;
        // The two members carry the filter's state to the next sample, so they change only after
        // both outputs have been worked out from the old values.
        m_band = 2 * band - m_band;
        m_low = 2 * low - m_low;
        // The order matches that of the kinds in the constructor. Damping scales the band so that
        // its centre passes at full level.
        return Vec3(low, band * m_damping, input - m_damping * band - low)[m_output];
    }

private:
    float m_damping;
    int m_output = -1;
    Vec2 m_cutoff;
    float m_band = 0, m_low = 0;
};

void Strike(const DataNode& layer, float start, Vec2 pitch, std::vector<float>& mix, Random& random) {
    const auto shape = layer["wave"].As<Shape>();
    const auto length = layer["length"].As<float>();
    const float attack = layer.Get("attack", 0.002f), decay = layer.Get("decay", Infinity);
    const float gain = layer.Get("gain", 1.0f);
    const Vec2 tremolo = layer.Get("tremolo", Vec2());
    Filter filter(layer);

    const size_t first = SampleAt(start), count = SampleAt(length);
    mix.resize(std::max(mix.size(), first + count));
    float phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / SampleRate;
        // Factors in turn: attack, decay, release and tremolo. With attack 0.002 and decay 0.1,
        // the decay factor is 1/e at 0.102 s. An infinite decay keeps it at 1, and a tremolo depth
        // of 0.5 swings between 1 and 0.5.
        const float envelope = Clamp01(time / attack) * std::exp(std::min(attack - time, 0.0f) / decay) *
                               Clamp01((length - time) / ReleaseSeconds) *
                               (1 - tremolo.y * (0.5f + 0.5f * std::sin(2 * Pi * tremolo.x * time)));
        // Phase is summed step by step, so a gliding frequency bends the wave without a jump.
        phase = glm::fract(phase + Glide(pitch, time / length) / SampleRate);
        mix[first + i] += gain * envelope * filter.Process(Oscillate(shape, phase, random), time / length);
    }
}

void PlayLayer(const DataNode& layer, std::vector<float>& mix, Random& random) {
    layer.AllowOnly({"wave", "pitch", "length", "attack", "decay", "gain", "lowpass", "highpass", "band", "resonance",
                     "tremolo", "at", "notes", "beat"});
    std::vector<float> starts;
    if (const DataNode* times = layer.Find("at")) {
        for (const DataNode& time : times->Items()) starts.push_back(time.As<float>());
    } else {
        starts.push_back(0);
    }

    const DataNode* notes = layer.Find("notes");
    for (float time : starts) {
        if (!notes) Strike(layer, time, layer.Get("pitch", Vec2(440)), mix, random);
        for (const DataNode& note : notes ? notes->Items() : std::span<const DataNode>()) {
            // A null note is a rest: nothing is struck, but the beat still passes. From 1 s with a
            // beat of 0.25, [C4, ~, F#4] strikes at 1 and 1.5.
            if (!note.IsNull()) Strike(layer, time, Vec2(NoteFrequency(note)), mix, random);
            time += layer["beat"].As<float>();
        }
    }
}

void CloseLoop(std::vector<float>& mix, size_t length) {
    // With a length of 100, a mix of 130 overhangs by 30, one of 90 by 0, and one of 250 by 100,
    // with the rest dropped.
    const size_t overhang = std::min(mix.size() - std::min(mix.size(), length), length);
    for (size_t i = 0; i < overhang; ++i) {
        const float radians = Pi / 2 * static_cast<float>(i) / static_cast<float>(overhang);
        // At i = 0 just the overhang is heard, which carries on from the loop's last sample and
        // hides the seam. The squares of the two weights add up to 1, which keeps the loudness
        // even.
        mix[i] = mix[i] * std::sin(radians) + mix[length + i] * std::cos(radians);
    }
    mix.resize(length);
}

}  // namespace

Wave Synthesise(const DataNode& recipe) {
    recipe.AllowOnly({"peak", "loop", "layers"});
    Random random(1);
    std::vector<float> mix;
    for (const DataNode& layer : recipe["layers"].Items()) PlayLayer(layer, mix, random);
    if (const DataNode* loop = recipe.Find("loop")) CloseLoop(mix, SampleAt(loop->As<float>()));

    float loudest = 0;
    for (const float sample : mix) loudest = std::max(loudest, std::abs(sample));
    // Also catches an empty mix, and must come before the division by the loudest sample.
    if (!(loudest > 0)) recipe.Fail("the sound is silent");
    // With a peak of 0.9 the loudest sample lands on 29490 of 32767. A peak above 1 would not fit
    // the 16 bits.
    const float scale = recipe.Get("peak", 0.9f) * INT16_MAX / loudest;
    Wave wave{static_cast<int>(SampleRate)};
    for (const float sample : mix) wave.samples.push_back(static_cast<int16_t>(std::lround(sample * scale)));
    return wave;
}

}  // namespace cw
