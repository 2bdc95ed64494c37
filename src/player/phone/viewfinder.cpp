#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"

namespace cw {
namespace {

/// Shows what a camera sees on the image of its object. The camera draws only while the image is shown.
class Viewfinder : public Component {
public:
    Ref<cw::Camera> Camera;

    static void Describe(TypeInfo<Viewfinder>& type) { type.Field("Camera", &Viewfinder::Camera); }

private:
    void OnEnable() override {
        Camera->SetEnabled(true);
        Owner().Require<UIImage>().SetTexture(Camera->Target);
    }

    void OnDisable() override {
        if (Camera) Camera->SetEnabled(false);
    }
};

REGISTER_COMPONENT(Viewfinder);

}  // namespace
}  // namespace cw
