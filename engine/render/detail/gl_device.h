// The GL side of the render layer: GPU storage of textures and meshes, compiled shader variants, render
// state, blits and the frame's counters. One Device per live context; everything that holds GPU names
// records the generation of the device that made them, so names from a dead context are never deleted
// or used.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace ck {
class Material;
}

namespace ck::render_detail {

struct TextureGpu {
    GLuint texture = 0;
    GLuint fbo = 0;       // render textures: colour and depth
    GLuint colorFbo = 0;  // render textures: colour only (blits, while the depth may be sampled)
    GLuint depth = 0;     // render textures: the depth texture's name (owned by its own TextureGpu)
    std::uint64_t generation = 0;
    std::uint64_t revision = 0;
    int width = 0, height = 0;
    int filter = -1, wrap = -1;  // applied sampler state
    ~TextureGpu();
};

struct MeshGpu {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint64_t generation = 0;
    ~MeshGpu();
};

enum class Builtin {
    MatrixV,
    MatrixP,
    MatrixVP,
    CameraPosition,
    CameraParams,
    ScreenParams,
    Time,
    LightDirection,
    LightColor,
    AmbientSky,
    AmbientGround,
    FogColor,
    FogParams,
    Count
};

struct BuiltinValues {
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 cameraParams{0.3f, 1000.0f, 0.0f, 0.0f};
    glm::vec4 screenParams{1.0f};
    float time = 0.0f;
    glm::vec3 lightDirection{0.0f, 1.0f, 0.0f}, lightColor{1.0f};
    glm::vec3 ambientSky{0.5f}, ambientGround{0.3f};
    glm::vec4 fogColor{0.0f}, fogParams{0.0f};
    std::uint64_t serial = 0;  // bumped whenever the values change
};

struct UniformSlot {
    GLint location;
    GLenum type;
    int propertyId;
};

struct Program {
    GLuint id = 0;
    bool ok = false;
    std::vector<UniformSlot> properties;
    std::array<GLint, static_cast<std::size_t>(Builtin::Count)> builtins{};
    std::uint64_t builtinsSerial = 0;
    std::string error;  // the compiler's or linker's message when not ok
    ~Program();
    std::uint64_t generation = 0;
};

// Per-instance data of mesh draws, as the vertex stage reads it (locations 4..10).
struct InstanceData {
    glm::mat4 model;
    glm::vec4 baseColor, color1, color2;
};

class Device {
public:
    explicit Device(bool gles);
    ~Device();
    Device(const Device&) = delete;

    static Device* Current();
    std::uint64_t Generation() const { return generation; }
    bool Gles() const { return gles; }

    FrameStats& Stats() { return stats; }
    BuiltinValues& Builtins() { return builtins; }
    void BuiltinsChanged() { builtins.serial = ++builtinSerials; }

    // Textures. BindTexture uploads or creates storage as needed; nullptr binds white.
    void BindTexture(int unit, const Texture* texture);
    void PrepareRenderTexture(const RenderTexture& target);
    bool IsCreated(const Texture& texture) const;
    // Binds a target for drawing and sets the viewport to all of it; nullptr is the window (of `size`).
    void BindTarget(const RenderTexture* target, bool colorOnly, glm::ivec2 windowSize = glm::ivec2(0));
    Image ReadPixels(const RenderTexture* target, glm::ivec2 windowSize);
    void CopyTexture(const RenderTexture& source, const RenderTexture* destination, glm::ivec2 windowSize);

    // Meshes.
    MeshGpu& PrepareMesh(const Mesh& mesh);

    // Shader variants: compiled on first use; nullptr when the pass does not compile (logged once).
    Program* GetProgram(const Shader& shader, int pass, const std::string& keywordKey,
                        const std::vector<std::string>& keywords);
    // Compiles (or finds) the variant now; the compiler's message, empty when it compiles.
    std::string CompileError(const Shader& shader, int pass, const std::vector<std::string>& keywords);
    void ForgetShader(std::uint64_t serial);
    // Uses the program and uploads the builtins if they changed since it last saw them.
    void UseProgram(Program& program);
    // Property uniforms from the first sheet that has each (then the globals); a blit's source goes to
    // `_MainTex` ahead of them all.
    void ApplyProperties(Program& program, const PropertySheet* first, const PropertySheet* second,
                         const Texture* mainTexture = nullptr);
    void ApplyState(const ShaderPass& pass, std::optional<BlendMode> blendOverride, bool fullScreen);

    // Draw helpers.
    void DrawMeshInstanced(const Mesh& mesh, const SubMesh& subMesh, std::size_t firstInstance,
                           std::size_t count);
    void UploadInstances(const std::vector<InstanceData>& instances);
    void DrawVertices(const std::vector<Vertex>& vertices);  // triangles, 3 vertices each
    void DrawFullScreen();
    void Blit(const Texture& source, RenderTexture& destination, const Material* material, int pass);
    // A full-screen copy onto the window: works whether or not the window is multisampled.
    void BlitToWindow(const Texture& source, glm::ivec2 windowSize);
    bool WindowMultisampled() const { return windowSamples > 0; }
    void ResolveWindow(const RenderTexture& destination, glm::ivec2 windowSize);

    const std::shared_ptr<Shader>& BlitShader() const { return blitShader; }

private:
    struct ProgramKey {
        std::uint64_t shader;
        int pass;
        std::string keywords;
        bool operator<(const ProgramKey& o) const {
            return std::tie(shader, pass, keywords) < std::tie(o.shader, o.pass, o.keywords);
        }
    };
    std::unique_ptr<Program> Build(const Shader& shader, int pass, const std::vector<std::string>& keywords);
    void SetupVertexAttributes(GLuint vbo);

    bool gles;
    std::uint64_t generation;
    std::uint64_t builtinSerials = 0;
    FrameStats stats;
    BuiltinValues builtins;
    std::map<ProgramKey, std::unique_ptr<Program>> programs;
    std::shared_ptr<Shader> blitShader;
    GLuint instanceVbo = 0;
    std::size_t instanceCapacity = 0;
    GLuint dynamicVao = 0, dynamicVbo = 0;
    std::size_t dynamicCapacity = 0;
    GLuint emptyVao = 0;
    GLint windowSamples = 0;
};

}  // namespace ck::render_detail
