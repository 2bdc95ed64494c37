/*
 * Holds the codec against streams stored as hex text, in both directions. Reading must give the
 * expected values from the fixtures and from the codec's own output, and writing must match the
 * "own_" fixtures byte for byte. The remaining tests ask for the wrong type, cut a stream at each
 * length, and build hostile records by hand, all of which must be refused with a failed result.
 */
#include "platform/formats/nrbf.h"

#include "player/shared/serializable.h"

namespace cw {

// Stands outside the unnamed namespace because the comparison of vectors inside `Track` finds it
// by argument-dependent lookup, which would not search there.
static bool operator==(const SerializableVector3& a, const SerializableVector3& b) {
    return Vec3(a) == Vec3(b);
}

namespace {

struct Track {
    std::optional<std::string> Name;
    bool Loops = false;
    std::vector<SerializableVector3> Points;
    nrbf::Array<float> Weights;

    static constexpr std::string_view SerialClass = "Sample.Track";
    // `self` is deduced, so one list of members can serve a const track as well as one that is
    // being filled.
    static void SerialMembers(auto& self, auto member) {
        member("Name", self.Name);
        member("Loops", self.Loops);
        member("Points", self.Points);
        member("Weights", self.Weights);
    }
    bool operator==(const Track&) const = default;
};

using Arguments = nrbf::Array<std::variant<int32_t, float, bool, std::string, nrbf::Array<Track>>>;
using Dictionary = std::map<std::string, std::string>;

// The accented letter takes two bytes in UTF-8, so a length counted in characters, 4, would differ
// from the 5 bytes stored.
const Track Full{"café", true, {{1, 2, 3}, {4, 5, 6}}, {0.5f, 2}};

// Drops whatever is not a hex digit and pairs up the rest, so spaces may stand anywhere: "10 0100"
// gives the bytes 0x10, 0x01, 0x00.
Bytes FromHex(std::string_view text) {
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return std::isxdigit(c); });
    Bytes bytes;
    for (size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(std::byte(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

/// A stream that an independent serialiser wrote.
Bytes Fixture(const std::string& name) {
    return FromHex(AsText(*ReadFile(ProgramFolder() / "test-sources/platform/formats/nrbf" / (name + ".hex"))));
}

template <class T>
void ExpectBothWays(const std::string& name, const T& value) {
    EXPECT_TRUE(*nrbf::Read<T>(Fixture(name)) == value) << name;
    Bytes padded = nrbf::Write(value);
    // Adds 64 zero bytes after the stream; the reader must stop at the end record and not mind
    // what follows.
    padded.resize(padded.size() + 64);
    EXPECT_TRUE(*nrbf::Read<T>(padded) == value) << name;
}

TEST(Nrbf, ReadsAnotherSerialisersStreamsAndItsOwn) {
    ExpectBothWays("list", std::vector{Full, Track()});
    ExpectBothWays("arguments", Arguments{7, 0.25f, true, std::string("crate"), nrbf::Array<Track>{Full, Track()}});
    ExpectBothWays("dictionary", Dictionary{{"a", "1.png"}, {"b", "1.png"}});
    ExpectBothWays("empty_dictionary", Dictionary());
}

// The "own_" streams are this codec's, which the runtime's serialiser reads as these values (nrbf/check.cs).
TEST(Nrbf, WritesWhatAnotherSerialiserReads) {
    EXPECT_EQ(nrbf::Write(std::vector{Full, Track()}), Fixture("own_list"));
    EXPECT_EQ(nrbf::Write(Arguments{7, 0.25f, true, std::string("crate"), nrbf::Array<Track>{Full, Track()}}),
              Fixture("own_arguments"));
    EXPECT_EQ(nrbf::Write(Dictionary{{"a", "1.png"}, {"b", "1.png"}}), Fixture("own_dictionary"));
    EXPECT_EQ(nrbf::Write(Dictionary()), Fixture("own_empty_dictionary"));
}

TEST(Nrbf, MakesOnlyTheTypeAskedFor) {
    EXPECT_FALSE(nrbf::Read<Dictionary>(Fixture("list")));
    EXPECT_FALSE(nrbf::Read<std::vector<SerializableVector3>>(Fixture("list")));
    // A double is none of the variant's alternatives, and must not be narrowed to the float that
    // is.
    EXPECT_FALSE(nrbf::Read<Arguments>(nrbf::Write(nrbf::Array<std::variant<double>>{1.0})));
}

TEST(Nrbf, RefusesStreamsThatAreCutShortOrUnfoldWithoutEnd) {
    const Bytes whole = Fixture("arguments");
    for (size_t size = 0; size < whole.size(); ++size) EXPECT_FALSE(nrbf::Read<Arguments>(ByteView(whole).first(size)));

    std::string nested;
    // Each record is an array of length 1 whose only item is the next record, so the nesting is
    // nearly 60,000 deep. The id is little-endian: 300 is 0x012c and becomes "2c010000".
    for (int id = 1; id < 60'000; ++id) nested += fmt::format("10 {:02x}{:02x}0000 01000000", id & 255, id >> 8);
    // The length 0x2710 is 10,000, and each item refers to string 2, which comes only after them.
    // That string has 65,536 bytes, as two hex digits make one, so a copy for each reference would
    // take about 655 MB.
    std::string shared = "10 01000000 10270000";
    for (int i = 0; i < 10'000; ++i) shared += "09 02000000";
    shared += "06 02000000 808004" + std::string(2 * 65536, 'a');
    const std::pair<const char*, std::string> cases[] = {
        {"two thousand million nulls", "10 01000000 ffffff7f 0e ffffff7f"},
        {"a negative length", "10 01000000 ffffffff"},
        {"a reference to nothing", "10 01000000 01000000 09 05000000"},
        {"an array that holds itself", "10 01000000 01000000 09 01000000"},
        {"deep nesting", nested},
        {"one long string many times over", shared},
    };
    for (const auto& [what, records] : cases) {
        // The records stand between a stream header, whose root is object 1, and the end record
        // 0b, so that only the records themselves give a reason to refuse.
        EXPECT_FALSE(nrbf::Read<Arguments>(FromHex("00 01000000 ffffffff 01000000 00000000" + records + "0b"))) << what;
    }
}

}  // namespace
}  // namespace cw
