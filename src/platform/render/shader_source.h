#pragma once

#include "platform/core/asset_files.h"
#include "platform/render/property.h"

namespace cw {

/// Lower numbers are drawn first: near to far below `Sky`, far to near above it.
namespace RenderQueue {
inline constexpr int Opaque = 2000;
inline constexpr int Sky = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;

/// A number, "opaque", "transparent" or "overlay".
int FromData(const DataNode& node);
}  // namespace RenderQueue

enum class BlendMode { Off, Alpha, Premultiplied, Add, Multiply };
/// `Write` tests and writes, `Test` only tests, `Off` draws over everything.
enum class DepthMode { Write, Test, Off };
enum class CullMode { Back, Front, Off };

struct PassState {
    BlendMode blend = BlendMode::Off;
    DepthMode depth = DepthMode::Write;
    CullMode cull = CullMode::Back;
};

/// A shader file with its includes resolved and its own directives taken out.
struct ShaderSource {
    struct Pass {
        PassState state;
        std::string code;
    };

    /// By the number that the compiler's messages give them; the shader's own comes first.
    std::vector<std::string> files;
    std::string sharedCode;
    std::vector<Pass> passes;
    PropertySet defaults;
    int queue = RenderQueue::Opaque;

    bool Mentions(std::string_view text) const;

    static Result<ShaderSource> Read(const AssetFiles& assets, std::string_view name);
};

}  // namespace cw
