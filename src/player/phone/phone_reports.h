#pragma once

// How work that takes a while, such as a save or a download, keeps the player informed. Each does nothing where there
// is no rig or no phone.

#include <functional>
#include <string_view>

namespace cw {

class Component;
class UIMenu;

void LockLocalPlayer(bool locked, bool lockteleport);
void ShowPhonePage(std::string_view page);
void SendPhoneHome();
/// The good pulse, on the hand that holds the phone.
void PulsePhoneHand();

/// Shows the menu's "ConfirmationDialog" and passes the answer on. A question that the player leaves unanswered lapses,
/// so that a later yes to something else cannot answer it.
void AskForConfirmation(UIMenu& menu, Component& asker, std::function<void(bool confirmed)> onAnswer);

}  // namespace cw
