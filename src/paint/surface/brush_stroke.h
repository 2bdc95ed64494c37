#pragma once

#include <array>

#include "platform/core/math.h"

namespace cw {

/// How many brushes can wait to be stamped, over all painters.
inline constexpr int BrushPoolSize = 200;

/// Who a brush belongs to. In a room, players paint under their avatars' view ids.
namespace PainterId {
inline constexpr int Offline = 0;
inline constexpr int Replay = 1;
/// The local player's: its avatar's view id in a room, which is never one of the above, and `Offline` elsewhere.
int Local();
}  // namespace PainterId

/// One frame's worth of spray.
struct BrushStroke {
    int Id = 0;  ///< The painter.
    Vec3 Point;
    Vec2 TexCoord;
    float Distance = 0;  ///< Metres from the nozzle.
    Vec4 Color;          ///< The fourth component is the pressure.
    bool First = false;  ///< Not joined to the painter's previous brush.
    float Metallic = 0;
    float canAngle = 0;  ///< Radians.
    // Each local to its parent.
    Vec3 CanPos;
    Quat CanRot;
    Vec3 HandPos;
    Quat HandRot;
};

/// One painter's queue of brushes, and where that painter's line has got to.
struct SprayLayer {
    int ID = 0;
    int numberOfBrushes = 0;
    std::array<int, BrushPoolSize> Brushes{};  ///< Slots of the brush pool, oldest first.
    bool NeedsUpdating = false;

    int CapIndex = 1;
    Vec3 Color;
    float Metallic = -1;
    bool forceSettingsUpdate = false;

    float frameRate = 0;        ///< Brushes a second that a remote painter makes; 0 for a local one.
    bool firstDropped = false;  ///< A remote stroke's start found no room, so its next brush starts it.
    int frameSkipCounter = 0;

    // Of the brush stamped last.
    Vec2 LastUV;              ///< Texels.
    float LastBrushSize = 0;  ///< Its distance.
    float lastCanAngle = 0;
    Vec4 lastColor;
    int lastCap = -1;
    float lastMetal = -1;

    /// How many brushes to stamp in this pass, so that a remote painter's line grows at the pace it was drawn.
    int TakeBudget(float frameSeconds);
};

}  // namespace cw
