#pragma once

// What can be told of the game from the player's side of the screen.

#include "platform/core/files.h"
#include "platform/headset/desk_device.h"

namespace cw {

/// A level has loaded, and the player stands in it with a clear view, free to act.
bool IsPlayerReleased();

/// The hand that holds the can.
Side MainHandSide();

/// What the desk needs to know of the game to place the player's hands.
DeskSurroundings GameSurroundings();

/// Writes what the head sees as a PNG file.
Result<void> WriteView(const Path& file, IVec2 size);

}  // namespace cw
