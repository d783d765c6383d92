// Images and targets without a GPU: pixel order, PNG round trips, the temporary pool, headless no-ops.
#include "engine/render/texture.h"

#include <unistd.h>

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/graphics.h"
#include "support/temp_dir.h"

namespace ck {
namespace {

TEST(Image, PixelsAreAddressedFromTheBottomLeftAndSurviveAPngRoundTrip) {
    // Width and height differ so that swapping them would show up, and the fill has a different
    // value in each channel so that reordered channels would too.
    Image image(3, 2, {10, 20, 30, 255});
    image.SetPixel(0, 0, {255, 0, 0, 255});  // bottom left
    image.SetPixel(2, 1, {0, 0, 255, 128});  // top right
    EXPECT_EQ(image.Pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.pixels[0], 255) << "row 0 is first in memory";
    testing::TempDir dir;
    ASSERT_EQ(image.SavePng(dir / "a.png"), "");
    std::ifstream in(dir / "a.png", std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // The buffer has no terminating zero, so both strings are built with an explicit length of 8.
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    ImageLoadResult loaded = Image::Load(dir / "a.png");
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.image.width, 3);
    EXPECT_EQ(loaded.image.height, 2);
    // PNG stores its top row first while row 0 here is the bottom one, so saving and loading must
    // agree on the row order for the bytes to match.
    EXPECT_EQ(loaded.image.pixels, image.pixels);
}

TEST(Image, FailuresNameTheFile) {
    // SavePng returns its error as text, and an empty string means success.
    EXPECT_THAT(Image(1, 1).SavePng("/nonexistent/dir/x.png"),
                ::testing::HasSubstr("/nonexistent/dir/x.png"));
    EXPECT_THAT(Image().SavePng("/tmp/never.png"), ::testing::HasSubstr("empty"));
    // A full device takes the open and fails the writes: a small picture fails when it is flushed, a
    // large one (noise, so it does not compress) in the write itself.
    const Image noise = [] {
        Image image(512, 512);
        // Each byte is bits 13 to 20 of the product; for i = 1, 2654435761 >> 13 is 324027, whose
        // low byte is 187.
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
        return image;
    }();
    const Image small(2, 2);
    for (const Image* image : {&small, &noise})
        EXPECT_THAT(image->SavePng("/dev/full"), ::testing::HasSubstr("/dev/full: No space left on device"));
    EXPECT_THAT(Image::Load("/nonexistent.png").error, ::testing::HasSubstr("/nonexistent.png"));
}

TEST(RenderTexture, TemporariesAreReusedByDescriptorAndFreedWhenUnused) {
    // The pool is static, so it is emptied first; otherwise leftovers could change the counts and
    // the identity checks below.
    RenderTexture::ClearTemporaryPool();
    RenderTextureDescriptor small{270, 480, TextureFormat::RGBA8, 0, FilterMode::Bilinear};
    RenderTextureDescriptor deep = small;
    deep.depthBits = 24;
    auto a = RenderTexture::GetTemporary(small);
    auto b = RenderTexture::GetTemporary(small);
    EXPECT_NE(a, b) << "a taken temporary is not handed out twice";
    EXPECT_EQ(a->Size(), glm::ivec2(270, 480));
    EXPECT_EQ(RenderTexture::TakenTemporaryCount(), 2u);
    RenderTexture::ReleaseTemporary(a);
    // This takes a out again, so a, b and c are all taken when the loop below releases them.
    EXPECT_EQ(RenderTexture::GetTemporary(small), a);
    auto c = RenderTexture::GetTemporary(deep);
    EXPECT_NE(c, a);
    EXPECT_TRUE(c->DepthTexture());
    EXPECT_FALSE(a->DepthTexture());
    // The braces copy the pointers, and the copies are gone once the loop ends.
    for (auto& t : {a, b, c})
        RenderTexture::ReleaseTemporary(t);
    EXPECT_EQ(RenderTexture::TakenTemporaryCount(), 0u);
    // A weak pointer watches b without keeping it alive; after the resets below, only the pool
    // can.
    std::weak_ptr<RenderTexture> gone = b;
    a.reset();
    b.reset();
    c.reset();
    RenderTexture::AgeTemporaries(2);
    EXPECT_FALSE(gone.expired()) << "kept a few frames for reuse";
    // Together with the call above this makes four agings, by which time an unused texture must be
    // gone. The test does not pin which call frees it.
    for (int i = 0; i < 3; ++i)
        RenderTexture::AgeTemporaries(2);
    EXPECT_TRUE(gone.expired());
    // Degenerate sizes become 1x1 rather than failing.
    auto tiny = RenderTexture::GetTemporary({0, -3});
    EXPECT_EQ(tiny->Size(), glm::ivec2(1, 1));
    RenderTexture::ReleaseTemporary(tiny);
}

TEST(Graphics, WithoutARendererCommandsDoNothing) {
    // The checks below only mean something with no renderer installed, so the test stops here if
    // there is one.
    ASSERT_FALSE(Graphics::Available());
    RenderTexture source(8, 8), destination(8, 8);
    Graphics::Blit(source, destination);
    Graphics::Clear(destination, {1, 0, 0, 1});
    // The clear must not have created the target either, and reading it back gives an empty image.
    EXPECT_FALSE(destination.IsCreated());
    EXPECT_TRUE(destination.ReadPixels().Empty());
}

}  // namespace
}  // namespace ck
