// Component lifecycle order, activation, deferred destroy, weak references, prefabs and scene reload.
#include "engine/core/core.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ck {
namespace {

// Drives scenes step by step and compares the exact sequence of lifecycle calls with the expected
// one. Probe components append their tag and callback name to this shared vector, so one list
// shows the order across objects, and tests clear it to look at a single phase. On active objects
// the creation calls normally come as components are added, frame calls come from Runtime::Step,
// and destruction is queued until the end of a step. The Transform tests instead compare world
// positions, rotations and matrices after changes in a hierarchy.
std::vector<std::string> calls;

// FixedUpdate is not logged, so the expected lists do not depend on how many fixed steps a frame
// takes.
class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag(std::move(tag)) {}
    // Read at the time of each call, so a tag changed before Awake shows in all the entries that
    // follow.
    std::string tag;

protected:
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is global and outlives a test, so it must be emptied before each one.
        calls.clear();
        runtime.RegisterScene(0, "empty", [](Scene&) {});
        runtime.LoadScene(0);
    }
    Runtime runtime;
    // Asks the runtime each time, since LoadScene replaces the active scene and a kept reference
    // would go stale.
    Scene& scene() { return runtime.ActiveScene(); }
};

using Calls = std::vector<std::string>;

TEST_F(SceneTest, LifecycleRunsInOrderAcrossFrames) {
    auto& go = scene().CreateGameObject("a");
    go.AddComponent<Probe>("a");
    // Adding to an active object wakes and enables the component at once; Start waits for the next
    // step.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
    calls.clear();
    runtime.Step();
    EXPECT_EQ(calls, (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    calls.clear();
    scene().Destroy(go);
    EXPECT_TRUE(calls.empty()) << "destroy is deferred";
    runtime.Step();
    // The object still gets its whole last frame before it is disabled and destroyed.
    EXPECT_EQ(calls, (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectWaitsForFirstActivation) {
    auto& go = scene().CreateGameObject("a");
    go.SetActive(false);
    auto& probe = go.AddComponent<Probe>("a");
    probe.SetEnabled(false);
    // No call, not even Awake, reaches a component whose object has been inactive since before it
    // was added.
    runtime.Step();
    EXPECT_TRUE(calls.empty());
    go.SetActive(true);
    EXPECT_EQ(calls, (Calls{"a.Awake"})) << "a disabled component is created but not enabled";
    probe.SetEnabled(true);
    runtime.Step();
    // OnEnable needs both an active object and an enabled component; Start then precedes the first
    // Update.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneTest, ParentsActivateFirstChildrenDeactivateFirst) {
    auto& parent = scene().CreateGameObject("p");
    auto& child = scene().CreateGameObject("c", &parent.GetTransform());
    parent.SetActive(false);
    parent.AddComponent<Probe>("p");
    child.AddComponent<Probe>("c");
    parent.SetActive(true);
    // Activation runs top down: the parent finishes Awake and OnEnable before the child begins.
    EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    calls.clear();
    parent.SetActive(false);
    // The child's own flag is untouched; only the state combined with its parent's changes.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(calls, (Calls{"c.OnDisable", "p.OnDisable"}));
    calls.clear();
    scene().Destroy(parent);
    runtime.Step();
    // Both were already disabled, so destruction adds no second OnDisable. Destroying the parent
    // takes the child with it, child first.
    EXPECT_EQ(calls, (Calls{"c.OnDestroy", "p.OnDestroy"}));
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(SceneTest, WeakReferencesReadEmptyOnceDestroyed) {
    auto& go = scene().CreateGameObject("a");
    auto& probe = go.AddComponent<Probe>("a");
    Ref<GameObject> goRef(go);
    Ref<Probe> probeRef(probe);
    scene().Destroy(go);
    EXPECT_TRUE(goRef) << "still there until the end of the frame";
    runtime.Step();
    EXPECT_FALSE(goRef);
    // The component's reference empties too, though only its object was passed to Destroy.
    EXPECT_FALSE(probeRef);
    // The freed slot is reused by a new object; the old reference must not resolve to it.
    auto& other = scene().CreateGameObject("b");
    EXPECT_FALSE(goRef);
    EXPECT_EQ(Ref<GameObject>(other).Get(), &other);
}

// The child is condemned three ways: through its parent, directly and by its component. OnDestroy
// must still run once.
TEST_F(SceneTest, DestroyingParentAndChildInOneFrameIsSafe) {
    auto& parent = scene().CreateGameObject("p");
    auto& child = scene().CreateGameObject("c", &parent.GetTransform());
    child.AddComponent<Probe>("c");
    scene().Destroy(parent);
    scene().Destroy(child);
    scene().Destroy(*child.GetComponent<Probe>());
    runtime.Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.OnDestroy"), 1);
}

// Destroys its targets from its Update.
class Killer : public Component {
public:
    std::vector<Component*> targets;

protected:
    void Update() override {
        for (auto* t : targets)
            GetScene().Destroy(*t);
        // The pointers are dead once this frame ends, so they must not be left for the next
        // Update.
        targets.clear();
    }
};

TEST_F(SceneTest, DestroyedComponentsLeaveTheUpdateOrderWhereverTheyAre) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 8; ++i)
        probes.push_back(&scene().CreateGameObject(std::to_string(i)).AddComponent<Probe>(std::to_string(i)));
    runtime.Step();
    // Removes 0 to 3, which leaves 4 to 7 to close up at the front of the update order.
    for (int i = 0; i < 4; ++i)
        scene().Destroy(probes[i]->GetGameObject());
    runtime.Step();  // half the scene gone: the survivors move up in the order
    // Created after the survivors and before 8, so its Update falls between those of 7 and 8.
    auto& killer = scene().CreateGameObject("k").AddComponent<Killer>();
    auto& later = scene().CreateGameObject("8").AddComponent<Probe>("8");
    auto& fresh = scene().CreateGameObject("9").AddComponent<Probe>("9");
    killer.targets = {probes[5], &later};  // one that moved, one after the killer
    scene().Destroy(fresh);                // before its Start; queued first, so it goes first
    calls.clear();
    runtime.Step();
    // The killer marks 8 before its turn, yet 8 still gets Update and LateUpdate, because the
    // queue is emptied only after them. 9 was awake and enabled on creation, so it gets OnDisable
    // and OnDestroy without a Start. Destruction follows the order of the queue: 9, then 5, then
    // 8.
    EXPECT_EQ(calls,
              (Calls{"8.Start", "4.Update", "5.Update", "6.Update", "7.Update", "8.Update", "4.LateUpdate",
                     "5.LateUpdate", "6.LateUpdate", "7.LateUpdate", "8.LateUpdate", "9.OnDisable",
                     "9.OnDestroy", "5.OnDisable", "5.OnDestroy", "8.OnDisable", "8.OnDestroy"}));
    calls.clear();
    runtime.Step();
    EXPECT_EQ(calls,
              (Calls{"4.Update", "6.Update", "7.Update", "4.LateUpdate", "6.LateUpdate", "7.LateUpdate"}));
    EXPECT_EQ(scene().ObjectCount(), 7u);  // 4..7, k, and the objects 8 and 9 were on
}

// No per-frame calls of its own, as most components of a big scene.
class Plain : public Component {};

// Only ever counted up by FixedProbe, so a test that reads it sets it to zero first.
int fixedSteps = 0;
class FixedProbe : public Component {
protected:
    void FixedUpdate() override { ++fixedSteps; }
};

TEST_F(SceneTest, WalksPassOverComponentsWithoutFrameCallsAndThoseAnotherRuns) {
    fixedSteps = 0;
    std::vector<GameObject*> plain;
    auto& a = scene().CreateGameObject("a").AddComponent<Probe>("a");
    // Forty components without frame calls stand between a and the later probes, so the walks have
    // a long gap to pass over.
    for (int i = 0; i < 40; ++i) {
        plain.push_back(&scene().CreateGameObject("p"));
        plain.back()->AddComponent<Plain>();
    }
    auto& driven = scene().CreateGameObject("d").AddComponent<Probe>("d");
    scene().CreateGameObject("f").AddComponent<FixedProbe>();
    scene().CreateGameObject("b").AddComponent<Probe>("b");
    // Takes d out of the Update and LateUpdate walks only; it still gets its Start and stays
    // active and enabled.
    driven.LeaveFrameWalks();
    calls.clear();
    runtime.Step();
    // The Starts all run before the first Update, in creation order.
    EXPECT_EQ(calls, (Calls{"a.Start", "d.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                            "b.LateUpdate"}));
    // The plain ones, gone from the walks, are destroyed; the holes are squeezed out; more join.
    for (GameObject* p : plain)
        scene().Destroy(*p);
    // With a gone as well, b moves up and must stay ahead of c, which joins later.
    scene().Destroy(a.GetGameObject());
    runtime.Step();
    scene().CreateGameObject("c").AddComponent<Probe>("c");
    calls.clear();
    runtime.Step();
    EXPECT_EQ(calls, (Calls{"c.Start", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));
    EXPECT_TRUE(driven.IsActiveAndEnabled());
    EXPECT_GT(fixedSteps, 0) << "a component with a fixed step of its own stays in that walk";
}

TEST_F(SceneTest, ComponentDestroyedWhileTheSceneAssemblesIsNeverCreated) {
    // Until EndAssembly, added components get neither Awake nor OnEnable.
    scene().BeginAssembly();
    auto& go = scene().CreateGameObject("a");
    go.AddComponent<Probe>("a");
    Ref<Probe> kept(go.AddComponent<Probe>("b"));
    // GetComponent finds the first Probe, tagged a; the one tagged b stays and is tracked by kept.
    scene().Destroy(*go.GetComponent<Probe>());
    // A step during assembly drops a without a single callback, not even OnDestroy, and leaves b
    // still waiting.
    runtime.Step();
    scene().EndAssembly();
    EXPECT_EQ(calls, (Calls{"b.Awake", "b.OnEnable"}));
    runtime.Step();
    EXPECT_EQ(calls, (Calls{"b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}));
    EXPECT_TRUE(kept);
}

// Records what its parent's list of children reads when it is destroyed.
class SiblingWatcher : public Component {
protected:
    // The object must have a parent, since the list of children is read through it.
    void OnDestroy() override {
        std::string seen = GetGameObject().Name() + ":";
        for (auto* c : GetTransform().Parent()->Children())
            seen += c->GetGameObject().Name();
        calls.push_back(seen);
    }
};

TEST_F(SceneTest, ChildrenListsLoseEachDestroyedChildAsItGoes) {
    auto& parent = scene().CreateGameObject("p");
    auto& t = parent.GetTransform();
    for (const char* n : {"a", "b", "c", "d"})
        scene().CreateGameObject(n, &t).AddComponent<SiblingWatcher>();
    scene().Destroy(t.GetChild(1).GetGameObject());
    // Index 3 is still d, because the destroy of b is deferred and has not shortened the list yet.
    scene().Destroy(t.GetChild(3).GetGameObject());
    runtime.Step();
    // A child still finds itself in the list during its OnDestroy and is taken out before the next
    // one goes: b sees abcd, then d sees acd.
    EXPECT_EQ(calls, (Calls{"b:abcd", "d:acd"}));
    ASSERT_EQ(t.ChildCount(), 2u);
    EXPECT_EQ(t.GetChild(1).GetGameObject().Name(), "c");
    EXPECT_EQ(t.GetChild(1).SiblingIndex(), 1);
    scene().CreateGameObject("e", &t).AddComponent<SiblingWatcher>();
    // The new child e was appended at index 2; moving it to the front gives e, a, c, the order in
    // which teardown visits them.
    t.GetChild(2).SetAsFirstSibling();
    calls.clear();
    runtime.LoadScene(0);  // unloading tears the rest down, children first
    EXPECT_EQ(calls, (Calls{"e:eac", "a:ac", "c:c"}));
}

TEST_F(SceneTest, PrefabCopiesAreNamedCloneAndCreatedAfterTheBuild) {
    std::vector<std::string> seenNames;
    Prefab prefab("Member", [&](GameObject& root) {
        auto& p = root.AddComponent<Probe>("m");
        EXPECT_TRUE(calls.empty()) << "Awake waits until the tree is built";
        // Set before Awake runs, so even the first logged call carries the new tag.
        p.tag = "configured";
        scene().CreateGameObject("Body", &root.GetTransform()).AddComponent<Probe>("body");
    });
    // The build function runs inside this call, and the Awakes held back during it run before the
    // call returns.
    auto& copy = Instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.Name(), "Member(Clone)");
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(calls, (Calls{"configured.Awake", "configured.OnEnable", "body.Awake", "body.OnEnable"}));
    EXPECT_NE(copy.GetComponentInChildren<Probe>(), nullptr);
    // The root counts too: one Probe sits on it and one on Body.
    EXPECT_EQ(copy.GetComponentsInChildren<Probe>().size(), 2u);
}

TEST_F(SceneTest, ThrowingComponentIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    CaptureLogs(true);
    // Created first, so it throws before a has had its Update in the same frame.
    scene().CreateGameObject("t").AddComponent<Thrower>();
    scene().CreateGameObject("a").AddComponent<Probe>("a");
    runtime.Step();
    CaptureLogs(false);
    // The entry must identify the component type, the object and the callback that failed.
    EXPECT_NE(CapturedLogs().find("Thrower on 't' threw in Update: boom"), std::string::npos);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a.Update"), calls.end());
}

TEST(Runtime, SceneReloadByIndexRebuildsAndTearsDown) {
    Runtime runtime;
    int builds = 0;
    // Scenes are looked up by their registered number, so 3 works with no scene registered below
    // it.
    runtime.RegisterScene(3, "level", [&](Scene& s) {
        ++builds;
        s.CreateGameObject("x").AddComponent<Probe>("x");
    });
    calls.clear();
    runtime.LoadScene(3);
    runtime.Step();
    struct Reloader : Component {
        // Called in the middle of a frame, so the switch has to wait until that frame is over.
        void Update() override { Runtime::Current()->LoadScene(3); }
    };
    // Added by hand and not in the build function; otherwise the rebuilt scene would ask for a
    // reload again.
    runtime.ActiveScene().CreateGameObject("r").AddComponent<Reloader>();
    calls.clear();
    runtime.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(runtime.ActiveScene().Name(), "level");
    // The old scene finished its frame, was torn down, then the new one was built.
    EXPECT_EQ(calls,
              (Calls{"x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy", "x.Awake", "x.OnEnable"}));
    EXPECT_THROW(runtime.LoadScene(9), std::out_of_range);
}

TEST(Runtime, TimeScaleSlowsScaledClockOnly) {
    Runtime::Options options;
    options.frameTime = 0.1f;
    Runtime runtime(options);
    runtime.RegisterScene(0, "s", [](Scene&) {});
    runtime.LoadScene(0);
    runtime.Run(2);
    Time::SetTimeScale(0.5f);
    runtime.Run(2);
    // Two frames of 0.1 s and two at half speed give 0.2 + 0.1 = 0.3 scaled, against 4 x 0.1 = 0.4
    // unscaled.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.3f, 1e-5f);
    EXPECT_NEAR(Time::UnscaledTime(), 0.4f, 1e-5f);
    EXPECT_NEAR(Time::DeltaTime(), 0.05f, 1e-6f);
    EXPECT_EQ(Time::FrameCount(), 4);
    Time::SetTimeScale(1.0f);
}

TEST(Transform, WorldPoseFollowsParentAndReparentingKeepsIt) {
    Runtime runtime;
    runtime.RegisterScene(0, "s", [](Scene&) {});
    runtime.LoadScene(0);
    auto& parent = ActiveScene().CreateGameObject("p");
    auto& child = ActiveScene().CreateGameObject("c");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    child.GetTransform().SetPosition({10, 0, 5});
    // Without a second argument the world pose is kept, so the local offset is worked out from the
    // parent's position and its 90 degree turn.
    child.GetTransform().SetParent(&parent.GetTransform());
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(child.GetTransform().Position(), {10, 0, 5}));
    parent.GetTransform().SetPosition({0, 0, 0});
    // Moving the parent by -10 along x carries the child from (10, 0, 5) to (0, 0, 5).
    EXPECT_TRUE(near(child.GetTransform().Position(), {0, 0, 5}));
    // Forward is +z when unturned; 90 degrees about y brings it to +x.
    EXPECT_TRUE(near(parent.GetTransform().Forward(), {1, 0, 0}));
}

// World values are kept between reads: after any change above or at a transform, its world values must
// be those a hierarchy built afresh with the same local values gives, and its world version must move.
TEST(Transform, KeptWorldValuesFollowEveryChangeAtOrAboveThem) {
    // In each change a, b and c are a chain from grandparent to child, d is a separate root, and c
    // is the watched one.
    struct Change {
        const char* name;
        std::function<void(Transform& a, Transform& b, Transform& c, Transform& d)> apply;
        // False where the change leaves c at the same world position; it turns off only the check
        // that the position moved.
        bool movesTheWatched = true;
    };
    const std::vector<Change> changes = {
        {"grandparent moved",
         [](Transform& a, Transform&, Transform&, Transform&) {
             a.SetLocalPosition({3, 1, 0});
         }},
        {"grandparent turned", [](Transform& a, Transform&, Transform&,
                                  Transform&) { a.SetLocalRotation(glm::quat(glm::vec3(0, 1, 0))); }},
        {"grandparent scaled",
         [](Transform& a, Transform&, Transform&, Transform&) {
             a.SetLocalScale({2, 2, 2});
         }},
        {"grandparent euler",
         [](Transform& a, Transform&, Transform&, Transform&) {
             a.SetLocalEulerAngles({0, 0, 30});
         }},
        {"parent placed in world",
         [](Transform&, Transform& b, Transform&, Transform&) {
             b.SetPosition({-4, 0, 2});
         }},
        {"parent turned in world", [](Transform&, Transform& b, Transform&,
                                      Transform&) { b.SetRotation(glm::quat(glm::vec3(1, 0, 0))); }},
        {"parent looks at",
         [](Transform&, Transform& b, Transform&, Transform&) {
             b.LookAt({5, 5, 5});
         }},
        {"self translated",
         [](Transform&, Transform&, Transform& c, Transform&) {
             c.Translate({0, 0, 7});
         }},
        {"self moved to another parent",
         [](Transform&, Transform&, Transform& c, Transform& d) { c.SetParent(&d, false); }},
        {"parent unparented keeping its pose",
         [](Transform&, Transform& b, Transform&, Transform&) { b.SetParent(nullptr, true); }, false},
        {"grandparent put under another",
         [](Transform& a, Transform&, Transform&, Transform& d) { a.SetParent(&d, false); }},
        {"new grandparent moved after re-parenting",
         [](Transform& a, Transform&, Transform&, Transform& d) {
             a.SetParent(&d, false);
             // This read stores a world value under the new parent, which the move of d on the
             // next line must make stale.
             a.Position();
             d.SetLocalPosition({0, -6, 0});
         }},
    };
    Runtime runtime;
    runtime.RegisterScene(0, "s", [](Scene&) {});
    runtime.LoadScene(0);
    Scene& scene = ActiveScene();
    // With null it builds the fixed starting hierarchy. Otherwise it builds new objects from the
    // local values and parent links of the given four, with no world values carried over.
    auto build = [&](std::array<Transform*, 4>* from) {
        std::array<Transform*, 4> t{};
        for (int i = 0; i < 4; ++i)
            t[i] = &scene.CreateGameObject("t" + std::to_string(i)).GetTransform();
        if (!from) {
            t[0]->SetLocalPosition({1, 2, 3});
            t[0]->SetLocalRotation(glm::quat(glm::vec3(0.2f, 0.4f, 0)));
            t[1]->SetParent(t[0], false);
            t[1]->SetLocalPosition({0, 1, 4});
            // Unequal scale above a turned child skews the matrix of t2, which position and
            // rotation alone would not show.
            t[1]->SetLocalScale({1, 3, 1});
            t[2]->SetParent(t[1], false);
            t[2]->SetLocalPosition({2, 0, 0});
            t[2]->SetLocalRotation(glm::quat(glm::vec3(0, 0, 0.5f)));
            t[3]->SetLocalPosition({0, 0, -9});
            t[3]->SetLocalRotation(glm::quat(glm::vec3(0, 2, 0)));
            return t;
        }
        for (int i = 0; i < 4; ++i) {  // the same local values and parents, read from `from`
            const Transform& f = *(*from)[i];
            // Parents are matched by index, so t1 under t0 becomes the copy's t1 under its own t0;
            // roots match nothing and stay roots.
            for (int j = 0; j < 4; ++j)
                if (f.Parent() == (*from)[j]) t[i]->SetParent(t[j], false);
            t[i]->SetLocalPosition(f.LocalPosition());
            t[i]->SetLocalRotation(f.LocalRotation());
            t[i]->SetLocalScale(f.LocalScale());
        }
        return t;
    };
    auto near = [](glm::vec3 x, glm::vec3 y) { return glm::length(x - y) < 1e-4f; };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        auto t = build(nullptr);
        const std::uint32_t watched = t[2]->WorldVersion();  // watched before anything is worked out
        // Reads the world values so that they are stored before the change. Without this they
        // would first be worked out afterwards, and a missed update would go unseen.
        for (Transform* x : t) {
            x->Position();
            x->Rotation();
            x->LocalToWorldMatrix();
        }
        const glm::vec3 before = t[2]->Position();
        change.apply(*t[0], *t[1], *t[2], *t[3]);
        // Built after the change, so it takes over the new local values and parents.
        auto fresh = build(&t);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(near(t[i]->Position(), fresh[i]->Position())) << "position of t" << i;
            // Compared component by component, so q and -q would count as different although they
            // turn alike.
            EXPECT_LT(glm::length(t[i]->Rotation() - fresh[i]->Rotation()), 1e-4f) << "t" << i;
            const glm::mat4 m = t[i]->LocalToWorldMatrix() - fresh[i]->LocalToWorldMatrix();
            for (int k = 0; k < 4; ++k)
                EXPECT_LT(glm::length(m[k]), 1e-4f) << "matrix of t" << i;
        }
        if (change.movesTheWatched) {
            EXPECT_FALSE(near(before, t[2]->Position())) << "the change moved it";
        }
        // Holds even for the change that keeps the world position, since the link above was
        // altered.
        EXPECT_NE(t[2]->WorldVersion(), watched);
    }
}

}  // namespace
}  // namespace ck
