/*
 * Reads animation states from data and samples their keys over time. `Load` hands the root of a
 * file to `FromData`, which has `ReadState` build each state and `ReadTracks` its tracks and
 * blends. The tracks of all states share one channel list and refer to it by index, so that a
 * player can bind each channel once. Names of states are checked while reading.
 */
#include "platform/animation/animation_set.h"

#include "platform/scene/world.h"

namespace cw {
namespace {

Vec3 ReadValue(const DataNode& node, std::string_view property) {
    // A flag fills all three parts with 0 or 1, so that it can be sampled and blended like any
    // other property.
    return property == "active" ? Vec3(node.As<bool>()) : node.As<Vec3>();
}

float ReadTime(const DataNode& key) {
    // The time is the entry's key and not its value, so it is put into a scalar node to be
    // converted like one.
    DataNode time = key.Blank(DataNode::Kind::Scalar);
    time.SetText(key.Key());
    return time.As<float>();
}

const std::string& StateName(const DataNode& name, const DataNode& allStates) {
    // Searches the data and not the states read so far, so that a state may lead to one further
    // down.
    if (!allStates.Find(name.Text())) name.Fail(fmt::format("there is no state '{}'", name.Text()));
    return name.Text();
}

}  // namespace

Vec3 AnimationSet::Track::Sample(float time, bool linear) const {
    const auto after = std::ranges::upper_bound(keys, time, {}, [](const auto& key) { return key.first; });
    // Needs at least one key, which `ReadTracks` ensures. Outside the keys the nearest one holds.
    if (after == keys.begin()) return keys.front().second;
    if (after == keys.end()) return keys.back().second;
    const auto& [startTime, startValue] = after[-1];
    // With keys 0: 1 and 0.5: 1.2, time 0.125 gives t = 0.25. Linear yields 1.05; eased, t becomes
    // 0.15625 and the value 1.03125.
    const float t = InverseLerp(startTime, after->first, time);
    return Lerp(startValue, after->second, linear ? t : glm::smoothstep(0.0f, 1.0f, t));
}

Result<Asset<AnimationSet>> AnimationSet::Load(std::string_view name) {
    const Result<DataNode> file = World::Current().Files().ReadData(fmt::format("animations/{}.yaml", name));
    if (!file) return file.GetError();
    return CatchDataErrors([&] { return FromData(*file); });
}

Asset<AnimationSet> AnimationSet::FromData(const DataNode& node) {
    node.AllowOnly({"first", "fade", "states"});
    auto set = std::make_shared<AnimationSet>();
    const DataNode& states = node["states"];
    if (const DataNode* first = node.Find("first")) set->first = StateName(*first, states);
    set->fade = node.Get("fade", 0.0f);
    for (const DataNode& state : states.Entries()) set->states.push_back(set->ReadState(state, states));
    return set;
}

const AnimationSet::State* AnimationSet::Find(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &State::name);
    return found == states.end() ? nullptr : &*found;
}

AnimationSet::State AnimationSet::ReadState(const DataNode& node, const DataNode& allStates) {
    node.AllowOnly({"loop", "linear", "tracks", "blends", "when", "next"});
    State state{.name = node.Key(), .loop = node.Get("loop", false), .linear = node.Get("linear", false)};
    if (const DataNode* tracks = node.Find("tracks")) state.tracks = ReadTracks(*tracks);
    if (const DataNode* next = node.Find("next")) state.next = StateName(*next, allStates);
    if (const DataNode* blends = node.Find("blends")) {
        for (const DataNode& blend : blends->Entries()) state.blends.push_back({blend.Key(), ReadTracks(blend)});
    }
    if (const DataNode* exits = node.Find("when")) {
        for (const DataNode& exit : exits->Entries()) state.exits.emplace_back(exit.Key(), StateName(exit, allStates));
    }
    // Keys are in order, so the last is the latest. Blends do not lengthen a state, and one with
    // only held values has length 0.
    for (const Track& track : state.tracks) state.length = std::max(state.length, track.keys.back().first);
    return state;
}

std::vector<AnimationSet::Track> AnimationSet::ReadTracks(const DataNode& node) {
    std::vector<Track> tracks;
    for (const DataNode& object : node.Entries()) {
        for (const DataNode& values : object.Entries()) {
            const Channel channel{object.Key(), values.Key()};
            // For a new channel the search ends at `channels.size()`, which is the very index that
            // the channel gets when it is added next.
            Track& track = tracks.emplace_back(std::ranges::find(channels, channel) - channels.begin());
            if (track.channel == channels.size()) channels.push_back(channel);

            if (!values.IsMap()) {
                track.keys.emplace_back(0, ReadValue(values, channel.property));
                continue;
            }
            for (const DataNode& key : values.Entries()) {
                // Times must rise strictly: the binary search in `Sample` needs the order, and two
                // equal times would leave a span of zero to divide by.
                if (!track.keys.empty() && ReadTime(key) <= track.keys.back().first) key.Fail("keys must be in order");
                track.keys.emplace_back(ReadTime(key), ReadValue(key, channel.property));
            }
            if (track.keys.empty()) values.Fail("a track needs a key");
        }
    }
    return tracks;
}

}  // namespace cw
