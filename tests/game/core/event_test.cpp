// The event bus: delivery order, listener identity, subscriptions, snapshots, Last and failing listeners.
#include "game/core/events.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ck {
namespace {

// Channels are process-wide, so most tests raise record types of their own.
#define CK_TEST_RECORD(Name)                                                                                \
    class Name : public Event<Name> {                                                                       \
    public:                                                                                                 \
        explicit Name(int value = 0) : Value(value) {}                                                      \
        const int Value;                                                                                    \
        static constexpr auto Fields() { return std::array{FieldMaker<Name>::Int<&Name::Value>("Value")}; } \
    }

// Raises small records and checks who hears them, in what order, and what stays behind. Each
// record type has one channel for the whole process, holding its listeners and its last delivered
// record. A raise inside a delivery goes into a shared queue, and each ordinary record is followed
// by an EventProcessed that wraps it. Since the channels outlive a test, every registration is
// tied to a local object that removes it; a leftover listener would run in later tests with
// dangling references.
CK_TEST_RECORD(NestA);
CK_TEST_RECORD(NestB);
CK_TEST_RECORD(NestC);
CK_TEST_RECORD(NestD);
CK_TEST_RECORD(Ping);
CK_TEST_RECORD(Pong);
CK_TEST_RECORD(Unheard);
CK_TEST_RECORD(Flaky);

// Registers a callable for R under its own owner while it lives.
template <class R>
class Listening {
public:
    // This object's address is the owner key, so two instances never share a registration even
    // when their callables do the same.
    explicit Listening(std::function<void(const R&)> f) { subscription = R::AddListener(this, std::move(f)); }

private:
    // Its destruction takes the listener off the channel, which is what ends the registration with
    // the scope.
    Subscription subscription;
};

// Records every EventProcessed delivered while it lives, by the type of its inner record.
class ProcessedProbe {
public:
    // The trace is held by reference, so it must be declared before the probe and outlive it.
    explicit ProcessedProbe(std::vector<std::string>& trace)
        : listening([&trace](const EventProcessed& e) {
              trace.push_back("EP(" + std::string(e.InnerEvent->TypeName()) + ")");
          }) {}

private:
    Listening<EventProcessed> listening;
};

// A listener object whose two handlers append their own tags to a shared trace.
struct Tagger {
    std::string tag;
    std::vector<std::string>* trace;
    // Two handlers with the same signature let tests tell a match on the object from a match on
    // object and handler.
    void First(const Ping&) { trace->push_back(tag + ".First"); }
    void Second(const Ping&) { trace->push_back(tag + ".Second"); }
};

// B and C are raised during A's delivery, and D during B's, after C is already waiting; so D comes
// after C. A's own EventProcessed is raised only once everything A set off has been delivered,
// which puts it last.
TEST(EventBus, NestedRaisesAreQueuedInTheDocumentedOrder) {
    std::vector<std::string> trace;
    Listening<NestA> recordA([&](const NestA&) { trace.push_back("A"); });
    Listening<NestA> raiseB([&](const NestA&) {
        NestB(1).Invoke();
        // Only queued: nothing of B has run yet, and B's EventProcessed waits right behind it.
        EXPECT_EQ(trace, std::vector<std::string>{"A"});
        // The three are A, which counts until its delivery ends, then B and B's EventProcessed.
        // A's EventProcessed cannot be among them, because D is queued later and still arrives
        // before it.
        EXPECT_EQ(EventQueue::Size(), 3u);
    });
    Listening<NestA> raiseC([&](const NestA&) { NestC(1).Invoke(); });
    Listening<NestB> recordB([&](const NestB&) { trace.push_back("B"); });
    Listening<NestB> raiseD([&](const NestB&) { NestD(1).Invoke(); });
    Listening<NestC> recordC([&](const NestC&) { trace.push_back("C"); });
    Listening<NestD> recordD([&](const NestD&) { trace.push_back("D"); });
    ProcessedProbe processed(trace);

    NestA(1).Invoke();

    EXPECT_EQ(trace, (std::vector<std::string>{"A", "B", "EP(NestB)", "C", "EP(NestC)", "D", "EP(NestD)",
                                               "EP(NestA)"}));
    EXPECT_EQ(EventQueue::Size(), 0u);
}

TEST(EventBus, ManyEventsRaisedInsideOneDeliveryArriveInOrder) {
    // Move the queue's head off its first slot first, so the burst below wraps and grows the ring.
    for (int i = 0; i < 5; ++i)
        Unheard(i).Invoke();
    std::vector<int> received;
    Listening<Pong> record([&](const Pong& p) { received.push_back(p.Value); });
    // All forty are raised while Ping is still being delivered, so they pile up in the queue
    // before the first one is heard.
    Listening<Ping> burst([&](const Ping&) {
        for (int i = 0; i < 40; ++i)
            Pong(i).Invoke();
    });

    Ping(0).Invoke();

    std::vector<int> expected(40);
    for (int i = 0; i < 40; ++i)
        expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(received, expected);
    EXPECT_EQ(EventQueue::Size(), 0u);
}

// An EventProcessed raised by hand is delivered once and not wrapped again; otherwise every raise
// would produce an endless chain of them.
TEST(EventBus, EventProcessedIsNotFollowedByAnotherEventProcessed) {
    std::vector<std::string> trace;
    ProcessedProbe processed(trace);
    auto inner = std::make_shared<const Unheard>(7);

    EventProcessed(inner).Invoke();
    Unheard(8).Invoke();

    // The first entry comes from the hand-made wrapper, the second from the ordinary raise. Record
    // 7 itself was never delivered.
    EXPECT_EQ(trace, (std::vector<std::string>{"EP(Unheard)", "EP(Unheard)"}));
    // A comparison of pointers: the wrapper holds the delivered record itself, not a copy.
    EXPECT_EQ(EventProcessed::Last()->InnerEvent, Unheard::Last());
}

TEST(EventBus, RecordWithoutListenersStillSetsLastAndRaisesEventProcessed) {
    std::vector<std::string> trace;
    ProcessedProbe processed(trace);
    // No test here listens to Unheard, and this one depends on that.
    EXPECT_EQ(Unheard::ListenerCount(), 0u);

    auto record = std::make_shared<const Unheard>(3);
    // Passing a shared pointer delivers that very record, so Last can be compared by identity
    // below.
    Unheard::Invoke(record);

    EXPECT_EQ(Unheard::Last(), record);
    EXPECT_EQ(trace, std::vector<std::string>{"EP(Unheard)"});
}

TEST(EventBus, LastIsEmptyBeforeTheFirstDeliveryAndThenPersists) {
    // The type is local to this test, so no other test can have delivered one and set its Last.
    CK_TEST_RECORD(Fresh);
    EXPECT_EQ(Fresh::Last(), nullptr);

    Fresh(5).Invoke();
    // Nothing clears Last: deliveries of other types (a reload raises plenty) leave it in place.
    Ping(1).Invoke();
    LevelStarted(0, true).Invoke();
    EventProcessed(std::make_shared<const Ping>(2)).Invoke();

    ASSERT_NE(Fresh::Last(), nullptr);
    EXPECT_EQ(Fresh::Last()->Value, 5);
}

TEST(EventBus, LastInsideAListenerIsTheRecordBeingDelivered) {
    std::vector<bool> lastIsRecord;
    // Compares addresses, so a copy with an equal value would not pass.
    Listening<Pong> check([&](const Pong& p) { lastIsRecord.push_back(Pong::Last().get() == &p); });
    Listening<Ping> raisePong([&](const Ping&) {
        Pong::Raise(2);
        // Pong(2) waits in the queue; Last moves only when its delivery begins.
        EXPECT_EQ(Pong::Last()->Value, 1);
    });

    // Sets Last to Pong(1), the value the listener above expects to find while Pong(2) is still
    // waiting.
    Pong::Raise(1);
    Ping::Raise(0);

    EXPECT_EQ(lastIsRecord, (std::vector<bool>{true, true}));
    EXPECT_EQ(Pong::Last()->Value, 2);
}

// Nobody listening to EventProcessed spares the bus building it, never the order its Last follows.
TEST(EventBus, EventProcessedLastFollowsTheQueueWhetherOrNotAnyoneListens) {
    // The same raises run with and without a listener, because the bus takes a shortcut when
    // nobody listens and both ways must give the same Last.
    for (bool listened : {false, true}) {
        SCOPED_TRACE(listened ? "listened" : "unobserved");
        std::vector<std::string> trace;
        std::unique_ptr<ProcessedProbe> probe;
        if (listened) probe = std::make_unique<ProcessedProbe>(trace);
        std::vector<EventPtr> latestInner;  // EventProcessed's Last, read while Pong is delivered
        Listening<Ping> raisePong([&](const Ping&) { Pong::Raise(1); });
        Listening<Pong> readLast(
            [&](const Pong&) { latestInner.push_back(EventProcessed::Last()->InnerEvent); });
        // Gives EventProcessed's Last a known starting point, since earlier tests and the previous
        // pass leave theirs behind.
        Unheard(0).Invoke();
        const EventPtr before = Unheard::Last();

        Ping::Raise(0);  // Ping, Pong, EventProcessed(Pong), EventProcessed(Ping)

        ASSERT_EQ(latestInner.size(), 1u);
        // While Pong is delivered, neither Pong's nor Ping's EventProcessed has had its turn, so
        // Last must still wrap the Unheard from before.
        EXPECT_EQ(latestInner[0], before);
        EXPECT_EQ(EventProcessed::Last()->InnerEvent, Ping::Last());
        // Compares pointers: in the unobserved pass a wrapper built anew for each read would
        // differ from the one before.
        EXPECT_EQ(EventProcessed::Last(), EventProcessed::Last()) << "the same record on every read";
    }
}

class Marked : public Event<Marked> {
public:
    // This constant makes a record's EventProcessed reach analytics listeners. The types made by
    // the macro above do not set it.
    static constexpr bool AnalyticsEvent = true;
};

struct AnalyticsProbe {
    std::vector<std::string>* trace;
    void OnProcessed(const EventProcessed& e) {
        trace->push_back("A(" + std::string(e.InnerEvent->TypeName()) + ")");
    }
};

// An analytics listener sees the EventProcessed of marked records only, alone or beside a listener of
// every record, inside a delivery or outside one; EventProcessed's Last follows the queue either way.
TEST(EventBus, AnalyticsListenersHearMarkedRecordsOnly) {
    // The second pass adds a listener of every record, which must not widen what the analytics
    // listener hears.
    for (bool everyEvent : {false, true}) {
        SCOPED_TRACE(everyEvent ? "beside a listener of every record" : "alone");
        std::vector<std::string> trace;
        AnalyticsProbe analytics{&trace};
        Subscription subscription =
            EventProcessed::AddAnalyticsListener<&AnalyticsProbe::OnProcessed>(&analytics);
        std::unique_ptr<ProcessedProbe> probe;
        if (everyEvent) probe = std::make_unique<ProcessedProbe>(trace);
        // Raises Marked inside a delivery, so the filter is tested on queued records as well as on
        // the direct raise further down.
        Listening<Ping> raiseMarked([](const Ping&) { Marked::Raise(); });

        Unheard(0).Invoke();
        // Last moves on for an unmarked record too, although the analytics listener is not called
        // for it.
        EXPECT_EQ(EventProcessed::Last()->InnerEvent, Unheard::Last());
        Ping::Raise(0);  // Ping, Marked, EventProcessed(Marked), EventProcessed(Ping)
        EXPECT_EQ(EventProcessed::Last()->InnerEvent, Ping::Last());
        Marked::Raise();
        // The analytics listener registered first, so A(Marked) stands before EP(Marked) each
        // time. EP(Ping) follows both, as Ping's wrapper waits for what Ping raised.
        const std::vector<std::string> expected =
            everyEvent ? std::vector<std::string>{"EP(Unheard)", "A(Marked)", "EP(Marked)",
                                                  "EP(Ping)",    "A(Marked)", "EP(Marked)"}
                       : std::vector<std::string>{"A(Marked)", "A(Marked)"};
        EXPECT_EQ(trace, expected);

        // Releasing the analytics subscription silences it alone; the other listener still hears
        // the next Marked.
        subscription.Release();
        trace.clear();
        Marked::Raise();
        EXPECT_EQ(trace, everyEvent ? std::vector<std::string>{"EP(Marked)"} : std::vector<std::string>{});
    }
}

// Each case applies its steps to an empty channel, raises one Ping and compares who was called. In
// the third case x, y, x loses its last entry and leaves x, y; removing the earliest would leave
// y, x.
TEST(EventBus, AddAndRemoveFollowRegistrations) {
    std::vector<std::string> trace;
    Tagger x{"x", &trace};
    Tagger y{"y", &trace};
    struct Step {
        enum { AddX, AddY, RemoveX, RemoveY } op;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> delivered;
    };
    const std::vector<Case> cases = {
        {"added twice is called twice", {{Step::AddX}, {Step::AddX}}, {"x.First", "x.First"}},
        {"one remove leaves one", {{Step::AddX}, {Step::AddX}, {Step::RemoveX}}, {"x.First"}},
        {"remove takes the latest registration",
         {{Step::AddX}, {Step::AddY}, {Step::AddX}, {Step::RemoveX}},
         {"x.First", "y.First"}},
        {"removing one never added changes nothing", {{Step::AddX}, {Step::RemoveY}}, {"x.First"}},
        {"removing from an empty list changes nothing", {{Step::RemoveX}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds the returned subscriptions for the whole case; one that was dropped would take its
        // listener off at once.
        Subscriptions kept;
        for (const auto& step : c.steps) {
            switch (step.op) {
                case Step::AddX: kept += Ping::AddListener<&Tagger::First>(&x); break;
                case Step::AddY: kept += Ping::AddListener<&Tagger::First>(&y); break;
                case Step::RemoveX: Ping::RemoveListener<&Tagger::First>(&x); break;
                case Step::RemoveY: Ping::RemoveListener<&Tagger::First>(&y); break;
            }
        }
        trace.clear();
        Ping(0).Invoke();
        EXPECT_EQ(trace, c.delivered);
        // Releasing what RemoveListener already took changes nothing either.
        kept.Release();
        // Must be zero before the next case, or its deliveries would include this one's listeners.
        EXPECT_EQ(Ping::ListenerCount(), 0u);
    }
}

TEST(EventBus, ListenerIdentityIsObjectAndHandler) {
    std::vector<std::string> trace;
    Tagger x{"x", &trace};
    Tagger y{"y", &trace};
    Subscriptions kept;
    kept += Ping::AddListener<&Tagger::First>(&x);
    kept += Ping::AddListener<&Tagger::First>(&y);
    kept += Ping::AddListener<&Tagger::Second>(&x);
    // A callable has no handler to be named by, so it can only be removed through its owner or its
    // subscription.
    kept += Ping::AddListener(&x, [&](const Ping&) { trace.push_back("x.callable"); });
    kept += Pong::AddListener(&x, [&](const Pong&) { trace.push_back("x.pong"); });

    Ping::RemoveListener<&Tagger::First>(&x);  // not y's First, not x's Second, not x's callable
    Ping(0).Invoke();
    EXPECT_EQ(trace, (std::vector<std::string>{"y.First", "x.Second", "x.callable"}));

    // Removing by owner is limited to one record type, because each type keeps its own list of
    // listeners.
    Ping::RemoveListener(&x);  // all of x's on Ping, whatever their form; its Pong listener stays
    trace.clear();
    Ping(0).Invoke();
    Pong(0).Invoke();
    EXPECT_EQ(trace, (std::vector<std::string>{"y.First", "x.pong"}));

    kept.Release();
    EXPECT_EQ(Ping::ListenerCount(), 0u);
    EXPECT_EQ(Pong::ListenerCount(), 0u);
}

TEST(EventBus, ASubscriptionRemovesItsOwnRegistrationOnly) {
    std::vector<std::string> trace;
    Tagger x{"x", &trace};
    Tagger y{"y", &trace};
    Subscription first = Ping::AddListener<&Tagger::First>(&x);
    Subscriptions group;
    group += Ping::AddListener<&Tagger::First>(&y);
    // Registering y in between makes the two equal registrations of x distinguishable by their
    // place in the order.
    Subscription second = Ping::AddListener<&Tagger::First>(&x);  // equal to `first`, a later registration
    group += Ping::AddListener<&Tagger::Second>(&y);

    first.Release();  // the earlier of the two equal ones, where RemoveListener would take the later
    Ping(0).Invoke();
    // The surviving x.First stands after y.First, which shows that the earlier one went. Removing
    // the later one would have given x, y, y.
    EXPECT_EQ(trace, (std::vector<std::string>{"y.First", "x.First", "y.Second"}));

    Subscription moved = std::move(second);
    second.Release();                            // emptied by the move: nothing
    { Subscriptions owner = std::move(group); }  // the group's owner goes, and its two registrations with it
    trace.clear();
    Ping(0).Invoke();
    // Only the registration that passed from second to moved is left; the move neither dropped nor
    // doubled it.
    EXPECT_EQ(trace, std::vector<std::string>{"x.First"});

    // Move assignment has to release the old registration first, or it would stay on the channel
    // with nothing left to remove it.
    moved = Subscription();  // assigning over it releases what it held
    EXPECT_EQ(Ping::ListenerCount(), 0u);
}

// A crowd leaving drops most of a channel's listeners one subscription at a time, in no particular
// order: the others keep their order, the count is right at every point, and what is added later is
// heard after them.
TEST(EventBus, ReleasingMostOfManyListenersKeepsTheRestInOrder) {
    constexpr int kListeners = 300;
    std::vector<int> heard;
    std::vector<Subscription> subscriptions;
    // All share one owner, so only the subscription itself can tell which of the 300 to remove.
    for (int i = 0; i < kListeners; ++i)
        subscriptions.push_back(Ping::AddListener(&heard, [&heard, i](const Ping&) { heard.push_back(i); }));
    std::vector<int> kept;
    std::size_t listening = kListeners;
    for (int step = 0; step < kListeners; ++step) {
        // 113 and 300 have no common factor, so the products modulo 300 hit each index exactly
        // once: 0, 113, 226, 39 and so on.
        const int i = (step * 113) % kListeners;  // every index once, scattered
        // Multiples of 7 stay: 0, 7 up to 294, which is 43 listeners; the other 257 go.
        if (i % 7 == 0) continue;
        subscriptions[static_cast<std::size_t>(i)].Release();
        subscriptions[static_cast<std::size_t>(i)].Release();  // a second release does nothing
        // The expected count falls by one per index, although Release was called twice.
        ASSERT_EQ(Ping::ListenerCount(), --listening);
    }
    for (int i = 0; i < kListeners; i += 7)
        kept.push_back(i);
    // Added after the removals, it has to land behind the 43 survivors and not in a place that one
    // of the others left free.
    Subscription later = Ping::AddListener(&heard, [&heard](const Ping&) { heard.push_back(-1); });
    kept.push_back(-1);
    Ping(0).Invoke();
    EXPECT_EQ(heard, kept);

    subscriptions.clear();
    later.Release();
    EXPECT_EQ(Ping::ListenerCount(), 0u);
    heard.clear();
    // A channel emptied after heavy use must still accept a raise and call nobody.
    Ping(0).Invoke();
    EXPECT_TRUE(heard.empty());
}

// A delivery calls the listeners that were registered when it began, so one added midway misses
// the current record.
TEST(EventBus, ListenerAddedDuringADeliveryWaitsForTheNextOne) {
    std::vector<int> late;
    std::unique_ptr<Listening<Ping>> added;
    Listening<Ping> adder([&](const Ping&) {
        // Without this check the second Ping would replace the listener that is meant to hear it.
        if (!added)
            added = std::make_unique<Listening<Ping>>([&](const Ping& p) { late.push_back(p.Value); });
    });

    Ping(1).Invoke();
    EXPECT_TRUE(late.empty());
    Ping(2).Invoke();
    EXPECT_EQ(late, std::vector<int>{2});
}

// The listeners are taken when a record's delivery begins, not when it is raised. Pong(9) is
// raised first, but its delivery starts after the new listener has joined.
TEST(EventBus, ListenerAddedWhileTheEventWaitsInTheQueueReceivesIt) {
    std::vector<int> received;
    std::unique_ptr<Listening<Pong>> added;
    Listening<Ping> raiser([&](const Ping&) {
        Pong(9).Invoke();
        added = std::make_unique<Listening<Pong>>([&](const Pong& p) { received.push_back(p.Value); });
    });

    Ping(0).Invoke();
    EXPECT_EQ(received, std::vector<int>{9});
}

// The counterpart to adding: a listener removed midway is still called for the current record and
// is gone from the next.
TEST(EventBus, ListenerRemovedDuringADeliveryFinishesThatDeliveryOnly) {
    std::vector<std::string> trace;
    Tagger x{"x", &trace};
    Tagger y{"y", &trace};
    // The first listener removes itself, the one after it and the last one, each in another way.
    Subscriptions kept;
    // Declared ahead of the callable that captures it by reference, and filled in further down
    // once the other listeners are registered.
    Subscription last;
    kept += Ping::AddListener(&trace, [&](const Ping&) {
        trace.push_back("remover");
        // The running callable removes itself and then goes on using its captures, so the bus must
        // keep it alive until it returns.
        Ping::RemoveListener(&trace);
        Ping::RemoveListener<&Tagger::First>(&y);
        last.Release();
    });
    kept += Ping::AddListener<&Tagger::First>(&y);
    kept += Ping::AddListener<&Tagger::First>(&x);
    last = Ping::AddListener<&Tagger::Second>(&x);

    Ping(1).Invoke();
    // All four are heard, including the three that were removed before or during their own turn.
    EXPECT_EQ(trace, (std::vector<std::string>{"remover", "y.First", "x.First", "x.Second"}));
    trace.clear();
    Ping(2).Invoke();
    EXPECT_EQ(trace, std::vector<std::string>{"x.First"});

    // Two of these three registrations are already gone; releasing them again must not touch the
    // remaining one.
    kept.Release();
    EXPECT_EQ(Ping::ListenerCount(), 0u);
}

// Does not derive from std::exception, so only a catch-all handler can stop it, and there is no
// message to log.
struct NotAnException {};

// One failing listener must not stop those after it, the EventProcessed or later raises, whatever
// type it throws.
TEST(EventBus, ThrowingListenerIsLoggedAndContained) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"std::exception", [] { throw std::runtime_error("gauge overflow"); }, "gauge overflow"},
        {"anything else", [] { throw NotAnException{}; }, "unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> trace;
        ProcessedProbe processed(trace);
        {
            Listening<Flaky> before(
                [&](const Flaky& f) { trace.push_back("before " + std::to_string(f.Value)); });
            // Registered between the other two, so "after 1" in the trace shows that delivery went
            // on past the throw. It fails for value 1 only.
            Listening<Flaky> failing([&](const Flaky& f) {
                if (f.Value == 1) c.fail();
            });
            Listening<Flaky> after(
                [&](const Flaky& f) { trace.push_back("after " + std::to_string(f.Value)); });
            CaptureLogs(true);
            // Drops earlier text, so that the searches below can only match what this raise
            // logged.
            ClearCapturedLogs();

            Flaky(1).Invoke();
            std::string log = CapturedLogs();
            CaptureLogs(false);
            // The log has to name the record type as well as the reason, which is the exception's
            // message or the fallback text.
            EXPECT_NE(log.find("Flaky"), std::string::npos) << log;
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
            // Nothing may stay queued after a throw, or the next raise would not start from an
            // empty queue.
            EXPECT_EQ(EventQueue::Size(), 0u);

            // The failing listener is still registered but does not throw this time, so this is an
            // ordinary delivery after a failed one.
            Flaky(2).Invoke();
            EXPECT_EQ(EventQueue::Size(), 0u);
        }
        EXPECT_EQ(trace, (std::vector<std::string>{"before 1", "after 1", "EP(Flaky)", "before 2", "after 2",
                                                   "EP(Flaky)"}));
    }
}

TEST(GameEvents, DisplayIndexCountsFromOne) {
    // Level indices count from zero, so index 0 is displayed as 1 and index 41 as 42.
    EXPECT_EQ(LevelStarted(0, false).DisplayIndex(), 1);
    EXPECT_EQ(LevelFinished(0, LevelResult::Completed, 0, 0, 0).DisplayIndex(), 1);
    EXPECT_EQ(LevelFinished(41, LevelResult::Failed, 0, 0, 0).DisplayIndex(), 42);
}

TEST(GameEvents, ConstructorArgumentsLandInFieldOrder) {
    // The numbers all differ, so two arguments landing in each other's fields would show up.
    LevelFinished finished(3, LevelResult::Exited, 4, 5, 6);
    EXPECT_EQ(finished.LevelIndex, 3);
    EXPECT_EQ(finished.LevelResult, LevelResult::Exited);
    EXPECT_EQ(finished.BallsLeft, 4);
    EXPECT_EQ(finished.ShotsFired, 5);
    EXPECT_EQ(finished.RechargeCount, 6);

    LevelProgressAdded progress(0.25f, 0.5f, 2.0f);
    EXPECT_EQ(progress.Progress, 0.25f);
    EXPECT_EQ(progress.TotalProgress, 0.5f);
    EXPECT_EQ(progress.RequiredProgress, 2.0f);

    SwipeEndDetected swipe(SwipeDirection::Up, {1, 2}, {3, 4}, true);
    EXPECT_EQ(swipe.StartPosition, glm::vec2(1, 2));
    EXPECT_EQ(swipe.EndPosition, glm::vec2(3, 4));

    AdFinished ad(AdType::Rewarded, AdResult::Skipped, "revive");
    EXPECT_EQ(ad.AdType, AdType::Rewarded);
    EXPECT_EQ(ad.AdResult, AdResult::Skipped);
    EXPECT_EQ(ad.SourceId, "revive");
}

TEST(GameEvents, EnumerationValuesAndNames) {
    struct Case {
        std::string_view name;
        int value;
        std::string_view expectedName;
        int expectedValue;
    };
    // Pins the number behind each name, so inserting or reordering enumerators fails here even
    // when the names still match.
    const Case cases[] = {
        {ToString(LevelResult::Exited), static_cast<int>(LevelResult::Exited), "Exited", 2},
        {ToString(AdResult::Watched), static_cast<int>(AdResult::Watched), "Watched", 3},
        {ToString(SwipeDirection::Down), static_cast<int>(SwipeDirection::Down), "Down", 3},
        {ToString(VibrationType::None), static_cast<int>(VibrationType::None), "None", 7},
        {ToString(VibrationType::MediumImpact), static_cast<int>(VibrationType::MediumImpact), "MediumImpact",
         5},
        {ToString(CollectibleType::RewardProgress), static_cast<int>(CollectibleType::RewardProgress),
         "RewardProgress", 1},
        {ToString(AdType::Interstitial), static_cast<int>(AdType::Interstitial), "Interstitial", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.name, c.expectedName);
        EXPECT_EQ(c.value, c.expectedValue) << c.expectedName;
    }
    // A value without an enumerator gives an empty name and does not fail.
    EXPECT_EQ(ToString(static_cast<LevelResult>(9)), "");
}

}  // namespace
}  // namespace ck
