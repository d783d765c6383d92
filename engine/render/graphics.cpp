// Blits, copies and clears on the current renderer's context.
#include "engine/render/graphics.h"

#include "engine/render/detail/gl_device.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace ck {

// Forwards drawing commands to the current render device, which each call looks up afresh,
// returning without effect when there is none. Blit and CopyTexture leave the work to the device,
// while Clear binds the target and issues the GL calls itself.
bool Graphics::Available() {
    return render_detail::Device::Current() != nullptr;
}

void Graphics::Blit(const Texture& source, RenderTexture& destination, const Material* material, int pass) {
    auto* device = render_detail::Device::Current();
    if (!device) return;
    if (&source == &destination) {
        if (!material) return;
        // A pass cannot read the target it draws into: read a copy.
        auto copy = RenderTexture::GetTemporary(
            {destination.Width(), destination.Height(), destination.Format(), 0, destination.Filter()});
        device->CopyTexture(destination, copy.get(), destination.Size());
        device->Blit(*copy, destination, material, pass);
        // Released only after the blit has read from it, since a temporary may be handed out
        // again.
        RenderTexture::ReleaseTemporary(copy);
        return;
    }
    device->Blit(source, destination, material, pass);
}

void Graphics::CopyTexture(const RenderTexture& source, RenderTexture& destination) {
    auto* device = render_detail::Device::Current();
    if (!device || &source == &destination) return;
    device->CopyTexture(source, &destination, destination.Size());
}

void Graphics::Clear(RenderTexture& target, glm::vec4 color, bool clearDepth) {
    auto* device = render_detail::Device::Current();
    if (!device) return;
    device->BindTarget(&target, false);
    // glClear obeys the scissor box and the depth mask. Left as earlier drawing set them, they
    // could confine the clear to a rectangle or keep the old depth values.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.x, color.y, color.z, color.w);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | (clearDepth && target.DepthTexture() ? GL_DEPTH_BUFFER_BIT : 0));
}

}  // namespace ck
