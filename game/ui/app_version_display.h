// A label showing the application's version: its authored text is the key of a format whose "{0}"
// becomes the version (a text without "{0}" shows unchanged).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class UiText;

class AppVersionDisplay : public Component {
protected:
    // Finds the text on its own object and fills it once.
    void Awake() override;

private:
    Ref<UiText> text;
};

}  // namespace ck
