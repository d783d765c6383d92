// Textures: pictures uploaded from memory (Texture2D) and render targets (RenderTexture) with an
// optional depth buffer, plus a pool of temporary targets.
//
// All of them are plain objects that live without a GL context (headless runs and tests create, pool
// and release them freely); the GPU storage is made on first use while a Renderer exists, and re-made
// if a later Renderer uses them again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace ck {

namespace render_detail {
struct TextureGpu;
class Device;
}  // namespace render_detail

enum class TextureFormat {
    RGBA8,
    R8,       // one channel (glyph atlases, masks); shaders read it from .r
    RGBA16F,  // half-float colour (bloom chains that should not clip)
    Depth,    // the depth buffer of a RenderTexture; only RenderTexture makes these
};
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    int Width() const { return width; }
    int Height() const { return height; }
    glm::ivec2 Size() const { return {width, height}; }
    TextureFormat Format() const { return format; }
    FilterMode Filter() const { return filter; }
    void SetFilter(FilterMode value) { filter = value; }
    WrapMode Wrap() const { return wrap; }
    void SetWrap(WrapMode value) { wrap = value; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

protected:
    Texture(int width, int height, TextureFormat format);

    int width;
    int height;
    TextureFormat format;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    std::string name;

private:
    friend class render_detail::Device;
    mutable std::unique_ptr<render_detail::TextureGpu> gpu;
};

// A picture kept in memory and uploaded when it is drawn with after a change.
class Texture2D final : public Texture {
public:
    // Pixels start transparent black (RGBA8, RGBA16F is not accepted here) or zero (R8).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    static std::shared_ptr<Texture2D> FromImage(const Image& image);
    // A 1x1 opaque white texture, shared: what a shader sees for a texture nobody set.
    static const std::shared_ptr<Texture2D>& White();

    // Rows bottom first; 4 bytes a pixel for RGBA8, 1 for R8.
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    std::vector<std::uint8_t>& MutablePixels() { return pixels; }
    // Call after changing the pixels: they go to the GPU before the texture is next drawn with.
    void Apply() { ++revision; }
    std::uint64_t Revision() const { return revision; }

private:
    std::vector<std::uint8_t> pixels;
    std::uint64_t revision = 1;
};

struct RenderTextureDescriptor {
    int width = 256;
    int height = 256;
    TextureFormat format = TextureFormat::RGBA8;
    int depthBits = 0;  // 0 (none), 16 or 24; a depth buffer is also readable as DepthTexture()
    FilterMode filter = FilterMode::Bilinear;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

// A target cameras and blits draw into and shaders read from.
class RenderTexture final : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    RenderTexture(int width, int height, int depthBits = 0, TextureFormat format = TextureFormat::RGBA8);
    ~RenderTexture() override;

    const RenderTextureDescriptor& Descriptor() const { return descriptor; }
    int DepthBits() const { return descriptor.depthBits; }
    // The depth buffer as a texture (depth in .r, 0 near .. 1 far); nullptr without one.
    const std::shared_ptr<Texture>& DepthTexture() const { return depth; }
    // Whether the GPU storage exists in the current renderer's context.
    bool IsCreated() const;
    // The colour, read back (bottom row first). Empty without a renderer or for a non-RGBA8 target.
    Image ReadPixels() const;

    // Temporaries: a target with exactly this descriptor from the pool, or a new one. Hand it back with
    // ReleaseTemporary; targets nobody took for a few frames are freed (the renderer ages the pool).
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // How many temporaries are taken and not yet released (leak checks).
    static std::size_t TakenTemporaryCount();
    // One frame of pool ageing: frees released temporaries not taken in the last `frames` frames.
    static void AgeTemporaries(int frames = 3);
    // Frees every released temporary.
    static void ClearTemporaryPool();

private:
    RenderTextureDescriptor descriptor;
    std::shared_ptr<Texture> depth;
};

}  // namespace ck
