// The event bus: one channel per record type, one global FIFO queue, EventProcessed after every event.
//
// A record type X derives from Event<X>; the static members of Event<X> are X's channel. Raise a record
// with `X(args...).Invoke()` or `Event<X>::Raise(args...)`. Listeners receive `const X&`.
//
// Order: every delivery of every type goes through EventQueue. An event raised from outside any delivery
// is delivered, together with everything its listeners raise, before Invoke returns; an event raised from
// inside a listener is only queued (and its EventProcessed right behind it). Deliveries never nest.
//
// Listeners are identified by (object, handler): register a member function with
// `Event<X>::AddListener<&C::OnX>(this)` and remove it with `RemoveListener<&C::OnX>(this)`. A delivery
// calls a snapshot of the list taken when it starts, so additions and removals during a delivery take
// effect from the next delivery of that type. A listener that throws is logged (record type and
// message) and that one call is dropped; the other listeners and the rest of the queue go on.
//
// Single-threaded by design: raise and listen only on the main thread.
#pragma once

#include <cassert>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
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

    // Appends a pending delivery; runs the processing loop inside this call if the queue was empty.
    static void Queue(Run run, EventPtr record);
    // Number of pending deliveries (non-zero only while a processing loop runs further up the stack).
    static std::size_t Size();

    // Sees every delivery just before it runs (the --trace-events printer); nullptr switches it off.
    using Observer = void (*)(const AbstractEvent& record);
    static void SetObserver(Observer observer);

    // Reports a listener that threw; the bus logs it and goes on.
    static void ReportListenerFailure(std::string_view recordType, const char* what);

private:
    static void ProcessQueue();
};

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

void RaiseProcessed(EventPtr inner);
// Logs a RemoveListener(owner) that matched no callable but a member-function listener of that owner.
void ReportMisplacedRemoval(std::string_view recordType);
}  // namespace detail

template <class T>
class Event : public AbstractEvent {
public:
    using Handler = void (*)(void* object, const T& record);

    // One registered listener: the object and a thunk unique to (class, member function).
    struct Listener {
        void* object = nullptr;
        Handler handler = nullptr;
        std::shared_ptr<std::function<void(const T&)>> function;  // only for the functor form
        bool operator==(const Listener& other) const {
            return object == other.object && handler == other.handler;
        }
    };

    std::string_view TypeName() const override { return ck::TypeName<T>(); }
    RecordFields FieldList() const override {
        static_assert(
            requires { T::Fields(); } || sizeof(T) == sizeof(Event<T>),
            "a record with members lists them: static constexpr auto Fields()");
        return {static_cast<const T*>(this), FieldsOf<T>()};
    }
    bool IsAnalyticsEvent() const override {
        if constexpr (requires { T::AnalyticsEvent; })
            return T::AnalyticsEvent;
        else
            return false;
    }

    // Appends a member-function listener; the same one may be added more than once.
    template <auto Method, class C>
    static void AddListener(C* object) {
        Add(Listener{object, &Thunk<Method, C>, nullptr});
    }
    // Removes the most recently added registration of the same (object, member function), if any.
    template <auto Method, class C>
    static void RemoveListener(C* object) {
        Remove(Listener{object, &Thunk<Method, C>, nullptr});
    }
    // Appends a free-function listener.
    template <void (*Function)(const T&)>
    static void AddListener() {
        Add(Listener{nullptr, &FreeThunk<Function>, nullptr});
    }
    template <void (*Function)(const T&)>
    static void RemoveListener() {
        Remove(Listener{nullptr, &FreeThunk<Function>, nullptr});
    }
    // Appends a callable owned by `owner`; RemoveListener(owner) removes the most recent such callable.
    static void AddListener(const void* owner, std::function<void(const T&)> function) {
        Add(Listener{const_cast<void*>(owner), &FunctionThunk,
                     std::make_shared<std::function<void(const T&)>>(std::move(function))});
    }
    static void RemoveListener(const void* owner) {
        if (Remove(Listener{const_cast<void*>(owner), &FunctionThunk, nullptr})) return;
        // A member-function listener of the same object stays registered and would be called after the
        // object is gone: it is removed with RemoveListener<&C::Handler>(object).
        for (const Listener& l : State().listeners)
            if (l.object == owner) {
                detail::ReportMisplacedRemoval(ck::TypeName<T>());
                assert(false && "RemoveListener(owner) on a member-function listener");
                return;
            }
    }

    // Number of registered listeners (SetLast, which always runs first, not counted).
    static std::size_t ListenerCount() { return State().listeners.size(); }

    // The latest record of this type whose delivery has begun; empty before the first one.
    // Never cleared: it survives scene reloads.
    static const std::shared_ptr<const T>& Last() { return last; }

    // Raises a record (see the header comment for the order).
    static void Invoke(std::shared_ptr<const T> record) {
        static_assert(std::is_base_of_v<Event<T>, T>, "a record type X derives from Event<X>");
        assert(record && "raising an empty record");
        if constexpr (IsProcessed) {
            EventQueue::Queue(&Deliver, std::move(record));
        } else {
            EventPtr inner = record;
            EventQueue::Queue(&Deliver, std::move(record));
            detail::RaiseProcessed(std::move(inner));
        }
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

    // The channel's listener list. A delivery walks the list as it was when the delivery began: the
    // first change made during it moves that list to `retired`, where it stays until the delivery ends,
    // and edits a copy.
    struct Channel {
        std::vector<Listener> listeners;
        std::vector<Listener> retired;
        bool delivering = false;
        bool replaced = false;
    };
    static Channel& State() { return channel.value; }

    static void SetLast(std::shared_ptr<const T> record) { last = std::move(record); }

    template <auto Method, class C>
    static void Thunk(void* object, const T& record) {
        (static_cast<C*>(object)->*Method)(record);
    }
    template <void (*Function)(const T&)>
    static void FreeThunk(void*, const T& record) {
        Function(record);
    }
    static void FunctionThunk(void*, const T&) {}  // identity only; the callable is in Listener::function

    static std::vector<Listener>& Editable() {
        Channel& ch = State();
        if (ch.delivering && !ch.replaced) {
            ch.retired = std::move(ch.listeners);
            ch.listeners = ch.retired;
            ch.replaced = true;
        }
        return ch.listeners;
    }
    static void Add(Listener listener) { Editable().push_back(std::move(listener)); }
    // Removes the most recent registration equal to `listener`; false when there was none.
    static bool Remove(const Listener& listener) {
        const auto& current = State().listeners;
        for (auto i = current.size(); i-- > 0;) {
            if (current[i] == listener) {
                auto& list = Editable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    static void Deliver(EventPtr base) {
        SetLast(std::static_pointer_cast<const T>(std::move(base)));
        Channel& ch = State();
        if (ch.listeners.empty()) return;
        assert(!ch.delivering && "deliveries never nest");
        // Last cannot change before this delivery ends, so it keeps the record alive.
        const T& record = *last;
        const Listener* items = ch.listeners.data();
        const std::size_t count = ch.listeners.size();
        ch.delivering = true;
        for (std::size_t i = 0; i < count; ++i) {
            const Listener& listener = items[i];
            try {
                if (listener.function)
                    (*listener.function)(record);
                else
                    listener.handler(listener.object, record);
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
