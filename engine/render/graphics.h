// Drawing commands outside the scene walk: blits with a material pass, copies and clears of render
// targets. They act at once on the current renderer's context; without a renderer they do nothing
// (headless runs keep working, and callers can record what they asked for).
#pragma once

#include <glm/glm.hpp>

namespace ck {

class Material;
class RenderTexture;
class Texture;

class Graphics {
public:
    // Whether a renderer exists, so the commands below really draw.
    static bool Available();

    // Draws `source` over all of `destination` with the material's full-screen pass `pass` (the shader
    // gets `_MainTex` and `_MainTex_TexelSize` of the source); without a material it is a copy, scaled
    // with the source's filter when the sizes differ. Source and destination the same: a copy does
    // nothing, a material pass reads a copy of the source.
    static void Blit(const Texture& source, RenderTexture& destination, const Material* material = nullptr,
                     int pass = 0);
    // Copies colour between targets of the same size (scaled with bilinear filtering otherwise).
    static void CopyTexture(const RenderTexture& source, RenderTexture& destination);
    static void Clear(RenderTexture& target, glm::vec4 color, bool clearDepth = true);
};

}  // namespace ck
