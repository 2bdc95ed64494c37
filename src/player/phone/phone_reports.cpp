/*
 * Forwards progress reports to the player and the phone if they exist, and runs a one-time yes or
 * no question on a menu.
 */
#include "player/phone/phone_reports.h"

#include "player/feedback/haptic_helper.h"
#include "player/menus/ui_menu.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"

namespace cw {

void LockLocalPlayer(bool locked, bool lockteleport) {
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->LockPlayer(locked, lockteleport);
}

void ShowPhonePage(std::string_view page) {
    if (const Ref<Phone> phone = Phone::Instance()) phone->Menu->SetMenu(page);
}

void SendPhoneHome() {
    if (const Ref<Phone> phone = Phone::Instance()) phone->Menu->GoHome();
}

// The phone is in the off hand, so the flag goes in as it is; UIMeshRaycaster negates it to reach
// the other hand.
void PulsePhoneHand() {
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) HapticHelper::PlayGoodClip(player->IsRightHanded());
}

void AskForConfirmation(UIMenu& menu, Component& asker, std::function<void(bool confirmed)> onAnswer) {
    struct Question {
        ListenerId answered = 0, left = 0;
    };
    // Shared because both listeners need the ids, which Add returns only after the listeners have
    // been made.
    const auto question = std::make_shared<Question>();
    const auto close = [&menu, question] {
        menu.OnConfirmationEvent.Remove(question->answered);
        menu.OnMenuChanged.Remove(question->left);
    };

    // Opened before listening for a menu change, or opening the dialog could itself end the
    // question.
    menu.SetMenu("ConfirmationDialog");
    question->left = menu.OnMenuChanged.Add(&asker, close);
    question->answered = menu.OnConfirmationEvent.Add(&asker, [close, onAnswer](bool confirmed) {
        close();
        onAnswer(confirmed);
    });
}

}  // namespace cw
