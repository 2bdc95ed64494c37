// Reads any bytes as each kind of value that the game takes from a stream. Whatever is read must write back to a
// stream that reads as the same value.

#include <cstdlib>

#include "platform/formats/nrbf.h"
#include "player/shared/serializable.h"

namespace cw {
namespace {

struct Track {
    std::optional<std::string> Name;
    bool Loops = false;
    int64_t Frames = 0;
    double Length = 0;
    uint8_t Kind = 0;
    std::vector<SerializableVector3> Points;
    nrbf::Array<float> Weights;
    nrbf::Array<std::string> Tags;

    static constexpr std::string_view SerialClass = "Sample.Track";
    static void SerialMembers(auto& self, auto member) {
        member("Name", self.Name);
        member("Loops", self.Loops);
        member("Frames", self.Frames);
        member("Length", self.Length);
        member("Kind", self.Kind);
        member("Points", self.Points);
        member("Weights", self.Weights);
        member("Tags", self.Tags);
    }
};

using Arguments = nrbf::Array<std::variant<int32_t, float, bool, std::string, Track, nrbf::Array<Track>>>;
using Dictionary = std::map<std::string, std::string>;

template <class T>
void ReadsBackAsItself(ByteView stream) {
    const Result<T> read = nrbf::Read<T>(stream);
    if (!read) return;
    const Bytes written = nrbf::Write(*read);
    const Result<T> again = nrbf::Read<T>(written);
    // Compared as bytes, so that a NaN equals itself.
    if (!again || nrbf::Write(*again) != written) std::abort();
}

}  // namespace
}  // namespace cw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cw::ByteView stream(reinterpret_cast<const std::byte*>(data), size);
    cw::ReadsBackAsItself<cw::Dictionary>(stream);
    cw::ReadsBackAsItself<cw::Arguments>(stream);
    cw::ReadsBackAsItself<std::vector<cw::Track>>(stream);
    cw::ReadsBackAsItself<cw::Track>(stream);
    return 0;
}
