// The texture behind solid and rounded UI shapes: quarter discs at a few radii and a solid block, all in
// one texture so that plain and rounded images batch together.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/overlay_painter.h"
#include "engine/ui/rect.h"

namespace ck {
class Texture2D;
}

namespace ck::ui_detail {

class ShapeAtlas {
public:
    static const ShapeAtlas& Get();

    const std::shared_ptr<Texture2D>& Texture() const { return texture; }
    // A point inside the solid block: every piece without a curve samples it.
    const PixelRect& SolidUv() const { return solid; }
    // The quarter disc drawn for a corner of `radiusPixels` on screen (the smallest tier at least that
    // big, so the disc is never magnified much). The disc's centre is at the region's top-right corner.
    const PixelRect& CornerUv(float radiusPixels) const;

private:
    ShapeAtlas();
    static constexpr std::array<int, 6> Radii{4, 8, 16, 32, 64, 128};
    std::shared_ptr<Texture2D> texture;
    PixelRect solid;
    std::array<PixelRect, Radii.size()> corners;
};

// A rectangle of the element's space with rounded corners (radius 0: one quad), mapped to the screen.
void DrawShape(OverlayPainter& painter, const glm::mat3& toScreen, const Rect& rect, float radius,
               glm::vec4 color);

// The four corners of a rectangle of the element's space on screen (bottom-left first, anticlockwise).
std::array<glm::vec2, 4> ScreenQuad(const glm::mat3& toScreen, glm::vec2 min, glm::vec2 max);

}  // namespace ck::ui_detail
