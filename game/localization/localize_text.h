// Turns the text of the label it sits on (a localization key) into the text of the current language.
//
// The label is the TextTarget on the same object (the UI text widget). Its text is the key, so once
// localized the label shows the text, and every later refresh looks up what it shows: it changes only
// where the shown text is itself a key with a text in the current language.
#pragma once

#include "engine/core/component.h"
#include "game/core/events.h"

namespace ck {

class LocalizeText : public Component {
public:
    // Replaces a non-empty label text by LocalizationManager::Localize(text); an empty one stays empty.
    void Localize();
    void OnLocalizationChanged(const LocalizationChanged& eventData);

protected:
    // Localize(), then listen for LocalizationChanged; the listener goes again when disabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions subscriptions;
};

}  // namespace ck
