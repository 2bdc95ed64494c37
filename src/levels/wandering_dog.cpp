/*
 * Sends an agent from one random reachable spot to the next and pauses on arrival, sometimes to
 * bark. The start routine waits for the navigation surface and picks the first destination; from
 * then on the per-frame update notices an arrival and runs one pause. A pause without a bark ends
 * in a new search. The flags m_searching and isWaiting keep the update from starting a second
 * pause while either routine is under way.
 */
#include "levels/wandering_dog.h"

#include "platform/audio/audio_source.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

constexpr float SnapDistance = 2;      ///< Metres from a candidate to the walkable ground.
constexpr int CandidatesPerFrame = 8;  ///< So that a dog off its ground costs little while it keeps looking.

}  // namespace

void C_DogAgent_Barker::Describe(TypeInfo<C_DogAgent_Barker>& type) {
    type.Field("dogAgent", &C_DogAgent_Barker::dogAgent)
        .Field("wanderDistance", &C_DogAgent_Barker::wanderDistance)
        .Field("barkChance", &C_DogAgent_Barker::barkChance)
        .Field("barkClips", &C_DogAgent_Barker::barkClips)
        .Field("dogBarkAudioSrc", &C_DogAgent_Barker::dogBarkAudioSrc);
}

Routine C_DogAgent_Barker::Begin() {
    dogAgent = Owner().Get<NavMeshAgent>();
    dogBarkAudioSrc = Owner().Get<AudioSource>();
    if (!dogAgent) co_return;
    co_await Until([] { return NavMeshSurface::Instance() && NavMeshSurface::Instance()->IsReady(); });
    co_await PickDestination();
    // The update is what starts a pause, so without an audio source the dog walks to this first
    // destination and stays there.
    if (!dogBarkAudioSrc) SetEnabled(false);
}

bool C_DogAgent_Barker::TryDestination() {
    const Ref<NavMeshSurface> ground = NavMeshSurface::Instance();
    if (!ground) return false;
    // The point may lie above or below the ground. With wanderDistance at 10, one that falls 6
    // metres over flat ground is beyond SnapDistance and fails.
    const Vec3 candidate = Owner().Position() + Chance().InsideUnitSphere() * wanderDistance;
    const std::optional<Vec3> snapped = ground->SamplePosition(candidate, SnapDistance);
    if (!snapped) return false;
    const NavPath path = ground->CalculatePath(Owner().Position(), *snapped);
    // A path that gets only part of the way counts as a failure, so the search moves on to another
    // candidate.
    return path.complete && dogAgent->SetDestination(*snapped);
}

Routine C_DogAgent_Barker::PickDestination() {
    // Set before the first suspension, so that no update takes the old destination for a fresh
    // arrival.
    m_searching = true;
    while (dogAgent) {
        for (int tried = 0; tried < CandidatesPerFrame; ++tried) {
            if (TryDestination()) {
                m_searching = false;
                co_return;
            }
        }
        co_await NextFrame();
    }
}

void C_DogAgent_Barker::OnUpdate() {
    if (!dogAgent || m_searching || isWaiting || !dogAgent->HasPath()) return;
    if (dogAgent->RemainingDistance() <= dogAgent->StoppingDistance &&
        dogAgent->Status() == NavMeshAgent::PathStatus::PathComplete) {
        Run(Wait(1));
    }
}

Routine C_DogAgent_Barker::Wait(float seconds) {
    isWaiting = true;
    bark = Chance().Value() > barkChance;
    LogInfo("Waiting At Dest");
    if (bark && dogBarkAudioSrc && !barkClips.empty()) {
        const Asset<AudioClip>& clip = barkClips[Chance().Range(0, static_cast<int>(barkClips.size()))];
        dogBarkAudioSrc->Clip = clip;
        dogBarkAudioSrc->Play();
        LogInfo("Barking");
        // The pause covers the whole clip: a clip of 2.5 seconds with seconds at 1 waits 3.5, and
        // an empty clip adds nothing.
        co_await Seconds(seconds + (clip ? clip->Length() : 0));
    } else {
        co_await Seconds(seconds);
        LogInfo("Wandering");
        co_await PickDestination();
    }
    isWaiting = false;
}

REGISTER_COMPONENT(C_DogAgent_Barker);

}  // namespace cw
