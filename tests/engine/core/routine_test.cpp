// Routines: waits, nesting, cancellation on deactivate, exceptions.
#include "engine/core/core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

// Runs coroutines on a component and checks the frame and order in which they resume, by having
// them push lines to the host's log. StartRoutine runs a body at once up to its first co_await;
// later pieces run inside Runtime::Step. The fixture has already stepped once, so a routine
// started by a test logs begin@1 and the next step is frame 2. The scene's routine count shows
// whether ended, cancelled or failed routines were let go.
class Host : public Component {
public:
    std::vector<std::string> log;

    Routine Waits(Routine::Wait kind, float seconds = 0) {
        log.push_back("begin@" + std::to_string(Time::FrameCount()));
        switch (kind) {
            case Routine::Wait::Seconds: co_await WaitSeconds(seconds); break;
            case Routine::Wait::Realtime: co_await WaitRealtime(seconds); break;
            case Routine::Wait::EndOfFrame: co_await EndOfFrame(); break;
            case Routine::Wait::FixedStep: co_await NextFixedStep(); break;
            default: co_await NextFrame(); break;
        }
        log.push_back("end@" + std::to_string(Time::FrameCount()));
    }
    Routine Child() {
        log.push_back("child");
        co_await NextFrame();
        log.push_back("child done");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent resumed");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        runtime.RegisterScene(0, "s", [](Scene&) {});
        runtime.LoadScene(0);
        object = &ActiveScene().CreateGameObject("host");
        host = &object->AddComponent<Host>();
        runtime.Step();
    }
    // Declared before object and host, which point into its scene. Each 0.1 s frame covers two
    // fixed steps of 0.05 s.
    Runtime runtime{[] {
        Runtime::Options o;
        o.frameTime = 0.1f;
        o.fixedDeltaTime = 0.05f;
        return o;
    }()};
    GameObject* object;
    Host* host;
};

// A wait of zero seconds still suspends, so the end is logged in frame 2 and not in the starting
// call.
TEST_F(RoutineTest, ZeroWaitLastsUntilNextFrame) {
    host->StartRoutine(host->Waits(Routine::Wait::Seconds, 0.0f));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@1"}));
    runtime.Step();
    EXPECT_EQ(host->log.back(), "end@2");
}

TEST_F(RoutineTest, WaitsResumeAtTheirStage) {
    struct Case {
        Routine::Wait kind;
        float seconds;
        int framesToRun;
        std::string end;
    };
    // framesToRun is the step on which the routine must resume: 0.25 s at 0.1 s a frame is passed
    // on the third step, at 0.3 s, which is frame 4.
    for (const Case& c :
         {Case{Routine::Wait::NextFrame, 0, 1, "end@2"}, Case{Routine::Wait::Seconds, 0.25f, 3, "end@4"},
          Case{Routine::Wait::Realtime, 0.25f, 3, "end@4"}, Case{Routine::Wait::FixedStep, 0, 1, "end@2"}}) {
        // A fresh runtime for each case starts the frame count over, so the expected names can
        // count from begin@1.
        Runtime runtime2{[] {
            Runtime::Options o;
            o.frameTime = 0.1f;
            return o;
        }()};
        runtime2.RegisterScene(0, "s", [](Scene&) {});
        runtime2.LoadScene(0);
        auto& h = ActiveScene().CreateGameObject("h").AddComponent<Host>();
        runtime2.Step();
        h.StartRoutine(h.Waits(c.kind, c.seconds));
        // Stops one step short, to prove that nothing resumes early.
        for (int i = 0; i < c.framesToRun - 1; ++i)
            runtime2.Step();
        EXPECT_EQ(h.log.size(), 1u) << "resumed too early for kind " << static_cast<int>(c.kind);
        runtime2.Step();
        EXPECT_EQ(h.log.back(), c.end) << "kind " << static_cast<int>(c.kind);
    }
}

TEST_F(RoutineTest, RealtimeIgnoresTimeScale) {
    Time::SetTimeScale(0.0f);
    host->StartRoutine(host->Waits(Routine::Wait::Realtime, 0.15f));
    auto scaled = host->StartRoutine(host->Waits(Routine::Wait::Seconds, 0.15f));
    // The real 0.15 s is passed after two steps, in frame 3, while the scaled clock stands still
    // and its routine keeps waiting.
    runtime.Run(3);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@1", "begin@1", "end@3"}));
    EXPECT_TRUE(ActiveScene().Routines().IsRunning(scaled));
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenItEnds) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"child"}));
    // One step both finishes the child and carries on with the parent; no extra frame is lost
    // between them.
    runtime.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"child", "child done", "parent resumed"}));
    EXPECT_EQ(ActiveScene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectCancelsItsRoutines) {
    host->StartRoutine(host->Forever());
    host->StartRoutine(host->Parent());
    runtime.Step();
    object->SetActive(false);
    EXPECT_EQ(ActiveScene().Routines().Count(), 0u);
    object->SetActive(true);
    runtime.Run(3);
    // One tick comes from StartRoutine and one from the single step before deactivation.
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 2)
        << "no resumption after reactivation";
    // Starting on an inactive object is refused.
    object->SetActive(false);
    // An id of 0 means that no routine was started.
    EXPECT_EQ(host->StartRoutine(host->Forever()), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAndStopIsImmediate) {
    auto id = host->StartRoutine(host->Forever());
    host->StopRoutine(id);
    runtime.Step();
    // The one tick was logged inside StartRoutine, before the stop.
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 1);
    host->StartRoutine(host->Forever());
    ActiveScene().Destroy(*object);
    runtime.Run(2);
    EXPECT_EQ(ActiveScene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatThrowsIsLoggedAndEnded) {
    CaptureLogs(true);
    host->StartRoutine(host->Throws());
    // The throw comes on the first resumption, inside a step, and must not escape from Run.
    runtime.Run(2);
    CaptureLogs(false);
    EXPECT_NE(CapturedLogs().find("routine failed"), std::string::npos);
    EXPECT_EQ(ActiveScene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilTestsOncePerFrame) {
    bool open = false;
    struct Gate : Component {
        bool* open;
        bool passed = false;
        Routine Wait() {
            // The predicate reads through the pointer, so open must be set before the first test.
            co_await WaitUntil([this] { return *open; });
            passed = true;
        }
    };
    auto& gate = object->AddComponent<Gate>();
    gate.open = &open;
    open = true;
    gate.StartRoutine(gate.Wait());
    EXPECT_FALSE(gate.passed) << "even a true predicate waits for the next frame";
    runtime.Step();
    EXPECT_TRUE(gate.passed);
}

}  // namespace
}  // namespace ck
