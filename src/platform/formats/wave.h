#pragma once

#include <cstdint>

#include "platform/core/files.h"

namespace cw {

/// Mono sound of 16 bits a sample: the one kind of WAVE file that the game makes and reads.
struct Wave {
    int sampleRate = 44100;
    std::vector<int16_t> samples;
};

Bytes EncodeWave(const Wave& wave);
Result<Wave> DecodeWave(ByteView file);

}  // namespace cw
