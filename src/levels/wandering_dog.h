#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class AudioClip;
class AudioSource;
class NavMeshAgent;
struct NavPath;

/// A dog that wanders the level's walkable ground, stopping at each place it reaches to bark or to look round.
class C_DogAgent_Barker : public Component {
public:
    Ref<NavMeshAgent> dogAgent;
    float wanderDistance = 10;  ///< Metres.
    bool bark = false;
    float barkChance = 0.5f;
    std::vector<Asset<AudioClip>> barkClips;
    Ref<AudioSource> dogBarkAudioSrc;
    bool isWaiting = false;

    static void Describe(TypeInfo<C_DogAgent_Barker>& type);

private:
    void OnStart() override { Run(Begin()); }
    void OnUpdate() override;
    Routine Begin();
    /// Searches a few candidates each frame until one can be reached.
    Routine PickDestination();
    bool TryDestination();
    Routine Wait(float seconds);

    bool m_searching = false;
};

}  // namespace cw
