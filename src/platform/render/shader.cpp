/*
 * Compiles the passes of a shader into programs on demand and keeps them. Shader::Program reduces
 * a request to what the source can tell apart, looks that up in m_programs, and on a first request
 * has Compile attach and link both stages and list the uniforms. LinkProgram goes through the same
 * AttachText and Link with texts that are complete in themselves. Compiling needs a current OpenGL
 * context; loading only reads text.
 */
#include "platform/render/shader.h"

#include <epoxy/gl.h>

#include "platform/scene/world.h"

namespace cw {
namespace {

constexpr std::pair<unsigned, std::string_view> LeftOutMacros[] = {
    {LeftOut::Grime, "NO_GRIME"},     {LeftOut::Emission, "NO_EMISSION"}, {LeftOut::MainTexture, "NO_MAIN_TEX"},
    {LeftOut::Relief, "NO_RELIEF"},   {LeftOut::Stars, "NO_STARS"},       {LeftOut::Sun, "NO_SUN"},
    {LeftOut::SecondLookUp, "PACKED"}};

// GLSL ES wants the #version line first, so the raw string opens without a line break and
// AttachStage puts this before all else.
constexpr std::string_view Preamble = R"(#version 320 es
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp samplerCube;
)";
constexpr std::string_view VertexPreamble = "#define VERTEX\n#define VARYING out\n";
constexpr std::string_view FragmentPreamble =
    "#define FRAGMENT\n#define VARYING in\nlayout(location = 0) out vec4 fragColor;\n";

int64_t programsMade = 0;

std::string InfoLog(GLuint object, PFNGLGETSHADERINFOLOGPROC getLog) {
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    return log;
}

Result<void> AttachText(GLuint program, GLenum stage, const char* characters) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // It lasts as long as the program holds it.
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) return Error{InfoLog(shader, glGetShaderInfoLog)};
    return {};
}

Result<void> AttachStage(GLuint program, GLenum stage, const std::string& code) {
    const std::string text =
        fmt::format("{}{}{}", Preamble, stage == GL_VERTEX_SHADER ? VertexPreamble : FragmentPreamble, code);
    return AttachText(program, stage, text.c_str());
}

Result<void> Link(GLuint program) {
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return Error{InfoLog(program, glGetProgramInfoLog)};
    return {};
}

// Other kinds of sampler than sampler2D are the scene's, which binds them to fixed units.
void ListUniforms(ShaderProgram& program) {
    GLint count = 0;
    glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &count);
    int textureUnits = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(program.name, i, sizeof name, nullptr, &length, &type, name);
        const GLint location = glGetUniformLocation(program.name, name);
        if (location < 0) continue;
        program.uniforms.push_back({name, location, type, textureUnits});
        // Each sampler2D gets the next unit, set once since the program keeps it: of a sampler2D,
        // a float and another sampler2D, the samplers read units 0 and 1.
        if (type == GL_SAMPLER_2D) glProgramUniform1i(program.name, location, textureUnits++);
    }
}

Result<ShaderProgram> Compile(const ShaderSource& source, size_t pass, int lamps, unsigned leftOut) {
    // A negative pass arrives here as a huge size_t and is refused as well.
    if (pass >= source.passes.size()) return Failure("there is no such pass");
    ShaderProgram program{GlName(GlName::Kind::Program)};
    std::string code = fmt::format("#define LAMP_COUNT {}\n", lamps);
    for (const auto& [flag, macro] : LeftOutMacros) {
        if (leftOut & flag) code += fmt::format("#define {}\n", macro);
    }
    // The macros must precede the code that tests them. They do not shift the lines in messages,
    // as the shared code opens with its own #line.
    code += source.sharedCode + source.passes[pass].code;
    for (const GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
        if (const Result<void> attached = AttachStage(program.name, stage, code); !attached) return attached.GetError();
    }
    if (const Result<void> linked = Link(program.name); !linked) return linked.GetError();
    ListUniforms(program);
    return program;
}

}  // namespace

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), a triangle that holds the whole
// square from -1 to 1.
const char* const CoverVertexStage = R"(#version 320 es
void main() {
    gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0, 0.0, 1.0);
}
)";

// Adds no preamble, so both texts must bring their own #version line.
Result<GlName> LinkProgram(const char* vertex, const char* fragment) {
    GlName program(GlName::Kind::Program);
    for (const auto& [stage, text] : {std::pair(GL_VERTEX_SHADER, vertex), {GL_FRAGMENT_SHADER, fragment}}) {
        if (const Result<void> attached = AttachText(program, stage, text); !attached) return attached.GetError();
    }
    if (const Result<void> linked = Link(program); !linked) return linked.GetError();
    return program;
}

// Asks m_source, since source has been moved from by then; m_source must therefore stay declared
// before m_usesLamps.
Shader::Shader(ShaderSource source) : m_source(std::move(source)), m_usesLamps(m_source.Mentions("LAMP_COUNT")) {
    for (const auto& [flag, macro] : LeftOutMacros) {
        if (m_source.Mentions(macro)) m_omittable |= flag;
    }
}

Result<Asset<Shader>> Shader::Load(std::string_view name) {
    Result<ShaderSource> source = ShaderSource::Read(World::Current().Files(), name);
    if (!source) return source.GetError();
    return std::make_shared<Shader>(*std::move(source));
}

int64_t Shader::ProgramsMade() {
    return programsMade;
}

const ShaderProgram* Shader::Program(int pass, int lamps, unsigned leftOut) const {
    if (!m_usesLamps) lamps = 0;
    // Requests that would give the same program get the same key: if the shader names only
    // NO_GRIME, leaving out Grime and Stars, 1 + 16 = 17, becomes 1.
    leftOut &= m_omittable;
    // The entry is made before compiling and stays empty on failure, so a refused key is neither
    // compiled nor logged again. std::map keeps entries in place, so pointers handed out outlast
    // later insertions.
    const auto [entry, isNew] = m_programs.try_emplace({pass, lamps, leftOut});
    if (isNew) {
        ++programsMade;
        if (Result<ShaderProgram> program = Compile(m_source, pass, lamps, leftOut)) {
            entry->second = *std::move(program);
        } else {
            LogFault("{}, pass {}: {} (files from 0: {})", m_source.files.front(), pass, program.Message(),
                     fmt::join(m_source.files, ", "));
        }
    }
    return entry->second ? &*entry->second : nullptr;
}

}  // namespace cw
