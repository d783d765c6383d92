// Tweens and sequences driven by the runtime: timing, callbacks, complete and kill, clocks, targets.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace ck {
namespace {

// What a UI group offers the fade tween.
class Group : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

private:
    float alpha = 0;
};

class TweenTest : public ::testing::Test {
protected:
    static constexpr float Frame = 0.05f;

    TweenTest() {
        runtime.RegisterScene(0, "s", [](Scene&) {});
        runtime.LoadScene(0);
        Tweens::Install(runtime);
        object = &ActiveScene().CreateGameObject("content");
        group = &object->AddComponent<Group>();
    }
    ~TweenTest() override { Tweens::KillAll(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Step();
    }
    Transform& T() { return object->GetTransform(); }

    Runtime runtime{[] {
        Runtime::Options o;
        o.frameTime = Frame;
        return o;
    }()};
    GameObject* object;
    Group* group;
    std::vector<std::string> log;
};

// A panel's show and hide: opacity and scale both at time 0 for the same length, then a callback.
TEST_F(TweenTest, PanelSequenceReachesItsEndAtItsDuration) {
    struct Case {
        const char* name;
        float fromAlpha, toAlpha, fromScale, toScale;
        Ease scaleEase;
        float alphaAtFirstFrame, scaleAtFirstFrame;  // after 0.05 s of 0.25 s: fraction 0.2
    };
    const Case cases[] = {
        {"show", 0, 1, 0, 1, Ease::OutBack, 0.36f, 0.616f},
        {"hide", 1, 0, 1, 0, Ease::InBack, 0.64f, 1.024f},  // in-back first grows past 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        group->SetAlpha(c.fromAlpha);
        T().SetLocalScale(glm::vec3(c.fromScale));
        std::int64_t endFrame = -1;
        const std::int64_t start = Time::FrameCount();
        Sequence s = Tweens::NewSequence();
        s.Insert(0, Tweens::Fade(*group, c.toAlpha, 0.25f))
            .Insert(0, Tweens::Scale(T(), c.toScale, 0.25f).SetEase(c.scaleEase, 1.0f))
            .AppendCallback([&] { endFrame = Time::FrameCount() - start; });
        EXPECT_FLOAT_EQ(s.Duration(), 0.25f);

        Frames(1);
        EXPECT_NEAR(group->Alpha(), c.alphaAtFirstFrame, 1e-5f);
        EXPECT_NEAR(T().LocalScale().x, c.scaleAtFirstFrame, 1e-5f);
        Frames(3);
        EXPECT_TRUE(s.IsActive());
        EXPECT_EQ(endFrame, -1);
        Frames(1);
        EXPECT_EQ(endFrame, 5);
        EXPECT_FALSE(s.IsActive());
        EXPECT_EQ(group->Alpha(), c.toAlpha);
        EXPECT_EQ(T().LocalScale(), glm::vec3(c.toScale));
    }
}

TEST_F(TweenTest, ZeroLengthSequenceEndsAtTheNextUpdate) {
    T().SetLocalScale(glm::vec3(0));
    auto zeroLength = [&](const std::string& name) {
        Sequence s = Tweens::NewSequence();
        s.Insert(0, Tweens::Fade(*group, 1, 0))
            .Insert(0, Tweens::Scale(T(), 1, 0).SetEase(Ease::OutBack, 1))
            .AppendCallback(
                [&log = log, name] { log.push_back(name + "@" + std::to_string(Time::FrameCount())); });
        return s;
    };
    Sequence made = zeroLength("outside");
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(T().LocalScale(), glm::vec3(0));
    EXPECT_TRUE(made.IsActive());
    EXPECT_TRUE(log.empty());

    Frames(1);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(T().LocalScale(), glm::vec3(1));
    EXPECT_FALSE(made.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"outside@1"}));

    // Made inside a tween callback, it waits for the next update.
    Tweens::Value(0, 1, 0, [](float) {}).OnComplete([&] { zeroLength("inside"); });
    Frames(1);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outside@1", "inside@3"}));
}

TEST_F(TweenTest, CompleteRunsTheRemainingCallbacksInTimeOrderAndKillRunsNone) {
    enum class Stop { Complete, CompleteQuietly, Kill };
    struct Case {
        Stop stop;
        std::vector<std::string> log;
        float a, b;
    };
    const Case cases[] = {
        {Stop::Complete, {"cb 0.05", "a", "cb 0.35", "cb 0.5", "b", "sequence"}, 10, 5},
        {Stop::CompleteQuietly, {"cb 0.05"}, 10, 5},
        {Stop::Kill, {"cb 0.05"}, 7.5f, -1},  // a at 0.1 of 0.2 with ease-out-quad; b never started
    };
    for (const auto& c : cases) {
        log.clear();
        float a = -1, b = -1;
        auto note = [this](const char* what) { return [this, what] { log.push_back(what); }; };
        Sequence s = Tweens::NewSequence();
        s.Insert(0, Tweens::Value(0.0f, 10.0f, 0.2f, [&](float v) { a = v; }).OnComplete(note("a")))
            .InsertCallback(0.35f, note("cb 0.35"))
            .InsertCallback(0.05f, note("cb 0.05"))
            .Insert(0.3f, Tweens::Value(0.0f, 5.0f, 0.4f, [&](float v) { b = v; }).OnComplete(note("b")))
            .InsertCallback(0.5f, note("cb 0.5"))
            .OnComplete(note("sequence"));
        EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
        Frames(2);
        EXPECT_EQ(log, (std::vector<std::string>{"cb 0.05"}));

        if (c.stop == Stop::Kill)
            s.Kill();
        else
            s.Complete(c.stop == Stop::Complete);
        EXPECT_FALSE(s.IsActive());
        Frames(20);
        EXPECT_EQ(log, c.log);
        EXPECT_FLOAT_EQ(a, c.a);
        EXPECT_FLOAT_EQ(b, c.b);
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    struct Case {
        bool sequence, unscaled;
        float expected;  // after two frames of a 0.2 s linear tween
    };
    const Case cases[] = {{false, true, 0.5f}, {false, false, 0}, {true, true, 0.5f}, {true, false, 0}};
    Time::SetTimeScale(0);
    for (const auto& c : cases) {
        float v = -1;
        Tween t = Tweens::Value(0.0f, 1.0f, 0.2f, [&](float x) { v = x; }).SetEase(Ease::Linear);
        if (c.sequence)
            Tweens::NewSequence().Append(t).SetUpdate(c.unscaled);
        else
            t.SetUpdate(c.unscaled);
        Frames(2);
        EXPECT_NEAR(v, c.expected, 1e-5f) << "sequence " << c.sequence << " unscaled " << c.unscaled;
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    GameObject& doomed = ActiveScene().CreateGameObject("doomed");
    Group& doomedGroup = doomed.AddComponent<Group>();
    float untargeted = -1;
    Tween scale = Tweens::Scale(doomed.GetTransform(), 2, 0.5f).OnComplete([&] { log.push_back("scale"); });
    Sequence owned = Tweens::NewSequence();
    owned.Insert(0, Tweens::Fade(doomedGroup, 1, 0.5f))
        .AppendCallback([&] { log.push_back("owned: would touch the group"); })
        .SetTarget(doomedGroup);
    // A sequence that outlives a nested tween's target goes on without that tween.
    Sequence survivor = Tweens::NewSequence();
    survivor.Insert(0, Tweens::Move(doomed.GetTransform(), glm::vec3(5), 0.5f))
        .Insert(0, Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { untargeted = v; }))
        .OnComplete([&] { log.push_back("survivor"); });

    Frames(1);
    EXPECT_EQ(Tweens::ActiveCount(), 3u);
    ActiveScene().Destroy(doomed);
    Frames(1);  // destroyed at the end of this frame
    Frames(1);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(owned.IsActive());
    EXPECT_TRUE(survivor.IsActive());
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"survivor"}));
    EXPECT_EQ(untargeted, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// A counter going from 100 to 120 with its label pulsing: grow while counting, shrink after the count.
TEST_F(TweenTest, CounterCountsWhileItsLabelPulses) {
    int shown = 100;
    Sequence s = Tweens::NewSequence();
    s.Insert(0, Tweens::Value(100, 120, 0.5f, [&](int v) { shown = v; }))
        .Insert(0, Tweens::Scale(T(), 1.1f, 0.15f).SetEase(Ease::OutCubic))
        .Insert(0.5f, Tweens::Scale(T(), 1.0f, 0.15f).SetEase(Ease::OutCubic));
    struct Check {
        int frames;  // of 0.05 s, from the start
        int shown;
        float scale;
    };
    const Check checks[] = {
        {2, 107, 1.0962963f},   // 100 + 20 · 0.36 = 107.2; scale 1 + 0.1 · (1 − (1/3)³)
        {6, 117, 1.1f},         // 116.8 rounds up
        {10, 120, 1.1f},        // the count ends; the shrink starts from 1.1
        {12, 120, 1.0037037f},  // 1.1 − 0.1 · (1 − (1/3)³)
        {13, 120, 1.0f},
    };
    int done = 0;
    for (const auto& c : checks) {
        Frames(c.frames - done);
        done = c.frames;
        EXPECT_EQ(shown, c.shown) << "at frame " << c.frames;
        EXPECT_NEAR(T().LocalScale().x, c.scale, 1e-5f) << "at frame " << c.frames;
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, PathPassesThroughItsPointsAtConstantSpeed) {
    // Symmetric about x = 1, so half the time puts it on the middle point.
    Tween arch = Tweens::Path(T(), {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 1.0f).SetEase(Ease::Linear);
    Tweens::Update(0, 0);
    EXPECT_EQ(T().Position(), glm::vec3(0, 0, 0));
    Frames(10);
    EXPECT_NEAR(glm::length(T().Position() - glm::vec3(1, 1, 0)), 0.0f, 1e-4f);
    Frames(10);
    EXPECT_EQ(T().Position(), glm::vec3(2, 0, 0));
    EXPECT_FALSE(arch.IsActive());

    // Segments of length 1 and 9: equal steps all along, and it goes through the corner point.
    const glm::vec3 corner(1, 0, 0);
    Tweens::Path(T(), {{0, 0, 0}, corner, {1, 9, 0}}, 1.0f).SetEase(Ease::Linear);
    Tweens::Update(0, 0);
    glm::vec3 last = T().Position();
    float shortest = 1e9f, longest = 0, nearest = 1e9f;
    for (int i = 0; i < 1000; ++i) {
        Tweens::Update(0.001f, 0.001f);
        const glm::vec3 p = T().Position();
        shortest = std::min(shortest, glm::length(p - last));
        longest = std::max(longest, glm::length(p - last));
        nearest = std::min(nearest, glm::length(p - corner));
        last = p;
    }
    EXPECT_GT(shortest / longest, 0.9f);
    EXPECT_LT(nearest, longest);
    EXPECT_NEAR(glm::length(last - glm::vec3(1, 9, 0)), 0.0f, 1e-5f);
}

TEST_F(TweenTest, TransformTweensReadTheirChannelWhenTheyStart) {
    GameObject& parent = ActiveScene().CreateGameObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    T().SetParent(&parent.GetTransform(), false);
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<void(glm::vec3)> set;
        std::function<glm::vec3()> read;
    };
    const Case cases[] = {
        {"local scale", [&] { return Tweens::Scale(T(), 8, 0.2f); },
         [&](glm::vec3 v) { T().SetLocalScale(v); }, [&] { return T().LocalScale(); }},
        {"world position", [&] { return Tweens::Move(T(), glm::vec3(8), 0.2f); },
         [&](glm::vec3 v) { T().SetPosition(v); }, [&] { return T().Position(); }},
        {"local position", [&] { return Tweens::Move(T(), glm::vec3(8), 0.2f, Tweens::Space::Local); },
         [&](glm::vec3 v) { T().SetLocalPosition(v); }, [&] { return T().LocalPosition(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(glm::vec3(1));
        Tween t = c.make().SetDelay(0.1f).SetEase(Ease::Linear);
        Frames(1);
        c.set(glm::vec3(4));  // during the delay: the tween starts from here
        Frames(3);            // 0.1 s of delay, then 0.1 s of 0.2
        EXPECT_NEAR(glm::length(c.read() - glm::vec3(6)), 0.0f, 1e-4f);
        t.Complete();
        EXPECT_NEAR(glm::length(c.read() - glm::vec3(8)), 0.0f, 1e-4f);
    }
}

TEST_F(TweenTest, TweensMadeDuringAnUpdateStartAtTheNext) {
    float b = -1;
    Tweens::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
        Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }).SetEase(Ease::Linear);
    });
    Frames(2);
    EXPECT_EQ(b, -1);
    Frames(1);
    EXPECT_NEAR(b, Frame, 1e-6f);
}

TEST_F(TweenTest, StepsHandOnTheTimeTheyDoNotUse) {
    // The frame that ends a delay plays the rest of itself.
    float v = -1;
    Tweens::Value(0.0f, 1.0f, 0.1f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetDelay(0.07f);
    Frames(2);
    EXPECT_NEAR(v, 0.3f, 1e-5f);

    // Appended tweens follow on without losing the frame remainders in between.
    float a = -1, b = -1;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Value(0.0f, 1.0f, 0.1f, [&](float x) { a = x; }).SetEase(Ease::Linear))
        .AppendInterval(0.02f)
        .Append(Tweens::Value(0.0f, 1.0f, 0.1f, [&](float x) { b = x; }).SetEase(Ease::Linear));
    for (int i = 0; i < 6; ++i)
        Tweens::Update(0.03f, 0.03f);  // 0.18 s: 0.06 s into the second
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.6f, 1e-5f);
}

// Items at one time act in the order they were placed: a callback placed first sets what the tween
// placed after it starts from; a tween ending when a callback runs is at its end value first.
TEST_F(TweenTest, ItemsAtOneTimeActInPlacementOrder) {
    T().SetLocalScale(glm::vec3(0));
    Sequence s = Tweens::NewSequence();
    s.InsertCallback(0.1f, [&] { T().SetLocalScale(glm::vec3(1)); })
        .Insert(0.1f, Tweens::Scale(T(), 2, 0.1f).SetEase(Ease::Linear))
        .Insert(0.2f, Tweens::Scale(T(), 1, 0.1f).SetEase(Ease::Linear))
        .InsertCallback(0.3f, [&] { T().SetLocalScale(glm::vec3(0)); });
    Frames(3);  // 0.15: half way from 1 to 2
    EXPECT_NEAR(T().LocalScale().x, 1.5f, 1e-5f);
    Frames(3);
    EXPECT_EQ(T().LocalScale(), glm::vec3(0));

    // Completing before anything ran gives the same end.
    T().SetLocalScale(glm::vec3(0));
    std::vector<float> seen;
    Sequence c = Tweens::NewSequence();
    c.InsertCallback(0.1f, [&] { T().SetLocalScale(glm::vec3(1)); })
        .Insert(0.1f, Tweens::Scale(T(), 2, 0.1f).OnComplete([&] { seen.push_back(T().LocalScale().x); }))
        .Insert(0.2f, Tweens::Scale(T(), 1, 0.1f).OnComplete([&] { seen.push_back(T().LocalScale().x); }))
        .InsertCallback(0.3f, [&] { T().SetLocalScale(glm::vec3(0)); });
    c.Complete();
    EXPECT_EQ(seen, (std::vector<float>{2, 1}));
    EXPECT_EQ(T().LocalScale(), glm::vec3(0));
}

// A show whose end callback starts the hide (which first completes the show) runs each callback once.
TEST_F(TweenTest, CallbacksMayCompleteAndKillTheirOwnSequence) {
    Sequence show, hide, other;
    other = Tweens::NewSequence();
    other.AppendInterval(1).AppendCallback([&] { log.push_back("other"); });
    show = Tweens::NewSequence();
    show.Insert(0, Tweens::Fade(*group, 1, 0.1f))
        .AppendCallback([&] {
            log.push_back("shown");
            show.Complete();
            other.Kill();
            hide = Tweens::NewSequence();
            hide.Insert(0, Tweens::Fade(*group, 0, 0.1f)).AppendCallback([&] { log.push_back("hidden"); });
        })
        .OnComplete([&] { log.push_back("show complete"); });
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "show complete"}));
    EXPECT_FALSE(other.IsActive());
    EXPECT_TRUE(hide.IsActive());
    Frames(1);  // the hide was made during the last update: it starts now
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "show complete"}));
    Frames(1);
    EXPECT_EQ(log.back(), "hidden");
    EXPECT_EQ(group->Alpha(), 0.0f);
    Frames(30);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheirTweenIsGone) {
    float a = -1, b = -1;
    Tween first = Tweens::Value(0.0f, 1.0f, 0.1f, [&](float v) { a = v; });
    first.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(first.IsActive());
    Frames(1);  // its slot is free now and the next tween may take it
    Tween second = Tweens::Value(0.0f, 1.0f, 0.2f, [&](float v) { b = v; }).SetEase(Ease::Linear);
    first.Kill();
    first.Complete();
    first.SetDelay(5).OnComplete([&] { log.push_back("stale"); });
    EXPECT_TRUE(second.IsActive());

    second.Pause();
    Frames(2);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(second.IsPlaying());
    EXPECT_EQ(b, -1);
    second.Play();
    EXPECT_TRUE(second.IsPlaying());
    Frames(2);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Frames(2);
    EXPECT_EQ(b, 1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tween().IsActive(), false);
    Sequence().Append(second).Complete();  // a handle to nothing does nothing
}

}  // namespace
}  // namespace ck
