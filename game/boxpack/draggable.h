// What the drag does to an item's physics: held, it stops being simulated; released, it falls again.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/core.h"

namespace ck {

class Collider;
class Rigidbody;

class Draggable : public Component {
public:
    Ref<Rigidbody> rb;  // looked up on creation
    Ref<Collider> col;  // the first collider on the item or its children

    // Scene data: the layer of the item's objects while held (one that meets nothing, so a held item
    // never shoves another through the table or a wall) and at rest.
    int heldLayer = 0;
    int restLayer = 0;

    // Kinematic, on the held layer.
    void StartDrag();
    // Simulated again on the rest layer, moving at `velocity`.
    void EndDrag(glm::vec3 velocity = glm::vec3(0.0f));

protected:
    void Awake() override;

private:
    void SetLayer(int layer);
};

}  // namespace ck
