#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"

namespace cw {
namespace {

/// Shows what a camera sees on the image of its object. The camera draws for it only in the frames in which the image
/// is shown and the player may see it.
class Viewfinder : public Component, public CameraScreen {
public:
    Ref<cw::Camera> Camera;

    static void Describe(TypeInfo<Viewfinder>& type) { type.Field("Camera", &Viewfinder::Camera); }

    Bounds ScreenBounds() const override {
        Bounds box;
        const Vec2 half = UIRect::SizeOf(&Owner()) * 0.5f;
        for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
            box.Include(Owner().TransformPoint(Vec3(corner * half, 0)));
        }
        return box;
    }

private:
    void OnEnable() override {
        Camera->ShowOn(*this);
        Owner().Require<UIImage>().SetTexture(Camera->Target);
    }

    void OnDisable() override {
        if (Camera) Camera->StopShowingOn(*this);
    }
};

REGISTER_COMPONENT(Viewfinder);

}  // namespace
}  // namespace cw
