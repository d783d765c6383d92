// A floating text: a random localized variant of a key, or a text as given, popping up over a point of
// the world.
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/ui_text.h"
#include "game/feedback/feedback_graphic.h"

namespace ck {

class FeedbackMessage : public FeedbackGraphic<UiText> {
public:
    UiText* Graphic() const override { return message.Get(); }

protected:
    FeedbackMessage() = default;

    // The first text label among the children.
    void FindGraphic() override;

    using FeedbackGraphic<UiText>::Show;
    // One entry, chosen at random, of the key's localized array (the key itself when its text is not an
    // array of strings); nothing, and null, when the array is empty.
    UiText* Show(std::string_view key, glm::vec3 worldPosition);
    // The text unchanged.
    UiText* ShowRaw(std::string text, glm::vec3 worldPosition);

private:
    Ref<UiText> message;
};

}  // namespace ck
