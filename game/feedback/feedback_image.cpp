// Filling the copy with the picture.
#include "game/feedback/feedback_image.h"

namespace ck {

void FeedbackImage::FindGraphic() {
    image = GetGameObject().GetComponentInChildren<UiImage>(true);
}

UiImage* FeedbackImage::Show(const Sprite& sprite, glm::vec3 worldPosition) {
    UiImage* copy = Show(worldPosition);
    if (copy) copy->SetSprite(sprite);
    return copy;
}

}  // namespace ck
