// Finding and tapping UI elements by name.
#include "engine/ui/ui_locator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace ck {
namespace {

// Whether the object's name and those of its parents match the path's parts, from the end.
bool PathMatches(const GameObject& object, std::string_view path) {
    // Takes parts off the path's end while climbing: for "HomePanel/PlayButton" the object must be
    // "PlayButton" and its direct parent "HomePanel". Parents above the path's first part are not
    // looked at, and running out of parents first is a mismatch.
    const GameObject* o = &object;
    while (true) {
        std::size_t slash = path.rfind('/');
        std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!o || o->Name() != part) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        o = o->Parent();
    }
}

// The object that would take a press on `from`: the first with a down or click handler going up.
GameObject* PressTaker(GameObject* from) {
    // The topmost graphic is often a child without a handler, such as a button's label, so the
    // walk climbs to the object that reacts. Disabled handlers are passed over and the climb goes
    // on.
    for (GameObject* o = from; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled() &&
                (dynamic_cast<PointerDownHandler*>(c.get()) || dynamic_cast<PointerClickHandler*>(c.get())))
                return o;
    return nullptr;
}

// An object counts as under itself; a null object is under nothing.
bool IsUnder(const GameObject* object, const GameObject& ancestor) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

GameObject* UiLocator::Find(const Scene& scene, std::string_view name) {
    for (RectTransform* rt : scene.FindObjectsOfType<RectTransform>())
        if (PathMatches(rt->GetGameObject(), name)) return &rt->GetGameObject();
    return nullptr;
}

std::vector<GameObject*> UiLocator::FindAll(const Scene& scene, std::string_view name) {
    std::vector<GameObject*> found;
    // True takes in inactive objects too, so a list kept by UiButtons still holds when one of them
    // is shown later.
    for (RectTransform* rt : scene.FindObjectsOfType<RectTransform>(true))
        if (PathMatches(rt->GetGameObject(), name)) found.push_back(&rt->GetGameObject());
    return found;
}

std::optional<glm::vec2> UiLocator::ScreenCenter(const GameObject& element) {
    auto* rt = element.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    // Layout has to run before the centre is read, or a change made since the last layout would be
    // missed.
    if (Canvas* canvas = rt->RootCanvas()) canvas->UpdateLayout();
    return rt->WorldCenter();
}

bool UiLocator::IsTappable(const GameObject& element) {
    if (!element.ActiveInHierarchy()) return false;
    auto center = ScreenCenter(element);
    if (!center) return false;
    std::vector<UiRaycastHit> hits = EventSystem::RaycastAll(*center);
    if (hits.empty()) return false;
    // Only the front hit counts, so a graphic lying over the element blocks it. A label inside a
    // button is not tappable itself, because the button above it takes the press; a panel with a
    // button at its centre is.
    GameObject* taker = PressTaker(hits.front().gameObject);
    if (!taker || !IsUnder(taker, element)) return false;
    for (const Selectable* s : taker->GetComponents<Selectable>())
        if (s->Enabled() && !s->IsInteractable()) return false;
    return true;
}

bool UiLocator::Tap(ScriptedInput& input, const Scene& scene, std::string_view name) {
    GameObject* element = Find(scene, name);
    return element && Tap(input, *element);
}

bool UiLocator::Tap(ScriptedInput& input, const GameObject& element) {
    if (!IsTappable(element)) return false;
    // IsTappable returned true, so the element has a centre and the optional holds a value.
    input.Tap(*ScreenCenter(element));
    return true;
}

// The first active candidate decides, even when it is covered and its tap fails; later ones are
// not tried. That matches what Find followed by Tap would do.
bool UiButtons::PressFirstActive(ScriptedInput& input, const Found& f) {
    for (const Ref<GameObject>& candidate : f.candidates)
        if (const GameObject* o = candidate.Get(); o && !o->IsDestroyPending() && o->ActiveInHierarchy())
            return UiLocator::Tap(input, *o);
    return false;
}

bool UiButtons::Press(ScriptedInput& input, const Scene& scene, const std::string& name) {
    if (name.empty()) return false;
    const std::uint64_t created = RectTransform::CreatedCount();
    auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.name == name; });
    if (it != found.end()) {
        if (PressFirstActive(input, *it)) return true;
        // No rect transform was made since the lookup, so a new search would give the same
        // candidates. A name looked up at count 40 is searched again only once the count has moved
        // on.
        if (it->at == created) return false;
    } else {
        // Stored even if the search finds nothing, so a name that is missing does not cost a scene
        // search on every call.
        it = found.insert(found.end(), Found{name, {}, 0});
    }
    it->at = created;
    it->candidates.clear();
    for (GameObject* o : UiLocator::FindAll(scene, name))
        it->candidates.emplace_back(o);
    return PressFirstActive(input, *it);
}

bool UiButtons::PressFirst(ScriptedInput& input, const Scene& scene, const std::vector<std::string>& names,
                           const std::vector<std::string>& once) {
    for (const std::string& name : names) {
        const bool onlyOnce = std::find(once.begin(), once.end(), name) != once.end();
        if (onlyOnce && std::find(pressedOnce.begin(), pressedOnce.end(), name) != pressedOnce.end())
            continue;
        if (!Press(input, scene, name)) continue;
        // Noted only after a successful press, so a name that could not be pressed yet stays
        // available for a later call.
        if (onlyOnce) pressedOnce.push_back(name);
        return true;
    }
    return false;
}

std::vector<std::string> UiLocator::TappableNames(const Scene& scene) {
    std::vector<std::string> names;
    for (RectTransform* rt : scene.FindObjectsOfType<RectTransform>()) {
        const GameObject& o = rt->GetGameObject();
        // IsTappable alone would also accept a panel whose child takes the press, so the element
        // must carry an enabled click handler itself.
        bool clickable = false;
        for (const auto& c : o.Components())
            clickable = clickable || (c->IsActiveAndEnabled() && dynamic_cast<PointerClickHandler*>(c.get()));
        if (clickable && IsTappable(o)) names.push_back(o.Name());
    }
    return names;
}

}  // namespace ck
