// The event bus: one channel per record type, one global FIFO queue, EventProcessed after every event.
//
// A record type X derives from Event<X>; the static members of Event<X> are X's channel. Raise a record
// with `X(args...).Invoke()` or `Event<X>::Raise(args...)`. Listeners receive `const X&`.
//
// Order: every delivery of every type goes through EventQueue. An event raised from outside any delivery
// is delivered, together with everything its listeners raise, before Invoke returns; an event raised from
// inside a listener is only queued (and its EventProcessed right behind it). Deliveries never nest.
//
// Listening: AddListener returns a Subscription, which removes that one registration when it is
// destroyed. A component keeps its subscriptions in a Subscriptions member, so they go with it:
//
//     Subscriptions subscriptions;                                         // in the class
//     subscriptions += LevelFinished::AddListener<&Panel::OnLevelFinished>(this);   // in Awake
//     subscriptions += AdFinished::AddListener(this, [this](const AdFinished& e) { ... });
//
// and writes no removal; one that listens only while enabled calls subscriptions.Release() in OnDisable.
// Discarding the Subscription that AddListener returns would remove the listener at once, so the build
// refuses it. RemoveListener<&C::OnX>(object) removes the most recent registration of that (object,
// member function); RemoveListener(owner) removes every listener of `owner` on that channel.
//
// A delivery calls a snapshot of the list taken when it starts, so additions and removals during a
// delivery take effect from the next delivery of that type. A listener that throws is logged (record type
// and message) and that one call is dropped; the other listeners and the rest of the queue go on.
//
// An EventProcessed that nothing listens to (and no trace observes) is never built: its place in the
// queue still sets EventProcessed's Last, which is built from the inner record when someone reads it.
// A listener that only wants the EventProcessed of analytics events (EventProcessed::
// AddAnalyticsListener) is not called for the others, so while only such listeners are registered an
// unmarked record pays no more than the marker test.
//
// Single-threaded by design: raise and listen only on the main thread.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/type_name.h"
#include "game/core/fields.h"

namespace ck {

// Common base of every record, so a record of any type can be referred to (EventProcessed does).
class AbstractEvent {
public:
    virtual ~AbstractEvent() = default;
    // The record's class name ("LevelFinished").
    virtual std::string_view TypeName() const = 0;
    // The record's fields, in declaration order (fields.h); none for a record without any.
    virtual RecordFields FieldList() const = 0;
    // Whether analytics turns the record into an analytics event (its parameters are marked fields).
    virtual bool IsAnalyticsEvent() const = 0;

protected:
    AbstractEvent() = default;
    AbstractEvent(const AbstractEvent&) = default;
    AbstractEvent& operator=(const AbstractEvent&) = delete;
};

using EventPtr = std::shared_ptr<const AbstractEvent>;

// The one global queue of pending deliveries shared by all record types.
class EventQueue {
public:
    // Delivers a record; it takes the queue's reference to it.
    using Run = void (*)(EventPtr record);

    // Raises `record` with `run`, followed by its EventProcessed when `withProcessed`: both are appended
    // if a delivery is running, else delivered now with everything they raise.
    static void Raise(Run run, EventPtr record, bool withProcessed);
    // Number of pending deliveries, the running one included (non-zero only while a delivery runs
    // further up the stack).
    static std::size_t Size();

    // Sees every delivery just before it runs (the --trace-events printer); nullptr switches it off.
    using Observer = void (*)(const AbstractEvent& record);
    static void SetObserver(Observer observer);

    // Reports a listener that threw; the bus logs it and goes on.
    static void ReportListenerFailure(std::string_view recordType, const char* what);

    // Runs what waits in the queue, in order, until it is empty.
    static void Drain();

private:
    static void RunOne(Run run, EventPtr record);
};

// One registration on one channel. Destroying it (or Release) removes that registration; it does nothing
// when the registration is already gone (removed by RemoveListener). Move-only.
class [[nodiscard("a Subscription that is not kept removes its listener at once")]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription && other) noexcept
        : remove(std::exchange(other.remove, nullptr)), id(other.id) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            remove = std::exchange(other.remove, nullptr);
            id = other.id;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() {
        Release();
    }

    void Release() {
        if (auto r = std::exchange(remove, nullptr)) r(id);
    }

private:
    template <class T>
    friend class Event;
    using Remove = void (*)(std::uint64_t id);
    Subscription(Remove r, std::uint64_t i) : remove(r), id(i) {}

    Remove remove = nullptr;
    std::uint64_t id = 0;
};

// The subscriptions of one owner, removed together when it is destroyed (newest first) or released.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(Subscriptions&&) = default;
    Subscriptions& operator=(Subscriptions&& other) noexcept {
        if (this != &other) {
            Release();
            items = std::move(other.items);
        }
        return *this;
    }
    ~Subscriptions() { Release(); }

    Subscriptions& operator+=(Subscription subscription) {
        items.push_back(std::move(subscription));
        return *this;
    }
    void Release() {
        while (!items.empty())
            items.pop_back();
    }
    bool Empty() const { return items.empty(); }

private:
    std::vector<Subscription> items;
};

// Empties every channel's Last, as in a fresh process; for tests (ResetProcessState), never the game.
void ClearEveryLast();

class EventProcessed;

namespace detail {
// Static storage whose destructor never runs: objects destroyed at exit may still remove their
// listeners or raise a last event, whatever order the statics go in.
template <class V>
union Immortal {
    constexpr Immortal() : value() {}
    ~Immortal() {}
    V value;
};

// Records come from free lists by 16-byte size class (up to 256 bytes), so raising an event costs no trip
// to the general heap; freed blocks wait for the next record of their class. Under AddressSanitizer every
// record gets its own heap block, so use-after-free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define CK_RECORD_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CK_RECORD_POOL 0
#endif
#endif
#ifndef CK_RECORD_POOL
#define CK_RECORD_POOL 1
#endif

struct FreeBlock {
    FreeBlock* next;
};
inline constexpr std::size_t kRecordGranule = 16;
inline constexpr std::size_t kRecordClasses = 16;
inline constinit FreeBlock* recordFreeLists[kRecordClasses] = {};

inline void* AllocateRecord(std::size_t bytes) {
    const std::size_t cls = (bytes + kRecordGranule - 1) / kRecordGranule;
    if (!CK_RECORD_POOL || cls == 0 || cls > kRecordClasses) return ::operator new(bytes);
    FreeBlock*& head = recordFreeLists[cls - 1];
    if (!head) return ::operator new(cls* kRecordGranule);
    FreeBlock* block = head;
    head = block->next;
    return block;
}

inline void FreeRecord(void* p, std::size_t bytes) {
    const std::size_t cls = (bytes + kRecordGranule - 1) / kRecordGranule;
    if (!CK_RECORD_POOL || cls == 0 || cls > kRecordClasses) {
        ::operator delete(p);
        return;
    }
    auto* block = static_cast<FreeBlock*>(p);
    FreeBlock*& head = recordFreeLists[cls - 1];
    block->next = head;
    head = block;
}

template <class U>
struct RecordAllocator {
    using value_type = U;
    RecordAllocator() = default;
    template <class V>
    RecordAllocator(const RecordAllocator<V>&) {}
    U* allocate(std::size_t n) { return static_cast<U*>(AllocateRecord(n * sizeof(U))); }
    void deallocate(U* p, std::size_t n) { FreeRecord(p, n * sizeof(U)); }
    template <class V>
    bool operator==(const RecordAllocator<V>&) const {
        return true;
    }
};

// A fresh id for each registration, so a Subscription finds its own even among equal ones.
inline constinit std::uint64_t lastListenerId = 0;
// The queue's state, read by the inline raise: a delivery is running (what is raised waits), the
// number of deliveries waiting, and the trace observer.
inline constinit bool running = false;
inline constinit std::size_t waiting = 0;
inline constinit EventQueue::Observer observer = nullptr;
// Clears `running` however the delivery ends.
struct Running {
    Running() { running = true; }
    ~Running() { running = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};
// Channels whose Last has been set, so ClearEveryLast reaches each of them.
void ListChannel(void (*clearLast)());
// Runs the queued EventProcessed of `inner`.
void DeliverProcessed(EventPtr inner);
}  // namespace detail

template <class T>
class Event : public AbstractEvent {
public:
    using Handler = void (*)(void* target, const T& record);

    // One registered listener: its owner, and a thunk unique to (class, member function) called on
    // `target` (the owner itself, or the callable of the functor form).
    struct Listener {
        void* owner = nullptr;
        void* target = nullptr;
        Handler handler = nullptr;
        std::uint64_t id = 0;
        std::shared_ptr<std::function<void(const T&)>> function;  // only for the functor form
        // EventProcessed only: called only when the inner record is an analytics event.
        bool analyticsOnly = false;
    };

    std::string_view TypeName() const override { return ck::TypeName<T>(); }
    RecordFields FieldList() const override {
        static_assert(
            requires { T::Fields(); } || sizeof(T) == sizeof(Event<T>),
            "a record with members lists them: static constexpr auto Fields()");
        return {static_cast<const T*>(this), FieldsOf<T>()};
    }
    bool IsAnalyticsEvent() const override { return Marked(); }

    // Appends a member-function listener; the same one may be added more than once.
    template <auto Method, class C>
    static Subscription AddListener(C* object) {
        return Add(object, object, &Thunk<Method, C>, nullptr);
    }
    // Removes the most recently added registration of the same (object, member function), if any.
    template <auto Method, class C>
    static void RemoveListener(C* object) {
        RemoveLatest(object, &Thunk<Method, C>);
    }
    // EventProcessed only: appends a member-function listener that is called only for the EventProcessed
    // of records marked as analytics events (IsAnalyticsEvent).
    template <auto Method, class C>
    static Subscription AddAnalyticsListener(C* object) requires std::is_same_v<T, EventProcessed> {
        return Add(object, object, &Thunk<Method, C>, nullptr, true);
    }
    // Appends a free-function listener.
    template <void (*Function)(const T&)>
    static Subscription AddListener() {
        return Add(nullptr, nullptr, &FreeThunk<Function>, nullptr);
    }
    template <void (*Function)(const T&)>
    static void RemoveListener() {
        RemoveLatest(nullptr, &FreeThunk<Function>);
    }
    // Appends a callable owned by `owner`.
    static Subscription AddListener(const void* owner, std::function<void(const T&)> function) {
        auto callable = std::make_shared<std::function<void(const T&)>>(std::move(function));
        void* target = callable.get();
        return Add(const_cast<void*>(owner), target, &FunctionThunk, std::move(callable));
    }
    // Removes every listener of `owner` on this channel, callables and member functions alike.
    static void RemoveListener(const void* owner) {
        const auto& current = State().listeners;
        bool any = false;
        for (const Listener& l : current)
            any = any || l.owner == owner;
        if (!any) return;
        auto& list = Editable();
        std::erase_if(list, [owner](const Listener& l) {
            if (!l.handler) return true;  // a removed one's place goes too
            if (l.owner != owner) return false;
            if (!l.analyticsOnly) --State().everyEventListeners;
            return true;
        });
        State().removed = 0;
    }

    // Number of registered listeners (SetLast, which always runs first, not counted).
    static std::size_t ListenerCount() { return State().listeners.size() - State().removed; }

    // The latest record of this type whose delivery has begun; empty before the first one.
    // Never cleared by the game: it survives scene reloads.
    static const std::shared_ptr<const T>& Last() {
        if constexpr (IsProcessed) {
            if (unbuiltInner)
                last = std::allocate_shared<const T>(detail::RecordAllocator<T>{}, std::move(unbuiltInner));
        }
        return last;
    }

    // Raises a record (see the header comment for the order).
    static void Invoke(std::shared_ptr<const T> record) {
        static_assert(std::is_base_of_v<Event<T>, T>, "a record type X derives from Event<X>");
        assert(record && "raising an empty record");
        if (detail::running || detail::observer) {
            EventQueue::Raise(&Deliver, std::move(record), !IsProcessed);
            return;
        }
        // From outside any delivery, untraced: the queue is empty, so this delivery runs now, then
        // whatever it raised, then its EventProcessed and whatever that raised.
        detail::Running running;
        DeliverNow(record);
        if (detail::waiting) EventQueue::Drain();
        if constexpr (!IsProcessed) ProcessedNow(std::move(record));
    }
    // Builds a record in pooled memory and raises it.
    template <class... Args>
    static void Raise(Args&&... args) {
        Invoke(std::allocate_shared<const T>(detail::RecordAllocator<T>{}, std::forward<Args>(args)...));
    }
    // Raises a copy of this record: `LevelFinished(0, LevelResult::Completed, 0, 0, 0).Invoke()`.
    void Invoke() const {
        Invoke(std::allocate_shared<const T>(detail::RecordAllocator<T>{}, static_cast<const T&>(*this)));
    }

protected:
    Event() = default;
    Event(const Event&) = default;

private:
    static constexpr bool IsProcessed = std::is_same_v<T, EventProcessed>;
    // Whether T is marked as an analytics event (what IsAnalyticsEvent answers for a record raised as a T).
    static constexpr bool Marked() {
        if constexpr (requires { T::AnalyticsEvent; })
            return T::AnalyticsEvent;
        else
            return false;
    }
    template <class U>
    friend class Event;
    friend void detail::DeliverProcessed(EventPtr inner);

    // The channel's listener list. A delivery walks the list as it was when the delivery began: the
    // first change made during it moves that list to `retired`, where it stays until the delivery ends,
    // and edits a copy.
    struct Channel {
        std::vector<Listener> listeners;
        std::vector<Listener> retired;
        bool delivering = false;
        bool replaced = false;
        bool listed = false;  // known to ClearEveryLast
        // Listeners of `listeners` that are called for every record (not analyticsOnly).
        std::size_t everyEventListeners = 0;
        // Entries of `listeners` removed by id but still holding their place (handler null): a crowd
        // leaving drops thousands of listeners, and closing each gap at once made that quadratic.
        std::size_t removed = 0;
        bool Unheard() const { return listeners.size() == removed; }
    };
    static Channel& State() { return channel.value; }

    static void List() {
        Channel& ch = State();
        if (!ch.listed) [[unlikely]] {
            ch.listed = true;
            detail::ListChannel(&ClearLast);
        }
    }
    static void SetLast(std::shared_ptr<const T> record) {
        List();
        if constexpr (IsProcessed) unbuiltInner.reset();
        last = std::move(record);
    }
    // EventProcessed only: Last is now the EventProcessed of `inner`, built when someone reads it.
    static void SetLastUnbuilt(EventPtr inner) {
        List();
        last.reset();
        unbuiltInner = std::move(inner);
    }
    static void ClearLast() {
        last.reset();
        if constexpr (IsProcessed) unbuiltInner.reset();
    }

    template <auto Method, class C>
    static void Thunk(void* object, const T& record) {
        (static_cast<C*>(object)->*Method)(record);
    }
    template <void (*Function)(const T&)>
    static void FreeThunk(void*, const T& record) {
        Function(record);
    }
    static void FunctionThunk(void* callable, const T& record) {
        (*static_cast<std::function<void(const T&)>*>(callable))(record);
    }

    static std::vector<Listener>& Editable() {
        Channel& ch = State();
        if (ch.delivering && !ch.replaced) {
            ch.retired = std::move(ch.listeners);
            ch.listeners = ch.retired;
            ch.replaced = true;
        }
        return ch.listeners;
    }
    static Subscription Add(void* owner, void* target, Handler handler,
                            std::shared_ptr<std::function<void(const T&)>> function,
                            bool analyticsOnly = false) {
        const std::uint64_t id = ++detail::lastListenerId;
        Editable().push_back(Listener{owner, target, handler, id, std::move(function), analyticsOnly});
        if (!analyticsOnly) ++State().everyEventListeners;
        return Subscription(&RemoveById, id);
    }
    static void RemoveAt(std::size_t i) {
        auto& list = Editable();
        if (!list[i].analyticsOnly) --State().everyEventListeners;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Removes the most recent registration of (owner, handler), if any.
    static void RemoveLatest(const void* owner, Handler handler) {
        const auto& current = State().listeners;
        for (auto i = current.size(); i-- > 0;)
            if (current[i].owner == owner && current[i].handler == handler) return RemoveAt(i);
    }
    // Ids only grow and every edit keeps the order, so the list is sorted by id. The entry keeps its
    // place, emptied; the places go once they are half the list.
    static void RemoveById(std::uint64_t id) {
        const auto& current = State().listeners;
        const auto at =
            std::lower_bound(current.begin(), current.end(), id,
                             [](const Listener& l, std::uint64_t wanted) { return l.id < wanted; });
        if (at == current.end() || at->id != id || !at->handler) return;
        const auto i = static_cast<std::size_t>(at - current.begin());
        Channel& ch = State();
        Listener& gone = Editable()[i];
        if (!gone.analyticsOnly) --ch.everyEventListeners;
        gone = Listener{nullptr, nullptr, nullptr, id, nullptr, false};
        if (++ch.removed * 2 >= ch.listeners.size()) {
            std::erase_if(ch.listeners, [](const Listener& l) { return !l.handler; });
            ch.removed = 0;
        }
    }

    static void Deliver(EventPtr base) {
        SetLast(std::static_pointer_cast<const T>(std::move(base)));
        // Last cannot change before this delivery ends, so it keeps the record alive.
        if (!State().Unheard()) CallListeners(*last);
    }
    // The EventProcessed of `inner`, raised from outside any delivery (so with no trace observer). The
    // record is a T, so whether analytics listeners would hear it is known when this is compiled.
    template <class P = EventProcessed>
    static void ProcessedNow(EventPtr inner) {
        const auto& processed = Event<P>::State();
        if (processed.Unheard() || (!Marked() && processed.everyEventListeners == 0)) {
            Event<P>::SetLastUnbuilt(std::move(inner));
            return;
        }
        detail::DeliverProcessed(std::move(inner));
        if (detail::waiting) EventQueue::Drain();
    }
    static void DeliverNow(const std::shared_ptr<const T>& record) {
        SetLast(record);
        if (!State().Unheard()) CallListeners(*record);
    }
    static void CallListeners(const T& record) {
        Channel& ch = State();
        assert(!ch.delivering && "deliveries never nest");
        const Listener* items = ch.listeners.data();
        const std::size_t count = ch.listeners.size();
        bool analyticsInner = true;
        if constexpr (IsProcessed)
            analyticsInner = record.InnerEvent && record.InnerEvent->IsAnalyticsEvent();
        ch.delivering = true;
        for (std::size_t i = 0; i < count; ++i) {
            const Listener& listener = items[i];
            if (!listener.handler || (listener.analyticsOnly && !analyticsInner)) continue;
            try {
                listener.handler(listener.target, record);
            } catch (const std::exception& e) {
                EventQueue::ReportListenerFailure(ck::TypeName<T>(), e.what());
            } catch (...) {
                EventQueue::ReportListenerFailure(ck::TypeName<T>(), "unknown exception");
            }
        }
        ch.delivering = false;
        if (ch.replaced) {
            ch.replaced = false;
            ch.retired.clear();
        }
    }

    static constinit inline detail::Immortal<Channel> channel;
    static constinit inline std::shared_ptr<const T> last;
    // EventProcessed only: the inner record of the latest EventProcessed, while nobody has needed the
    // record itself (Last builds it).
    static constinit inline EventPtr unbuiltInner;
};

// Raised after every event (except itself) with the record that was raised.
class EventProcessed : public Event<EventProcessed> {
public:
    explicit EventProcessed(EventPtr innerEvent) : InnerEvent(std::move(innerEvent)) {}
    const EventPtr InnerEvent;

    // The inner record by its class name.
    static constexpr auto Fields() {
        return std::array{FieldMaker<EventProcessed>::Custom("InnerEvent", nullptr, &WriteInnerEvent)};
    }
    static void WriteInnerEvent(const void* record, nlohmann::json& out);
};

}  // namespace ck
