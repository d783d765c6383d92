// Shader text parsing, the built-in shaders, property ids and global values.
#include "engine/render/shader.h"

#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "engine/render/detail/builtin_shaders.h"
#include "engine/render/detail/gl_device.h"

namespace ck {
namespace {

// Parses directive-split GLSL into shaders and holds the process-wide shader state: the serial
// counter, the interned property names and the sheet of global values. Load and Find both go
// through FromSource, which hands back either a finished shader or an error that names the line.
// Parsing touches no GL; the device is asked for only when a shader dies. Setters and getters that
// take a name turn it into an id first, and all of them end in the one shared sheet.
std::atomic<std::uint64_t> nextSerial{1};

// The two members mirror each other: names[ids[n]] == n for every interned name. Entries are only
// ever appended, so an id stays valid for the life of the process.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};  // id 0 is nothing
};

// A function-local static is built on first use, so static initializers in other files can intern
// names too.
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

PropertySheet& GlobalSheet() {
    static PropertySheet sheet;
    return sheet;
}

// Dropping '\r' lets text with CRLF line ends parse like text with LF. The result is a view into
// the caller's characters and owns nothing.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The directive argument without a trailing // comment.
std::string_view Argument(std::string_view rest) {
    // "back // note" gives "back"; an argument that is only a comment becomes empty.
    if (auto c = rest.find("//"); c != std::string_view::npos) rest = rest.substr(0, c);
    return Trim(rest);
}

// The match is exact and case-sensitive. Without one, out keeps its value.
template <class T>
bool ParseChoice(std::string_view arg, std::initializer_list<std::pair<std::string_view, T>> choices,
                 T& out) {
    for (const auto& [word, value] : choices)
        if (arg == word) {
            out = value;
            return true;
        }
    return false;
}

}  // namespace

// Reads one line at a time; section decides where a line that is not a directive goes. The first
// error ends the parse with a null shader, so no half-built one gets out.
Shader::LoadResult Shader::FromSource(std::string name, std::string_view source) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Shader> shader(new Shader());
    shader->name = std::move(name);
    shader->serial = nextSerial++;
    enum class Section { Common, Header, Vertex, Fragment } section = Section::Common;
    auto fail = [&](int line, const std::string& what) {
        return LoadResult{nullptr, shader->name + ":" + std::to_string(line) + ": " + what};
    };

    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::string_view trimmed = Trim(line);
        // Fetched again for each line because push_back on passes may move the elements and leave
        // an older pointer dangling.
        ShaderPass* pass = shader->passes.empty() ? nullptr : &shader->passes.back();

        // Only the engine's own directives are consumed here. Others, such as #define or #ifdef,
        // fall through to the switch and are copied as GLSL, or rejected between #pass and the
        // first stage.
        if (!trimmed.empty() && trimmed.front() == '#') {
            std::string_view rest = Trim(trimmed.substr(1));
            std::size_t space = rest.find_first_of(" \t");
            std::string_view word = rest.substr(0, space);
            std::string_view arg =
                space == std::string_view::npos ? std::string_view{} : Argument(rest.substr(space));
            if (word == "version") return fail(lineNo, "leave out #version: the engine adds it");
            if (word == "pass") {
                ShaderPass p;
                // The size is taken before the push, so an unnamed pass is named after its own
                // index: the first one is "Pass0".
                p.name = arg.empty() ? "Pass" + std::to_string(shader->passes.size()) : std::string(arg);
                shader->passes.push_back(std::move(p));
                section = Section::Header;
                continue;
            }
            bool isStage = word == "vertex" || word == "fragment";
            bool isState = word == "blend" || word == "cull" || word == "ztest" || word == "zwrite";
            // Everything below dereferences pass, so this has to come first.
            if ((isStage || isState) && !pass)
                return fail(lineNo, "#" + std::string(word) + " before the first #pass");
            if (isStage) {
                std::string& text = word == "vertex" ? pass->vertex : pass->fragment;
                if (!text.empty())
                    return fail(lineNo, "a second #" + std::string(word) + " in pass " + pass->name);
                (word == "vertex" ? pass->vertexLine : pass->fragmentLine) = lineNo + 1;
                section = word == "vertex" ? Section::Vertex : Section::Fragment;
                text = " ";  // marks the stage as present even if it stays empty
                continue;
            }
            // State directives leave section alone and are not copied into the text. When one is
            // repeated in a pass, the last wins.
            if (isState) {
                bool ok = true;
                if (word == "blend")
                    ok = ParseChoice<BlendMode>(arg,
                                                {{"off", BlendMode::Off},
                                                 {"alpha", BlendMode::Alpha},
                                                 {"additive", BlendMode::Additive},
                                                 {"premultiplied", BlendMode::Premultiplied}},
                                                pass->blend);
                else if (word == "cull")
                    ok = ParseChoice<CullMode>(
                        arg, {{"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}},
                        pass->cull);
                else if (word == "ztest")
                    ok = ParseChoice<DepthTest>(arg,
                                                {{"less", DepthTest::Less},
                                                 {"lequal", DepthTest::LessEqual},
                                                 {"always", DepthTest::Always}},
                                                pass->zTest);
                else
                    ok = ParseChoice<bool>(arg, {{"on", true}, {"off", false}}, pass->zWrite);
                // A missing argument ends here as well, since an empty string matches none of the
                // words.
                if (!ok)
                    return fail(lineNo,
                                "#" + std::string(word) + " does not take '" + std::string(arg) + "'");
                continue;
            }
        }
        // The untrimmed line is stored with one '\n' for each line read, which keeps compiler line
        // numbers in step with the file. The Vertex and Fragment sections are entered only after a
        // #pass, so pass is not null there.
        switch (section) {
            case Section::Common: shader->common.append(line).push_back('\n'); break;
            case Section::Header:
                if (!trimmed.empty() && !trimmed.starts_with("//"))
                    return fail(lineNo, "code in pass " + pass->name + " before its #vertex or #fragment");
                break;
            case Section::Vertex: pass->vertex.append(line).push_back('\n'); break;
            case Section::Fragment: pass->fragment.append(line).push_back('\n'); break;
        }
    }
    if (shader->passes.empty()) return fail(lineNo, "no #pass");
    for (auto& p : shader->passes) {
        if (p.fragment.empty()) return fail(lineNo, "pass " + p.name + " has no #fragment");
        // An absent #vertex leaves the text empty, which is a full-screen pass; the bare marker
        // means the directive had no lines of its own. vertexLine - 1 is the directive's line.
        if (p.vertex == " ") return fail(p.vertexLine - 1, "pass " + p.name + " has an empty #vertex");
    }
    return {std::move(shader), {}};
}

Shader::LoadResult Shader::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, "cannot read shader " + path.string()};
    std::stringstream text;
    text << in.rdbuf();
    auto result = FromSource(path.string(), text.str());
    // Set only here, so shaders made straight from text, built-ins included, have an empty Path().
    if (result.shader) result.shader->path = path;
    return result;
}

std::shared_ptr<Shader> Shader::Find(std::string_view shaderName) {
    // Each built-in is parsed on its first request and then kept by this map. std::less<> allows
    // lookup by string_view without building a string.
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> builtins;
    if (auto it = builtins.find(shaderName); it != builtins.end()) return it->second;
    const char* source = render_detail::BuiltinShaderSource(shaderName);
    if (!source) return nullptr;
    auto result = FromSource(std::string(shaderName), source);
    // A built-in that does not parse is a bug in the engine, not bad data.
    if (!result.shader) throw std::logic_error("built-in shader: " + result.error);
    return builtins.emplace(std::string(shaderName), result.shader).first->second;
}

// Passes the serial and not the address, because a later shader may be allocated at the same
// address. Without a device there is nobody to tell.
Shader::~Shader() {
    if (auto* device = render_detail::Device::Current()) device->ForgetShader(serial);
}

// Pass names need not be unique; the first match wins.
int Shader::FindPass(std::string_view passName) const {
    for (std::size_t i = 0; i < passes.size(); ++i)
        if (passes[i].name == passName) return static_cast<int>(i);
    return -1;
}

// Only the first pass counts: with #blend off there and alpha in the second, the result is still
// 2000.
int Shader::DefaultRenderQueue() const {
    return !passes.empty() && passes.front().blend != BlendMode::Off ? RenderQueue::Transparent
                                                                     : RenderQueue::Opaque;
}

int Shader::PropertyToID(std::string_view propertyName) {
    auto& n = Names();
    std::string key(propertyName);
    if (auto it = n.ids.find(key); it != n.ids.end()) return it->second;
    int id = static_cast<int>(n.names.size());
    // The copy into names must come before the move into ids, which empties key. Slot 0 is taken,
    // so the first name gets id 1.
    n.names.push_back(key);
    n.ids.emplace(std::move(key), id);
    return id;
}

// Zero, negative and unknown ids give the empty name. The reference points into a vector that may
// reallocate, so copy the string if new names may be interned while it is in use.
const std::string& Shader::PropertyName(int id) {
    auto& n = Names();
    return id > 0 && static_cast<std::size_t>(id) < n.names.size() ? n.names[static_cast<std::size_t>(id)]
                                                                   : n.names[0];
}

void Shader::SetGlobalFloat(std::string_view n, float value) {
    SetGlobalFloat(PropertyToID(n), value);
}
void Shader::SetGlobalFloat(int id, float value) {
    GlobalSheet().Set(id, value);
}
void Shader::SetGlobalVector(std::string_view n, glm::vec4 value) {
    SetGlobalVector(PropertyToID(n), value);
}
void Shader::SetGlobalVector(int id, glm::vec4 value) {
    GlobalSheet().Set(id, value);
}
void Shader::SetGlobalMatrix(std::string_view n, const glm::mat4& value) {
    GlobalSheet().Set(PropertyToID(n), value);
}
void Shader::SetGlobalTexture(std::string_view n, std::shared_ptr<Texture> value) {
    SetGlobalTexture(PropertyToID(n), std::move(value));
}
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> value) {
    GlobalSheet().Set(id, std::move(value));
}
// Reading by name interns it too, so asking for a name nobody has set still uses up an id.
float Shader::GetGlobalFloat(std::string_view n) {
    return GlobalSheet().GetFloat(PropertyToID(n));
}
glm::vec4 Shader::GetGlobalVector(std::string_view n) {
    return GlobalSheet().GetVector(PropertyToID(n));
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view n) {
    return GetGlobalTexture(PropertyToID(n));
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(int id) {
    return GlobalSheet().GetTexture(id);
}
// This is the live sheet and not a snapshot: later sets show through the reference.
const PropertySheet& Shader::Globals() {
    return GlobalSheet();
}
// Clears the values only; names stay interned, so ids cached by callers remain valid.
void Shader::ClearGlobals() {
    GlobalSheet().Clear();
}

}  // namespace ck
