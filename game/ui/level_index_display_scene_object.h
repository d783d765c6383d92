// The level number as a text placed in the 3D scene: its authored text is the key of a format with
// "{0}", filled with the stored level index + offset + 1 when enabled and on every
// LevelTransitionStarted (LevelNumberDisplay).
#pragma once

#include "engine/render/text_mesh.h"
#include "game/ui/level_number_display.h"

namespace ck {

class LevelIndexDisplaySceneObject : public LevelNumberDisplay<TextMesh> {};

}  // namespace ck
