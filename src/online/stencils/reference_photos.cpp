/*
 * Shows the pictures of a local folder one at a time on a panel, and lets the laser drag the one
 * shown and a button enlarge it. Waking finds the folder and hands over to RefreshImages, which
 * lists the files and starts the first load. Stepping starts further loads through the same
 * handle, so a newer request replaces one still under way. OnUpdate moves the picture by the
 * laser's end while the trigger is held. An empty list turns stepping, zooming and dragging into
 * no-ops.
 */
#include "online/stencils/reference_photos.h"

#include "artwork/storage/headset_storage.h"
#include "online/stencils/stencil_placement.h"
#include "platform/core/folders.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "player/input/controller.h"
#include "player/menus/ui_button.h"
#include "player/pointers/ui_laser_pointer.h"
#include "player/rig/player.h"
#include "player/shared/helpers.h"

namespace cw {

void ReferencePhotos::Describe(TypeInfo<ReferencePhotos>& type) {
    type.Field("Screen", &ReferencePhotos::Screen)
        .Field("NoImagesText", &ReferencePhotos::NoImagesText)
        .Field("PictureButtons", &ReferencePhotos::PictureButtons)
        .Operation("Next", &ReferencePhotos::Next)
        .Operation("Prev", &ReferencePhotos::Prev)
        .Operation("Zoom", &ReferencePhotos::Zoom)
        .Operation("ResetView", &ReferencePhotos::ResetView)
        .Operation("RefreshImages", &ReferencePhotos::RefreshImages);
}

void ReferencePhotos::OnWake() {
    m_referencePath = LocalPictureFolder("ReferenceImages");
    // The rectangle and the scale must be taken before RefreshImages runs: with an empty folder it
    // calls ResetView at once, which uses both.
    ScreenRect = Screen->Owner().Get<UIRect>();
    m_scale = Screen->Owner().LocalScale();
    if (const Ref<UILaserPointer> laser = UILaserPointer::Instance()) {
        laser->OnUIDetectedStateChanged.Add(this, [this](bool active) { m_IsPointerActive = active; });
        laser->OnControlEnter.Add(this, [](Object*) {});
    }
    RefreshImages();
}

void ReferencePhotos::RefreshImages() {
    m_Index = 0;
    m_ImageList = ListLocalPictures(m_referencePath);
    const bool none = m_ImageList.empty();
    Screen->SetColor(none ? Color::Black : Color::White);
    NoImagesText->SetActive(none);
    for (const Ref<UIButton>& button : PictureButtons) {
        if (button) button->SetLocked(none);
    }
    if (none) return ResetView();
    m_load.Stop();
    m_load = Run(LoadImageAsync(m_ImageList[0]));
}

void ReferencePhotos::Step(int step) {
    if (m_ImageList.empty()) return;
    m_Index = Helpers::Wrap(m_Index + step, static_cast<int>(m_ImageList.size()));
    // Without the stop, a slow load begun earlier could finish after this one and put its picture
    // back on the screen.
    m_load.Stop();
    m_load = Run(LoadImageAsync(m_ImageList[m_Index]));
}

Routine ReferencePhotos::LoadImageAsync(Path MediaUrl) {
    const Asset<Texture> picture = co_await LoadPictureFile(MediaUrl);
    // A picture that cannot be read leaves the one before; the reason is in the log.
    if (!picture) co_return;
    Screen->SetTexture(picture);
    ResetView();
}

void ReferencePhotos::Zoom() {
    // An empty screen has nothing to enlarge.
    if (m_ImageList.empty()) return;
    // Switches between the scale found on waking and twice that; the picture's place is kept, so a
    // dragged picture stays where it was dragged.
    isZoomEnabled = !isZoomEnabled;
    Screen->Owner().SetLocalScale(isZoomEnabled ? m_scale * 2.0f : m_scale);
}

void ReferencePhotos::ResetView() {
    Screen->Owner().SetLocalScale(m_scale);
    ScreenRect->At = Vec2(0);
    isZoomEnabled = false;
}

std::optional<Vec2> ReferencePhotos::LaserPoint() const {
    const Ref<UILaserPointer> laser = UILaserPointer::Instance();
    if (!laser || !laser->hitPoint) return std::nullopt;
    return Vec2(Owner().InverseTransformPoint(laser->hitPoint->Position()));
}

bool ReferencePhotos::IsPointingAtPicture() const {
    const Ref<UILaserPointer> laser = UILaserPointer::Instance();
    const Object* frame = Screen->Owner().Parent();
    if (!laser || !laser->hitPoint || !frame) return false;
    // The frame is the screen's parent, so the tested area neither moves with a dragged picture
    // nor grows with an enlarged one.
    const Vec2 point(frame->InverseTransformPoint(laser->hitPoint->Position()));
    return UIArea::Around(Vec2(0), UIRect::SizeOf(frame)).Contains(point);
}

void ReferencePhotos::OnUpdate() {
    if (!m_IsPointerActive || m_ImageList.empty()) return;
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player) return;
    const Ref<CWVR_Controller_Base> hand = player->GetController(true);
    const std::optional<Vec2> point = LaserPoint();
    if (!point) return;
    // The screen keeps its depth: only its place on the panel follows the laser.
    // A press on a button beside the picture, such as the one that resets it, leaves it where that puts it.
    if (hand->TriggerOnePressed()) {
        m_dragging = IsPointingAtPicture();
        // The offset keeps the picture from jumping to the laser: with the picture at (10, 0) and
        // a press at (4, 2) it is (6, -2), and moving the laser to (5, 2) puts the picture at (11,
        // 0).
        m_DragOffset = ScreenRect->At - *point;
    }
    if (m_dragging && hand->TriggerOneDown()) ScreenRect->At = *point + m_DragOffset;
}

REGISTER_COMPONENT(ReferencePhotos);

}  // namespace cw
