#pragma once

#include "platform/core/files.h"
#include "platform/scene/component.h"

namespace cw {

class UIButton;
class UIImage;
class UIRect;

/// The player's own reference pictures from the folder "ReferenceImages", one at a time, to paint from. A pull of the
/// trigger on the picture drags it about while the trigger is held; it works without the network.
class ReferencePhotos : public Component {
public:
    Ref<UIImage> Screen;
    Ref<Object> NoImagesText;
    /// Stepping, zooming and centring, locked while there is no picture to act on.
    std::vector<Ref<UIButton>> PictureButtons;

    static void Describe(TypeInfo<ReferencePhotos>& type);

    void Next() { Step(1); }
    void Prev() { Step(-1); }
    void Zoom();
    void ResetView();
    void RefreshImages();

private:
    void OnWake() override;
    void OnUpdate() override;
    void Step(int step);
    Routine LoadImageAsync(Path MediaUrl);
    /// Where the laser ends, in this panel's own space.
    std::optional<Vec2> LaserPoint() const;
    /// Whether the laser ends within the picture's frame, and not on a button beside it.
    bool IsPointingAtPicture() const;

    Ref<UIRect> ScreenRect;
    Vec3 m_scale{1};
    Path m_referencePath;
    std::vector<Path> m_ImageList;
    int m_Index = 0;
    bool isZoomEnabled = false;
    Vec2 m_DragOffset{0};
    bool m_IsPointerActive = false;
    bool m_dragging = false;
    RoutineHandle m_load;
};

}  // namespace cw
