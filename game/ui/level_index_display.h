// The level number on a UI label: its authored text is the key of a format with "{0}", filled with the
// stored level index + offset + 1 when enabled and on every LevelTransitionStarted (LevelNumberDisplay).
#pragma once

#include "engine/ui/ui_text.h"
#include "game/ui/level_number_display.h"

namespace ck {

class LevelIndexDisplay : public LevelNumberDisplay<UiText> {};

}  // namespace ck
