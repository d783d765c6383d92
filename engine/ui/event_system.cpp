// Pointer dispatch: press, hover, drag, release and click, to the topmost element that takes them.
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace ck {
namespace {

// Enabled event systems register in one static list, and the latest active one handles the pointer
// each frame. It casts a ray, takes the topmost hit and passes it through Press, Move and Release
// in that order. These share the pointer data, the press and drag targets and the held flag.
// Receivers are found by walking up from the hit element, and an event then goes to the enabled
// components on the receiving object that implement its interface. Release and Cancel both clear
// the shared state, but only Release can click.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// The object of the first enabled component implementing T, from `from` up the hierarchy.
template <class T>
GameObject* HandlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<T*>(c.get())) return o;
    return nullptr;
}

// Every enabled component of the object that implements T; a handler may change the object (add
// components, deactivate it), so each one is re-checked as it comes.
template <class T, class F>
void SendTo(GameObject* object, F&& call) {
    // Null is accepted, so callers can pass an empty reference or a failed handler search straight
    // in. The loop reads the size and the element afresh each turn because a list that grows
    // during a handler may invalidate iterators.
    if (!object) return;
    for (std::size_t i = 0; i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<T*>(c)) call(*h);
    }
}

bool UsesThreshold(GameObject* object) {
    // One handler that declines the threshold settles it for the whole object.
    bool uses = true;
    SendTo<DragHandler>(object, [&](DragHandler& h) { uses = uses && h.UseDragThreshold(); });
    return uses;
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto& v = Systems();
    // Searched from the back, so when the newest system is disabled the one registered before it
    // takes over.
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->IsActiveAndEnabled()) return *it;
    return nullptr;
}

std::vector<UiRaycastHit> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    std::vector<UiRaycastHit> hits;
    std::vector<Canvas*> canvases = Canvas::All();
    // Walked backwards so that hits of the last canvas come first; Update relies on the front
    // entry being the topmost.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        (*it)->Raycast(screenPoint, hits);
    return hits;
}

GameObject* EventSystem::PressedObject() const {
    return press.Get();
}

bool EventSystem::IsPointerOverUI(glm::vec2 screenPoint) {
    return !RaycastAll(screenPoint).empty();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    // Must run while the press is still known, so that its objects get their up, end-drag and exit
    // events.
    Cancel();
    std::erase(Systems(), this);
}

void EventSystem::Update() {
    if (Current() != this) return;
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    if (!down && !up && !pointerHeld) return;  // no hover without a press: fingers do not hover
    const glm::vec2 position = Input::MousePosition();
    data.delta = position - data.position;
    data.position = position;
    std::vector<UiRaycastHit> hits = RaycastAll(position);
    GameObject* over = hits.empty() ? nullptr : hits.front().gameObject;
    if (down) Press(over);
    if (pointerHeld) Move(over);
    if (up && pointerHeld) Release(over);
}

void EventSystem::Press(GameObject* over) {
    // A second press without a release in between first ends the old one, without a click.
    if (pointerHeld) Cancel();
    pointerHeld = true;
    data.pressPosition = data.position;
    // Frames without a press leave the stored position alone, so the delta just computed may span
    // a long jump. Zeroing it keeps Move from starting a drag in the press frame.
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    Hover(over);
    GameObject* downObject = HandlerObject<PointerDownHandler>(over);
    // The nearest down handler wins, and a click handler is sought only when there is none.
    // Release compares this object with the nearest click handler, so a child that takes the down
    // event keeps a click from reaching its parent.
    press = downObject ? downObject : HandlerObject<PointerClickHandler>(over);
    data.pressed = press;
    eligibleForClick = true;
    drag = HandlerObject<DragHandler>(over);
    SendTo<PointerDownHandler>(downObject, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(GameObject* over) {
    Hover(over);
    GameObject* d = drag.Get();
    if (!d) return;
    // A pointer held still sends no drag events, even during a drag.
    const bool moved = data.delta != glm::vec2(0.0f);
    if (!moved) return;
    // With the default threshold of 10, a press at (100, 100) starts dragging at (106, 108),
    // exactly 10 pixels away.
    if (!data.dragging &&
        (!UsesThreshold(d) || glm::length(data.position - data.pressPosition) >= dragThreshold)) {
        data.dragging = true;
        SendTo<DragHandler>(d, [&](DragHandler& h) { h.OnBeginDrag(data); });
        // Another object took the drag (a list under a button): the press ends without a click.
        if (GameObject* p = press.Get(); p && p != d) {
            SendTo<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
            press.Reset();
            data.pressed.Reset();
            eligibleForClick = false;
        }
    }
    // The target is read again because OnBeginDrag may have disabled this system, and Cancel then
    // clears it.
    if (data.dragging) SendTo<DragHandler>(drag.Get(), [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(GameObject* over) {
    GameObject* p = press.Get();
    // The order is up, click, end of drag, then exits. State is cleared only after the first
    // three, so those handlers still see the pressed object and the drag flag.
    SendTo<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    if (p && eligibleForClick && HandlerObject<PointerClickHandler>(over) == p)
        SendTo<PointerClickHandler>(p, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging) SendTo<DragHandler>(drag.Get(), [&](DragHandler& h) { h.OnEndDrag(data); });
    press.Reset();
    drag.Reset();
    data.pressed.Reset();
    data.dragging = false;
    pointerHeld = false;
    eligibleForClick = false;
    Hover(nullptr);
}

void EventSystem::Cancel() {
    if (!pointerHeld) return;
    SendTo<PointerUpHandler>(press.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    if (data.dragging) SendTo<DragHandler>(drag.Get(), [&](DragHandler& h) { h.OnEndDrag(data); });
    press.Reset();
    drag.Reset();
    data.pressed.Reset();
    data.dragging = false;
    pointerHeld = false;
    eligibleForClick = false;
    Hover(nullptr);
}

void EventSystem::Hover(GameObject* over) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = over; o; o = o->Parent())
        chain.emplace_back(o);
    if (chain == hoveredChain) return;
    auto inside = [](const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    // The new chain is stored before any event goes out, so a handler that ends the press
    // re-enters Hover with current state. Moving between two siblings sends exit to one and enter
    // to the other, and nothing to their common parent.
    std::vector<Ref<GameObject>> old = std::move(hoveredChain);
    hoveredChain = chain;
    // Exits from the element outwards, enters from the outside in.
    for (const auto& o : old)
        if (!inside(chain, o))
            SendTo<PointerExitHandler>(o.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!inside(old, *it))
            SendTo<PointerEnterHandler>(it->Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
}

}  // namespace ck
