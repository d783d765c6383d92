// Screen-space quads and text, batched by texture.
#include "engine/render/overlay_painter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/detail/gl_device.h"
#include "engine/render/texture.h"

namespace ck {

// Collects screen-space quads as vertices and draws them in batches, in the order they were
// queued. Rectangles, images and glyphs end up in Quad, which flushes when the texture changes;
// clip changes and the destructor flush too. Flush sets a pixel projection on the device, applies
// the innermost clip, draws and empties the list. The device is held by pointer and must outlive
// the painter, whose destructor may still draw.
OverlayPainter::OverlayPainter(render_detail::Device& d, glm::ivec2 s) : device(&d), size(s) {}

OverlayPainter::~OverlayPainter() {
    Flush();
}

void OverlayPainter::DrawRect(const PixelRect& r, glm::vec4 color) {
    DrawImage(r, nullptr, color);
}

void OverlayPainter::DrawImage(const PixelRect& r, std::shared_ptr<Texture> texture, glm::vec4 tint,
                               const PixelRect& uv) {
    DrawQuad({glm::vec2(r.x, r.y), glm::vec2(r.x + r.width, r.y), glm::vec2(r.x + r.width, r.y + r.height),
              glm::vec2(r.x, r.y + r.height)},
             tint, std::move(texture), uv);
}

void OverlayPainter::DrawQuad(const std::array<glm::vec2, 4>& corners, glm::vec4 color,
                              std::shared_ptr<Texture> texture, const PixelRect& uv) {
    std::array<glm::vec2, 4> uvs{glm::vec2(uv.x, uv.y), glm::vec2(uv.x + uv.width, uv.y),
                                 glm::vec2(uv.x + uv.width, uv.y + uv.height),
                                 glm::vec2(uv.x, uv.y + uv.height)};
    Quad(corners, uvs, color, texture, false);
}

void OverlayPainter::DrawText(Font& font, std::string_view utf8, glm::vec2 anchor, float textSize,
                              glm::vec4 color, TextAlign align, const glm::mat3& transform) {
    TextLayout layout = font.Layout(utf8, textSize, align);
    std::shared_ptr<Texture> atlas = font.Atlas();
    // Glyphs move up by half the layout's height before the transform, so a rotation or scale
    // turns about the anchor. A layout 40 high is lifted by 20.
    float lift = layout.size.y * 0.5f;
    for (const GlyphQuad& g : layout.glyphs) {
        auto at = [&](float x, float y) {
            return anchor + glm::vec2(transform * glm::vec3(x, y + lift, 1.0f));
        };
        Quad({at(g.min.x, g.min.y), at(g.max.x, g.min.y), at(g.max.x, g.max.y), at(g.min.x, g.max.y)},
             {g.uvMin, glm::vec2(g.uvMax.x, g.uvMin.y), g.uvMax, glm::vec2(g.uvMin.x, g.uvMax.y)}, color,
             atlas, true);
    }
}

void OverlayPainter::Quad(const std::array<glm::vec2, 4>& c, const std::array<glm::vec2, 4>& uv,
                          glm::vec4 color, const std::shared_ptr<Texture>& texture, bool text) {
    if (texture != batchTexture) {
        Flush();
        batchTexture = texture;
    }
    // The kind travels in the x of the vertex normal: 1 for text, 0 for other quads.
    glm::vec3 kind(text ? 1.0f : 0.0f, 0.0f, 0.0f);
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices.push_back({glm::vec3(c[i], 0.0f), kind, uv[i], color});
}

void OverlayPainter::PushClip(const PixelRect& rect) {
    // Quads already queued belong under the old clip and must be drawn before it changes.
    Flush();
    PixelRect r = rect;
    if (!clips.empty()) {
        const PixelRect& p = clips.back();
        float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
        float x1 = std::min(r.x + r.width, p.x + p.width), y1 = std::min(r.y + r.height, p.y + p.height);
        // A clip stays inside its parent: {50, 50, 100, 100} in {0, 0, 100, 100} becomes {50, 50,
        // 50, 50}. Without overlap the size is clamped to zero, since glScissor rejects negative
        // sizes.
        r = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }
    clips.push_back(r);
}

void OverlayPainter::PopClip() {
    Flush();
    // An extra PopClip does nothing beyond the flush.
    if (!clips.empty()) clips.pop_back();
}

void OverlayPainter::ApplyClip() {
    if (clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& r = clips.back();
    glEnable(GL_SCISSOR_TEST);
    // glScissor counts from the lower left corner, as the projection in Flush does, so y needs no
    // flipping.
    glScissor(static_cast<GLint>(std::floor(r.x)), static_cast<GLint>(std::floor(r.y)),
              static_cast<GLsizei>(std::ceil(r.width)), static_cast<GLsizei>(std::ceil(r.height)));
}

void OverlayPainter::Flush() {
    if (vertices.empty()) return;
    static const std::shared_ptr<Shader> shader = Shader::Find("Overlay");
    static const std::string noKeywords;
    render_detail::Program* program = device->GetProgram(*shader, 0, noKeywords, {});
    if (program) {
        auto& b = device->Builtins();
        b.view = glm::mat4(1.0f);
        // With the identity view, positions are pixels: at 800 by 600, (400, 300) lands in the
        // middle.
        b.projection =
            glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1.0f, 1.0f);
        b.viewProjection = b.projection;
        b.screenParams = {size.x, size.y, 1.0f / static_cast<float>(size.x),
                          1.0f / static_cast<float>(size.y)};
        device->BuiltinsChanged();
        device->BindTarget(nullptr, true, size);
        ApplyClip();
        PropertySheet sheet;
        sheet.Set(Shader::PropertyToID("_MainTex"), batchTexture);
        device->UseProgram(*program);
        device->ApplyProperties(*program, &sheet, nullptr);
        device->ApplyState(shader->Pass(0), std::nullopt, true);
        device->DrawVertices(vertices);
        // A scissor test left on would also cut later draws and clears.
        glDisable(GL_SCISSOR_TEST);
    }
    // Emptied even without a program, so undrawn quads do not pile up.
    vertices.clear();
}

}  // namespace ck
