// What an image shows: a region of a texture, or a rectangle (with rounded corners when given a radius)
// in the image's colour.
#pragma once

#include <memory>

#include "engine/render/overlay_painter.h"

namespace ck {

class Texture;

struct Sprite {
    // Null: a solid shape in the image's colour.
    std::shared_ptr<Texture> texture;
    // The part of the texture, 0..1 with the origin at the bottom left.
    PixelRect uv{0, 0, 1, 1};
    // UI units. Above 0 the shape's corners are quarter circles of this radius (the texture is then not
    // used); half the shorter side or more makes a pill, or a circle on a square.
    float cornerRadius = 0.0f;

    static Sprite Region(std::shared_ptr<Texture> texture, PixelRect uv = {0, 0, 1, 1}) {
        return Sprite{std::move(texture), uv, 0.0f};
    }
    static Sprite RoundedRect(float cornerRadius) { return Sprite{nullptr, {0, 0, 1, 1}, cornerRadius}; }
    // Rounded as far as the rectangle allows: a pill, or a circle on a square.
    static Sprite Pill() { return RoundedRect(1e9f); }

    bool IsShape() const { return !texture || cornerRadius > 0.0f; }
};

}  // namespace ck
