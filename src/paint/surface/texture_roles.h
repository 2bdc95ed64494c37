#pragma once

#include <array>

#include "platform/render/render_targets.h"

namespace cw {

enum class PaintTextureTypes {
    Paint,         ///< Colour, with straight alpha for coverage.
    Mask,          ///< Red: metallic. Green: wetness. Blue: the stencil.
    Intermediate,  ///< The target of the next pass over a whole texture.
};

/// Three textures that take turns at the three roles, so that the result of a pass is never copied back.
class TextureRoles {
public:
    explicit TextureRoles(IVec2 size);

    int SlotOf(PaintTextureTypes role) const { return m_slotOfRole[static_cast<size_t>(role)]; }
    const Asset<RenderTexture>& operator[](PaintTextureTypes role) const { return m_slots[SlotOf(role)]; }

    /// The paint and the mask, in that order, for a pass that draws both.
    const RenderTargets& PaintAndMask() const;
    /// Gives `role` to the intermediate texture, and makes the one that had it the intermediate.
    void Rotate(PaintTextureTypes role);
    void Clear();

private:
    std::array<Asset<RenderTexture>, 3> m_slots;
    std::array<int, 3> m_slotOfRole{0, 1, 2};
    /// By the slots of the paint and of the mask.
    mutable std::array<std::optional<RenderTargets>, 9> m_paintAndMask;
};

}  // namespace cw
