// A floating picture popping up over a point of the world.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "game/feedback/feedback_graphic.h"

namespace ck {

class FeedbackImage : public FeedbackGraphic<UiImage> {
public:
    UiImage* Graphic() const override { return image.Get(); }

protected:
    // The first image among the children.
    void FindGraphic() override;

    using FeedbackGraphic<UiImage>::Show;
    UiImage* Show(const Sprite& sprite, glm::vec3 worldPosition);

private:
    Ref<UiImage> image;
};

}  // namespace ck
