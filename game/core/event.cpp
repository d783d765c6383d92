// The global delivery queue, the record pool and EventProcessed.
#include "game/core/event.h"

#include <array>
#include <cstdlib>
#include <new>

#include "engine/core/log.h"

namespace ck {
namespace {

struct Pending {
    EventQueue::Run run;
    EventPtr record;
};

// A growable ring buffer: the queue is drained to empty after every outside raise, so it stays tiny.
class PendingRing {
public:
    bool Empty() const { return count == 0; }
    std::size_t Size() const { return count; }
    void Push(Pending p) {
        if (count == slots.size()) Grow();
        slots[(head + count) % slots.size()] = std::move(p);
        ++count;
    }
    Pending& Front() { return slots[head]; }
    void Pop() {
        slots[head] = Pending{};
        head = (head + 1) % slots.size();
        --count;
    }

private:
    void Grow() {
        std::vector<Pending> next(slots.empty() ? 16 : slots.size() * 2);
        for (std::size_t i = 0; i < count; ++i) next[i] = std::move(slots[(head + i) % slots.size()]);
        slots = std::move(next);
        head = 0;
    }
    std::vector<Pending> slots;
    std::size_t head = 0;
    std::size_t count = 0;
};

PendingRing& Ring() {
    static PendingRing ring;
    return ring;
}

// Free lists by 16-byte size class up to 256 bytes; larger records use the heap.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 16;
struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses>& FreeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}

}  // namespace

void EventQueue::Queue(Run run, EventPtr record) {
    auto& ring = Ring();
    ring.Push(Pending{run, std::move(record)});
    if (ring.Size() == 1) ProcessQueue();
}

std::size_t EventQueue::Size() {
    return Ring().Size();
}

void EventQueue::ProcessQueue() {
    auto& ring = Ring();
    while (!ring.Empty()) {
        // The running entry stays at the head, so anything raised meanwhile is only appended.
        // Copy out first: the ring may grow (and move) while the delivery runs.
        Pending& head = ring.Front();
        Run run = head.run;
        EventPtr record = head.record;
        run(record);
        ring.Pop();
    }
}

void EventQueue::ReportListenerFailure(std::string_view recordType, const char* what) {
    Log("bus")->error("a listener of {} threw: {}; that delivery was dropped", recordType, what);
}

namespace detail {

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every record gets its own heap block, so use-after-free is still caught.
void* AllocateRecord(std::size_t bytes) {
    return ::operator new(bytes);
}
void FreeRecord(void* p, std::size_t) {
    ::operator delete(p);
}
#else
void* AllocateRecord(std::size_t bytes) {
    std::size_t cls = (bytes + kGranule - 1) / kGranule;
    if (cls == 0 || cls > kClasses) return ::operator new(bytes);
    auto& head = FreeLists()[cls - 1];
    if (head) {
        FreeNode* node = head;
        head = node->next;
        return node;
    }
    return ::operator new(cls * kGranule);
}

void FreeRecord(void* p, std::size_t bytes) {
    std::size_t cls = (bytes + kGranule - 1) / kGranule;
    if (cls == 0 || cls > kClasses) {
        ::operator delete(p);
        return;
    }
    auto* node = static_cast<FreeNode*>(p);
    auto& head = FreeLists()[cls - 1];
    node->next = head;
    head = node;
}
#endif

void RaiseProcessed(const EventPtr& inner) {
    EventProcessed::Raise(inner);
}

}  // namespace detail
}  // namespace ck
