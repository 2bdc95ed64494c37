#pragma once

#include <vector>

#include "platform/render/texture.h"

namespace cw {

/// Render textures of one size that a pass draws into at once: the pass's output N lands in the Nth. Drawing two
/// results in one pass spares the card a second pass over the same texels, and software a second round of its threads.
/// Main thread only.
class RenderTargets {
public:
    /// Throws a `std::invalid_argument` unless there are some, all of one size.
    explicit RenderTargets(std::vector<Asset<RenderTexture>> textures);

    size_t Count() const { return m_textures.size(); }
    IVec2 Size() const { return m_textures.front()->Size(); }
    RenderTexture& operator[](size_t index) const { return *m_textures.at(index); }
    /// A framebuffer with the textures as its colours, in order.
    unsigned Framebuffer() const;

private:
    std::vector<Asset<RenderTexture>> m_textures;
    mutable GlName m_framebuffer;
};

}  // namespace cw
