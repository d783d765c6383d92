// The global delivery queue and the raising of EventProcessed.
#include "game/core/event.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace ck {
namespace {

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
    void Push(EventQueue::Run run, EventPtr&& record) {
        if (count == capacity) Grow();
        Pending& slot = slots[(head + count) & (capacity - 1)];
        slot.run = run;
        slot.record = std::move(record);
        ++count;
    }
    Pending& Front() { return slots[head]; }
    void Pop() {
        head = (head + 1) & (capacity - 1);
        --count;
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
constinit EventQueue::Observer observer = nullptr;

}  // namespace

void EventQueue::Queue(Run run, EventPtr record) {
    PendingRing& queue = ring.value;
    queue.Push(run, std::move(record));
    if (queue.Size() == 1) ProcessQueue();
}

void EventQueue::SetObserver(Observer o) {
    observer = o;
}

std::size_t EventQueue::Size() {
    return ring.value.Size();
}

void EventQueue::ProcessQueue() {
    PendingRing& queue = ring.value;
    while (queue.Size() > 0) {
        // The running entry stays at the head, so anything raised meanwhile is only appended. Its record
        // goes to the delivery (which keeps it as Last); the slot itself must not be touched while the
        // delivery runs, since the ring may grow and move.
        Pending& head = queue.Front();
        if (observer) observer(*head.record);
        Run run = head.run;
        run(std::move(head.record));
        queue.Pop();
    }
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

namespace detail {

void ReportMisplacedRemoval(std::string_view recordType) {
    Log("bus")->error(
        "RemoveListener(owner) on {}: the owner has no callable listener but a member-function one, which "
        "stays registered; remove it with RemoveListener<&Class::Handler>(object)",
        recordType);
}

void RaiseProcessed(EventPtr inner) {
    EventProcessed::Raise(std::move(inner));
}

}  // namespace detail
}  // namespace ck
