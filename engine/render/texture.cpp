// Textures in memory, render targets and the pool of temporary targets.
#include "engine/render/texture.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/render/detail/gl_device.h"

namespace ck {
namespace {

// The depth buffer of a render target, readable by shaders; its storage is made with the target's.
class DepthBufferTexture final : public Texture {
public:
    // Point filtering makes shaders read stored depths, not blends of neighbouring ones.
    DepthBufferTexture(int w, int h) : Texture(w, h, TextureFormat::Depth) { SetFilter(FilterMode::Point); }
};

struct PoolEntry {
    std::shared_ptr<RenderTexture> texture;
    bool taken = false;
    // The pool frame of the last take; releasing does not update it.
    std::uint64_t lastUsed = 0;
};

struct Pool {
    std::vector<PoolEntry> entries;
    // Counts AgeTemporaries calls.
    std::uint64_t frame = 0;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

// Zero and negative sizes become 1, so a texture always has at least one pixel.
Texture::Texture(int w, int h, TextureFormat f) : width(std::max(w, 1)), height(std::max(h, 1)), format(f) {}
Texture::~Texture() = default;

Texture2D::Texture2D(int w, int h, TextureFormat f) : Texture(w, h, f) {
    assert((f == TextureFormat::RGBA8 || f == TextureFormat::R8) && "Texture2D holds RGBA8 or R8 pixels");
    // Uses the clamped members, not w and h. The cast comes first so the product is computed in
    // size_t. A 3x2 texture takes 24 bytes as RGBA8 and 6 as R8.
    pixels.assign(static_cast<std::size_t>(width) * height * (f == TextureFormat::R8 ? 1 : 4), 0);
}

std::shared_ptr<Texture2D> Texture2D::FromImage(const Image& image) {
    auto t = std::make_shared<Texture2D>(image.width, image.height);
    // For an empty image the zeroed pixels from the constructor stay.
    if (!image.Empty()) t->pixels = image.pixels;
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        std::memset(t->pixels.data(), 255, 4);
        t->SetName("White");
        return t;
    }();
    return white;
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& d)
    : Texture(d.width, d.height, d.format), descriptor(d) {
    assert(d.format != TextureFormat::Depth && "a depth buffer comes with depthBits");
    assert((d.depthBits == 0 || d.depthBits == 16 || d.depthBits == 24) && "depthBits is 0, 16 or 24");
    // The descriptor must carry the clamped size: GetTemporary clamps its request the same way and
    // compares for equality, so a 0x64 request is stored as 1x64 and found again next time.
    descriptor.width = width;
    descriptor.height = height;
    SetFilter(d.filter);
    if (d.depthBits > 0) depth = std::make_shared<DepthBufferTexture>(width, height);
}

RenderTexture::RenderTexture(int w, int h, int depthBits, TextureFormat f)
    : RenderTexture(RenderTextureDescriptor{w, h, f, depthBits, FilterMode::Bilinear}) {}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::IsCreated() const {
    auto* device = render_detail::Device::Current();
    return device && device->IsCreated(*this);
}

Image RenderTexture::ReadPixels() const {
    auto* device = render_detail::Device::Current();
    if (!device) return {};
    return device->ReadPixels(this, Size());
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& d) {
    Pool& pool = ThePool();
    RenderTextureDescriptor wanted = d;
    wanted.width = std::max(wanted.width, 1);
    wanted.height = std::max(wanted.height, 1);
    // Reuse needs every descriptor field to match, filter included. The contents are not cleared
    // here, so a reused target may still hold its previous picture.
    for (auto& e : pool.entries)
        if (!e.taken && e.texture->Descriptor() == wanted) {
            e.taken = true;
            e.lastUsed = pool.frame;
            return e.texture;
        }
    auto texture = std::make_shared<RenderTexture>(wanted);
    texture->SetName("Temporary");
    pool.entries.push_back({texture, true, pool.frame});
    return texture;
}

// Null and textures that are not from the pool are ignored. The entry stays for the next taker, so
// the caller should drop its own pointer.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    for (auto& e : ThePool().entries)
        if (e.texture == texture) {
            e.taken = false;
            return;
        }
}

std::size_t RenderTexture::TakenTemporaryCount() {
    const auto& entries = ThePool().entries;
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.taken; }));
}

// Age runs from the last take: with frames = 3, a target taken at frame 10 and since released
// survives frame 13 and goes at 14, where 14 - 10 > 3. Taken targets stay however old they are,
// and a negative count acts as 0.
void RenderTexture::AgeTemporaries(int frames) {
    Pool& pool = ThePool();
    ++pool.frame;
    std::erase_if(pool.entries, [&](const PoolEntry& e) {
        return !e.taken && pool.frame - e.lastUsed > static_cast<std::uint64_t>(std::max(frames, 0));
    });
}

// Taken entries must stay, or their later release would find nothing and they could not be reused.
void RenderTexture::ClearTemporaryPool() {
    std::erase_if(ThePool().entries, [](const PoolEntry& e) { return !e.taken; });
}

}  // namespace ck
