// Scene lifecycle: creation, activation, the per-frame calls and deferred destruction.
#include "engine/core/scene.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace ck {
namespace {
// Clears an entry recorded at `slot`, if it is still there; true when it was.
bool ClearSlot(std::vector<Component*>& list, std::size_t slot, Component* c) {
    if (slot >= list.size() || list[slot] != c) return false;
    list[slot] = nullptr;
    return true;
}
}  // namespace

// ---- Scene ----------------------------------------------------------------------------------------

Scene::Scene(std::string n, int index) : name(std::move(n)), buildIndex(index) {}

// Only roots are torn down here, since DestroyNow takes the children along. With unloading set it
// leaves the objects allocated, and clear() frees them once every callback has run.
Scene::~Scene() {
    unloading = true;
    routines.StopEverything();
    for (auto& obj : objects)
        if (obj && !obj->Parent()) DestroyNow(*obj);
    objects.clear();
}

GameObject& Scene::CreateGameObject(std::string objectName, Transform* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    ++created;
    GameObject& obj = *objects.back();
    obj.sceneSlot = objects.size() - 1;
    // Passing false keeps the local values, so the object is placed relative to its parent.
    if (parent) obj.GetTransform().SetParent(parent, false);
    return obj;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyPending) return;
    object.destroyPending = true;
    // The mark makes EndAssembly and RunStarts pass these components over. Walk does not look at
    // it, so a started component still gets its calls until FlushDestroys.
    for (auto& c : object.components)
        c->destroyPending = true;
    destroyObjects.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyPending) return;
    component.destroyPending = true;
    destroyComponents.push_back(&component);
}

void Scene::EndAssembly() {
    // Only the outermost scope drains the queue. A prefab instantiated from an Awake opens and
    // closes a scope of its own, so its EndAssembly works off all that is left and empties the
    // queue; the loop that called Awake then finds nothing more to do.
    if (--assembling > 0) return;
    // Components queued while assembling; Awake may add more, which join the end of the queue.
    for (std::size_t i = 0; i < assemblyQueue.size(); ++i) {
        Component* c = assemblyQueue[i];
        // Null marks a component destroyed while it waited. One already awoken can turn up when a
        // nested EndAssembly goes over the queue from the start.
        if (!c || c->awoken || c->destroyPending) continue;
        if (!c->gameObject->ActiveInHierarchy()) continue;  // awakened at its first activation
        Awaken(*c);
        if (c->enabled && c->gameObject->ActiveInHierarchy()) Enable(*c);
    }
    assemblyQueue.clear();
}

template <class F>
void Scene::Guarded(Component& c, const char* stage, F&& call) {
    // One throwing callback must not stop the frame for the others. Callers set their state flags
    // before the call, so a callback that threw still counts as done and is not tried again.
    try {
        call();
    } catch (const std::exception& e) {
        Log("scene")->error("{} on '{}' threw in {}: {}", TypeNameOf(c), c.gameObject->Name(), stage,
                            e.what());
    } catch (...) {
        Log("scene")->error("{} on '{}' threw in {}", TypeNameOf(c), c.gameObject->Name(), stage);
    }
}

void Scene::Awaken(Component& c) {
    // The flag and the walk entries come before the callback, so code that runs inside Awake
    // cannot awaken the component twice. Walk skips the new entries until Start has run.
    c.awoken = true;
    for (int w = 0; w < 3; ++w) {
        c.walkSlot[w] = static_cast<std::uint32_t>(walks[w].size());
        walks[w].push_back(&c);
    }
    Guarded(c, "Awake", [&] { c.Awake(); });
}

void Scene::Enable(Component& c) {
    // OnEnable and OnDisable strictly alternate through this flag. It is set before the callback,
    // so a nested request to enable does nothing.
    if (c.enabledCalled) return;
    c.enabledCalled = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    // Start is queued even if OnEnable has just switched the component off; RunStarts checks again
    // and drops it, and the next Enable queues it anew.
    if (!c.started && !c.startQueued) {
        c.startQueued = true;
        c.startSlot = startQueue.size();
        startQueue.push_back(&c);
    }
}

void Scene::Disable(Component& c) {
    if (!c.enabledCalled) return;
    c.enabledCalled = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::RunStarts() {
    while (!startQueue.empty()) {
        // The batch is moved out because a Start may enable further components and grow the queue.
        // Those are picked up by the next round of the outer loop, so they start in this same
        // frame, before Update.
        auto batch = std::move(startQueue);
        startQueue.clear();
        for (Component* c : batch) {
            if (!c) continue;
            c->startQueued = false;
            if (c->started || c->destroyPending || !c->IsActiveAndEnabled()) continue;  // re-queued on enable
            c->started = true;
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
}

template <class F>
void Scene::Walk(int walk, const char* stage, F&& call) {
    // Each walk has its own bit in unwalked: walk 2, the fixed update, tests 1 << 2 = 4.
    const std::uint8_t left = static_cast<std::uint8_t>(1u << walk);
    std::vector<Component*>& list = walks[walk];
    // Components added meanwhile wait for the next walk.
    for (std::size_t i = 0, end = list.size(); i < end; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (c->started && c->enabledCalled && !(c->unwalked & left)) Guarded(*c, stage, [&] { call(*c); });
        // The bit is read again after the call, so one set during the call takes the component out
        // at once. The slot is nulled, not erased, because erasing would shift the later entries
        // away from their walkSlot.
        if (c->unwalked & left) {
            list[i] = nullptr;
            ++walkHoles;
        }
    }
}

void Scene::RunUpdates() {
    Walk(0, "Update", [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdates() {
    Walk(1, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void Scene::RunFixedUpdates() {
    Walk(2, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void Scene::FlushDestroys() {
    // OnDestroy may destroy more: keep going until nothing is queued. Entries are held as weak
    // references because tearing down a parent frees its children, which may be queued too.
    while (!destroyObjects.empty() || !destroyComponents.empty()) {
        std::vector<Ref<Component>> comps(destroyComponents.begin(), destroyComponents.end());
        std::vector<Ref<GameObject>> objs(destroyObjects.begin(), destroyObjects.end());
        destroyComponents.clear();
        destroyObjects.clear();
        for (auto& ref : comps)
            if (auto* c = ref.Get(); c && !c->gameObject->destroyPending) DestroyNow(*c);
        for (auto& ref : objs)
            if (auto* o = ref.Get()) DestroyNow(*o);
    }
    // Holes cost the walks little; squeezing them out every frame would cost a pass over the whole
    // scene for each frame that destroys anything.
    if ((walkHoles + objectHoles) * 4 > walks[0].size() + walks[1].size() + walks[2].size() + objects.size())
        Compact();
}

void Scene::DestroyNow(Component& c) {
    auto ref = Ref<Component>(c);
    // OnDisable precedes OnDestroy, and is left out for a component that is not enabled at this
    // point.
    if (c.enabledCalled) Disable(c);
    routines.StopAll(c.Id());
    if (c.awoken && ref) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    // The lists hold raw pointers, so they must let go of the component before the erase below
    // frees it.
    Unlist(c);
    auto& list = c.gameObject->components;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }),
               list.end());
}

void Scene::Unlist(Component& c) {
    // Each list holds a component at most once (it is awoken once, queued for Start only while not
    // already queued, attached once), at the slot recorded when it was added.
    for (int w = 0; w < 3; ++w)
        if (ClearSlot(walks[w], c.walkSlot[w], &c)) ++walkHoles;
    ClearSlot(startQueue, c.startSlot, &c);
    ClearSlot(assemblyQueue, c.assemblySlot, &c);
}

void Scene::DestroyNow(GameObject& object) {
    // An object can be reached through its parent as well as through the destroy queue; the flag
    // keeps its callbacks from running twice.
    if (object.tornDown) return;
    object.tornDown = true;
    // Children first, then this object's components, then the object itself.
    auto children = object.transform.Children();
    for (auto* child : children)
        DestroyNow(child->GetGameObject());
    object.destroyPending = true;
    // All components are disabled before the first OnDestroy, and none is freed until the object
    // is, so an OnDestroy can still reach its sibling components.
    for (auto& c : object.components) {
        c->destroyPending = true;
        if (c->enabledCalled) Disable(*c);
        routines.StopAll(c->Id());
    }
    for (auto& c : object.components)
        if (c->awoken) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    for (auto& c : object.components)
        Unlist(*c);
    object.transform.Leave();
    object.transform.children.clear();
    object.transform.departed = 0;
    if (unloading) return;  // the scene's destructor frees everything at once
    // Resetting leaves a null in place, which keeps the sceneSlot of all other objects valid until
    // Compact. Nothing may touch the object after this.
    objects[object.sceneSlot].reset();
    ++objectHoles;
}

// Squeezes out nulls without changing the order, then rewrites the recorded slots, which ClearSlot
// and DestroyNow rely on. It must not run during a walk, whose index would then point elsewhere.
// As an example of the trigger, 100 objects with one component each make 300 walk entries and 100
// object entries. Destroying one leaves four holes, so 25 destroyed give 100 * 4 = 400, which is
// not above 400, and the 26th brings the squeeze.
void Scene::Compact() {
    for (int w = 0; w < 3; ++w) {
        std::vector<Component*>& list = walks[w];
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->walkSlot[w] = static_cast<std::uint32_t>(i);
    }
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    for (std::size_t i = 0; i < objects.size(); ++i)
        objects[i]->sceneSlot = i;
    walkHoles = 0;
    objectHoles = 0;
}

// A linear search in creation order, so among objects of the same name the oldest active one is
// returned.
GameObject* Scene::Find(std::string_view objectName) const {
    for (auto& obj : objects)
        if (obj && !obj->destroyPending && obj->Name() == objectName && obj->ActiveInHierarchy())
            return obj.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& obj : objects)
        if (obj && !obj->destroyPending && obj->Tag() == tag && obj->ActiveInHierarchy()) return obj.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& obj : objects)
        if (obj && !obj->destroyPending && !obj->Parent()) out.push_back(obj.get());
    return out;
}

std::size_t Scene::ObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o && !o->destroyPending; }));
}

// ---- GameObject -----------------------------------------------------------------------------------

namespace {

// Tags are a game's handful of names, so each is kept once; the set's nodes never move.
const std::string* InternTag(std::string_view tag) {
    // The set is shared by all scenes in the process, hence the lock around lookup and insertion.
    static std::mutex mutex;
    static std::set<std::string, std::less<>> tags{"Untagged"};
    std::lock_guard lock(mutex);
    // The std::less<> comparator lets a string_view be looked up directly; a string is built only
    // for a tag not seen before.
    auto it = tags.find(tag);
    if (it == tags.end()) it = tags.emplace(tag).first;
    return &*it;
}

const std::string* Untagged() {
    // Kept in a static so that creating an object does not take the tag lock each time.
    static const std::string* const untagged = InternTag("Untagged");
    return untagged;
}

}  // namespace

GameObject::GameObject(Scene& s, std::string n)
    : scene(&s), name(std::move(n)), tag(Untagged()), transform(*this) {}

void GameObject::SetTag(std::string_view t) {
    tag = InternTag(t);
}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->Parent())
        if (!o->activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (value == activeSelf) return;
    // The old state has to be read before the flag flips. Under an inactive parent it is false
    // both before and after, so no callback runs.
    bool was = ActiveInHierarchy();
    activeSelf = value;
    HierarchyActivityMayHaveChanged(was);
}

// Shared by SetActive and Transform::SetParent. Both pass the state from before their change, and
// only a real difference reaches the components.
void GameObject::HierarchyActivityMayHaveChanged(bool was) {
    bool now = ActiveInHierarchy();
    if (was == now) return;
    if (now)
        Activate();
    else
        Deactivate();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject = this;
    components.push_back(std::move(component));
    // A component added to an object already queued for destruction shares its fate.
    if (destroyPending) c.destroyPending = true;
    if (scene->Assembling()) {
        c.assemblySlot = scene->assemblyQueue.size();
        scene->assemblyQueue.push_back(&c);
        return;
    }
    // On an inactive object the component stays unawakened until Activate reaches it.
    if (!ActiveInHierarchy()) return;
    scene->Awaken(c);
    if (c.enabled && ActiveInHierarchy() && Object::Resolve(c.Id())) scene->Enable(c);
}

void GameObject::Activate() {
    // Parents first. A callback may deactivate us again: re-check before each step.
    Ref<GameObject> self(this);
    // The size is read anew on each pass, because Awake or OnEnable may attach more components to
    // this object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!self || !ActiveInHierarchy()) return;
        Component& c = *components[i];
        if (c.destroyPending) continue;
        if (!c.awoken) {
            if (scene->Assembling()) continue;  // EndAssembly awakens it
            scene->Awaken(c);
        }
        // Awake may have disabled the component or deactivated the object, so both are checked
        // again. For a component already enabled, Enable does nothing.
        if (c.enabled && ActiveInHierarchy()) scene->Enable(c);
    }
    auto children = transform.Children();
    for (auto* child : children) {
        if (!self || !ActiveInHierarchy()) return;
        auto& go = child->GetGameObject();
        // A child switched off by its own flag stays inactive, and so does all below it.
        if (go.activeSelf) go.Activate();
    }
}

void GameObject::Deactivate() {
    // Children first, then this object's components.
    auto children = transform.Children();
    for (auto* child : children) {
        auto& go = child->GetGameObject();
        if (go.activeSelf) go.Deactivate();
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        // Deactivating an object ends its components' routines. Disabling a single component
        // through SetEnabled does not stop them.
        scene->routines.StopAll(c.Id());
        if (c.enabledCalled) scene->Disable(c);
    }
}

// ---- Component ------------------------------------------------------------------------------------

Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}
Scene& Component::GetScene() const {
    return gameObject->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (value == enabled) return;
    enabled = value;
    // Before Awake, or on an inactive object, only the flag is stored; EndAssembly, Attach and
    // Activate read it when they decide whether to call Enable.
    if (!awoken || !gameObject->ActiveInHierarchy()) return;
    if (value)
        gameObject->GetScene().Enable(*this);
    else
        gameObject->GetScene().Disable(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    return gameObject->GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    gameObject->GetScene().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    gameObject->GetScene().Routines().StopAll(Id());
}

}  // namespace ck
