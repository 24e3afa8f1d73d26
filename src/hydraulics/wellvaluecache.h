// SPDX-License-Identifier: MIT
// The table that holds each distinct well-function value of a computation once, filled from any thread (std only).
#ifndef SORVAN_HYDRAULICS_WELLVALUECACHE_H
#define SORVAN_HYDRAULICS_WELLVALUECACHE_H

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace sorvan::detail {

// Well-function values by distance (and r/B for the leaky type), filled in three passes
// so that every distinct value is computed exactly once, however the nodes are shared
// among threads: the keys of all node-well pairs are collected, the values of the
// distinct keys are computed (costliest first), then the nodes are summed from the table.
// A key that finds no room is simply computed where it is needed. The table is sized for
// the keys expected, at most about two slots a key.
class ValueTable {
public:
    // At most maxSlots slots (a power of two).
    explicit ValueTable(std::size_t expectedKeys, std::size_t maxSlots = kMaxSlots) : m_maxSlots(maxSlots)
    {
        const std::size_t size = slotsFor(expectedKeys);
        m_slots.reset(new (std::nothrow) Slot[size]);
        m_claimed.reset(m_slots ? new (std::nothrow) std::uint32_t[size] : nullptr);
        if (!m_claimed)
            m_slots.reset();
        m_mask = m_slots ? size - 1 : 0;
        m_limit = m_slots ? size - size / 8 : 0;
    }

    // Records key (any thread); false when there is no room for it, or when the table is
    // full (then even for a key it holds).
    bool insert(std::uint64_t key)
    {
        if (!m_slots || key == kEmpty)
            return false;
        // Past seven eighths the probes grow long: the table is too small for its keys, and
        // a full table answers at once (a key it holds is still found by find).
        if (m_full.load(std::memory_order_relaxed)) {
            m_overflowed.store(true, std::memory_order_relaxed);
            return false;
        }
        std::size_t index = home(key);
        for (int probe = 0; probe < kMaxProbes; ++probe, index = (index + 1) & m_mask) {
            std::uint64_t found = m_slots[index].key.load(std::memory_order_relaxed);
            if (found == kEmpty) {
                if (m_slots[index].key.compare_exchange_strong(found, key, std::memory_order_relaxed)) {
                    const std::size_t claimed = m_claimedCount.fetch_add(1, std::memory_order_relaxed);
                    m_claimed[claimed] = std::uint32_t(index);
                    if (claimed + 1 >= m_limit)
                        m_full.store(true, std::memory_order_relaxed);
                    return true;
                }
            }
            if (found == key)
                return true;
        }
        m_overflowed.store(true, std::memory_order_relaxed);
        return false;
    }

    // Whether some key found no room.
    bool overflowed() const { return m_overflowed.load(std::memory_order_relaxed); }
    // Whether a table for expectedKeys would be larger than this one.
    bool canGrowTo(std::size_t expectedKeys) const { return slotsFor(expectedKeys) > m_mask + 1; }

    // After all inserts: the value of a key, or null when the key found no room.
    const double* find(std::uint64_t key) const
    {
        if (!m_slots || key == kEmpty)
            return nullptr;
        std::size_t index = home(key);
        for (int probe = 0; probe < kMaxProbes; ++probe, index = (index + 1) & m_mask) {
            const std::uint64_t found = m_slots[index].key.load(std::memory_order_relaxed);
            if (found == key)
                return &m_slots[index].value;
            if (found == kEmpty)
                return nullptr;
        }
        return nullptr;
    }

    std::size_t size() const { return m_claimedCount.load(); }
    // The n-th distinct key and its value, in the order given by the permutation.
    std::uint64_t keyAt(std::size_t n) const { return m_slots[m_claimed[n]].key.load(std::memory_order_relaxed); }
    double& valueAt(std::size_t n) { return m_slots[m_claimed[n]].value; }
    std::uint32_t* claimedBegin() { return m_claimed.get(); }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
public:
    static constexpr std::size_t kMaxSlots = std::size_t(1) << 21;

private:
    static constexpr int kMaxProbes = 64;
    struct Slot {
        std::atomic<std::uint64_t> key{kEmpty};
        double value = 0;
    };
    std::size_t slotsFor(std::size_t expectedKeys) const
    {
        return std::min(std::bit_ceil(std::max<std::size_t>(2 * expectedKeys, 64)), m_maxSlots);
    }
    // Every bit of the key reaches the slot index: keys whose low half is zero (a distance
    // with r/B 0) would otherwise all start on a few slots.
    std::size_t home(std::uint64_t key) const
    {
        key ^= key >> 33;
        key *= 0xFF51AFD7ED558CCDull;
        key ^= key >> 33;
        key *= 0xC4CEB9FE1A85EC53ull;
        key ^= key >> 33;
        return std::size_t(key) & m_mask;
    }

    std::unique_ptr<Slot[]> m_slots;
    std::unique_ptr<std::uint32_t[]> m_claimed;
    // Every insert reads the flags, and only a new key writes the count: apart, the count's
    // writes do not send every thread's read of them back to memory.
    alignas(64) std::atomic<std::size_t> m_claimedCount{0};
    alignas(64) std::atomic<bool> m_full{false};
    std::atomic<bool> m_overflowed{false};
    std::size_t m_maxSlots = kMaxSlots;
    std::size_t m_mask = 0, m_limit = 0;
};

}  // namespace sorvan::detail

#endif
