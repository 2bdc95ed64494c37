#pragma once

#include <map>

#include "platform/render/shader_source.h"

namespace cw {

/// What a material can leave out, so that its shader is compiled without the code for it: the software renderer runs
/// both sides of every branch, so a cheaper case needs a program of its own. A shader that names a macro below gets it
/// defined for a material that leaves that out (`Material::LeftOut`), and must then draw as the full program would.
namespace LeftOut {
enum : unsigned {
    Grime = 1,        ///< NO_GRIME: "_Grime" is 0.
    Emission = 2,     ///< NO_EMISSION: "_Emission" or "_EmissionColor" is 0.
    MainTexture = 4,  ///< NO_MAIN_TEX: "_MainTex" is white.
    Relief = 8,       ///< NO_RELIEF: "_BumpMap" is "flat".
    Stars = 16,       ///< NO_STARS: "_Stars" is 0.
    Sun = 32,         ///< NO_SUN: the view has no sunlight (a view's flag, not a material's).
    /// PACKED: "_MainTex" and "_BumpMap" are one texture and its relief that have a packed form (`PackedSurface`),
    /// which is read in their place, in one look-up, as `_PackedTex` with `_PackedBase`, `_PackedAlongRed`,
    /// `_PackedAlongGreen`, `_PackedGloss` and `_PackedFinish`.
    SecondLookUp = 64,
};
}  // namespace LeftOut

/// One pass of a shader, compiled.
struct ShaderProgram {
    struct Uniform {
        PropertyId id;
        int location = 0;
        unsigned type = 0;
        int textureUnit = 0;
    };

    GlName name;
    std::vector<Uniform> uniforms;
};

/// A program from the whole text of its two stages, for a pass that needs nothing of the scene's shaders; the error
/// holds the compiler's log where it is refused.
Result<GlName> LinkProgram(const char* vertex, const char* fragment);
/// A vertex stage for `LinkProgram`: three vertices, drawn without buffers, make one triangle over the whole target.
extern const char* const CoverVertexStage;

/// "shaders/NAME.glsl": numbered passes, each compiled when it is first drawn with. See docs/rendering.md.
class Shader {
public:
    explicit Shader(ShaderSource source);

    /// A name may hold folders, such as "Hidden/PaintSetup_PaintTexture".
    static Result<Asset<Shader>> Load(std::string_view name);

    const ShaderSource& Source() const { return m_source; }
    int PassCount() const { return static_cast<int>(m_source.passes.size()); }

    /// Null for a pass that does not exist or compile, which is logged once as a fault. `lamps` is how many moving
    /// lamps the program lights with, and `leftOut` holds `LeftOut` flags, of which those that the shader names count.
    const ShaderProgram* Program(int pass, int lamps = 0, unsigned leftOut = 0) const;
    /// The `LeftOut` flags whose macros the shader names.
    unsigned Omittable() const { return m_omittable; }
    /// Whether its programs differ by the number of lamps they light with.
    bool UsesLamps() const { return m_usesLamps; }
    /// How many programs all shaders have compiled so far, of any pass; take differences.
    static int64_t ProgramsMade();

private:
    ShaderSource m_source;
    bool m_usesLamps;
    unsigned m_omittable = 0;
    mutable std::map<std::tuple<int, int, unsigned>, std::optional<ShaderProgram>> m_programs;
};

}  // namespace cw
