// The global delivery queue, the EventProcessed behind each event, and the list of channels for tests.
#include "game/core/event.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace ck {
namespace {

// run == nullptr: the EventProcessed of `record`.
struct Pending {
    EventQueue::Run run = nullptr;
    EventPtr record;
};

// A growable ring buffer with a power-of-two capacity: the queue is drained to empty after every outside
// raise, so it stays tiny and never shrinks.
class PendingRing {
public:
    constexpr PendingRing() = default;
    std::size_t Size() const { return count; }
    // detail::waiting mirrors the count for the inline raise.
    void Push(EventQueue::Run run, EventPtr&& record) {
        if (count == capacity) Grow();
        Pending& slot = slots[(head + count) & (capacity - 1)];
        slot.run = run;
        slot.record = std::move(record);
        detail::waiting = ++count;
    }
    // Moves the head out, so the ring may grow while it runs.
    Pending Pop() {
        Pending front = std::move(slots[head]);
        head = (head + 1) & (capacity - 1);
        detail::waiting = --count;
        return front;
    }

private:
    void Grow() {
        std::size_t next = capacity == 0 ? 16 : capacity * 2;
        auto grown = std::make_unique<Pending[]>(next);
        for (std::size_t i = 0; i < count; ++i)
            grown[i] = std::move(slots[(head + i) & (capacity - 1)]);
        slots = std::move(grown);
        capacity = next;
        head = 0;
    }
    std::unique_ptr<Pending[]> slots;
    std::size_t capacity = 0;
    std::size_t head = 0;
    std::size_t count = 0;
};

constinit detail::Immortal<PendingRing> ring;
constinit detail::Immortal<std::vector<void (*)()>> listedChannels;

}  // namespace

void EventQueue::Raise(Run run, EventPtr record, bool withProcessed) {
    PendingRing& queue = ring.value;
    if (detail::running) {
        if (withProcessed) {
            EventPtr inner = record;
            queue.Push(run, std::move(record));
            queue.Push(nullptr, std::move(inner));
        } else {
            queue.Push(run, std::move(record));
        }
        return;
    }
    // From outside any delivery: this event, everything it raises, then its EventProcessed (and what
    // that raises).
    detail::Running guard;
    if (withProcessed) {
        RunOne(run, record);
        Drain();
        RunOne(nullptr, std::move(record));
    } else {
        RunOne(run, std::move(record));
    }
    Drain();
}

void EventQueue::RunOne(Run run, EventPtr record) {
    if (!run) {
        detail::DeliverProcessed(std::move(record));
        return;
    }
    if (detail::observer) detail::observer(*record);
    run(std::move(record));
}

void EventQueue::Drain() {
    PendingRing& queue = ring.value;
    while (queue.Size() > 0) {
        Pending next = queue.Pop();
        RunOne(next.run, std::move(next.record));
    }
}

std::size_t EventQueue::Size() {
    return ring.value.Size() + (detail::running ? 1 : 0);
}

void EventQueue::SetObserver(Observer o) {
    detail::observer = o;
}

void EventProcessed::WriteInnerEvent(const void* record, nlohmann::json& out) {
    const auto& inner = static_cast<const EventProcessed*>(record)->InnerEvent;
    out = inner ? nlohmann::json(std::string(inner->TypeName())) : nlohmann::json();
}

void EventQueue::ReportListenerFailure(std::string_view recordType, const char* what) {
    // Called from inside a delivery: a logger that fails must not take the bus down with it.
    try {
        Log("bus")->error("a listener of {} threw: {}; that delivery was dropped", recordType, what);
    } catch (...) {
    }
}

void ClearEveryLast() {
    assert(!detail::running && "Last is cleared between deliveries");
    for (auto clear : listedChannels.value)
        clear();
}

namespace detail {

void ListChannel(void (*clearLast)()) {
    listedChannels.value.push_back(clearLast);
}

void DeliverProcessed(EventPtr inner) {
    using Channel = Event<EventProcessed>;
    const auto& state = Channel::State();
    const bool unheard =
        state.Unheard() || (state.everyEventListeners == 0 && !(inner && inner->IsAnalyticsEvent()));
    if (unheard && !observer) {
        // Nobody would see the record: keep what it carries, and let Last build it if asked.
        Channel::SetLastUnbuilt(std::move(inner));
        return;
    }
    std::shared_ptr<const EventProcessed> record =
        std::allocate_shared<const EventProcessed>(RecordAllocator<EventProcessed>{}, std::move(inner));
    if (observer) observer(*record);
    Channel::Deliver(std::move(record));
}

}  // namespace detail
}  // namespace ck
