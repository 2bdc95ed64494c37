// Whoever awaits a read-back may outlive the surface, so these routines touch no member after a wait until they know
// that it is still there.

#include "paint/surface/paint_texture.h"
#include "platform/render/graphics.h"

namespace cw {
namespace {

// A surface 1000 rows high takes 16 strips: fifteen full ones cover 960 rows and the last has 40.
constexpr int StripRows = 64;
constexpr int LoadPass = 0;
constexpr int LoadMirroredPass = 4;

Error SurfaceGone() {
    return Failure("the paint surface went away while it was being read");
}

void MakeRoom(Image& transfer, IVec2 size, std::string_view name) {
    if (transfer.Size() == size) return;
    LogInfo("SETTING UP TEMP {} TEXTURE", name);
    transfer = Image(size.x, size.y);
}

}  // namespace

// Spreads the reading over many frames. Both layers are gathered in locals and moved to the
// members only at the end, so a failure halfway leaves both arrays empty instead of one filled. A
// failed read returns at once, since the surface may be gone and its members with it.
Task<Result<void>> PaintTexture::GetTexturesSlow() {
    ClearByteArrays();
    SetupTempTextures();
    LogInfo("Slow Route");
    LogInfo("Check one");
    Bytes paint, mask;
    Result<void> read = co_await ReadInStrips(PaintTextureTypes::Paint, tempPaintTexture, RawLayout::Argb, paint);
    if (!read) co_return read;
    LogInfo("Check 2");
    read = co_await ReadInStrips(PaintTextureTypes::Mask, tempMaskTexture, RawLayout::Rgb, mask);
    if (!read) co_return read;
    paintBytes = std::move(paint);
    maskBytes = std::move(mask);
    LogInfo("Textures Ready");
    co_return read;
}

// The transfer image belongs to the surface, so it may be touched only after the check that
// follows each wait. The bytes go to the caller's own buffer, which lives on in the awaiting
// routine.
Task<Result<void>> PaintTexture::ReadInStrips(PaintTextureTypes role, Image& transfer, RawLayout layout, Bytes& into) {
    const Ref<PaintTexture> self = this;
    const IVec2 size = Size();
    into.reserve(RawSize(size, layout));
    for (int row = 0; row < size.y; row += StripRows) {
        co_await EndOfFrame();
        if (!self) co_return SurfaceGone();
        // Another read-back may have ended since the last strip, and let the image go.
        if (transfer.Size() != StripSize()) transfer = Image(size.x, StripRows);
        const int rows = std::min(StripRows, size.y - row);
        // Each strip lands at the top of the transfer image, so the rows to append start at 0
        // whatever the row on the surface.
        Service<Graphics>().Read(*m_paintTextures.value()[role], {0, row, size.x, rows}, transfer, {0, 0});
        AppendRawRows(transfer, 0, rows, layout, into);
    }
    transfer = {};
    co_await NextFrame();
    // This last check lets the caller use the surface's members straight after a success.
    if (!self) co_return SurfaceGone();
    co_return Result<void>();
}

Task<Result<void>> PaintTexture::GetTexturesFast() {
    LogInfo("FAST ROUTE");
    const Result<void> read = co_await GetTexturesAsync();
    if (read) LogInfo("Texture Bytes Ready");
    co_return read;
}

// Reads each layer in one request instead of strips, with the same rule as the slow route: the
// members are filled only when both layers have arrived.
Task<Result<void>> PaintTexture::GetTexturesAsync() {
    ClearByteArrays();
    Bytes paint, mask;
    Result<void> read = co_await ReadWhole(PaintTextureTypes::Paint, paint);
    if (!read) co_return read;
    LogInfo("Grabbing Mask");
    read = co_await ReadWhole(PaintTextureTypes::Mask, mask);
    if (!read) co_return read;
    paintBytes = std::move(paint);
    maskBytes = std::move(mask);
    co_return read;
}

Task<Result<void>> PaintTexture::ReadWhole(PaintTextureTypes role, Bytes& into) {
    const Ref<PaintTexture> self = this;
    ReadBack request(*m_paintTextures.value()[role]);
    Image image = co_await request;
    if (!self) co_return SurfaceGone();
    // A size other than the surface's is how a failed read shows itself; such an image never
    // reaches the caller's bytes.
    if (image.Size() != Size()) {
        const Error failure = Failure("the graphics card did not deliver the paint");
        LogError("{}", failure.message);
        co_return failure;
    }
    into = std::move(image.texels);
    co_return Result<void>();
}

// Runs before each read-back starts, so the bytes of an earlier one cannot pass for the new
// result.
void PaintTexture::ClearByteArrays() {
    paintBytes = Bytes();
    maskBytes = Bytes();
}

void PaintTexture::SetupTempTextures() const {
    MakeRoom(tempPaintTexture, StripSize(), "PAINT");
    MakeRoom(tempMaskTexture, StripSize(), "MASK");
}

// Full width and always 64 rows: a surface 2048 wide gets 2048 by 64, even for its shorter last
// strip.
IVec2 PaintTexture::StripSize() const {
    return {Size().x, StripRows};
}

void PaintTexture::SetPaintTexture(const Image& image, bool flipX) {
    m_wasJustCleaned = false;
    if (!m_paintTextures) return LogInfo("{:!<72}PAINT WAS NULL", "");
    Restore(*GetPaintRT(), image, flipX);
}

// Unlike the paint, a restored mask also restarts the drying over the whole surface.
void PaintTexture::SetMaskTexture(const Image& image, bool flipX) {
    if (!m_paintTextures) return LogInfo("{:!<72}MASK WAS NULL", "");
    Restore(*GetMaskRT(), image, flipX);
    // The image may be wet anywhere; it dries with the next stroke's drying, as the rest does.
    m_wet = TexelRect::Whole(Size());
    m_wetSteps = DryingFrames;
}

void PaintTexture::Restore(Texture& target, const Image& image, bool flipX) const {
    if (flipX) LogInfo("Flippadeedoo!");
    const Texture source(image);
    // The old content is about to be replaced entirely, so the graphics card need not keep it.
    Service<Graphics>().Discard(target);
    Service<Graphics>().Blit(&source, target, *blitMaterialTexture, flipX ? LoadMirroredPass : LoadPass);
}

Color PaintTexture::TexelAt(const Texture& texture, Vec2 uv) const {
    // The cast cuts off the fraction: on a side of 1024, 0.5 gives texel 512 and 0.9999 gives
    // 1023.
    return Service<Graphics>().ReadTexel(texture, IVec2(uv * Vec2(Size())));
}

}  // namespace cw
