// Screen-space drawing after the world and its post-processing: rectangles, images and text in pixels
// with the origin at the bottom left (y up), as the UI lays itself out. Handed to overlay hooks
// (Renderer::AddOverlay); everything drawn between two texture changes is one draw call.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/font.h"
#include "engine/render/mesh.h"

namespace ck {

class Texture;

// A rectangle in pixels: x, y of the bottom-left corner, then width and height.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

namespace render_detail {
class Device;
}

class OverlayPainter {
public:
    OverlayPainter(render_detail::Device& device, glm::ivec2 size);
    ~OverlayPainter();
    OverlayPainter(const OverlayPainter&) = delete;

    glm::ivec2 Size() const { return size; }

    void DrawRect(const PixelRect& rect, glm::vec4 color);
    // `uv` picks the part of the texture (0..1, bottom-left origin); `tint` multiplies it.
    void DrawImage(const PixelRect& rect, std::shared_ptr<Texture> texture, glm::vec4 tint = glm::vec4(1.0f),
                   const PixelRect& uv = {0, 0, 1, 1});
    // Any four corners (bottom-left, bottom-right, top-right, top-left), for rotated or skewed pieces.
    void DrawQuad(const std::array<glm::vec2, 4>& corners, glm::vec4 color,
                  std::shared_ptr<Texture> texture = nullptr, const PixelRect& uv = {0, 0, 1, 1});
    // One line or more; `anchor` is where the block's vertical middle meets the alignment edge (the
    // centre for Center). `transform` maps the laid-out pixels afterwards (rotation, scale about the
    // anchor); identity by default.
    void DrawText(Font& font, std::string_view utf8, glm::vec2 anchor, float size, glm::vec4 color,
                  TextAlign align = TextAlign::Center, const glm::mat3& transform = glm::mat3(1.0f));

    // Clipping (masks): drawing is limited to the intersection of the pushed rectangles.
    void PushClip(const PixelRect& rect);
    void PopClip();

    // Draws what is queued (the renderer calls it after the hooks).
    void Flush();

private:
    void Quad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, glm::vec4 color,
              const std::shared_ptr<Texture>& texture, bool text);
    void ApplyClip();

    render_detail::Device* device;
    glm::ivec2 size;
    std::vector<Vertex> vertices;
    std::shared_ptr<Texture> batchTexture;
    std::vector<PixelRect> clips;
};

}  // namespace ck
