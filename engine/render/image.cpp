// PNG writing and image loading through Debian's compiled libstb.
#include "engine/render/image.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

namespace ck {

// Stores a picture as tightly packed RGBA8 rows, bottom row first, and converts it to and from
// image files. SavePng and Load turn the rows over through stb's global flip flags, set just
// before the stb call and reset right after, so the pixel accessors need no flipping. File errors
// come back as text, while bad coordinates are caught by asserts.
Image::Image(int w, int h, glm::u8vec4 fill) : width(w), height(h) {
    assert(w >= 0 && h >= 0);
    pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        std::memcpy(&pixels[i], &fill[0], 4);
}

glm::u8vec4 Image::Pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height && "pixel outside the image");
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. The cast comes first
    // so that the product is computed in size_t.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 rgba) {
    assert(x >= 0 && y >= 0 && x < width && y < height && "pixel outside the image");
    std::memcpy(&pixels[(static_cast<std::size_t>(y) * width + x) * 4], &rgba[0], 4);
}

std::string Image::SavePng(const std::filesystem::path& path) const {
    if (Empty()) return "cannot write an empty image to " + path.string();
    // Encoded in memory, then written here: stb's own file writer ignores a short write, so a full disk
    // would pass for a picture.
    std::vector<std::uint8_t> png;
    // Appends, so the encoder may deliver its output in one piece or several.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // Rows are stored bottom first; PNG wants the top row first.
    stbi_flip_vertically_on_write(1);
    const int encoded = stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4);
    stbi_flip_vertically_on_write(0);
    if (!encoded) return "cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " PNG";

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot write " + path.string() + ": " + std::strerror(errno);
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // The first error is kept, as later calls may overwrite errno. Flushing and closing are
    // checked too, because buffered bytes may fail to reach the disk only then.
    int error = written ? 0 : errno;
    if (std::fflush(file) != 0 && error == 0) error = errno;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (written && error == 0) return {};
    // What is left is a truncated picture: not kept where a picture is expected.
    std::error_code ignored;
    // Only a regular file is removed; a path naming a device or pipe is left in place.
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    return "cannot write " + path.string() + ": " + std::strerror(error != 0 ? error : EIO);
}

ImageLoadResult Image::Load(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    // The final 4 makes stb expand any source to RGBA, so a grey or RGB file also fills width *
    // height * 4 bytes.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    stbi_set_flip_vertically_on_load(0);
    if (!data) {
        const char* why = stbi_failure_reason();
        return {{}, "cannot read " + path.string() + ": " + (why ? why : "unknown error")};
    }
    ImageLoadResult result;
    result.image.width = w;
    result.image.height = h;
    result.image.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return result;
}

}  // namespace ck
