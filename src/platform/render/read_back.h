#pragma once

#include "platform/core/routine.h"
#include "platform/render/texture.h"

namespace cw {

/// Texels on their way back from the graphics card: `Image image = co_await ReadBack(texture);`. They are those of
/// the moment of asking. The image is empty when the card fails to deliver.
class ReadBack final : public Wait {
public:
    explicit ReadBack(const Texture& source);
    ReadBack(const ReadBack&) = delete;
    ~ReadBack();

    bool IsOver(const Clock& clock) override;
    RoutinePhase Phase() const override { return RoutinePhase::EndOfFrame; }
    Image await_resume();

private:
    IVec2 m_size;
    GlName m_buffer;
    void* m_fence = nullptr;
};

}  // namespace cw
