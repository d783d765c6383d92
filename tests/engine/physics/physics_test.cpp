// Physics: trigger enters and exits, exits on disable/deactivate/destroy, the kinematic switch and
// write-back, contacts, ray casts, sphere overlaps and the pairing rules.
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace ck {
namespace {

using Lines = std::vector<std::string>;

// Writes "<object> enter|exit|collide <other object>" for every callback its object receives.
class Recorder : public Component {
public:
    // Recorders given the same list write into it together, so its order is the order in which
    // different objects were told.
    explicit Recorder(Lines& lines) : lines(lines) {}
    // The line is written before the hook runs, so whatever the hook sets off is listed after the
    // enter that caused it.
    void OnTriggerEnter(Collider& other) override {
        lines.push_back(Name() + " enter " + other.GetGameObject().Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        lines.push_back(Name() + " exit " + other.GetGameObject().Name());
    }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back(Name() + " collide " + c.collider->GetGameObject().Name());
        // The copy lets a test look at the contact's numbers after the callback is over. The
        // collider in it is still a pointer to the live one.
        collisions.push_back(c);
    }
    std::string Name() const { return GetGameObject().Name(); }
    Lines& lines;
    // Empty unless a test sets it, which is why it is tested before the call.
    std::function<void(Collider&)> onEnter;
    std::vector<Collision> collisions;
};

enum class Shape { Box, Sphere, Capsule };
const char* ShapeName(Shape s) {
    return s == Shape::Box ? "box" : s == Shape::Sphere ? "sphere" : "capsule";
}

class PhysicsTest : public ::testing::Test {
protected:
    // Physics goes in before the scene is loaded, so objects made by a test meet an installed
    // world from the start. The options come from a static function because no member exists yet
    // when runtime is built.
    PhysicsTest() : runtime(OneStepPerFrame()) {
        Physics::Install(runtime);
        runtime.RegisterScene(0, "physics", [](Scene&) {});
        runtime.LoadScene(0);
    }
    // A frame is as long as a fixed step, so one Step of the runtime is one physics step. The
    // tests rely on this when they count steps and name the position at which something must
    // happen.
    static Runtime::Options OneStepPerFrame() {
        Runtime::Options o;
        o.frameTime = 0.02f;
        o.fixedDeltaTime = 0.02f;
        return o;
    }
    Scene& scene() { return runtime.ActiveScene(); }

    // A collider one unit across (a capsule two units long along y), optionally with a recorder.
    Collider& Add(GameObject& go, Shape shape, bool trigger) {
        // One branch fills this in for each Shape. A new Shape needs a branch of its own, or the
        // pointer is still null when it is used below.
        Collider* c = nullptr;
        if (shape == Shape::Box) c = &go.AddComponent<BoxCollider>();
        if (shape == Shape::Sphere) c = &go.AddComponent<SphereCollider>();
        if (shape == Shape::Capsule) c = &go.AddComponent<CapsuleCollider>();
        c->SetIsTrigger(trigger);
        return *c;
    }
    // Builds an object in a fixed order: place, body, collider, recorder. The collider is thus
    // added where it belongs and with its body already there. Without kinematicBody the object has
    // no body and stands as a static collider.
    GameObject& Make(const std::string& name, glm::vec3 position, Shape shape, bool trigger,
                     bool kinematicBody, bool record = true) {
        auto& go = scene().CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        if (kinematicBody) go.AddComponent<Rigidbody>().SetIsKinematic(true);
        Add(go, shape, trigger);
        if (record) go.AddComponent<Recorder>(lines);
        return go;
    }
    // A static box two units across, centred on the origin.
    GameObject& Gate(const std::string& name, bool trigger, bool record = true) {
        auto& go = Make(name, glm::vec3(0.0f), Shape::Box, trigger, false, record);
        // Make gives a box one unit across, so the gate gets its two units here, before any step
        // has run.
        go.GetComponent<BoxCollider>()->SetSize(glm::vec3(2.0f));
        return go;
    }
    // The object is moved before the step, so callbacks in that step already read its new
    // position.
    void StepTo(GameObject& go, glm::vec3 position) {
        go.GetTransform().SetPosition(position);
        runtime.Step();
    }

    Runtime runtime;
    Lines lines;
};

// Positions -4.9375 + 0.125 k are exact in binary, and none of them just touches the gate: a shape
// half a unit deep first overlaps the two-unit gate at z = -1.4375 and is clear of it at z = 1.5625.
constexpr float kStart = -4.9375f, kStride = 0.125f;

// Sends each shape through the gate along z, once as a solid through a trigger gate and once as a
// trigger through a solid gate. The half depths add up to 1 + 0.5 = 1.5, so there must be an
// overlap exactly while z lies between -1.5 and 1.5.
TEST_F(PhysicsTest, TriggerEntersAndExitsOnceEachWhenTheShapesReallyOverlap) {
    struct Case {
        Shape mover;
        bool moverIsTrigger;
    };
    const Case cases[] = {
        {Shape::Capsule, false}, {Shape::Sphere, false}, {Shape::Box, false},
        {Shape::Capsule, true},  {Shape::Sphere, true},  {Shape::Box, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ShapeName(c.mover)) +
                     (c.moverIsTrigger ? " trigger through a solid gate" : " through a trigger gate"));
        lines.clear();
        // The gate is a trigger exactly when the mover is not, so there is one trigger in the pair
        // and it is clear which side is told first.
        auto& gate = Gate("gate", !c.moverIsTrigger);
        auto& mover = Make("mover", glm::vec3(0, 0, kStart), c.mover, c.moverIsTrigger, true);
        std::vector<float> enterZ, exitZ;
        auto& recorder = *gate.GetComponent<Recorder>();
        // Reads the mover's position inside the callback, which gives the step of the enter
        // itself.
        recorder.onEnter = [&](Collider& other) { enterZ.push_back(other.GetTransform().Position().z); };
        // The mover ends at -4.9375 + 80 * 0.125 = 5.0625, well past the gate.
        for (int k = 0; k <= 80; ++k) {
            std::size_t before = lines.size();
            StepTo(mover, glm::vec3(0, 0, kStart + kStride * k));
            // The recorder has no hook for exits, so the lines added by this step are searched and
            // the mover's current position is noted.
            for (std::size_t i = before; i < lines.size(); ++i)
                if (lines[i] == "gate exit mover") exitZ.push_back(mover.GetTransform().Position().z);
        }
        // The trigger's side is told first.
        std::string first = c.moverIsTrigger ? "mover" : "gate", second = c.moverIsTrigger ? "gate" : "mover";
        EXPECT_EQ(lines, (Lines{first + " enter " + second, second + " enter " + first,
                                first + " exit " + second, second + " exit " + first}));
        // Step k = 28 puts the mover at -4.9375 + 3.5 = -1.4375, the first place inside 1.5. Step
        // k = 52 puts it at 1.5625, the first place outside again.
        EXPECT_EQ(enterZ, (std::vector<float>{-1.4375f})) << "entered in the first step with an overlap";
        EXPECT_EQ(exitZ, (std::vector<float>{1.5625f})) << "exited in the first step without one";
        scene().Destroy(gate);
        scene().Destroy(mover);
        // Destroyed objects stay until the end of the frame, so a step has to pass before the
        // counts can be 0 and the next case can begin.
        runtime.Step();
        EXPECT_EQ(Physics::BodyCount(), 0);
        EXPECT_EQ(Physics::TriggerPairCount(), 0);
    }
}

// A trigger with an off-centre shape, turned and then only moved: the move keeps the turned centre,
// so the bar is where its turn put it.
TEST_F(PhysicsTest, ATurnedTriggerMovedWithoutTurningKeepsItsTurnedCentre) {
    auto& bar = Make("bar", glm::vec3(0.0f), Shape::Box, true, false);
    auto& box = *bar.GetComponent<BoxCollider>();
    box.SetSize({4.0f, 0.2f, 0.2f});
    box.SetCenter({2.0f, 0.0f, 0.0f});  // reaches from x = 0 to 4
    // The ball reaches from z = -3.5 to -2.5 and the unturned bar only from -0.1 to 0.1, so
    // nothing touches yet.
    Make("ball", glm::vec3(0, 0, -3), Shape::Sphere, false, true);
    runtime.Step();
    EXPECT_EQ(lines, Lines{});

    // A turn of 90 degrees about y takes +x to -z, and the shape's centre goes from (2, 0, 0) to
    // (0, 0, -2).
    bar.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // now from z = 0 to -4, through the ball
    runtime.Step();
    EXPECT_EQ(lines, (Lines{"bar enter ball", "ball enter bar"}));
    StepTo(bar, {10.0f, 0.0f, 0.0f});
    // Back at the origin the bar must hit the ball a second time. Had the move put the centre back
    // at (2, 0, 0), the bar would miss the ball and the last two lines would not appear.
    StepTo(bar, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(lines, (Lines{"bar enter ball", "ball enter bar", "bar exit ball", "ball exit bar",
                            "bar enter ball", "ball enter bar"}));
}

// One mover rests inside the gate and one just outside while many steps go by. A pair dropped or
// added because nothing moves any more would show as an extra line.
TEST_F(PhysicsTest, PairsAtRestKeepTheirStateWhileEverythingSleeps) {
    for (bool moverIsTrigger : {false, true}) {
        SCOPED_TRACE(moverIsTrigger ? "a trigger on a kinematic body" : "a solid kinematic body");
        lines.clear();
        // The gate gets no recorder, so one contact gives one line, from the mover's side.
        auto& gate = Gate("gate", !moverIsTrigger, false);
        auto& mover = Make("mover", glm::vec3(0, 0, -5), Shape::Capsule, moverIsTrigger, true);
        // Starts off to the side and later stops 1.52 from the gate's centre, 0.02 beyond
        // touching. It is also 1.52 from the resting mover, more than the 1.0 of their two radii,
        // so those two do not meet either.
        auto& outside = Make("outside", glm::vec3(5, 0, -5), Shape::Capsule, moverIsTrigger, true);
        StepTo(mover, glm::vec3(0, 0, 0));
        // Just clear of the gate, well inside its bounds' margins.
        StepTo(outside, glm::vec3(0, 0, -1.52f));
        for (int i = 0; i < 200; ++i)
            runtime.Step();
        EXPECT_EQ(lines, (Lines{"mover enter gate"})) << "four seconds at rest change nothing";
        // Leaving after the long rest must still give an exit, which shows that the pair was kept
        // all the while and not just forgotten in silence.
        StepTo(mover, glm::vec3(0, 0, 5));
        EXPECT_EQ(lines, (Lines{"mover enter gate", "mover exit gate"}));
        scene().Destroy(gate);
        scene().Destroy(mover);
        scene().Destroy(outside);
        runtime.Step();
    }
}

// Colliders of one kind and size may share what the world made of them: growing one must not grow
// its twin, nor a later collider of the old size.
TEST_F(PhysicsTest, ResizingOneOfTwoLikeCollidersChangesOnlyThatOne) {
    auto& a = Make("a", glm::vec3(0, 0, 0), Shape::Sphere, true, false, false);
    auto& b = Make("b", glm::vec3(10, 0, 0), Shape::Sphere, true, false, false);
    // Each a unit and a half from its trigger: clear of it while both are half a unit round.
    Make("nearA", glm::vec3(1.5f, 0, 0), Shape::Sphere, false, true);
    // Placed by the second trigger as nearA is by the first. If growing a also grew b, this one
    // would report an enter too.
    Make("nearB", glm::vec3(11.5f, 0, 0), Shape::Sphere, false, true);
    runtime.Step();
    EXPECT_EQ(lines, Lines{});
    // The reach grows from 0.5 + 0.5 = 1.0 to 1.2 + 0.5 = 1.7, past the distance of 1.5, so nearA
    // comes to overlap without having moved.
    a.GetComponent<SphereCollider>()->SetRadius(1.2f);
    runtime.Step();
    EXPECT_EQ(lines, (Lines{"nearA enter a"}));
    Make("c", glm::vec3(20, 0, 0), Shape::Sphere, true, false, false);
    Make("nearC", glm::vec3(21.5f, 0, 0), Shape::Sphere, false, true);
    // Sets the radius b already has. It must still mean half a unit, not the size that a has taken
    // on since.
    b.GetComponent<SphereCollider>()->SetRadius(0.5f);
    runtime.Step();
    EXPECT_EQ(lines, (Lines{"nearA enter a"})) << "b and the new c stay half a unit round";
}

// Takes one of two overlapping objects out of the world in three ways, on either side, and checks
// who hears the exit, when, and that it comes once. Then it puts the object back, where that is
// possible, and expects a fresh enter.
TEST_F(PhysicsTest, LeavingTheWorldWhileInsideReportsOneExitToWhoIsStillThere) {
    enum class Action { DisableCollider, Deactivate, Destroy };
    struct Case {
        Action action;
        bool onMover;    // act on the mover, else on the gate
        Lines expected;  // after the frame in which the action happens
    };
    // Disabling a collider leaves both objects active, so both are told. An object that is
    // deactivated or destroyed hears nothing itself, and the one line comes from the other side.
    const Case cases[] = {
        {Action::DisableCollider, true, {"gate exit mover", "mover exit gate"}},
        {Action::DisableCollider, false, {"gate exit mover", "mover exit gate"}},
        {Action::Deactivate, true, {"gate exit mover"}},
        {Action::Deactivate, false, {"mover exit gate"}},
        {Action::Destroy, true, {"gate exit mover"}},
        {Action::Destroy, false, {"mover exit gate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.action)) +
                     (c.onMover ? " on the mover" : " on the gate"));
        auto& gate = Gate("gate", true);
        auto& mover = Make("mover", glm::vec3(0, 0, -5), Shape::Capsule, false, true);
        StepTo(mover, glm::vec3(0, 0, 0));
        ASSERT_EQ(lines, (Lines{"gate enter mover", "mover enter gate"}));
        lines.clear();

        GameObject& target = c.onMover ? mover : gate;
        // A Ref turns false once its object is gone, so the clean-up at the end can tell which of
        // the two is left. The plain references cannot be asked.
        Ref<GameObject> gateRef(gate), moverRef(mover);
        switch (c.action) {
            case Action::DisableCollider:
                target.GetComponent<Collider>()->SetEnabled(false);
                EXPECT_EQ(lines, c.expected) << "reported from inside the call";
                break;
            case Action::Deactivate:
                target.SetActive(false);
                EXPECT_EQ(lines, c.expected) << "reported from inside the call";
                break;
            case Action::Destroy:
                scene().Destroy(target);
                EXPECT_TRUE(lines.empty()) << "the object stays until the end of the frame";
                break;
        }
        // The first step finishes a pending destroy and sends its exit. The second would show an
        // exit sent twice.
        runtime.Step();
        runtime.Step();
        EXPECT_EQ(lines, c.expected) << "once, and nothing in later steps";
        EXPECT_EQ(Physics::TriggerPairCount(), 0);
        lines.clear();

        if (c.action != Action::Destroy) {
            // The objects have not moved and still overlap, so coming back into the world counts
            // as entering.
            if (c.action == Action::DisableCollider) target.GetComponent<Collider>()->SetEnabled(true);
            if (c.action == Action::Deactivate) target.SetActive(true);
            runtime.Step();
            EXPECT_EQ(lines, (Lines{"gate enter mover", "mover enter gate"})) << "back in, a new enter";
            lines.clear();
        }
        // After a Destroy case one of the two is already gone, and its Ref skips it here.
        for (Ref<GameObject> left : {gateRef, moverRef})
            if (left) scene().Destroy(*left);
        runtime.Step();
        lines.clear();
    }
}

TEST_F(PhysicsTest, CallbacksMayDisableAndDestroyWhatTheyAreTold) {
    // A rocket that disables its own trigger on the first touch, and a pickup that destroys what
    // touched it: every side still hears one enter and one exit, in that order.
    auto& rocket = Make("rocket", glm::vec3(0, 0, 0), Shape::Box, true, false);
    // Runs inside the rocket's own enter, before the other side has been told. The exit must
    // therefore wait until a has had its enter, which the order of the four lines checks.
    rocket.GetComponent<Recorder>()->onEnter = [&](Collider&) {
        rocket.GetComponent<Collider>()->SetEnabled(false);
    };
    auto& pickup = Make("pickup", glm::vec3(10, 0, 0), Shape::Box, true, false);
    // The trigger is told first, so b is already marked for destruction when its own turn comes
    // and it gets no enter.
    pickup.GetComponent<Recorder>()->onEnter = [&](Collider& other) {
        scene().Destroy(other.GetGameObject());
    };
    // The two movers are 10 apart in x, so each meets just one of the triggers and the two stories
    // do not mix.
    auto& a = Make("a", glm::vec3(0, 0, -5), Shape::Capsule, false, true);
    auto& b = Make("b", glm::vec3(10, 0, -5), Shape::Capsule, false, true);
    Ref<GameObject> bRef(b);

    StepTo(a, glm::vec3(0, 0, 0));
    EXPECT_EQ(lines, (Lines{"rocket enter a", "a enter rocket", "rocket exit a", "a exit rocket"}));
    lines.clear();
    // What is being destroyed hears nothing more; the pickup hears the exit as it goes.
    StepTo(b, glm::vec3(10, 0, 0));
    EXPECT_EQ(lines, (Lines{"pickup enter b", "pickup exit b"}));
    EXPECT_FALSE(bRef) << "destroyed at the end of the frame";
    lines.clear();
    // By now a still stands where the rocket's disabled trigger is, and b is gone. Neither may
    // bring any further callback.
    for (int i = 0; i < 3; ++i)
        runtime.Step();
    EXPECT_TRUE(lines.empty());
}

// Eight trigger spheres go through one wide trigger gate a little after each other. Only the gate
// records, so the list shows one enter and one exit for each sphere, in the order of their
// arrival.
TEST_F(PhysicsTest, ManyMoversThroughOneTriggerEachPairOnce) {
    auto& gate = Gate("gate", true);
    gate.GetComponent<BoxCollider>()->SetSize(glm::vec3(20, 2, 2));
    std::vector<GameObject*> movers;
    for (int i = 0; i < 8; ++i) {
        // Spheres closer than their width: only the layer keeps them from pairing with each other.
        auto& m = Make("m" + std::to_string(i), glm::vec3(-2.8f + 0.8f * i, 0, kStart - 0.25f * i),
                       Shape::Sphere, true, true, false);
        // Set after Make has built the collider, so the new layer has to reach a collider that
        // already exists.
        m.SetLayer(8);
        movers.push_back(&m);
    }
    // Neighbours are 0.8 apart in x and 0.25 in z, about 0.84 in all and less than their width of
    // 1. They overlap all the way through and would pair without this.
    Physics::IgnoreLayerCollision(8, 8);  // a crowd does not see itself
    // A sphere is inside the gate for 24 steps, and the last enters 14 steps after the first, so
    // there is a time when all eight are inside. A highest count above 8 would mean pairs among
    // the spheres.
    int mostPairs = 0;
    // The last sphere starts at -4.9375 - 1.75 = -6.6875, and 101 strides take it to 5.9375, clear
    // of the gate.
    for (int k = 0; k <= 100; ++k) {
        for (auto* m : movers)
            m->GetTransform().Translate(glm::vec3(0, 0, kStride));
        runtime.Step();
        mostPairs = std::max(mostPairs, Physics::TriggerPairCount());
    }
    EXPECT_EQ(mostPairs, 8);
    // Each sphere starts 0.25, or two strides, behind the one before. No two cross a face of the
    // gate in the same step, and the order is therefore known.
    Lines expected;
    for (int i = 0; i < 8; ++i)
        expected.push_back("gate enter m" + std::to_string(i));
    for (int i = 0; i < 8; ++i)
        expected.push_back("gate exit m" + std::to_string(i));
    EXPECT_EQ(lines, expected);
}

// Takes a body from kinematic to dynamic and back while it is the child of a turned parent. Motion
// is checked against the closed formula, which holds only if the pose is written back in world
// space and not as a local one.
TEST_F(PhysicsTest, KinematicBodyTurnedDynamicFliesFallsAndWritesItsWorldPoseBack) {
    // The thrown-member set-up: the body is a child of a moved, turned parent.
    auto& parent = scene().CreateGameObject("parent");
    parent.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    parent.GetTransform().SetEulerAngles(glm::vec3(0, 90, 0));
    auto& child = scene().CreateGameObject("child", &parent.GetTransform());
    auto& body = child.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    child.AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f));

    // Kinematic: it follows its parent and physics leaves the transform alone.
    for (int i = 1; i <= 5; ++i) {
        parent.GetTransform().SetPosition(glm::vec3(10, 0, i));
        runtime.Step();
    }
    // Exact equality is meant: if physics wrote the pose back, even correctly, the trip through
    // the turned parent could leave rounding in the local position.
    EXPECT_EQ(child.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));

    body.SetIsKinematic(false);
    // Read after the parent's moves, so the flight starts from where the parent carried the child,
    // at z = 5.
    const glm::vec3 v0(1.5f, 16.0f, -12.0f), start = child.GetTransform().Position();
    // As a velocity change the vector is the new speed itself and the mass plays no part.
    body.AddForce(v0, ForceMode::VelocityChange);
    body.AddTorque(glm::vec3(0, 0, 10), ForceMode::VelocityChange);
    // The spin can be read at once, before any step has run.
    EXPECT_NEAR(body.AngularVelocity().z, 10.0f, 1e-4f);
    const glm::quat startRotation = child.GetTransform().Rotation();

    // Semi-implicit Euler, as Bullet integrates: after n steps y = v n dt + g dt^2 n (n + 1) / 2.
    const float dt = 0.02f, g = -9.81f;
    float highest = start.y;
    glm::quat spun = startRotation;
    for (int n = 1; n <= 200; ++n) {
        runtime.Step();
        glm::vec3 p = child.GetTransform().Position();
        highest = std::max(highest, p.y);
        // After 5 steps of 0.02 at 10 radians a second the body has turned by 1 radian, less than
        // half a turn, so the angle can be read without ambiguity.
        if (n == 5) spun = child.GetTransform().Rotation();
        if (n == 50 || n == 200) {
            SCOPED_TRACE(n);
            float t = n * dt;
            EXPECT_NEAR(p.x, start.x + v0.x * t, 1e-3f);
            EXPECT_NEAR(p.z, start.z + v0.z * t, 1e-3f);
            // After 50 steps, one second, this gives 16 - 9.81 * 0.0004 * 1275 = about 11.0 above
            // the start.
            EXPECT_NEAR(p.y, start.y + v0.y * t + g * dt * dt * n * (n + 1) / 2, 1e-2f);
            EXPECT_NEAR(body.Velocity().y, v0.y + g * t, 1e-3f);
        }
    }
    // The smooth curve peaks at 256 / 19.62 = 13.05. Semi-implicit steps peak about v dt / 2 =
    // 0.16 lower, which is why 0.2 is allowed.
    EXPECT_NEAR(highest - start.y, v0.y * v0.y / (-2 * g), 0.2f) << "it rose and came down";
    // By the formula the body is about 64 - 78.9 = -14.9 from its start after 200 steps.
    EXPECT_LT(child.GetTransform().Position().y, start.y - 10.0f);
    // Two unit quaternions for poses 1 radian apart have a dot product of cos(0.5), about 0.88.
    // The absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(spun, startRotation)), std::cos(0.5f * 10 * 5 * dt), 1e-2f) << "it spun";
    EXPECT_EQ(child.GetTransform().Parent(), &parent.GetTransform()) << "still a child, posed in world space";

    // Back to kinematic: it stays where it is put.
    body.SetIsKinematic(true);
    child.GetTransform().SetPosition(glm::vec3(0, 3, 0));
    for (int i = 0; i < 10; ++i)
        runtime.Step();
    EXPECT_NEAR(glm::distance(child.GetTransform().Position(), glm::vec3(0, 3, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
}

// Drops a dynamic crate on a static floor and checks the contact report. It must come once for
// each side, although the crate goes on touching the floor for the rest of the run.
TEST_F(PhysicsTest, DynamicBodyLandsOnTheFloorWithOneContact) {
    auto& floor = Make("floor", glm::vec3(0, -0.5f, 0), Shape::Box, false, false);
    // One unit thick and centred at y = -0.5, so its top is at y = 0.
    floor.GetComponent<BoxCollider>()->SetSize(glm::vec3(20, 1, 20));
    auto& crate = scene().CreateGameObject("crate");
    crate.GetTransform().SetPosition(glm::vec3(0, 3, 0));
    // A new body is dynamic, so unlike the objects from Make this one falls.
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<BoxCollider>();
    auto& recorder = crate.AddComponent<Recorder>(lines);
    // The crate's underside falls 2.5 units, which takes about 0.7 of these 3 seconds. The rest is
    // time to settle.
    for (int i = 0; i < 150; ++i)
        runtime.Step();
    EXPECT_EQ(lines, (Lines{"crate collide floor", "floor collide crate"}));
    ASSERT_EQ(recorder.collisions.size(), 1u);
    const Collision& hit = recorder.collisions[0];
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "from the floor towards the crate";
    // A fall of 2.5 units ends at about 7 units a second, and the sign is that of the crate moving
    // against the floor.
    EXPECT_LT(hit.relativeVelocity.y, -5.0f) << "it was falling onto the floor";
    EXPECT_LT(hit.point.y, 0.01f) << "on the floor's top, or below it by the first step's penetration";
    // At that speed the crate moves 0.14 in a step, so the first contact can lie that far inside
    // the floor.
    EXPECT_GT(hit.point.y, -0.2f);
    // Half the diagonal of the crate's unit base is 0.707.
    EXPECT_LE(glm::length(glm::vec2(hit.point.x, hit.point.z)), 0.75f) << "under the crate";
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f) << "resting on top";
}

// Rays are shot along the axes at shapes whose surfaces are easy to work out. The end of the test
// moves one of them to show when queries notice.
TEST_F(PhysicsTest, RaycastFindsTheClosestHitWithinReach) {
    auto& near = Make("near", glm::vec3(5, 0, 0), Shape::Box, false, false, false);
    auto& far = Make("far", glm::vec3(10, 0, 0), Shape::Sphere, false, false, false);
    far.SetLayer(3);
    auto& scaled = Make("scaled", glm::vec3(0, 0, 0), Shape::Sphere, false, false, false);
    // The scale applies to both the size and the offset: the radius becomes 1 and the centre goes
    // to y = 10, so the top is at 11 and a ray down from 20 travels 9.
    scaled.GetTransform().SetLocalScale(glm::vec3(2.0f));
    scaled.GetComponent<Collider>()->SetCenter(glm::vec3(0, 5, 0));  // local: 10 up in the world
    auto& mist = Make("mist", glm::vec3(3, 0, 0), Shape::Box, true, false, false);
    auto& hub = scene().CreateGameObject("hub");
    hub.GetTransform().SetPosition(glm::vec3(0, 0, 8));
    hub.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& arm = scene().CreateGameObject("arm", &hub.GetTransform());
    arm.GetTransform().SetLocalPosition(glm::vec3(0, 0, 2));
    // Direction 0 lays the capsule along x. It has no body of its own and belongs to the one on
    // hub, and its near side for a ray from z = 20 is at 8 + 2 + 0.5 = 10.5.
    arm.AddComponent<CapsuleCollider>().SetDirection(0);
    (void)near, (void)mist;
    Physics::SyncTransforms();  // the layer changes above reach the world with the next step, or now

    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        float maxDistance;
        std::uint32_t mask;
        bool hitTriggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const float inf = Physics::Infinity;
    // Along +x the surfaces lie at 2.5 for mist, 4.5 for near and 9.5 for far. The two limits of
    // 4.4 and 4.6 fall on either side of near's face.
    const Case cases[] = {
        {"the trigger first", {0, 0, 0}, {1, 0, 0}, inf, Physics::AllLayers, true, "mist", 2.5f},
        {"triggers skipped", {0, 0, 0}, {1, 0, 0}, inf, Physics::AllLayers, false, "near", 4.5f},
        {"direction need not be unit", {0, 0, 0}, {3, 0, 0}, inf, Physics::AllLayers, false, "near", 4.5f},
        {"just out of reach", {0, 0, 0}, {1, 0, 0}, 4.4f, Physics::AllLayers, false, nullptr, 0},
        {"just in reach", {0, 0, 0}, {1, 0, 0}, 4.6f, Physics::AllLayers, false, "near", 4.5f},
        {"masked layer 0 away", {0, 0, 0}, {1, 0, 0}, inf, 1u << 3, false, "far", 9.5f},
        {"from behind", {20, 0, 0}, {-1, 0, 0}, inf, Physics::AllLayers, false, "far", 9.5f},
        {"scaled and centred", {0, 20, 0}, {0, -1, 0}, inf, Physics::AllLayers, false, "scaled", 9.0f},
        {"part of a body", {0, 0, 20}, {0, 0, -1}, inf, Physics::AllLayers, false, "arm", 9.5f},
        {"nothing there", {0, 0, 0}, {0, 0, -1}, inf, Physics::AllLayers, false, nullptr, 0},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, Physics::AllLayers, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A setting of the whole physics world, not of one query, so each case sets it again.
        Physics::SetQueriesHitTriggers(c.hitTriggers);
        RaycastHit hit;
        bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
        // The form without a hit must agree with the one that fills it in, also when nothing is
        // found.
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask), found);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Reached only after a hit. The zero direction has been skipped by then, and normalising
        // it would not give a usable vector.
        glm::vec3 unit = glm::normalize(c.direction);
        EXPECT_NEAR(glm::distance(hit.point, c.origin + unit * c.distance), 0.0f, 1e-3f);
        // Each of these rays meets its surface head on, so the normal is exactly opposite to it.
        EXPECT_NEAR(glm::dot(hit.normal, unit), -1.0f, 1e-3f) << "facing the ray";
    }
    EXPECT_EQ(arm.GetComponent<Collider>()->AttachedRigidbody(), hub.GetComponent<Rigidbody>());

    // Queries see the last step's poses until transforms are pushed.
    Physics::SetQueriesHitTriggers(false);
    near.GetTransform().SetPosition(glm::vec3(7, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(1, 0, 0), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(1, 0, 0), hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

// Counts colliders, not bodies or objects, within reach of a sphere, with the layer mask and the
// trigger setting applied.
TEST_F(PhysicsTest, OverlapSphereCountsCollidersTouchingIt) {
    Make("a", glm::vec3(0, 0, 0), Shape::Sphere, false, false, false);
    Make("b", glm::vec3(3, 0, 0), Shape::Box, false, false, false);
    Make("zone", glm::vec3(0, 0, 3), Shape::Box, true, false, false).SetLayer(5);
    auto& hub = scene().CreateGameObject("hub");  // one body, two colliders
    hub.GetTransform().SetPosition(glm::vec3(0, 10, 0));
    hub.AddComponent<Rigidbody>().SetIsKinematic(true);
    // The two spheres stand at x = -1 and 1 on one body and leave a gap of 1 between them, with
    // its middle at the body's own position.
    hub.AddComponent<SphereCollider>().SetCenter(glm::vec3(-1, 0, 0));
    hub.AddComponent<SphereCollider>().SetCenter(glm::vec3(1, 0, 0));
    Physics::SyncTransforms();

    struct Case {
        const char* name;
        glm::vec3 center;
        float radius;
        std::uint32_t mask;
        bool hitTriggers;
        int expected;
    };
    // From x = 1.5 the surfaces of a and b are both 1.0 away, so a radius of 1.1 reaches two and
    // 0.9 none. From (1, 0, 1) the zone's nearest edge is about 1.58 away, well within 3.
    const Case cases[] = {
        {"inside one", {0, 0, 0}, 0.1f, Physics::AllLayers, true, 1},
        {"reaching the next", {1.5f, 0, 0}, 1.1f, Physics::AllLayers, true, 2},
        {"a gap between", {1.5f, 0, 0}, 0.9f, Physics::AllLayers, true, 0},
        {"all three", {1, 0, 1}, 3.0f, Physics::AllLayers, true, 3},
        {"without triggers", {1, 0, 1}, 3.0f, Physics::AllLayers, false, 2},
        {"one layer", {1, 0, 1}, 3.0f, 1u << 5, true, 1},
        {"both parts of a body", {0, 10, 0}, 0.6f, Physics::AllLayers, true, 2},
        {"empty space", {0, -10, 0}, 2.0f, Physics::AllLayers, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::SetQueriesHitTriggers(c.hitTriggers);
        EXPECT_EQ(Physics::OverlapSphereCount(c.center, c.radius, c.mask), c.expected);
    }
}

// Carries a solid mover through a trigger gate under different layers, and once without a body. A
// pair either reports its full enter and exit or nothing at all.
TEST_F(PhysicsTest, PairsNeedABodyAndLayersThatCollide) {
    struct Case {
        const char* name;
        bool moverHasBody;
        int moverLayer, gateLayer;
        bool ignore;
        bool reports;
    };
    const Case cases[] = {
        {"a kinematic body", true, 0, 0, false, true},
        {"no body on either side", false, 0, 0, false, false},
        {"layers ignored", true, 8, 9, true, false},
        {"other layers still collide", true, 8, 10, false, true},
        {"a layer ignoring itself", true, 8, 8, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        // What is ignored stays ignored until it is changed, so both pairs used below are cleared
        // before a case sets its own.
        Physics::IgnoreLayerCollision(8, 9, false);
        Physics::IgnoreLayerCollision(8, 8, false);
        if (c.ignore) Physics::IgnoreLayerCollision(c.moverLayer, c.gateLayer);
        // Asked with the layers the other way round from how they were set, so the setting must
        // hold for both orders.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.gateLayer, c.moverLayer), c.ignore);
        auto& gate = Gate("gate", true);
        gate.SetLayer(c.gateLayer);
        auto& mover = Make("mover", glm::vec3(0, 0, -5), Shape::Capsule, false, c.moverHasBody);
        mover.SetLayer(c.moverLayer);
        // The stride of 0.5 is exact in binary, so the loop really ends at 5. It is also shorter
        // than the overlap, so the gate cannot be jumped over.
        for (float z = -5; z <= 5; z += 0.5f)
            StepTo(mover, glm::vec3(0, 0, z));
        if (c.reports)
            EXPECT_EQ(lines,
                      (Lines{"gate enter mover", "mover enter gate", "gate exit mover", "mover exit gate"}));
        else
            EXPECT_TRUE(lines.empty());
        scene().Destroy(gate);
        scene().Destroy(mover);
        runtime.Step();
    }
}

// Nothing moves in this test. The pair ends and begins again only because the layer rule changes,
// so the rule has to be applied to pairs that already exist.
TEST_F(PhysicsTest, IgnoringLayersWhileInsideEndsThePairAtTheNextStep) {
    auto& gate = Gate("gate", true);
    gate.SetLayer(9);
    auto& mover = Make("mover", glm::vec3(0, 0, 0), Shape::Capsule, false, true);
    mover.SetLayer(8);
    runtime.Step();
    ASSERT_EQ(lines, (Lines{"gate enter mover", "mover enter gate"}));
    lines.clear();
    Physics::IgnoreLayerCollision(8, 9);
    runtime.Step();
    // A second step, to show that the exit is not repeated while the layers stay ignored.
    runtime.Step();
    EXPECT_EQ(lines, (Lines{"gate exit mover", "mover exit gate"}));
    lines.clear();
    Physics::IgnoreLayerCollision(8, 9, false);
    runtime.Step();
    EXPECT_EQ(lines, (Lines{"gate enter mover", "mover enter gate"}));
}

// Builds a scene in a second runtime without physics and installs physics afterwards, which must
// pick up what is already there.
TEST_F(PhysicsTest, InstallingAfterTheSceneIsBuiltTakesItsColliders) {
    Runtime other(OneStepPerFrame());
    Lines seen;
    other.RegisterScene(0, "late", [&](Scene& s) {
        auto& gate = s.CreateGameObject("gate");
        gate.AddComponent<BoxCollider>().SetIsTrigger(true);
        gate.AddComponent<Recorder>(seen);
        auto& mover = s.CreateGameObject("mover");
        mover.AddComponent<Rigidbody>().SetIsKinematic(true);
        mover.AddComponent<SphereCollider>();
    });
    other.LoadScene(0);
    // The fixture has installed physics in its own runtime, but that does not count for this one.
    EXPECT_FALSE(Physics::Installed());
    Physics::Install(other);
    // Installing twice must change nothing. The count of 2 below would differ if the colliders
    // were taken in again.
    Physics::Install(other);
    EXPECT_EQ(Physics::BodyCount(), 2);
    other.Step();
    // The mover has no recorder, so its side of the enter leaves no line.
    EXPECT_EQ(seen, (Lines{"gate enter mover"}));
}

// A prefab's colliders are enabled before the bodies that take them over. Whether the body is beside
// the collider, above it, or switched off (so never comes), the collider is in the world for the very
// next query and step, and a crowd member's trigger meets a gate as one built piece by piece would.
TEST_F(PhysicsTest, PrefabCollidersEnabledBeforeTheirBodiesAreInTheWorldAtOnce) {
    struct Case {
        const char* name;
        bool bodyOnParent;
        bool bodyEnabled;
    };
    const Case cases[] = {
        {"body beside it", false, true},
        {"body above it", true, true},
        {"body switched off", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        auto& gate = Gate("gate", true);
        // Adds the collider before the body on purpose, which is the reverse of Make. In the
        // second case the collider sits on a child, so its body is found further up.
        const Prefab member("member", [&](GameObject& root) {
            GameObject& holder =
                c.bodyOnParent ? root.GetScene().CreateGameObject("part", &root.GetTransform()) : root;
            auto& trigger = holder.AddComponent<SphereCollider>();
            trigger.SetIsTrigger(true);
            holder.AddComponent<Recorder>(lines);
            auto& body = root.AddComponent<Rigidbody>();
            body.SetIsKinematic(true);
            // With its body switched off the trigger stands in the world as a collider without a
            // body. It is still found by queries but has no body to pair through.
            body.SetEnabled(c.bodyEnabled);
        });
        GameObject& made = member.Instantiate(scene(), glm::vec3(0, 0, 10), glm::quat(1, 0, 0, 0));
        // Asked right after Instantiate, with no step or SyncTransforms in between.
        EXPECT_EQ(Physics::OverlapSphereCount(glm::vec3(0, 0, 10), 0.1f, Physics::AllLayers), 1);
        EXPECT_EQ(Physics::BodyCount(), 2) << "the gate's object and the trigger's, made once";
        // Moves the root. In the parent case the trigger is on the child, so its place in the
        // world has to follow the root's.
        made.GetTransform().SetPosition(glm::vec3(0.0f));
        runtime.Step();
        // The recorder reports its own object's name: the child's, or the name that Instantiate
        // gives to a copy of the root.
        const std::string part = c.bodyOnParent ? "part" : "member(Clone)";
        std::sort(lines.begin(), lines.end());  // two triggers: the older collider is told first
        if (c.bodyEnabled)
            EXPECT_EQ(lines, (Lines{"gate enter " + part, part + " enter gate"}));
        else
            EXPECT_EQ(lines, Lines{}) << "two triggers without a body do not pair";
        scene().Destroy(gate);
        scene().Destroy(made);
        runtime.Step();
        EXPECT_EQ(Physics::BodyCount(), 0);
        EXPECT_EQ(Physics::TriggerPairCount(), 0);
    }
}

// A thin floor and a ball thrown down at it fast enough to cross it between two steps: with swept
// tests it stays above; a ball that rolls on it comes to rest and sleeps only with rolling friction.
TEST_F(PhysicsTest, SweptTestsStopAFastThrowAndRollingFrictionLetsABallSleep) {
    // The floor is 0.1 thick with its top at y = 0.
    auto& floor = Make("floor", glm::vec3(0, -0.05f, 0), Shape::Box, false, false, false);
    floor.GetComponent<BoxCollider>()->SetSize(glm::vec3(200, 0.1f, 200));
    auto throwBall = [&](bool swept) {
        auto& ball = scene().CreateGameObject("ball");
        // The two throws land 10 apart, so one ball cannot disturb the other.
        ball.GetTransform().SetPosition(glm::vec3(swept ? 5.0f : -5.0f, 2.0f, 0));
        auto& body = ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>().SetRadius(0.2f);
        body.SetContinuousCollision(swept);
        // At 150 units a second a ball moves 3 units in a step. It touches the floor only while
        // its centre is between about -0.3 and 0.2, and the first step takes it from 2 to -1,
        // right past that.
        body.SetVelocity(glm::vec3(0, -150, 0));
        return &ball;
    };
    GameObject* plain = throwBall(false);
    GameObject* swept = throwBall(true);
    for (int i = 0; i < 10; ++i)
        runtime.Step();
    EXPECT_LT(plain->GetTransform().Position().y, -1.0f) << "without swept tests it tunnels";
    EXPECT_GT(swept->GetTransform().Position().y, 0.0f);

    auto roll = [&](float rollingFriction) {
        auto& ball = scene().CreateGameObject("roller");
        // A ball of radius 0.5 starts at rest height on the floor. The two rollers are 40 apart
        // and well away from the thrown balls.
        ball.GetTransform().SetPosition(glm::vec3(0, 0.5f, rollingFriction > 0 ? 20.0f : -20.0f));
        auto& body = ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>();
        body.SetRollingFriction(rollingFriction);
        body.SetSleepThreshold(0.5f);
        body.SetVelocity(glm::vec3(3, 0, 0));
        return &body;
    };
    Rigidbody* free = roll(0.0f);
    Rigidbody* braked = roll(0.1f);
    // Six seconds at no more than about 3 units a second is some 18 units, far from the floor's
    // edge at 100.
    for (int i = 0; i < 300; ++i)
        runtime.Step();
    EXPECT_FALSE(free->IsSleeping()) << "a ball without rolling friction rolls on";
    EXPECT_TRUE(braked->IsSleeping());
    // The ball starts out sliding and loses some speed before it rolls, so it is held against the
    // sleep threshold of 0.5 and not against its first speed of 3.
    EXPECT_GT(free->Velocity().x, 0.5f);
}

}  // namespace
}  // namespace ck
