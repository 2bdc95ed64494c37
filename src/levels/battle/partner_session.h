#pragma once

#include "platform/scene/component.h"

namespace cw {

class CWVR_Player;
class NetworkDummyCommander;
class UIImage;
class UIText;

/// A timed session on a partner's two walls: a length is picked, the walls are handed out by the players' places in
/// the room, five seconds count down, and the session runs to its closing text. Every client keeps its own clock.
class C_MoltenPane_Timer : public Component {
public:
    float sessionDurationMinutes = 1;
    float SessionDurationSeconds = 60;
    std::vector<Ref<UIImage>> ClockWipeImages;
    Ref<UIImage> CountDownClockWipeImages;
    std::vector<Ref<UIText>> TimeTexts;
    Ref<UIText> CountDownTimeTexts;
    Ref<UIText> FinalText;
    Ref<UIText> YourWallP1, YourWallP2;
    Ref<Object> MainPannel;
    float CountDownSeconds = 5;

    float sessionCompleteRatio = 0;
    float sessionCurrentTime = 0;
    float lastSessionDuration = 0;
    bool sessionActive = false;
    bool countDownClock = false;

    static void Describe(TypeInfo<C_MoltenPane_Timer>& type);

    void setSessionDuration(int minutes);
    void StartBombingSession() { BeginBombingSession(); }
    void UpdateClockDisplay();
    void SetYourWallText(int Player);
    void CountDownClockActive(bool isActive);
    void EndBombingSession();
    static std::string convertFloatToMinutesSeconds(float Timefloat);

private:
    void OnUpdate() override;
    void OnDestroy() override;
    void BeginBombingSession();
    static void LockPhoneButtons(bool locked);
    void GiveBackWhatWatchingTook();

    /// A player who only watches a session is given back the can and the walls that it had before, when it ends.
    bool m_watching = false;
    int m_modeBefore = 0;
    std::vector<bool> m_wallsBefore;
};

/// Shows the partner's current event notice, from the page that the settings name.
class RarizoZuzoz_InfoFetch : public Component {
public:
    static constexpr std::string_view NoEvents = "No Events at this time.";
    static constexpr size_t LongestNotice = 700;

    static void Describe(TypeInfo<RarizoZuzoz_InfoFetch>& type);

    /// What a page says: the text before the marker, or nothing when that is too long to show.
    static std::string NoticeOf(std::string_view page);

private:
    void OnStart() override { Run(GetRarizoZuzozInfo()); }
    Routine GetRarizoZuzozInfo();
};

/// Holds the two painters of a partner's level for a game that is still to come; it does nothing yet.
class RarizoZuzozGame : public Component {
public:
    Ref<CWVR_Player> PlayerOne;
    Ref<NetworkDummyCommander> PlayerTwo;
    bool init = false;

    static void Describe(TypeInfo<RarizoZuzozGame>& type);
};

}  // namespace cw
