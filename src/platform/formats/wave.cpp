/*
 * Turns mono 16-bit samples into a WAVE file and back. Both directions rest on `HeaderFor`:
 * encoding writes the header it builds, and decoding accepts a file only if its header equals the
 * one that would have been built for it.
 */
#include "platform/formats/wave.h"

#include <bit>
#include <cstring>

namespace cw {
namespace {

struct Header {
    char riff[4] = {'R', 'I', 'F', 'F'};
    uint32_t bytesAfterThis = 0;
    char waveAndFormat[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    uint32_t formatBytes = 16;
    uint16_t encoding = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t bytesPerSample = 2;
    uint16_t bitsPerSample = 16;
    char data[4] = {'d', 'a', 't', 'a'};
    uint32_t dataBytes = 0;

    bool operator==(const Header&) const = default;
};
// The struct is copied to and from the file byte for byte, so it must have no padding and the
// machine must store numbers as the file does.
static_assert(sizeof(Header) == 44 && std::endian::native == std::endian::little);

Header HeaderFor(uint32_t sampleRate, uint32_t dataBytes) {
    // The size leaves out the first 8 of the 44 header bytes: 1000 samples are 2000 bytes of data,
    // 2036 here and 2044 in the whole file.
    return {.bytesAfterThis = dataBytes + 36,
            .sampleRate = sampleRate,
            .bytesPerSecond = sampleRate * 2,
            .dataBytes = dataBytes};
}

}  // namespace

Bytes EncodeWave(const Wave& wave) {
    const ByteView data = std::as_bytes(std::span(wave.samples));
    const Header header = HeaderFor(wave.sampleRate, data.size());
    Bytes file(sizeof header + data.size());
    std::memcpy(file.data(), &header, sizeof header);
    std::ranges::copy(data, file.begin() + sizeof header);
    return file;
}

Result<Wave> DecodeWave(ByteView file) {
    Header header;
    // A header without samples is refused as well, so an encoded `Wave` that is empty does not
    // decode.
    if (file.size() <= sizeof header) return Failure("the WAVE file is cut short");
    std::memcpy(&header, file.data(), sizeof header);
    const ByteView data = file.subspan(sizeof header);
    // Only the sample rate is taken from the file. Stereo, other encodings and further chunks
    // after the data all make the headers differ.
    if (header != HeaderFor(header.sampleRate, data.size()) || header.sampleRate == 0) {
        return Failure("not a plain WAVE file of mono 16-bit samples");
    }
    Wave wave{static_cast<int>(header.sampleRate), std::vector<int16_t>(data.size() / 2)};
    std::memcpy(wave.samples.data(), data.data(), wave.samples.size() * 2);
    return wave;
}

}  // namespace cw
