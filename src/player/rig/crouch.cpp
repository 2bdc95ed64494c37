#include "platform/scene/type_info.h"
#include "player/input/controller.h"
#include "player/rig/player.h"

namespace cw {
namespace {

/// Lowers the rig by a fixed distance while button two of the controller above it is held. It knows nothing of the
/// rig's own crouch.
class CWVR_Crouch : public Component {
public:
    float CrouchDistance = 0.5f;

    static void Describe(TypeInfo<CWVR_Crouch>& type) { type.Field("CrouchDistance", &CWVR_Crouch::CrouchDistance); }

private:
    void OnStart() override {
        m_Controller = CWVR_Controller_Base::RecurseUpwardsForController(Owner());
        if (!m_Controller) LogError("Could not find controller in parent");
    }

    void OnUpdate() override {
        if (m_Controller && m_Controller->ButtonTwoPressed()) SetCrouching(true);
        if (m_Controller && m_Controller->ButtonTwoReleased()) SetCrouching(false);
    }

    void SetCrouching(bool crouching) const {
        if (std::exchange(IsCrouching, crouching) == crouching) return;
        CWVR_Player::Instance()->Owner().Translate({0, crouching ? -CrouchDistance : CrouchDistance, 0});
    }

    static inline bool IsCrouching = false;
    Ref<CWVR_Controller_Base> m_Controller;
};

REGISTER_COMPONENT(CWVR_Crouch);

}  // namespace
}  // namespace cw
