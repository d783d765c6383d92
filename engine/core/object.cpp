// The object registry: slots with generations, reused through a free list.
#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace ck {
namespace {

// Maps object ids to live objects through one table of slots shared by the whole program.
// Construction claims a slot and destruction frees it with a raised generation, so Resolve can
// tell an old id from the slot's new tenant.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used: it is "nothing"
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Registry& Objects() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    auto& reg = Objects();
    std::uint32_t index;
    if (!reg.freeSlots.empty()) {
        // The slot freed last is reused first and keeps the generation its last destruction left.
        index = reg.freeSlots.back();
        reg.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(reg.slots.size());
        reg.slots.emplace_back();
    }
    reg.slots[index].object = this;
    id = {index, reg.slots[index].generation};
    ++reg.live;
}

Object::~Object() {
    auto& reg = Objects();
    auto& slot = reg.slots[id.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // Outdates every id given out for this slot: after {5, 1} is destroyed, the next object there
    // is {5, 2} and the old id resolves to null.
    ++slot.generation;
    reg.freeSlots.push_back(id.index);
    --reg.live;
}

Object* Object::Resolve(ObjectId id) {
    auto& reg = Objects();
    if (id.index == 0 || id.index >= reg.slots.size()) return nullptr;
    const auto& slot = reg.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Objects().live;
}

}  // namespace ck
