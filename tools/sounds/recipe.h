#pragma once

#include "platform/core/data.h"
#include "platform/formats/wave.h"

namespace cw {

/// Synthesises one entry of a file in assets/sounds. Times are in seconds and frequencies in hertz; `[from, to]` in
/// place of a frequency glides over the layer's length.
///
///     peak: 0.9          # of the finished sound
///     loop: 2            # the sound's length; whatever runs past it is faded into its beginning
///     layers:
///       - wave: sine     # triangle, saw, square or noise
///         pitch: 440
///         length: 0.5
///         attack: 0.002
///         decay: 0.1     # the time in which it falls to 1/e; it is held when there is none
///         gain: 1
///         lowpass: 800   # or highpass, or band
///         resonance: 1
///         tremolo: [4, 0.5]    # rate and depth
///         at: [0, 0.25]        # when it is struck
///         notes: [C4, ~, F#4]  # from each of those times, one every `beat`, in place of the pitch
///         beat: 0.25
Wave Synthesise(const DataNode& recipe);

}  // namespace cw
