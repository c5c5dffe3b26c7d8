/*
 * Keeps the links of all chains in one array indexed by id, so an id can stand in one chain only
 * and is added once. Each key's head and tail lie in a linearly probed hash table or, in the dense
 * form, in a plain array. Add appends at the tail, which keeps the order of adding.
 */
#include "fishnet/KeyedChains.h"

#include <limits>

namespace lumek::fishnet {
namespace {

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

} // namespace

KeyedChains::KeyedChains(std::size_t expectedKeys, std::size_t expectedIds) : next_(expectedIds, -1) {
    std::size_t capacity = 16;
    // A power of two, as Find's mask needs, at least twice the expected keys: 8 keys give 16
    // slots, 9 give 32.
    while (capacity / 2 < expectedKeys && capacity <= std::numeric_limits<std::size_t>::max() / 4)
        capacity *= 2;
    slots_.resize(capacity);
}

KeyedChains KeyedChains::Dense(std::size_t keys, std::size_t expectedIds) {
    KeyedChains chains(0, expectedIds);
    chains.dense_ = true;
    chains.slots_.clear();
    chains.ends_.assign(keys, Ends{});
    return chains;
}

std::size_t KeyedChains::Find(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(Mix(key)) & mask;
    // An empty slot ends the probe; Add leaves at least half of them empty.
    while (slots_[i].ends.head != -1 && slots_[i].key != key)
        i = (i + 1) & mask;
    return i;
}

void KeyedChains::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.ends.head != -1)
            slots_[Find(slot.key)] = slot;
}

void KeyedChains::Append(Ends& ends, std::int32_t id) {
    if (ends.head == -1)
        ends.head = id;
    else
        next_[static_cast<std::size_t>(ends.tail)] = id;
    ends.tail = id;
}

void KeyedChains::Add(std::uint64_t key, std::int32_t id) {
    if (static_cast<std::size_t>(id) >= next_.size())
        next_.resize(static_cast<std::size_t>(id) + 1, -1);
    if (dense_) {
        Append(ends_[static_cast<std::size_t>(key)], id);
        return;
    }
    Slot& slot = slots_[Find(key)];
    if (slot.ends.head == -1) {
        slot.key = key;
        Append(slot.ends, id);
        // The ninth key in 16 slots doubles them. Grow replaces the slots, so the reference is not
        // used after it.
        if (2 * ++used_ > slots_.size())
            Grow();
        return;
    }
    Append(slot.ends, id);
}

} // namespace lumek::fishnet
