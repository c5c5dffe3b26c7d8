// A hash table from 64-bit keys to chains of ids, each chain in the order the ids were added.
// Ids are added in increasing order, so walking a chain from its head meets them in list order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumek::fishnet {

class KeyedChains {
public:
    // expectedIds: room for the links of ids 0 to expectedIds - 1 from the start.
    explicit KeyedChains(std::size_t expectedKeys = 16, std::size_t expectedIds = 0);
    // Keys 0 to keys - 1 index the table directly, without hashing.
    static KeyedChains Dense(std::size_t keys, std::size_t expectedIds = 0);

    void Add(std::uint64_t key, std::int32_t id);
    // The first id of the key's chain, -1 when the key has none.
    std::int32_t First(std::uint64_t key) const {
        return dense_ ? ends_[static_cast<std::size_t>(key)].head : slots_[Find(key)].ends.head;
    }
    std::int32_t Next(std::int32_t id) const { return next_[static_cast<std::size_t>(id)]; }

    static std::uint64_t Key(std::int32_t a, std::int32_t b) {
        return (std::uint64_t{static_cast<std::uint32_t>(a)} << 32) | static_cast<std::uint32_t>(b);
    }

private:
    struct Ends {
        std::int32_t head = -1;
        std::int32_t tail = -1;
    };
    struct Slot {
        std::uint64_t key = 0;
        Ends ends;
    };
    std::size_t Find(std::uint64_t key) const;
    void Grow();
    void Append(Ends& ends, std::int32_t id);

    bool dense_ = false;
    std::vector<Ends> ends_; // of the dense table
    std::vector<Slot> slots_; // of the hashed one
    std::size_t used_ = 0;
    std::vector<std::int32_t> next_;
};

} // namespace lumek::fishnet
