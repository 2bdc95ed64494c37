#pragma once

#include <map>

#include "platform/render/shader_source.h"

namespace cw {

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

/// "shaders/NAME.glsl": numbered passes, each compiled when it is first drawn with. See docs/rendering.md.
class Shader {
public:
    explicit Shader(ShaderSource source) : m_source(std::move(source)), m_usesLamps(m_source.Mentions("LAMP_COUNT")) {}

    /// A name may hold folders, such as "Hidden/PaintSetup_PaintTexture".
    static Result<Asset<Shader>> Load(std::string_view name);

    const ShaderSource& Source() const { return m_source; }
    int PassCount() const { return static_cast<int>(m_source.passes.size()); }

    /// Null for a pass that does not exist or compile, which is logged once as a fault. `lamps` is how many moving
    /// lamps the program lights with.
    const ShaderProgram* Program(int pass, int lamps = 0) const;

private:
    ShaderSource m_source;
    bool m_usesLamps;
    mutable std::map<std::pair<int, int>, std::optional<ShaderProgram>> m_programs;
};

}  // namespace cw
