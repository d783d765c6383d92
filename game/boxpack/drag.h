// The pointer on the table: a press picks an item up (or fires a gold bar), the held item stays under
// the pointer while it rises to the drag plane, and the release drops it where it last stood clear of
// others.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/core.h"

namespace ck {

class Camera;
class Draggable;
class DragMarker;

class Drag : public Component {
public:
    // Scene data.
    Ref<GameObject> dragPlane;  // its height is the plane held items move on
    float smoothingSpeed = 10.0f;
    Prefab dragMarkerTemplate;
    // What a press can pick: the items' layers (never the box's trigger, which a ray would meet first).
    std::uint32_t pickMask = 0xFFFFFFFFu;
    // Layers that count as "other objects" where the held item is; the held item's own layer is not.
    std::uint32_t clearMask = 0xFFFFFFFFu;
    // The part of the drag plane a held item may reach: the table inside its walls (x, z). A pointer
    // beyond it holds the item at the edge, so a release never drops it off the table.
    glm::vec2 areaMin{-1e9f};
    glm::vec2 areaMax{1e9f};
    float releaseSpeedLimit = 6.0f;  // units per second a thrown item keeps at most
    // The part of the drag plane over the box's opening (x, z): a release there always falls in, so
    // what already lies in the box never counts as in the way. Empty by default.
    glm::vec2 openingMin{1e9f};
    glm::vec2 openingMax{-1e9f};

    Ref<Camera> dragCamera;  // on this object, looked up on creation
    Ref<DragMarker> dragMarker;
    Ref<Draggable> currentDraggable;
    glm::vec3 lastValidPosition{0.0f};

    // The held item's velocity as it follows the pointer (world units per second).
    glm::vec3 HeldVelocity() const { return heldVelocity; }

protected:
    void Awake() override;
    void Update() override;

private:
    void HandleInput();
    void MoveHeld();
    void EndDrag();
    glm::vec3 heldVelocity{0.0f};
};

}  // namespace ck
