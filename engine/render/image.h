// A picture in memory: RGBA8 pixels with the bottom row first (y up, like screen positions); PNG in and out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace ck {

struct ImageLoadResult;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes; row 0 is the bottom row

    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = glm::u8vec4(0));

    bool Empty() const { return width <= 0 || height <= 0; }
    // (0, 0) is the bottom-left pixel, as in Input::MousePosition and Camera::WorldToScreenPoint.
    glm::u8vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 rgba);

    // Writes a PNG (top row first, as every viewer expects). Returns an empty string or what went wrong.
    [[nodiscard]] std::string SavePng(const std::filesystem::path& path) const;

    // Reads a PNG, JPEG or any other format stb_image knows, as RGBA.
    [[nodiscard]] static ImageLoadResult Load(const std::filesystem::path& path);
};

struct ImageLoadResult {
    Image image;
    std::string error;  // empty on success
};

}  // namespace ck
