#include "app/player_view.h"

#include "paint/surface/paintable_object.h"
#include "platform/headset/flat_view.h"
#include "platform/render/graphics.h"
#include "platform/render/screen_fade.h"
#include "platform/scene/scene_loader.h"
#include "player/rig/player.h"

namespace cw {

bool IsPlayerReleased() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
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
        .isOffHandInUse = [] { return false; },
        .distanceToTarget = [](const Ray&) { return Infinity; },
        .distanceToObstacle = [](const Ray&) { return Infinity; },
    };
}

Result<void> WriteView(const Path& file, IVec2 size) {
    RenderTexture view(size.x, size.y);
    DrawFlatView(view);
    return WritePng(file, Service<Graphics>().Read(view), PngChannels::Rgb);
}

}  // namespace cw
