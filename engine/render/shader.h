// Shaders: GLSL in passes with their render state, the built-in shaders, property ids and the global
// shader values every material sees.
//
// A shader's text is GLSL (the common subset of OpenGL 3.3 core and OpenGL ES 3.0) split by directives
// at the start of a line:
//
//   ...common code: uniforms and functions every stage of every pass gets...
//   #pass Name              starts a pass (passes are numbered from 0 in file order)
//   #blend off|alpha|additive|premultiplied      #cull back|front|off
//   #ztest less|lequal|always                    #zwrite on|off
//   #vertex                 the pass's vertex stage; without one the pass is a full-screen pass
//   #fragment               the pass's fragment stage (required)
//
// Do not write a #version line: the engine adds it, then `#define KEYWORD 1` for every keyword enabled
// on the material, then the declarations below, then the text (with #line so errors name file lines).
//
//   every stage   uniform mat4 ck_MatrixV, ck_MatrixP, ck_MatrixVP;   the drawing camera
//                 uniform vec3 ck_CameraPosition;  uniform vec4 ck_CameraParams;  (near, far, 1 if ortho, 0)
//                 uniform vec4 ck_ScreenParams;  (target width, height, 1/width, 1/height)
//                 uniform float ck_Time;  (seconds since start, scaled)
//                 uniform vec3 ck_LightDirection, ck_LightColor;  (towards the light; colour × intensity)
//                 uniform vec3 ck_AmbientSky, ck_AmbientGround;  uniform vec4 ck_FogColor, ck_FogParams;
//                 (fog: start, end, 1 when on, 0);  vec3 ck_ApplyFog(vec3 color, vec3 worldPosition);
//                 CK_VERTEX or CK_FRAGMENT is defined for the stage (guard fragment-only code such as fwidth)
//   mesh vertex   in vec3 ck_Position; in vec3 ck_Normal; in vec2 ck_UV0; in vec4 ck_Color;
//                 in mat4 ck_InstanceModel; in vec4 ck_InstanceBaseColor, ck_InstanceColor1,
//                 ck_InstanceColor2;  (per instance: the renderer's matrix and its resolved "_BaseColor",
//                 "_Color1", "_Color2", white when nobody set them)
//   full-screen   the engine's vertex stage; the fragment stage gets `in vec2 ck_UV;` (0..1)
//   fragment      out vec4 ck_FragColor;
//
// Any other uniform is a property: per draw it takes the renderer's property block value, else the
// material's, else the global value, else zero (a sampler: a white texture). Blits set `_MainTex` and
// `_MainTex_TexelSize` (1/width, 1/height, width, height) of their source.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/property_sheet.h"

namespace ck {

class Texture;

enum class BlendMode { Off, Alpha, Additive, Premultiplied };
enum class CullMode { Back, Front, Off };
enum class DepthTest { Less, LessEqual, Always };

// Draw order of materials: opaque first (front to back is not promised), then transparent, back to front.
namespace RenderQueue {
constexpr int Opaque = 2000;
constexpr int Transparent = 3000;
}  // namespace RenderQueue

struct ShaderPass {
    std::string name;
    std::string vertex;  // empty: a full-screen pass
    std::string fragment;
    int vertexLine = 1;  // file line where each stage's text starts, for error messages
    int fragmentLine = 1;
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    DepthTest zTest = DepthTest::LessEqual;
    bool zWrite = true;
};

class Shader {
public:
    struct LoadResult {
        std::shared_ptr<Shader> shader;
        std::string error;  // names the line; empty on success
    };
    // Parses shader text. Compiling waits for the first draw (it needs a GL context); a compile error is
    // logged once and the pass draws nothing.
    [[nodiscard]] static LoadResult FromSource(std::string name, std::string_view source);
    [[nodiscard]] static LoadResult Load(const std::filesystem::path& path);

    // Built-in shaders, shared:
    //   "Lit"    flat-shaded diffuse with hemisphere ambient and fog. Colour = "_BaseColor" × vertex colour ×
    //            "_Color1"; keyword TWO_TONE gives vertices above "_ToneSplit" (object space y) "_Color2"
    //            instead, TONE_BY_UV gives "_Color2" to vertices whose uv.x is above 0.5 (a mesh with two
    //            painted zones); TEXTURED multiplies "_MainTex"; EMISSION adds "_EmissionColor"; UNLIT
    //            skips light.
    //   "Unlit"  the same colour without light (TEXTURED and TWO_TONE work alike).
    //   "Text"   signed-distance glyphs from "_MainTex" in the vertex colour (world-space text).
    //   "Blit"   pass 0 copies "_MainTex".
    // nullptr for any other name.
    static std::shared_ptr<Shader> Find(std::string_view name);

    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name; }
    const std::filesystem::path& Path() const { return path; }
    const std::string& Common() const { return common; }
    int CommonLine() const { return commonLine; }
    int PassCount() const { return static_cast<int>(passes.size()); }
    const ShaderPass& Pass(int index) const { return passes.at(static_cast<std::size_t>(index)); }
    int FindPass(std::string_view passName) const;  // -1 when absent
    // RenderQueue::Transparent when the first pass blends, else RenderQueue::Opaque.
    int DefaultRenderQueue() const;
    // Unique for the process's lifetime (caches key on it, not on the address).
    std::uint64_t Serial() const { return serial; }

    // Names to ids, interned for the process; the same name always gives the same id (> 0).
    static int PropertyToID(std::string_view propertyName);
    static const std::string& PropertyName(int id);

    // Global values: read by every material that does not set the property itself.
    static void SetGlobalFloat(std::string_view propertyName, float value);
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalVector(std::string_view propertyName, glm::vec4 value);
    static void SetGlobalVector(int id, glm::vec4 value);
    static void SetGlobalColor(std::string_view propertyName, glm::vec4 value) {
        SetGlobalVector(propertyName, value);
    }
    static void SetGlobalColor(int id, glm::vec4 value) { SetGlobalVector(id, value); }
    static void SetGlobalMatrix(std::string_view propertyName, const glm::mat4& value);
    static void SetGlobalTexture(std::string_view propertyName, std::shared_ptr<Texture> value);
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> value);
    static float GetGlobalFloat(std::string_view propertyName);
    static glm::vec4 GetGlobalVector(std::string_view propertyName);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view propertyName);
    static std::shared_ptr<Texture> GetGlobalTexture(int id);
    static const PropertySheet& Globals();
    static void ClearGlobals();  // tests

private:
    Shader() = default;

    std::string name;
    std::filesystem::path path;
    std::string common;
    int commonLine = 1;
    std::vector<ShaderPass> passes;
    std::uint64_t serial = 0;
};

}  // namespace ck
