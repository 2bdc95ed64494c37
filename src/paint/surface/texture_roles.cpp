/*
 * Allocates three textures of one size and trades roles between them by swapping slot numbers, so
 * that no texels move.
 */
#include "paint/surface/texture_roles.h"

#include "platform/render/graphics.h"

namespace cw {

TextureRoles::TextureRoles(IVec2 size) {
    for (Asset<RenderTexture>& slot : m_slots) slot = std::make_shared<RenderTexture>(size.x, size.y);
}

const RenderTargets& TextureRoles::PaintAndMask() const {
    const int paint = SlotOf(PaintTextureTypes::Paint), mask = SlotOf(PaintTextureTypes::Mask);
    // Built on first use and then kept, since the slots hold the same textures for life. Paint in
    // slot 2 and mask in slot 1 give entry 2 * 3 + 1 = 7.
    std::optional<RenderTargets>& targets = m_paintAndMask.at(paint * 3 + mask);
    if (!targets) targets.emplace(std::vector{m_slots[paint], m_slots[mask]});
    return *targets;
}

void TextureRoles::Rotate(PaintTextureTypes role) {
    std::swap(m_slotOfRole[static_cast<size_t>(role)],
              m_slotOfRole[static_cast<size_t>(PaintTextureTypes::Intermediate)]);
}

void TextureRoles::Clear() {
    for (const Asset<RenderTexture>& slot : m_slots) Service<Graphics>().Clear(*slot);
}

}  // namespace cw
