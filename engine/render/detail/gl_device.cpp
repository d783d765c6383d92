// GPU storage, shader variants, render state and blits on the live GL context.
#include "engine/render/detail/gl_device.h"

#include <cassert>
#include <cstring>
#include <iterator>
#include <set>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/material.h"

namespace ck::render_detail {
namespace {

// The one live device, set by its constructor and cleared by its destructor. GPU records consult
// it through Live when they are destroyed, as they can outlive their device.
Device* current = nullptr;
// Each device takes the next number, starting at 1, and stamps it on the storage it creates, so
// records of an earlier device are recognised as stale.
std::uint64_t generations = 0;

// True when GL names stamped with this generation belong to the present device. Without a device
// there may be no context to call, and under a new one the same numbers can name other objects, so
// a stale name must not be deleted.
bool Live(std::uint64_t generation) {
    return current && current->Generation() == generation;
}

// Build stores uniform locations by position in this list, so the order must follow the Builtin
// enum. The assert below checks only the count and would not notice two swapped names.
constexpr const char* kBuiltinNames[] = {
    "ck_MatrixV",       "ck_MatrixP",  "ck_MatrixVP",       "ck_CameraPosition", "ck_CameraParams",
    "ck_ScreenParams",  "ck_Time",     "ck_LightDirection", "ck_LightColor",     "ck_AmbientSky",
    "ck_AmbientGround", "ck_FogColor", "ck_FogParams"};
static_assert(std::size(kBuiltinNames) == static_cast<std::size_t>(Builtin::Count));

// Goes into both stages of each pass. ck_ApplyFog fades linearly between the distances x and y of
// ck_FogParams, scaled by z: with x 10, y 50 and z 1, a point 30 away gives f 0.5, an even mix.
// The 1e-4 floor avoids dividing by zero when x equals y.
constexpr const char* kCommonDeclarations = R"(uniform mat4 ck_MatrixV;
uniform mat4 ck_MatrixP;
uniform mat4 ck_MatrixVP;
uniform vec3 ck_CameraPosition;
uniform vec4 ck_CameraParams;
uniform vec4 ck_ScreenParams;
uniform float ck_Time;
uniform vec3 ck_LightDirection;
uniform vec3 ck_LightColor;
uniform vec3 ck_AmbientSky;
uniform vec3 ck_AmbientGround;
uniform vec4 ck_FogColor;
uniform vec4 ck_FogParams;
vec3 ck_ApplyFog(vec3 color, vec3 worldPosition) {
    float d = distance(worldPosition, ck_CameraPosition);
    float f = clamp((d - ck_FogParams.x) / max(ck_FogParams.y - ck_FogParams.x, 1e-4), 0.0, 1.0);
    return mix(color, ck_FogColor.rgb, f * ck_FogParams.z);
}
)";

// The locations are a contract with the C++ side: 0 to 3 are set in SetupVertexAttributes, 4 to 10
// in DrawMeshInstanced or as constants in DrawVertices. A mat4 takes four locations, so
// ck_InstanceModel fills 4 to 7 and the next input starts at 8.
constexpr const char* kMeshAttributes = R"(layout(location = 0) in vec3 ck_Position;
layout(location = 1) in vec3 ck_Normal;
layout(location = 2) in vec2 ck_UV0;
layout(location = 3) in vec4 ck_Color;
layout(location = 4) in mat4 ck_InstanceModel;
layout(location = 8) in vec4 ck_InstanceBaseColor;
layout(location = 9) in vec4 ck_InstanceColor1;
layout(location = 10) in vec4 ck_InstanceColor2;
)";

// One triangle over the whole target; ck_UV runs 0..1 across the visible part.
constexpr const char* kFullScreenVertex = R"(out vec2 ck_UV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    ck_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

struct Format {
    GLint internal;
    GLenum format, type;
};

// depthBits matters only for Depth: 16 or less gives a 16-bit buffer and anything above gives 24,
// so a request for 32 also gets 24.
Format GlFormat(TextureFormat f, int depthBits = 24) {
    switch (f) {
        case TextureFormat::RGBA8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::RGBA16F: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case TextureFormat::Depth:
            return depthBits <= 16 ? Format{GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT}
                                   : Format{GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

// Acts on the texture bound to the active unit, so the caller must bind gpu's texture first. The
// last settings are kept in gpu, and repeating them makes no GL calls. A depth texture ignores its
// own Filter().
void ApplySampler(TextureGpu& gpu, const Texture& texture) {
    int filter = texture.Format() == TextureFormat::Depth ? 0 : static_cast<int>(texture.Filter());
    int wrap = static_cast<int>(texture.Wrap());
    if (gpu.filter == filter && gpu.wrap == wrap) return;
    GLint f = filter == static_cast<int>(FilterMode::Bilinear) ? GL_LINEAR : GL_NEAREST;
    GLint w = wrap == static_cast<int>(WrapMode::Repeat) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // GL's default minifying filter expects mipmaps, and only level 0 is uploaded here, so without
    // this setting the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    gpu.filter = filter;
    gpu.wrap = wrap;
}

std::string Log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n'))
        text.pop_back();
    return text;
}

}  // namespace

// Storage of a device that is gone is dropped without GL calls. The name in `depth` is not
// deleted, as it is only borrowed: the depth texture's own TextureGpu owns it.
TextureGpu::~TextureGpu() {
    if (!Live(generation)) return;
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colorFbo) glDeleteFramebuffers(1, &colorFbo);
    if (texture) glDeleteTextures(1, &texture);
}

MeshGpu::~MeshGpu() {
    if (!Live(generation)) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
}

Program::~Program() {
    if (Live(generation) && id) glDeleteProgram(id);
}

// The GL context must be current, since objects are created at once. The vertex layout of
// dynamicVao is recorded here, so DrawVertices only binds it and refills dynamicVbo.
Device::Device(bool isGles) : gles(isGles), generation(++generations) {
    assert(!current && "one render device at a time");
    current = this;
    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &dynamicVao);
    glGenBuffers(1, &dynamicVbo);
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(dynamicVao);
    SetupVertexAttributes(dynamicVbo);
    glBindVertexArray(0);
    // Rows are tightly packed. With the default alignment of 4, GL would step 8 bytes per row
    // through an R8 image 5 pixels wide and skew it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    blitShader = Shader::Find("Blit");
    // GL_SAMPLE_BUFFERS is answered for the bound framebuffer, so the window's must be bound
    // before asking.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &windowSamples);
}

Device::~Device() {
    // Must run while `current` still points here: ~Program asks Live and would otherwise leave its
    // GL program undeleted.
    programs.clear();
    glDeleteBuffers(1, &instanceVbo);
    glDeleteBuffers(1, &dynamicVbo);
    glDeleteVertexArrays(1, &dynamicVao);
    glDeleteVertexArrays(1, &emptyVao);
    current = nullptr;
}

Device* Device::Current() {
    return current;
}

// ---- textures ----------------------------------------------------------------------------------------

bool Device::IsCreated(const Texture& texture) const {
    return texture.gpu && texture.gpu->generation == generation && texture.gpu->texture != 0;
}

// Creates storage on first use, and again when the size changed or the device is another one;
// otherwise it returns at once, so it can be called before each use. Creating leaves depth writes
// on, the clear values changed and another texture bound on the active unit, so callers set such
// state afterwards.
void Device::PrepareRenderTexture(const RenderTexture& target) {
    auto& gpu = target.gpu;
    if (gpu && gpu->generation == generation && gpu->width == target.Width() &&
        gpu->height == target.Height())
        return;
    // Making storage must not disturb the target being drawn into.
    GLint previousFbo = 0;
    // Storage can be made in the middle of a blit: Blit binds its destination first, then
    // ApplyProperties binds the source textures, which may lead here.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    gpu = std::make_unique<TextureGpu>();
    gpu->generation = generation;
    gpu->width = target.Width();
    gpu->height = target.Height();
    Format f = GlFormat(target.Format());
    glGenTextures(1, &gpu->texture);
    glBindTexture(GL_TEXTURE_2D, gpu->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, f.internal, target.Width(), target.Height(), 0, f.format, f.type, nullptr);
    ApplySampler(*gpu, target);
    GLuint depthName = 0;
    if (const auto& depth = target.DepthTexture()) {
        auto& dgpu = depth->gpu;
        dgpu = std::make_unique<TextureGpu>();
        dgpu->generation = generation;
        Format df = GlFormat(TextureFormat::Depth, target.DepthBits());
        glGenTextures(1, &dgpu->texture);
        glBindTexture(GL_TEXTURE_2D, dgpu->texture);
        glTexImage2D(GL_TEXTURE_2D, 0, df.internal, target.Width(), target.Height(), 0, df.format, df.type,
                     nullptr);
        ApplySampler(*dgpu, *depth);
        depthName = dgpu->texture;
    }
    gpu->depth = depthName;
    glGenFramebuffers(1, &gpu->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->texture, 0);
    if (depthName) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthName, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ck::Log("render")->error("render texture {}x{} '{}' is not drawable (status 0x{:x})", target.Width(),
                                 target.Height(), target.Name(), status);
    // glTexImage2D without data leaves the contents undefined, so a new target is cleared to
    // transparent black with depth at the far end.
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1.0f);
    // glClear obeys the depth mask and the scissor box, so settings left over from earlier drawing
    // could keep parts of the new storage uncleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | (depthName ? GL_DEPTH_BUFFER_BIT : 0));
    // A second framebuffer with the same colour texture but no depth. Passes drawn through it may
    // sample the target's depth texture; if that depth were attached with writes on, GL would
    // leave the result undefined.
    if (depthName) {
        glGenFramebuffers(1, &gpu->colorFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu->colorFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->texture, 0);
    } else {
        gpu->colorFbo = 0;  // the main framebuffer is colour-only already
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// Leaves the given unit active, and creates or refreshes storage as needed. A null texture is
// replaced by White, so the sampler does not read whatever an earlier draw left on the unit.
void Device::BindTexture(int unit, const Texture* texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!texture) texture = Texture2D::White().get();
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        PrepareRenderTexture(*rt);
    } else if (auto* t2 = dynamic_cast<const Texture2D*>(texture)) {
        auto& gpu = t2->gpu;
        if (!gpu || gpu->generation != generation) {
            gpu = std::make_unique<TextureGpu>();
            gpu->generation = generation;
            glGenTextures(1, &gpu->texture);
        }
        glBindTexture(GL_TEXTURE_2D, gpu->texture);
        // The whole image is sent again when the revision differs from the last upload. Size and
        // format go with it, so a resized texture needs no other handling.
        if (gpu->revision != t2->Revision()) {
            Format f = GlFormat(t2->Format());
            glTexImage2D(GL_TEXTURE_2D, 0, f.internal, t2->Width(), t2->Height(), 0, f.format, f.type,
                         t2->Pixels().data());
            gpu->revision = t2->Revision();
        }
        ApplySampler(*gpu, *t2);
        return;
    }
    if (!IsCreated(*texture)) {  // a depth buffer whose target was never drawn
        BindTexture(unit, Texture2D::White().get());
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture->gpu->texture);
    ApplySampler(*texture->gpu, *texture);
}

// A null target means the window; only then is windowSize used, and colorOnly has no effect. The
// viewport covers the whole target, so a caller that wants a part must set it afterwards.
void Device::BindTarget(const RenderTexture* target, bool colorOnly, glm::ivec2 windowSize) {
    if (!target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowSize.x, windowSize.y);
        return;
    }
    PrepareRenderTexture(*target);
    GLuint fbo = colorOnly && target->gpu->colorFbo ? target->gpu->colorFbo : target->gpu->fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, target->Width(), target->Height());
}

// Rows come bottom first, as GL delivers them. Afterwards the read binding is the window, not
// whatever was bound before.
Image Device::ReadPixels(const RenderTexture* target, glm::ivec2 windowSize) {
    glm::ivec2 size = target ? target->Size() : windowSize;
    Image image(size.x, size.y);
    if (target) {
        PrepareRenderTexture(*target);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gpu->fbo);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // The window is read from its back buffer, so call this after drawing and before the
        // buffers are swapped.
        glReadBuffer(GL_BACK);
    }
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

// Copies colour only, scaling when the sizes differ. It ends with the window's framebuffer bound
// and the scissor test off, so callers must bind their target again before drawing.
void Device::CopyTexture(const RenderTexture& source, const RenderTexture* destination,
                         glm::ivec2 windowSize) {
    PrepareRenderTexture(source);
    glm::ivec2 dsize = destination ? destination->Size() : windowSize;
    GLuint dfbo = 0;
    if (destination) {
        PrepareRenderTexture(*destination);
        dfbo = destination->gpu->colorFbo ? destination->gpu->colorFbo : destination->gpu->fbo;
    }
    // Bound only after both preparations: PrepareRenderTexture binds GL_FRAMEBUFFER, which
    // replaces the read and draw bindings together.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.gpu->colorFbo ? source.gpu->colorFbo : source.gpu->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dfbo);
    glDisable(GL_SCISSOR_TEST);
    bool same = dsize == source.Size();
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, dsize.x, dsize.y, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- meshes ------------------------------------------------------------------------------------------

void Device::SetupVertexAttributes(GLuint vbo) {
    // The pointers and the buffer they refer to are recorded in the bound vertex array, so the
    // caller must bind that array first.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// Uploads on first use with this device. Later calls return the record without comparing the data,
// so changed vertices are sent only once mesh.gpu has been dropped.
MeshGpu& Device::PrepareMesh(const Mesh& mesh) {
    auto& gpu = mesh.gpu;
    if (gpu && gpu->generation == generation) return *gpu;
    gpu = std::make_unique<MeshGpu>();
    gpu->generation = generation;
    glGenVertexArrays(1, &gpu->vao);
    glGenBuffers(1, &gpu->vbo);
    glGenBuffers(1, &gpu->ebo);
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    SetupVertexAttributes(gpu->vbo);
    // The index buffer binding belongs to the vertex array's state, so it has to be made while the
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    // The instance inputs are only switched on here, advancing once per instance. Their pointers
    // are still missing; DrawMeshInstanced sets them before it draws.
    for (GLuint a = 4; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return *gpu;
}

// Must come before the DrawMeshInstanced calls that index into this list, as each upload replaces
// the previous one.
void Device::UploadInstances(const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    std::size_t bytes = instances.size() * sizeof(InstanceData);
    // Doubling spares a new size for each small growth: with a capacity of 1000, a need of 1200
    // bytes gives 2000 and a need of 5000 gives 5000.
    if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
    // Orphaning the whole buffer each time lets the driver keep drawing from the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void Device::DrawMeshInstanced(const Mesh& mesh, const SubMesh& subMesh, std::size_t firstInstance,
                               std::size_t count) {
    MeshGpu& gpu = PrepareMesh(mesh);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // Neither GL 3.3 nor GL ES 3.0 can start at a given instance, so the pointers are moved
    // instead: with firstInstance 3, each input starts three InstanceData further on. This is
    // redone for every draw.
    std::size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(
            4 + c, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, baseColor)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color1)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color2)));
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(subMesh.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(subMesh.firstIndex) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(count));
    glBindVertexArray(0);
    ++stats.drawCalls;
    ++stats.batches;
    stats.triangles += static_cast<std::int64_t>(subMesh.indexCount / 3) * static_cast<std::int64_t>(count);
    stats.instances += static_cast<int>(count);
}

// Each three vertices form one triangle, without indices. The buffer is refilled on every call,
// and an empty list returns before anything is bound or counted.
void Device::DrawVertices(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return;
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    std::size_t bytes = vertices.size() * sizeof(Vertex);
    if (bytes > dynamicCapacity) dynamicCapacity = std::max(bytes, dynamicCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    // Instance inputs are constant here: an identity model matrix and white colours.
    for (GLuint c = 0; c < 4; ++c) {
        // Column c of the identity: (0, 1, 0, 0) for c = 1. The constants take effect because
        // dynamicVao leaves inputs 4 to 10 disabled. They are context state, not part of the
        // vertex array, so they are set again for each draw.
        glm::vec4 column(0.0f);
        column[static_cast<int>(c)] = 1.0f;
        glVertexAttrib4fv(4 + c, glm::value_ptr(column));
    }
    for (GLuint a = 8; a <= 10; ++a)
        glVertexAttrib4f(a, 1, 1, 1, 1);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(vertices.size() / 3);
}

// No vertex data is read: kFullScreenVertex turns vertex numbers 0 to 2 into the corners (-1, -1),
// (3, -1) and (-1, 3), a triangle that covers the whole target. Core GL still demands a bound
// vertex array, hence the empty one.
void Device::DrawFullScreen() {
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += 1;
}

// ---- shaders -----------------------------------------------------------------------------------------

std::unique_ptr<Program> Device::Build(const Shader& shader, int passIndex,
                                       const std::vector<std::string>& keywords) {
    const ShaderPass& pass = shader.Pass(passIndex);
    bool fullScreen = pass.vertex.empty();
    // #version has to come first in a GLSL source, so the keyword defines are added behind it.
    std::string head =
        gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    for (const auto& k : keywords)
        head += "#define " + k + " 1\n";

    // Declarations must precede the shader's own text, which uses them. The full-screen vertex
    // stage returns before the common text is added, so that stage sees the built-in declarations
    // and the defines only.
    auto source = [&](bool vertex) {
        std::string s =
            head + (vertex ? "#define CK_VERTEX 1\n" : "#define CK_FRAGMENT 1\n") + kCommonDeclarations;
        if (vertex && fullScreen) return s + kFullScreenVertex;
        if (vertex) s += kMeshAttributes;
        if (!vertex)
            s += std::string("layout(location = 0) out vec4 ck_FragColor;\n") +
                 (fullScreen ? "in vec2 ck_UV;\n" : "");
        // #line makes compile errors name lines of the shader's own source instead of this
        // assembled text.
        s += "#line " + std::to_string(shader.CommonLine()) + "\n" + shader.Common();
        s += "#line " + std::to_string(vertex ? pass.vertexLine : pass.fragmentLine) + "\n";
        s += vertex ? pass.vertex : pass.fragment;
        return s;
    };
    auto program = std::make_unique<Program>();
    program->generation = generation;
    std::string where = "shader '" + shader.Name() + "' pass '" + pass.name + "'" +
                        (keywords.empty() ? std::string() : " with");
    for (const auto& k : keywords)
        where += " " + k;

    auto compile = [&](GLenum type, const std::string& text) -> GLuint {
        GLuint s = glCreateShader(type);
        const char* p = text.c_str();
        glShaderSource(s, 1, &p, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            program->error = where + ": the " + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " stage does not compile:\n" + Log(s, false);
            ck::Log("render")->error("{}", program->error);
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    // Both stages are compiled before either result is tested, so one attempt logs the errors of
    // both.
    GLuint vs = compile(GL_VERTEX_SHADER, source(true));
    GLuint fs = compile(GL_FRAGMENT_SHADER, source(false));
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return program;
    }
    program->id = glCreateProgram();
    glAttachShader(program->id, vs);
    glAttachShader(program->id, fs);
    glLinkProgram(program->id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program->id, GL_LINK_STATUS, &linked);
    if (!linked) {
        program->error = where + ": does not link:\n" + Log(program->id, true);
        ck::Log("render")->error("{}", program->error);
        return program;
    }
    program->ok = true;
    for (std::size_t b = 0; b < program->builtins.size(); ++b)
        program->builtins[b] = glGetUniformLocation(program->id, kBuiltinNames[b]);
    GLint count = 0;
    glGetProgramiv(program->id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program->id, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
        std::string_view n(name, static_cast<std::size_t>(length));
        if (n.starts_with("ck_") || n.starts_with("gl_")) continue;
        // GL reports an array as "name[0]". Cutting at the bracket gives the id of the plain name,
        // while the location is asked for under the full one.
        if (auto bracket = n.find('['); bracket != std::string_view::npos) n = n.substr(0, bracket);
        GLint location = glGetUniformLocation(program->id, name);
        if (location < 0) continue;
        program->properties.push_back({location, type, Shader::PropertyToID(n)});
    }
    return program;
}

// Builds on first use and caches by shader serial, pass and keyword key. Failures are cached too,
// so a broken variant is built and logged once and later calls just return nullptr. The pointer is
// valid until ForgetShader drops the shader or the device is destroyed.
Program* Device::GetProgram(const Shader& shader, int pass, const std::string& keywordKey,
                            const std::vector<std::string>& keywords) {
    if (pass < 0 || pass >= shader.PassCount()) return nullptr;
    ProgramKey key{shader.Serial(), pass, keywordKey};
    auto it = programs.find(key);
    if (it == programs.end()) it = programs.emplace(std::move(key), Build(shader, pass, keywords)).first;
    return it->second->ok ? it->second.get() : nullptr;
}

// Shares the cache with drawing, so asking may compile the variant, and success gives an empty
// string. Keywords are joined by single spaces and their order counts: "A B" and "B A" are
// separate entries.
std::string Device::CompileError(const Shader& shader, int pass, const std::vector<std::string>& keywords) {
    std::string keywordKey;
    for (const auto& k : keywords)
        keywordKey += (keywordKey.empty() ? "" : " ") + k;
    if (GetProgram(shader, pass, keywordKey, keywords)) return {};
    auto it = programs.find(ProgramKey{shader.Serial(), pass, keywordKey});
    return it == programs.end() ? "pass " + std::to_string(pass) + " does not exist" : it->second->error;
}

// Deletes every cached variant of the shader, so pointers GetProgram returned for it must not be
// used afterwards.
void Device::ForgetShader(std::uint64_t serial) {
    for (auto it = programs.begin(); it != programs.end();)
        it = it->first.shader == serial ? programs.erase(it) : std::next(it);
}

// GL keeps uniform values per program, so the built-ins are sent only when their serial differs
// from the one this program last received. After writing to `builtins`, call BuiltinsChanged, or
// programs may keep the old values.
void Device::UseProgram(Program& program) {
    glUseProgram(program.id);
    if (program.builtinsSerial == builtins.serial && builtins.serial != 0) return;
    program.builtinsSerial = builtins.serial;
    auto loc = [&](Builtin b) { return program.builtins[static_cast<std::size_t>(b)]; };
    auto m4 = [&](Builtin b, const glm::mat4& m) {
        if (loc(b) >= 0) glUniformMatrix4fv(loc(b), 1, GL_FALSE, glm::value_ptr(m));
    };
    auto v3 = [&](Builtin b, glm::vec3 v) {
        if (loc(b) >= 0) glUniform3fv(loc(b), 1, glm::value_ptr(v));
    };
    auto v4 = [&](Builtin b, glm::vec4 v) {
        if (loc(b) >= 0) glUniform4fv(loc(b), 1, glm::value_ptr(v));
    };
    m4(Builtin::MatrixV, builtins.view);
    m4(Builtin::MatrixP, builtins.projection);
    m4(Builtin::MatrixVP, builtins.viewProjection);
    v3(Builtin::CameraPosition, builtins.cameraPosition);
    v4(Builtin::CameraParams, builtins.cameraParams);
    v4(Builtin::ScreenParams, builtins.screenParams);
    if (loc(Builtin::Time) >= 0) glUniform1f(loc(Builtin::Time), builtins.time);
    v3(Builtin::LightDirection, builtins.lightDirection);
    v3(Builtin::LightColor, builtins.lightColor);
    v3(Builtin::AmbientSky, builtins.ambientSky);
    v3(Builtin::AmbientGround, builtins.ambientGround);
    v4(Builtin::FogColor, builtins.fogColor);
    v4(Builtin::FogParams, builtins.fogParams);
}

// Call after UseProgram, since glUniform acts on the program in use. Values are looked up in
// `first`, then `second`, then the globals; a given mainTexture comes before all of them for
// _MainTex.
void Device::ApplyProperties(Program& program, const PropertySheet* first, const PropertySheet* second,
                             const Texture* mainTexture) {
    static const int mainTexId = Shader::PropertyToID("_MainTex");
    static const int texelSizeId = Shader::PropertyToID("_MainTex_TexelSize");
    const PropertySheet& globals = Shader::Globals();
    int unit = 0;
    for (const UniformSlot& slot : program.properties) {
        if (slot.type == GL_SAMPLER_2D) {
            const Texture* texture = nullptr;
            if (mainTexture && slot.propertyId == mainTexId) {
                texture = mainTexture;
            } else {
                for (const PropertySheet* sheet : {first, second, &globals}) {
                    if (!sheet) continue;
                    // A value of another type under this id is passed over and the search goes on.
                    // A null texture ends the search and is bound as White.
                    if (const auto* v = sheet->Find(slot.propertyId);
                        v && std::holds_alternative<std::shared_ptr<Texture>>(*v)) {
                        texture = std::get<std::shared_ptr<Texture>>(*v).get();
                        break;
                    }
                }
            }
            BindTexture(unit, texture);
            glUniform1i(slot.location, unit);
            ++unit;
            continue;
        }
        const PropertySheet::Value* value = nullptr;
        PropertySheet::Value texel;
        // Computed from mainTexture, ahead of the sheets: a 200 by 100 texture gives (0.005, 0.01,
        // 200, 100).
        if (mainTexture && slot.propertyId == texelSizeId) {
            texel = glm::vec4(1.0f / static_cast<float>(mainTexture->Width()),
                              1.0f / static_cast<float>(mainTexture->Height()),
                              static_cast<float>(mainTexture->Width()),
                              static_cast<float>(mainTexture->Height()));
            value = &texel;
        }
        for (const PropertySheet* sheet : {first, second, &globals}) {
            if (value) break;
            if (sheet) value = sheet->Find(slot.propertyId);
        }
        // Zeros are sent when no sheet holds the property or its type does not fit; otherwise the
        // program would keep the value from its previous draw.
        glm::vec4 v(0.0f);
        glm::mat4 m(0.0f);
        if (value) {
            if (auto* f = std::get_if<float>(value)) v = glm::vec4(*f, 0, 0, 0);
            if (auto* vec = std::get_if<glm::vec4>(value)) v = *vec;
            if (auto* mat = std::get_if<glm::mat4>(value)) m = *mat;
        }
        switch (slot.type) {
            case GL_FLOAT: glUniform1f(slot.location, v.x); break;
            case GL_FLOAT_VEC2: glUniform2f(slot.location, v.x, v.y); break;
            case GL_FLOAT_VEC3: glUniform3f(slot.location, v.x, v.y, v.z); break;
            case GL_FLOAT_VEC4: glUniform4fv(slot.location, 1, glm::value_ptr(v)); break;
            // The cast truncates, so 2.9 is sent as 2 and a bool given 0.5 becomes false.
            case GL_INT:
            case GL_BOOL: glUniform1i(slot.location, static_cast<GLint>(v.x)); break;
            case GL_FLOAT_MAT4: glUniformMatrix4fv(slot.location, 1, GL_FALSE, glm::value_ptr(m)); break;
            default: break;  // other types are not properties we can set
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

// Call after ApplyProperties: creating a render texture there switches depth writes on, and this
// sets them as the pass needs. An override replaces the pass's blend mode, even when it is Off.
void Device::ApplyState(const ShaderPass& pass, std::optional<BlendMode> blendOverride, bool fullScreen) {
    BlendMode blend = blendOverride ? *blendOverride : pass.blend;
    switch (blend) {
        case BlendMode::Off: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.75,
            // where the colour factors would give only 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
    if (fullScreen) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        return;
    }
    if (pass.zTest == DepthTest::Always) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(pass.zTest == DepthTest::Less ? GL_LESS : GL_LEQUAL);
    }
    // A blend override makes an opaque pass transparent: it should not hide what lies behind it.
    glDepthMask(pass.zWrite && !(blendOverride && *blendOverride != BlendMode::Off) ? GL_TRUE : GL_FALSE);
    if (pass.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

// The source must not be the destination itself, as GL leaves sampling the bound target undefined.
// When no program is available it returns before binding anything, so the destination keeps its
// contents.
void Device::Blit(const Texture& source, RenderTexture& destination, const Material* material, int pass) {
    const Shader* shader = material && material->GetShader() ? material->GetShader().get() : blitShader.get();
    // CommandList records pass -1 for a plain copy, which becomes 0 here. With a material, -1
    // stays and GetProgram refuses it, so nothing is drawn.
    if (!material) pass = 0;
    static const std::string noKeywords;
    static const std::vector<std::string> none;
    Program* program = GetProgram(*shader, pass, material ? material->KeywordKey() : noKeywords,
                                  material ? material->Keywords() : none);
    if (!program) return;
    BindTarget(&destination, true);
    glDisable(GL_SCISSOR_TEST);
    glm::vec2 size(destination.Size());
    // The pass sees the destination's size: 200 by 100 gives (200, 100, 0.005, 0.01). The value
    // stays in `builtins`, so later scene draws must set their own.
    builtins.screenParams = {size.x, size.y, 1.0f / size.x, 1.0f / size.y};
    BuiltinsChanged();
    UseProgram(*program);
    ApplyProperties(*program, material ? &material->Properties() : nullptr, nullptr, &source);
    ApplyState(shader->Pass(pass), material ? material->BlendOverride() : std::nullopt, true);
    glFrontFace(GL_CCW);
    DrawFullScreen();
}

}  // namespace ck::render_detail

namespace ck::render_detail {

// Scales the source to the window by drawing. This also works on a multisampled window, which
// glBlitFramebuffer may not write to in GL ES.
void Device::BlitToWindow(const Texture& source, glm::ivec2 windowSize) {
    static const std::string noKeywords;
    Program* program = GetProgram(*blitShader, 0, noKeywords, {});
    if (!program) return;
    BindTarget(nullptr, true, windowSize);
    glDisable(GL_SCISSOR_TEST);
    glm::vec2 size(windowSize);
    builtins.screenParams = {size.x, size.y, 1.0f / size.x, 1.0f / size.y};
    BuiltinsChanged();
    UseProgram(*program);
    ApplyProperties(*program, nullptr, nullptr, &source);
    ApplyState(blitShader->Pass(0), std::nullopt, true);
    DrawFullScreen();
}

// Copies the window's colour into the texture, merging the samples of a multisampled window. GL
// permits that merge only between equal sizes, so the destination must then match windowSize.
void Device::ResolveWindow(const RenderTexture& destination, glm::ivec2 windowSize) {
    PrepareRenderTexture(destination);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.gpu->fbo);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, windowSize.x, windowSize.y, 0, 0, destination.Width(), destination.Height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace ck::render_detail
