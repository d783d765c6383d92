// Filling the version label.
#include "game/ui/app_version_display.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/ui/ui.h"
#include "game/localization/localization_manager.h"

namespace ck {

// On waking, uses the authored text beside it as a localization key and overwrites it with the
// translated format, version filled in; without a text it logs a warning and changes nothing.
void AppVersionDisplay::Awake() {
    text = GetComponent<UiText>();
    UiText* label = text.Get();
    if (!label) {
        Log("ui")->warn("AppVersionDisplay on '{}' has no text", GetGameObject().Name());
        return;
    }
    label->SetFormatted(LocalizationManager::Localize(label->Text()), std::string(ApplicationVersion()));
}

}  // namespace ck
