// Drawing an image: a shape from the shape atlas, or a texture region.
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/render/overlay_painter.h"
#include "engine/render/texture.h"
#include "engine/ui/detail/shape_atlas.h"

namespace ck {

// Draws nothing once the colour's alpha reaches zero; otherwise it hands the painter a rounded
// shape or a textured quad, placed on screen by the same matrix.
void UiImage::Draw(const GraphicDrawArgs& args) const {
    glm::vec4 c = DrawColor(args.groupAlpha);
    if (c.w <= 0.0f) return;
    if (sprite.IsShape()) {
        ui_detail::DrawShape(args.painter, args.toScreen, args.rect, sprite.cornerRadius, c);
        return;
    }
    Rect r = args.rect;
    if (preserveAspect) {
        float regionW = sprite.uv.width * static_cast<float>(sprite.texture->Width());
        float regionH = sprite.uv.height * static_cast<float>(sprite.texture->Height());
        if (regionW != 0.0f && regionH != 0.0f && r.width > 0.0f && r.height > 0.0f) {
            float aspect = std::abs(regionW / regionH);
            // A box wider than the region is limited by its height, any other by its width. A
            // square region in a 200 by 100 box becomes 100 by 100, starting 50 in from the left
            // edge.
            glm::vec2 size = r.width / r.height > aspect ? glm::vec2(r.height * aspect, r.height)
                                                         : glm::vec2(r.width, r.width / aspect);
            glm::vec2 min = r.Center() - size * 0.5f;
            r = {min.x, min.y, size.x, size.y};
        }
    }
    args.painter.DrawQuad(ui_detail::ScreenQuad(args.toScreen, r.Min(), r.Max()), c, sprite.texture,
                          sprite.uv);
}

}  // namespace ck
