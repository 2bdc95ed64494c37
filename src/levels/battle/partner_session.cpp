/*
 * Runs a timed painting session that each client keeps by its own clock, and fetches a short
 * notice for a label. BeginBombingSession hands out the walls and starts a count-down; OnUpdate
 * then carries the count-down into the session and the session to its end. Both phases share
 * sessionCurrentTime, SessionDurationSeconds and sessionCompleteRatio, so the chosen length is
 * kept apart in lastSessionDuration.
 */
#include "levels/battle/partner_session.h"

#include "levels/battle/clock_timer.h"
#include "multiplayer/network_dummy_commander.h"
#include "multiplayer/network_manager.h"
#include "paint/surface/paintable_object.h"
#include "platform/physics/collider.h"
#include "platform/rooms/room_service.h"
#include "platform/scene/settings.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/web/web_request.h"
#include "player/menus/ui_button.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"

namespace cw {

REGISTER_COMPONENT(C_MoltenPane_Timer);
REGISTER_COMPONENT(RarizoZuzoz_InfoFetch);
REGISTER_COMPONENT(RarizoZuzozGame);

void RarizoZuzozGame::Describe(TypeInfo<RarizoZuzozGame>& type) {
    type.Field("PlayerOne", &RarizoZuzozGame::PlayerOne).Field("PlayerTwo", &RarizoZuzozGame::PlayerTwo);
}

void C_MoltenPane_Timer::Describe(TypeInfo<C_MoltenPane_Timer>& type) {
    type.Field("sessionDurationMinutes", &C_MoltenPane_Timer::sessionDurationMinutes)
        .Field("SessionDurationSeconds", &C_MoltenPane_Timer::SessionDurationSeconds)
        .Field("ClockWipeImages", &C_MoltenPane_Timer::ClockWipeImages)
        .Field("CountDownClockWipeImages", &C_MoltenPane_Timer::CountDownClockWipeImages)
        .Field("TimeTexts", &C_MoltenPane_Timer::TimeTexts)
        .Field("CountDownTimeTexts", &C_MoltenPane_Timer::CountDownTimeTexts)
        .Field("FinalText", &C_MoltenPane_Timer::FinalText)
        .Field("YourWallP1", &C_MoltenPane_Timer::YourWallP1)
        .Field("YourWallP2", &C_MoltenPane_Timer::YourWallP2)
        .Field("MainPannel", &C_MoltenPane_Timer::MainPannel)
        .Operation("setSessionDuration", &C_MoltenPane_Timer::setSessionDuration);
}

std::string C_MoltenPane_Timer::convertFloatToMinutesSeconds(float Timefloat) {
    return ClockTimer::convertFloatToMinutesSeconds(Timefloat);
}

void C_MoltenPane_Timer::LockPhoneButtons(bool locked) {
    const Ref<Phone> phone = Phone::Instance();
    if (!phone) return;
    if (phone->LoadButton) phone->LoadButton->SetLocked(locked);
    if (phone->CleanButton) phone->CleanButton->SetLocked(locked);
}

// Does nothing during a session or for a length of zero or less. A choice of 3 is kept as 3
// minutes and 180 s; the minutes are needed again once the count-down has used
// SessionDurationSeconds for itself.
void C_MoltenPane_Timer::setSessionDuration(int minutes) {
    if (sessionActive || minutes <= 0) return;
    lastSessionDuration = sessionDurationMinutes = float(minutes);
    SessionDurationSeconds = float(minutes) * 60;
    sessionCurrentTime = 0;
    UpdateClockDisplay();
    StartBombingSession();
}

// Prepares this client for a session: locks the phone buttons, cleans the paint, settles who
// paints which wall and starts the count-down.
void C_MoltenPane_Timer::BeginBombingSession() {
    if (MainPannel) MainPannel->SetActive(false);
    LockPhoneButtons(true);
    std::vector<MeshCollider*> walls;
    if (const Ref<PaintableObject> surface = PaintableObject::Instance()) {
        walls = surface->Owner().GetAllInChildren<MeshCollider>(Inactive::Include);
    }
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) network->CleanPaint(true);
    if (FinalText) FinalText->Owner().SetActive(false);
    if (walls.size() < 2) {
        // Without two walls there is no session: the panel comes back and the phone is let go.
        LockPhoneButtons(false);
        if (MainPannel) MainPannel->SetActive(true);
        return;
    }
    const RoomService& rooms = Service<RoomService>();
    // Role 1 paints the first wall, role 2 the second, and role 3 watches. Outside a room, or as
    // master, the player has role 1; the second in the player list has role 2; a third one keeps
    // 3.
    int role = 3;
    if (!rooms.InRoom() || rooms.IsMasterClient()) {
        role = 1;
    } else if (const RoomPlayer* me = rooms.LocalPlayer();
               me && rooms.PlayerList().size() >= 2 && rooms.PlayerList()[1].UserId == me->UserId) {
        role = 2;
    }
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    // The mode and walls are saved before they are changed below, and only when watching begins.
    // If a second session started while the player was still watching, saving again would record
    // JUST_HANDS as the mode to go back to.
    if (role == 3 && !m_watching && player) {
        m_watching = true;
        m_modeBefore = int(player->GetMode());
        m_wallsBefore = {walls[0]->IsEnabled(), walls[1]->IsEnabled()};
    } else if (role != 3) {
        m_watching = false;
    }
    if (player) player->SetMode(role == 3 ? CWVR_Player::Mode::JUST_HANDS : CWVR_Player::Mode::MOLTEN_PANES);
    walls[0]->SetEnabled(role == 1);
    walls[1]->SetEnabled(role == 2);
    SetYourWallText(role);
    sessionCurrentTime = 0;
    CountDownClockActive(true);
    // The count-down borrows the session's length field; OnUpdate puts the real length back when
    // it is over.
    SessionDurationSeconds = CountDownSeconds;
}

// The text is worked out here, but the fill uses the ratio as OnUpdate last left it, so the ratio
// has to be brought up to date before this is called.
void C_MoltenPane_Timer::UpdateClockDisplay() {
    for (const Ref<UIText>& text : TimeTexts) {
        if (text) text->SetText(convertFloatToMinutesSeconds(SessionDurationSeconds - sessionCurrentTime));
    }
    for (const Ref<UIImage>& image : ClockWipeImages) {
        if (image) image->SetFill(sessionCompleteRatio);
    }
}

// Role 3 matches neither text and so hides both, which OnUpdate uses when the count-down ends.
// Numbers outside 1 to 3 change nothing.
void C_MoltenPane_Timer::SetYourWallText(int Player) {
    if (Player < 1 || Player > 3) return;
    if (YourWallP1) YourWallP1->Owner().SetActive(Player == 1);
    if (YourWallP2) YourWallP2->Owner().SetActive(Player == 2);
}

void C_MoltenPane_Timer::CountDownClockActive(bool isActive) {
    countDownClock = isActive;
    LogInfo("what I'm Not good Enough!:{}", isActive ? "True" : "False");
    if (CountDownTimeTexts) CountDownTimeTexts->Owner().SetActive(isActive);
    if (CountDownClockWipeImages) CountDownClockWipeImages->Owner().SetActive(isActive);
}

void C_MoltenPane_Timer::OnUpdate() {
    if (!countDownClock && !sessionActive) return;
    // Nothing carries the session between players, so each one keeps time for itself.
    sessionCurrentTime += DeltaTime();
    sessionCompleteRatio = sessionCurrentTime / SessionDurationSeconds;
    if (countDownClock) {
        if (CountDownTimeTexts) {
            // The added second makes up for the cut-off fraction. In a count-down of 3 s, 0.2 s
            // in, 3.8 shows as 00:03, and the last second shows 00:01 instead of 00:00.
            CountDownTimeTexts->SetText(convertFloatToMinutesSeconds(SessionDurationSeconds - sessionCurrentTime + 1));
        }
        if (CountDownClockWipeImages) CountDownClockWipeImages->SetFill(sessionCompleteRatio);
        if (sessionCompleteRatio > 1) {
            LogInfo("I did this at: {}", convertFloatToMinutesSeconds(SessionDurationSeconds - sessionCurrentTime));
            sessionActive = true;
            // Length, time and ratio change over together. Left as they were, the count-down's
            // seconds would be taken off the session, and its ratio above 1 would stand for a
            // finished one.
            SessionDurationSeconds = lastSessionDuration * 60;
            sessionCurrentTime = 0;
            sessionCompleteRatio = 0;
            SetYourWallText(3);
            CountDownClockActive(false);
        }
    } else if (sessionActive) {
        UpdateClockDisplay();
        if (sessionCompleteRatio > 1) EndBombingSession();
    }
}

// Clearing sessionActive lets setSessionDuration accept a new length. The time has passed the
// length by now, so the last display reads 00:00.
void C_MoltenPane_Timer::EndBombingSession() {
    sessionActive = false;
    if (MainPannel) MainPannel->SetActive(true);
    LockPhoneButtons(false);
    sessionDurationMinutes = lastSessionDuration;
    if (FinalText) FinalText->Owner().SetActive(true);
    UpdateClockDisplay();
    GiveBackWhatWatchingTook();
}

// Watching takes the can, the phone and the teleport away; without them back the player could neither paint in the
// court's battles nor leave the level.
void C_MoltenPane_Timer::GiveBackWhatWatchingTook() {
    // Clearing the flag as it is read gives things back once; for a player who painted, nothing
    // happens here.
    if (!std::exchange(m_watching, false)) return;
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->SetMode(CWVR_Player::Mode(m_modeBefore));
    const Ref<PaintableObject> surface = PaintableObject::Instance();
    if (!surface) return;
    // The walls are looked up again in the same way as at the start, so that each saved state
    // meets its own wall. The smaller of the two counts keeps the loop in range if there are now
    // fewer walls.
    const std::vector<MeshCollider*> walls = surface->Owner().GetAllInChildren<MeshCollider>(Inactive::Include);
    for (size_t wall = 0; wall < std::min(walls.size(), m_wallsBefore.size()); ++wall) {
        walls[wall]->SetEnabled(m_wallsBefore[wall]);
    }
}

// The level may go away in the middle of a session, so the phone is unlocked and the mode set here
// too, not just in EndBombingSession.
void C_MoltenPane_Timer::OnDestroy() {
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->SetMode(CWVR_Player::Mode::SPRAYING);
    LockPhoneButtons(false);
}

void RarizoZuzoz_InfoFetch::Describe(TypeInfo<RarizoZuzoz_InfoFetch>&) {}

// Keeps what stands before the marker, so "Hello:chromwall:rest" gives "Hello". Without a marker
// the whole page counts as the notice, and one longer than LongestNotice gives an empty string.
std::string RarizoZuzoz_InfoFetch::NoticeOf(std::string_view page) {
    const std::string_view notice = page.substr(0, page.find(":chromwall:"));
    return notice.size() > LongestNotice ? std::string() : std::string(notice);
}

Routine RarizoZuzoz_InfoFetch::GetRarizoZuzozInfo() {
    UIText& label = Owner().Require<UIText>();
    const WebResponse answer = co_await WebRequest::Get(Service<Settings>().Get("PartnerEventUrl"));
    std::string notice;
    if (!answer) {
        LogInfo("{}", answer.error);
    } else {
        notice = NoticeOf(answer.Text());
        LogInfo("{}", notice);
    }
    // A failed request, an empty page and an overlong notice all end here, and the label shows the
    // NoEvents term.
    if (notice.empty()) {
        label.SetTerm(NoEvents);
    } else {
        label.SetText(notice);
    }
}

}  // namespace cw
