// Quarter discs rasterised once with a one-pixel soft edge, and the pieces of a rounded rectangle.
#include "engine/ui/detail/shape_atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace ck::ui_detail {
namespace {

constexpr int Gap = 2;  // transparent texels between regions, so filtering never mixes two of them

}  // namespace

const ShapeAtlas& ShapeAtlas::Get() {
    static const ShapeAtlas atlas;
    return atlas;
}

ShapeAtlas::ShapeAtlas() {
    int width = Gap, height = Radii.back() + 2 * Gap;
    for (int r : Radii)
        width += r + Gap;
    const int solidSize = 4;
    width += solidSize + Gap;
    texture = std::make_shared<Texture2D>(width, height);
    texture->SetName("UI shapes");
    texture->SetFilter(FilterMode::Bilinear);
    texture->SetWrap(WrapMode::Clamp);
    auto& px = texture->MutablePixels();
    auto put = [&](int x, int y, float coverage) {
        std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255.0f));
    };
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    int x0 = Gap;
    for (std::size_t k = 0; k < Radii.size(); ++k) {
        const int r = Radii[k];
        const float rf = static_cast<float>(r);
        for (int y = 0; y < r; ++y)
            for (int x = 0; x < r; ++x) {
                float d = std::hypot(rf - (x + 0.5f), rf - (y + 0.5f));
                put(x0 + x, Gap + y, rf - d + 0.5f);
            }
        // Half a texel in from the region's edges: the inner edges then sample fully covered texels and
        // the outer ones never reach the gap.
        corners[k] = {(x0 + 0.5f) / w, (Gap + 0.5f) / h, (rf - 1.0f) / w, (rf - 1.0f) / h};
        x0 += r + Gap;
    }
    for (int y = 0; y < solidSize; ++y)
        for (int x = 0; x < solidSize; ++x)
            put(x0 + x, Gap + y, 1.0f);
    float cx = (x0 + solidSize * 0.5f) / w, cy = (Gap + solidSize * 0.5f) / h;
    solid = {cx, cy, 0.0f, 0.0f};
    texture->Apply();
}

const PixelRect& ShapeAtlas::CornerUv(float radiusPixels) const {
    for (std::size_t k = 0; k < Radii.size(); ++k)
        if (static_cast<float>(Radii[k]) >= radiusPixels) return corners[k];
    return corners.back();
}

std::array<glm::vec2, 4> ScreenQuad(const glm::mat3& m, glm::vec2 min, glm::vec2 max) {
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1.0f)); };
    return {at(min.x, min.y), at(max.x, min.y), at(max.x, max.y), at(min.x, max.y)};
}

void DrawShape(OverlayPainter& painter, const glm::mat3& m, const Rect& rect, float radius, glm::vec4 color) {
    const ShapeAtlas& atlas = ShapeAtlas::Get();
    std::shared_ptr<Texture> tex = atlas.Texture();
    const PixelRect& solid = atlas.SolidUv();
    glm::vec2 lo = rect.Min(), hi = rect.Max();
    radius = std::min({radius, rect.width * 0.5f, rect.height * 0.5f});
    if (radius <= 0.0f) {
        painter.DrawQuad(ScreenQuad(m, lo, hi), color, tex, solid);
        return;
    }
    // How big the corner is on screen picks the disc's resolution.
    float scale = std::sqrt(std::max(std::abs(m[0].x * m[1].y - m[1].x * m[0].y), 0.0f));
    const PixelRect& c = atlas.CornerUv(radius * scale);
    const float r = radius;
    // Corners: the disc's centre (the region's top-right) turned towards the rectangle's inside.
    painter.DrawQuad(ScreenQuad(m, lo, lo + r), color, tex, c);
    painter.DrawQuad(ScreenQuad(m, {hi.x - r, lo.y}, {hi.x, lo.y + r}), color, tex,
                     {c.x + c.width, c.y, -c.width, c.height});
    painter.DrawQuad(ScreenQuad(m, {lo.x, hi.y - r}, {lo.x + r, hi.y}), color, tex,
                     {c.x, c.y + c.height, c.width, -c.height});
    painter.DrawQuad(ScreenQuad(m, hi - r, hi), color, tex,
                     {c.x + c.width, c.y + c.height, -c.width, -c.height});
    // The straight parts: bottom and top bands between the corners, and the middle band.
    if (hi.x - lo.x > 2 * r) {
        painter.DrawQuad(ScreenQuad(m, {lo.x + r, lo.y}, {hi.x - r, lo.y + r}), color, tex, solid);
        painter.DrawQuad(ScreenQuad(m, {lo.x + r, hi.y - r}, {hi.x - r, hi.y}), color, tex, solid);
    }
    if (hi.y - lo.y > 2 * r)
        painter.DrawQuad(ScreenQuad(m, {lo.x, lo.y + r}, {hi.x, hi.y - r}), color, tex, solid);
}

}  // namespace ck::ui_detail
