#pragma once

#include "platform/physics/collider.h"
#include "platform/rooms/network_view.h"

namespace cw {

class ClockTimer;
class MeshCollider;
class UIImage;
class UIText;

class BattlegroundPlayer;

/// Two players of a room claim the two walls by standing in their slots, one of them picks a length, and they paint
/// against the master's clock; a cooldown with the results follows, and the slots open again.
class Battleground : public Component, public SceneWide<Battleground> {
public:
    enum class PlayerState { NONE, PLAYER_ONE, PLAYER_TWO, SPECTATOR };
    static constexpr std::string_view AwaitingPlayer = "AWAITING PLAYER";

    std::vector<Ref<UIText>> PlayerOneName, PlayerTwoName;
    std::vector<Ref<UIImage>> PlayerOneProfile, PlayerTwoProfile;
    Ref<Object> PlayerOneTrigger, PlayerTwoTrigger;
    Ref<Object> SelectGameTimePanel, YesNoPanel, FinishedStats;
    /// How to claim a wall: shown while no battle is on.
    Ref<Object> WaitingHint;
    Ref<ClockTimer> GetReadyTimer;
    std::vector<Ref<ClockTimer>> GameTimers;
    float CoolDownTime = 10;
    float GetReadySeconds = 5;
    /// The length that the developers' key starts a battle with.
    static constexpr float DeveloperSessionSeconds = 30;

    std::vector<Ref<MeshCollider>> playerPaintColliders;
    Ref<BattlegroundPlayer> MyPlayer;
    std::vector<Ref<BattlegroundPlayer>> m_RegisteredPlayers;
    Ref<BattlegroundPlayer> BattlePlayerOne, BattlePlayerTwo;
    bool areWeReady = false;
    bool challangeIsRunning = false;
    bool inCooldown = false;
    float m_SessionTime = 0;

    static void Describe(TypeInfo<Battleground>& type);

    void RegisterPlayer(BattlegroundPlayer& player);
    void UnregisterPlayer(BattlegroundPlayer& player);
    void PlayerOneEnteredTrigger();
    void PlayerTwoEnteredTrigger();
    void PlayerOneLeftTrigger() { LeftTrigger(); }
    void PlayerTwoLeftTrigger() { LeftTrigger(); }
    void SetSessionTimer(float minutes);
    void GoBackToTimeSelect();
    void StartBomb();

    // What the participants' calls do here.
    void SetUIVisibility(bool showTimeSelect, bool showYesNo);
    void SetSessionTime(float sessionTime);
    /// The length that either slot player picked, so that either of them may confirm it.
    void SetChosenLength(float sessionTime);
    void SetCurrentTime(float time);

    /// Seconds left of the running session on the master's clock, as its participant streams them; below 0 outside
    /// one.
    float MasterTimeRemaining() const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    /// Up and down put the rig in slot two and slot one; space starts a short battle.
    void DeveloperKeys();
    Routine ComeAlive();
    void JoinedRoom();
    void LeftTrigger();
    void UpdateSlot(PlayerState state, Ref<BattlegroundPlayer>& holder, const Ref<Object>& trigger,
                    const std::vector<Ref<UIText>>& names, const std::vector<Ref<UIImage>>& pictures);
    void SetWalls(bool wall0, bool wall1);
    bool WallEnabled(size_t index) const;
    void StartSessionClocks(bool followMaster);
    void FollowSessionFromStreams();
    void ResetAfterSession();
    Routine StartBombingChallange();
    Routine StartCooldown();
    static Routine LoadProfilePic(std::string url, Ref<UIImage> image);

    bool m_joinedRoom = false;
    /// The session was learnt of from the streams, by a client that joined after its start.
    bool m_followingStreams = false;
    bool m_gettingReady = false;
};

/// Every client's part in the battle: which slot its player claims, under which name and picture. The battle's calls
/// arrive on it.
class BattlegroundPlayer : public NetworkBehaviour {
public:
    int32_t ID = 0;
    std::string ProfileUrl, Username;
    Battleground::PlayerState PlayerState = Battleground::PlayerState::NONE;
    bool IsBattleActive = false;
    float TimeRemaining = -1;

    static void Describe(TypeInfo<BattlegroundPlayer>& type);

    bool IsMine() const;
    int32_t OwnerActor() const;
    void Send(std::string_view method, rooms::Values values) const;

    void OnWriteState(StateWriter& out) override;
    void OnReadState(StateReader& in) override;
    void OnRemoteCall(const RemoteCall& call) override;

private:
    void OnWake() override;
    void OnDestroy() override;
    Routine Register();
};

/// A slot's volume: it tells when the local player's head comes in or goes out, and the scene binds what follows.
class BattlegroundTrigger : public Component, public ContactListener {
public:
    std::string ColliderSearchString = "HeadCollider";
    Event<> OnEnter, OnExit;

    static void Describe(TypeInfo<BattlegroundTrigger>& type);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace cw
