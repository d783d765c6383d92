// Drawing the volumes.
#include "game/rendering/postprocess_volume.h"

#include <algorithm>

#include "engine/render/overlay_painter.h"
#include "engine/render/renderer.h"
#include "engine/ui/screen.h"

namespace ck {
namespace {

// Keeps the enabled volumes in one list and paints each as a full-screen rectangle from an overlay
// hook. OnEnable and OnDisable maintain the list; the hook that Install adds reads it anew at
// every draw, so a volume enabled after Install still shows. The list holds plain pointers, so a
// volume must leave it before it is destroyed.
std::vector<PostprocessVolume*>& Volumes() {
    static std::vector<PostprocessVolume*> volumes;
    return volumes;
}

}  // namespace

void PostprocessVolume::SetWeight(float value) {
    // Out-of-range weights are pinned: 1.4 is stored as 1 and -0.2 as 0.
    weight = std::clamp(value, 0.0f, 1.0f);
}

const std::vector<PostprocessVolume*>& PostprocessVolume::Enabled() {
    return Volumes();
}

void PostprocessVolume::OnEnable() {
    Volumes().push_back(this);
}

void PostprocessVolume::OnDisable() {
    std::erase(Volumes(), this);
}

std::uint64_t PostprocessVolume::Install(Renderer& renderer) {
    return renderer.AddOverlay([](OverlayPainter& painter) {
        const glm::ivec2 size = Screen::Size();
        for (const PostprocessVolume* volume : Volumes()) {
            glm::vec4 c = volume->color;
            // Only the copy's alpha is scaled: the default 0.7 at weight 0.5 draws with 0.35.
            c.w *= volume->Weight();
            if (c.w > 0.0f)
                painter.DrawRect(
                    PixelRect{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)}, c);
        }
    });
}

}  // namespace ck
