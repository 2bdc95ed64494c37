/*
 * Reads a shader file line by line into code for the compiler and carries out its own directives
 * on the way. SourceReader gathers the result in m_source: Include copies lines and is called
 * again through Obey for nested files. Text goes to the shared code until the first #pass, then to
 * the latest pass. A DataError thrown at any depth ends the reading, and ShaderSource::Read turns
 * it into a Result.
 */
#include "platform/render/shader_source.h"

#include <set>
#include <sstream>

namespace cw {
namespace {

class SourceReader {
public:
    explicit SourceReader(const AssetFiles& assets) : m_assets(assets) {}

    // Moves the result out, so a reader serves for one shader.
    ShaderSource Read(const std::string& file) {
        Include(file);
        if (m_source.passes.empty()) throw DataError(fmt::format("shaders/{}: there is no #pass", file));
        return std::move(m_source);
    }

private:
    std::string& Code() { return m_source.passes.empty() ? m_source.sharedCode : m_source.passes.back().code; }

    void Include(const std::string& file) {
        // A file is taken once into the shared code, or else once into each pass that asks for it.
        // It is noted before it is read, so that files that include each other come to an end.
        if (m_inShared.contains(file) || !(m_source.passes.empty() ? m_inShared : m_inPass).insert(file).second) return;
        const std::string path = "shaders/" + file;
        const Result<std::string> text = m_assets.ReadText(path);
        if (!text) throw DataError(text.Message());
        const size_t fileNumber = m_source.files.size();
        m_source.files.push_back(path);

        Code() += fmt::format("#line 1 {}\n", fileNumber);
        std::istringstream lines(*text);
        int lineNumber = 1;
        for (std::string line; std::getline(lines, line); ++lineNumber) {
            const bool obeyed = Obey(line, path, lineNumber);
            Code() += obeyed ? fmt::format("#line {} {}\n", lineNumber + 1, fileNumber) : line + '\n';
        }
    }

    /// False for a line that is the compiler's business.
    bool Obey(std::string_view line, const std::string& path, int lineNumber) {
        const std::string_view word = line.substr(0, line.find(' '));
        if (word != "#include" && word != "#pass" && word != "#queue" && word != "#default") return false;

        // What follows the word is YAML; the blank lines before it give errors the right line.
        const std::string_view rest = line.substr(word.size(), line.find("//") - word.size());
        // The braces make the states after #pass one map; a bare #pass gives an empty one.
        const std::string yaml = word == "#pass" ? fmt::format("{{{}}}", rest) : std::string(rest);
        const Result<DataNode> argument = DataNode::Parse(std::string(lineNumber - 1, '\n') + yaml, path);
        if (!argument) throw DataError(argument.Message());

        if (word == "#include") Include(argument->Text());
        if (word == "#pass") BeginPass(*argument);
        if (word == "#queue") m_source.queue = RenderQueue::FromData(*argument);
        if (word == "#default") {
            for (const DataNode& entry : argument->Entries())
                m_source.defaults.Set(entry.Key(), ReadPropertyValue(entry));
        }
        return true;
    }

    void BeginPass(const DataNode& state) {
        state.AllowOnly({"blend", "depth", "cull"});
        m_source.passes.push_back({.state = {state.Get("blend", BlendMode::Off), state.Get("depth", DepthMode::Write),
                                             state.Get("cull", CullMode::Back)}});
        // Each pass is compiled without the code of the others, so it needs its includes anew.
        m_inPass.clear();
    }

    const AssetFiles& m_assets;
    ShaderSource m_source;
    std::set<std::string> m_inShared;
    std::set<std::string> m_inPass;
};

}  // namespace

int RenderQueue::FromData(const DataNode& node) {
    if (node.Text() == "opaque") return Opaque;
    if (node.Text() == "transparent") return Transparent;
    if (node.Text() == "overlay") return Overlay;
    return node.As<int>();
}

bool ShaderSource::Mentions(std::string_view text) const {
    // A plain text search: a name inside a comment or a longer word counts too.
    const auto holdsIt = [&](const std::string& code) { return code.find(text) != std::string::npos; };
    return holdsIt(sharedCode) || std::ranges::any_of(passes, holdsIt, &Pass::code);
}

Result<ShaderSource> ShaderSource::Read(const AssetFiles& assets, std::string_view name) {
    return CatchDataErrors([&] { return SourceReader(assets).Read(fmt::format("{}.glsl", name)); });
}

}  // namespace cw
