// A UI image: a sprite (texture region or rounded shape) in a colour, filling its rectangle.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace ck {

class UiImage : public Graphic {
public:
    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value) { sprite = std::move(value); }
    // For a texture region: fit it inside the rectangle, centred, keeping its width to height.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

    void Draw(const GraphicDrawArgs& args) const override;

private:
    Sprite sprite;
    bool preserveAspect = false;
};

}  // namespace ck
