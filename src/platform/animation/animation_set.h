#pragma once

#include <optional>

#include "platform/core/data.h"
#include "platform/scene/assets.h"

namespace cw {

/// The states that an `Animator` can play, from "animations/NAME.yaml" or spelled out in place:
///
///     first: Idle                  # played on waking; optional
///     fade: 0.1                    # seconds over which one state gives way to the next
///     states:
///       Idle:
///         loop: true
///         tracks:
///           Arm/Hand: { rotation: [10, 0, 0] }                     # held
///           .: { scale: { 0: 1, 0.5: 1.2, 1: 1 } }                 # keys by time; also position and active
///           Ring: { Image.SetFill: { 0: 0, 1: 1 } }                # any operation that takes a float
///         blends: { Grab: { Arm/Hand: { rotation: [80, 0, 0] } } } # reached as the float parameter goes to 1
///         when: { Wave: Waving }   # leaves for that state while the bool parameter is set
///       Waving: { next: Idle, linear: true, tracks: ... }          # keys are eased unless linear
///
/// What a state does not mention is as the scene set it.
struct AnimationSet {
    /// One thing that the states move.
    struct Channel {
        std::string path;
        std::string property;
        bool operator==(const Channel&) const = default;
    };

    struct Track {
        size_t channel = 0;
        std::vector<std::pair<float, Vec3>> keys;

        Vec3 Sample(float time, bool linear) const;
    };

    struct Blend {
        std::string parameter;
        std::vector<Track> tracks;
    };

    struct State {
        std::string name;
        std::vector<Track> tracks;
        std::vector<Blend> blends;
        std::vector<std::pair<std::string, std::string>> exits;  ///< A bool parameter, and the state it leads to.
        std::string next;
        float length = 0;
        bool loop = false;
        bool linear = false;
    };

    std::vector<Channel> channels;
    std::vector<State> states;
    std::string first;
    float fade = 0;

    static Result<Asset<AnimationSet>> Load(std::string_view name);
    static Asset<AnimationSet> FromData(const DataNode& node);

    const State* Find(std::string_view name) const;

private:
    State ReadState(const DataNode& node, const DataNode& allStates);
    std::vector<Track> ReadTracks(const DataNode& node);
};

}  // namespace cw
