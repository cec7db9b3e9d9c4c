/*
 * Backs the weak handles with one table of slots, each holding an object pointer and a generation.
 * Constructing an Object takes a slot, a freed one if there is any, and destroying it clears the
 * pointer and returns the slot to the free list. Lookup yields the object only when slot and
 * generation both match.
 */
#include "platform/core/Handle.h"

#include <vector>

namespace eng {
namespace {

struct SlotEntry {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<SlotEntry> entries{SlotEntry{}};  // slot 0 is the null slot
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

// Never destroyed: objects held by other statics (cached templates, the scene) may be
// freed during static destruction in any order, and must still find their slot.
SlotTable& Table() {
    static SlotTable* table = new SlotTable;
    return *table;
}

}  // namespace

Object::Object() { ObjectRegistry::Acquire(this, slot_, generation_); }
Object::Object(const Object&) { ObjectRegistry::Acquire(this, slot_, generation_); }
// Runs after the derived destructors, so handles still find the object while those are running.
Object::~Object() { ObjectRegistry::Release(slot_); }

void ObjectRegistry::Acquire(Object* object, std::uint32_t& slot, std::uint32_t& generation) {
    SlotTable& table = Table();
    if (table.freeSlots.empty()) {
        // Growing may move the entries, which is harmless because handles hold an index and not an
        // address.
        table.entries.push_back(SlotEntry{});
        slot = static_cast<std::uint32_t>(table.entries.size() - 1);
    } else {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    table.entries[slot].object = object;
    generation = table.entries[slot].generation;
    ++table.live;
}

void ObjectRegistry::Release(std::uint32_t slot) {
    SlotTable& table = Table();
    if (slot == 0 || slot >= table.entries.size()) return;
    SlotEntry& entry = table.entries[slot];
    entry.object = nullptr;
    // If slot 5 is freed at generation 1 it moves to 2, so a handle with 5 and 1 stays empty even
    // when a new object takes the slot.
    ++entry.generation;
    table.freeSlots.push_back(slot);
    --table.live;
}

Object* ObjectRegistry::Lookup(std::uint32_t slot, std::uint32_t generation) {
    SlotTable& table = Table();
    if (slot == 0 || slot >= table.entries.size()) return nullptr;
    const SlotEntry& entry = table.entries[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return Table().live; }

}  // namespace eng
