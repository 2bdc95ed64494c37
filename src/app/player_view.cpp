/*
 * Answers questions about the running game by looking up the player, the physics world and the
 * menus anew on each call, with no state of its own. The desk receives its answers as callbacks,
 * which repeat those lookups whenever it asks.
 */
#include "app/player_view.h"

#include "paint/surface/paintable_object.h"
#include "platform/headset/flat_view.h"
#include "platform/physics/queries.h"
#include "platform/render/graphics.h"
#include "platform/render/screen_fade.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/event_system.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"

namespace cw {
namespace {

LayerMask Solids() {
    return LayerMask::Named("Default") | LayerMask::Named("Teleport") | LayerMask::Named("Paintable");
}

// A miss counts as infinitely far, so callers can compare distances without a special case.
float DistanceToSolid(const Ray& ray, LayerMask layers) {
    const RaycastHit hit = Raycast(ray, Infinity, layers);
    return hit ? hit.distance : Infinity;
}

float DistanceToMenu(const Ray& ray) {
    const UIHit hit = EventSystem::Raycast(ray);
    return hit.object ? hit.distance : Infinity;
}

}  // namespace

bool IsPlayerReleased() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    // The player and the fade are tested before anything is read through them. A level without a
    // paintable object passes the last test, since it has no surface to wait for.
    return player && player->Fade && player->Fade->Level() == 0 && !player->IsPlayerLocked() &&
           !Service<SceneLoader>().IsLoading() && (PaintableObject::IsReady || !PaintableObject::Instance());
}

Side MainHandSide() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    return player ? player->SideOf(true) : Side::Right;
}

DeskSurroundings GameSurroundings() {
    return {
        .mainHand = MainHandSide,
        .isOffHandInUse = [] { return Phone::Instance() && Phone::Instance()->PhoneRoot->IsActive(); },
        .distanceToTarget =
            [](const Ray& ray) {
                // The nearer hit wins: a menu at 1.2 before a wall at 2 gives 1.2. Grabbable
                // things count as targets here, but not as obstacles below.
                return std::min(DistanceToMenu(ray), DistanceToSolid(ray, Solids() | LayerMask::Named("Grabbable")));
            },
        .distanceToObstacle = [](const Ray& ray) { return DistanceToSolid(ray, Solids()); },
    };
}

Result<void> WriteView(const Path& file, IVec2 size) {
    RenderTexture view(size.x, size.y);
    DrawFlatView(view);
    return WritePng(file, Service<Graphics>().Read(view), PngChannels::Rgb);
}

}  // namespace cw
