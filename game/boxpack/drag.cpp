// Reading the pointer and moving the held item.
#include "game/boxpack/drag.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/boxpack/drag_marker.h"
#include "game/boxpack/draggable.h"
#include "game/boxpack/homing_jumper.h"
#include "game/boxpack/item.h"
#include "game/runner/home_panel_rush.h"

namespace ck {
namespace {

constexpr float kPickDistance = 100.0f;

}  // namespace

void Drag::Awake() {
    dragCamera = GetComponent<Camera>();
    if (dragMarkerTemplate)
        dragMarker = dragMarkerTemplate.Instantiate(GetScene()).GetComponent<DragMarker>();
}

void Drag::Update() {
    HandleInput();
    if (currentDraggable.Get()) MoveHeld();
}

void Drag::HandleInput() {
    Camera* camera = dragCamera.Get();
    if (Input::GetMouseButtonDown(0) && HomePanelRush::isShown && camera) {
        const glm::vec2 pointer = Input::MousePosition();
        // A press on a button of the screens is the screens'.
        if (EventSystem::Current() && EventSystem::IsPointerOverUI(pointer)) return;
        const Ray ray = camera->ScreenPointToRay(pointer);
        RaycastHit hit;
        if (Physics::Raycast(ray.origin, ray.direction, hit, kPickDistance, pickMask)) {
            Rigidbody* body = hit.collider->AttachedRigidbody();
            GameObject& object = body ? body->GetGameObject() : hit.collider->GetGameObject();
            currentDraggable = object.GetComponent<Draggable>();
        }
        Draggable* held = currentDraggable.Get();
        Item* item = held ? held->GetGameObject().GetComponent<Item>() : nullptr;
        if (item && item->isGolden) {
            auto* jumper = held->GetGameObject().GetComponent<HomingJumper>();
            if (jumper && !jumper->isJumping) jumper->Jump();
            currentDraggable.Reset();
            return;
        }
        if (held) {
            held->StartDrag();
            heldVelocity = glm::vec3(0.0f);
            // Where it lies is where a release with no clear spot yet puts it back, not where the
            // previous item was let go.
            lastValidPosition = held->GetTransform().Position();
            if (DragMarker* marker = dragMarker.Get()) marker->Follow(held->GetTransform());
        }
        return;
    }
    if (Input::GetMouseButtonUp(0)) EndDrag();
}

// The held item stays on the pointer's ray every frame, so on screen it is where the finger is; the
// smoothing works along that ray, lifting the item from where it was picked up to the drag plane (and
// turning it upright) over a few frames instead of trailing behind the pointer.
void Drag::MoveHeld() {
    Draggable* held = currentDraggable.Get();
    Camera* camera = dragCamera.Get();
    GameObject* plane = dragPlane.Get();
    if (!held || !camera || !plane) return;
    const Ray ray = camera->ScreenPointToRay(Input::MousePosition());
    const float height = plane->GetTransform().Position().y;
    if (std::abs(ray.direction.y) < 1e-6f) return;
    const float distance = (height - ray.origin.y) / ray.direction.y;
    if (distance < 0.0f) return;
    const auto inArea = [&](glm::vec3 v) {
        v.x = std::clamp(v.x, areaMin.x, areaMax.x);
        v.z = std::clamp(v.z, areaMin.y, areaMax.y);
        return v;
    };
    const glm::vec3 p = inArea(ray.GetPoint(distance));
    const int others = Physics::OverlapSphereCount(p, 1.0f, clearMask);

    Transform& t = held->GetTransform();
    const float f = std::min(Time::DeltaTime() * smoothingSpeed, 1.0f);
    const glm::quat upright = glm::quat(glm::radians(glm::vec3(180.0f, 0.0f, 180.0f)));
    glm::quat from = t.Rotation();
    if (glm::dot(from, upright) < 0.0f) from = -from;  // the short way round
    t.SetRotation(glm::normalize(glm::mix(from, upright, f)));
    const glm::vec3 before = t.Position();
    const float y = glm::mix(before.y, height, f);
    const float along = (y - ray.origin.y) / ray.direction.y;
    const glm::vec3 next = along >= 0.0f ? inArea(ray.GetPoint(along)) : p;
    t.SetPosition(next);
    if (Time::DeltaTime() > 0.0f) heldVelocity = (next - before) / Time::DeltaTime();
    // The held item is on a layer of its own, outside the mask: no other object touches the sphere.
    const bool overOpening =
        p.x >= openingMin.x && p.x <= openingMax.x && p.z >= openingMin.y && p.z <= openingMax.y;
    if (others == 0 || overOpening) lastValidPosition = next;
}

void Drag::EndDrag() {
    Draggable* held = currentDraggable.Get();
    if (!held) return;
    held->GetTransform().SetPosition(lastValidPosition);
    if (DragMarker* marker = dragMarker.Get()) marker->Hide();
    glm::vec3 velocity = heldVelocity;
    if (glm::length(velocity) > releaseSpeedLimit) velocity = glm::normalize(velocity) * releaseSpeedLimit;
    held->EndDrag(velocity);
    currentDraggable.Reset();
}

}  // namespace ck
