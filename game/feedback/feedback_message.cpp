// Picking the variant and filling the copy.
#include "game/feedback/feedback_message.h"

#include <vector>

#include "engine/core/core.h"
#include "game/localization/localization_manager.h"

namespace ck {

// Puts text on the copy that the base's Show places and animates. A key is first resolved to one
// of its variants and handed to ShowRaw; a null copy is passed back to the caller untouched.
void FeedbackMessage::FindGraphic() {
    message = GetGameObject().GetComponentInChildren<UiText>(true);
}

UiText* FeedbackMessage::Show(std::string_view key, glm::vec3 worldPosition) {
    std::vector<std::string> variants = LocalizationManager::LocalizeArray(key);
    if (variants.empty()) {
        Log("feedback")->warn("the localized array '{}' has no entry to show", key);
        return nullptr;
    }
    // The index stays valid because Range leaves out its upper bound: three variants give 0, 1 or
    // 2.
    const int pick = Random::Range(0, static_cast<int>(variants.size()));
    return ShowRaw(std::move(variants[static_cast<std::size_t>(pick)]), worldPosition);
}

UiText* FeedbackMessage::ShowRaw(std::string text, glm::vec3 worldPosition) {
    UiText* copy = Show(worldPosition);
    if (copy) copy->SetText(std::move(text));
    return copy;
}

}  // namespace ck
