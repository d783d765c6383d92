// Switching an item between held and simulated.
#include "game/boxpack/draggable.h"

#include "engine/physics/physics.h"

namespace ck {
namespace {

// Moves an item and its whole object tree between the held and the rest layer, and switches its
// body between kinematic and simulated, so that each StartDrag is undone by an EndDrag.
void SetLayerTree(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (Transform* child : go.GetTransform().Children())
        SetLayerTree(child->GetGameObject(), layer);
}

}  // namespace

void Draggable::Awake() {
    rb = GetComponent<Rigidbody>();
    col = GetGameObject().GetComponentInChildren<Collider>(true);
}

void Draggable::SetLayer(int layer) {
    SetLayerTree(GetGameObject(), layer);
}

void Draggable::StartDrag() {
    SetLayer(heldLayer);
    if (Rigidbody* body = rb.Get()) body->SetIsKinematic(true);
}

void Draggable::EndDrag(glm::vec3 velocity) {
    SetLayer(restLayer);
    // Simulation is switched back on before the velocity is set; an item without a body only
    // changes layer.
    if (Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(false);
        body->SetVelocity(velocity);
    }
}

}  // namespace ck
