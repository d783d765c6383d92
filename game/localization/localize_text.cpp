// Localizing a label when it is enabled and whenever the language changes.
#include "game/localization/localize_text.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text_target.h"
#include "game/localization/localization_manager.h"

namespace ck {

void LocalizeText::Localize() {
    auto* label = GetComponent<TextTarget>();
    if (!label) {
        Log("localization")
            ->error("LocalizeText on '{}' has no text label on its object", GetGameObject().Name());
        return;
    }
    // Returning here also avoids a lookup, which could load the tables.
    if (label->Text().empty()) return;
    label->SetText(LocalizationManager::Localize(label->Text()));
}

void LocalizeText::OnLocalizationChanged(const LocalizationChanged&) {
    Localize();
}

void LocalizeText::OnEnable() {
    // A language change while disabled goes unheard, so the label is looked up again each time it
    // is enabled.
    Localize();
    subscriptions += LocalizationChanged::AddListener<&LocalizeText::OnLocalizationChanged>(this);
}

void LocalizeText::OnDisable() {
    // Without this, a disabled label would still be rewritten at the next language change.
    subscriptions.Release();
}

}  // namespace ck
