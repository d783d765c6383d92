// The box-packing scene: the session frame, the table, the box with its bar, emoji and effects, the
// item templates and their spawner, the camera with the drag input, and the feedback; built from
// BoxSettings. Physics must be installed on the runtime before the scene loads.
#pragma once

#include <memory>

#include "game/boxpack/box_settings.h"

namespace ck {

class Scene;
class ItemCollection;

// Physics layers of the box game. A held item meets nothing; pick rays see only the items; the box's
// trigger only notices items.
struct BoxLayers {
    static constexpr int Items = 12;
    static constexpr int Held = 13;
    static constexpr int Table = 14;
    static constexpr int Trigger = 15;
};

// Sets the layer pairs above on the current physics world, and bounds that do not reach ahead.
void SetBoxLayerCollisions();

// Builds the scene (without its screens; BuildBoxScreens adds them and wires the bonus bar). The
// collection of item templates is registered as a settings asset for the scene's lifetime.
void BuildBoxScene(Scene& scene, const BoxSettings& settings);
// Adds the level controller, which starts the stored level before its first frame; it comes last, so
// that the screens built before it have hidden themselves by then.
void StartBoxGame(Scene& scene);

}  // namespace ck
