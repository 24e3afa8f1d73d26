// SPDX-License-Identifier: MIT
// The table that holds each distinct well-function value of a computation once, filled from any thread (std only; large pages on Linux).
#ifndef SORVAN_HYDRAULICS_WELLVALUECACHE_H
#define SORVAN_HYDRAULICS_WELLVALUECACHE_H

#include "core/usablecpus.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace sorvan::detail {

// Zeroed memory, in pages of 2 MiB where the system grants them: the keys and values
// are read at random, and with small pages most reads of a large table missed the
// address cache (a miss costs most in a virtual machine). The system zeroes a page when
// it is first touched: a table larger than its keys costs no pass over its empty part.
struct FreeMemory {
    std::size_t mapped = 0;  // bytes mapped, 0 for calloc's memory
    void operator()(void* memory) const
    {
#if defined(__linux__)
        if (mapped) {
            munmap(memory, mapped);
            return;
        }
#endif
        std::free(memory);
    }
};
template <typename T>
inline std::unique_ptr<T[], FreeMemory> zeroedMemory(std::size_t count)
{
    const std::size_t bytes = count * sizeof(T);
#if defined(__linux__)
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    if (bytes >= kHugePage) {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* mapped = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            // Only whole aligned large pages can be granted: the ends past them go back.
            const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(mapped);
            const std::uintptr_t aligned = (first + kHugePage - 1) / kHugePage * kHugePage;
            if (aligned > first)
                munmap(mapped, aligned - first);
            const std::size_t tail = first + rounded + kHugePage - (aligned + rounded);
            if (tail > 0)
                munmap(reinterpret_cast<void*>(aligned + rounded), tail);
            madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
            return std::unique_ptr<T[], FreeMemory>(reinterpret_cast<T*>(aligned), FreeMemory{rounded});
        }
    }
#endif
    return std::unique_ptr<T[], FreeMemory>(static_cast<T*>(std::calloc(count, sizeof(T))), FreeMemory{});
}

// Writes every page of fresh memory on up to `threads` threads, each its own run of pages.
// The system zeroes a page when it is first written, and threads that write beside one
// another wait on the same large page while one thread zeroes it: the table and the pair
// slots waited so for most of their collection.
inline void touchPages(void* memory, std::size_t bytes, int threads)
{
    constexpr std::size_t kPage = 4096, kPagesPerPieceAtLeast = 512;
    if (!memory || threads <= 1)
        return;
    char* first = static_cast<char*>(memory);
    piecesInOrder(
        bytes / kPage, kPagesPerPieceAtLeast,
        [&](std::size_t from, std::size_t to) {
            for (std::size_t page = from; page < to; ++page)
                std::atomic_ref<char>(first[page * kPage]).store(0, std::memory_order_relaxed);
            return 0;
        },
        threads);
}

// Well-function values by distance (and r/B for the leaky type), filled in three passes
// so that every distinct value is computed exactly once, however the nodes are shared
// among threads: the keys of all node-well pairs are collected (and then listed), the values of the
// distinct keys are computed (costliest first), then the nodes are summed from the table.
// A key that finds no room is simply computed where it is needed. The table is sized for
// the keys expected, at most about two slots a key.
class ValueTable {
public:
    explicit ValueTable(std::size_t expectedKeys)
    {
        const std::size_t size = slotsFor(expectedKeys);
        // The empty key is 0.
        m_slots = zeroedMemory<std::uint64_t>(size);
        if (m_slots)
            m_values = zeroedMemory<double>(size);
        if (m_values)
            m_listed = zeroedMemory<bool>(size);
        if (!m_listed) {
            m_values.reset();
            m_slots.reset();
        }
        m_mask = m_slots ? size - 1 : 0;
        m_limit = m_slots ? size - size / 8 : 0;
        m_sampleMask = size >= kSampledTableSlots ? kSampleEvery - 1 : 0;
    }

    // Records key (any thread) and returns its slot; kNoSlot when there is no room for it,
    // or when the table is full (then even for a key it holds).
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t(0);
    std::uint32_t insert(std::uint64_t key)
    {
        if (!m_slots || key == kEmpty) {
            m_overflowed.store(true, std::memory_order_relaxed);
            return kNoSlot;
        }
        // Past seven eighths the probes grow long: the table is too small for its keys, and
        // a full table answers at once (a key it holds is still found by find).
        if (m_full.load(std::memory_order_relaxed)) {
            m_overflowed.store(true, std::memory_order_relaxed);
            return kNoSlot;
        }
        std::size_t index = home(key);
        for (int probe = 0; probe < kMaxProbes; ++probe, index = (index + 1) & m_mask) {
            std::atomic_ref<std::uint64_t> slotKey(m_slots[index]);
            std::uint64_t found = slotKey.load(std::memory_order_relaxed);
            if (found == kEmpty) {
                if (slotKey.compare_exchange_strong(found, key, std::memory_order_relaxed)) {
                    // The keys are counted on a sample of the slots (hashing spreads them
                    // evenly): a count every thread wrote for every key cost more than the
                    // keys themselves.
                    if ((index & m_sampleMask) == 0) {
                        const std::size_t sampled = m_sampled.fetch_add(1, std::memory_order_relaxed) + 1;
                        if (sampled * (m_sampleMask + 1) >= m_limit)
                            m_full.store(true, std::memory_order_relaxed);
                    }
                    return std::uint32_t(index);
                }
            }
            if (found == key)
                return std::uint32_t(index);
        }
        m_overflowed.store(true, std::memory_order_relaxed);
        return kNoSlot;
    }

    // Has the system provide the table's memory on up to `threads` threads at once.
    void touch(int threads)
    {
        const std::size_t size = m_slots ? m_mask + 1 : 0;
        touchPages(m_slots.get(), size * sizeof(std::uint64_t), threads);
        touchPages(m_values.get(), size * sizeof(double), threads);
    }

    // Brings the slot where key would start to the caches, ahead of its insert.
    void prefetch(std::uint64_t key) const
    {
        if (m_slots)
            __builtin_prefetch(&m_slots[home(key)], 1);
    }
    // The same for the value of the n-th listed key, ahead of valueAt.
    void prefetchValueOfListed(std::size_t n) const { __builtin_prefetch(&m_values[m_claimed[n]], 1); }
    // The same for the value at a slot, ahead of its read.
    void prefetchSlot(std::uint32_t slot) const
    {
        if (slot != kNoSlot)
            __builtin_prefetch(&m_values[slot]);
    }

    // Whether some key found no room (every key, for a table without memory).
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
            const std::uint64_t found = std::atomic_ref<std::uint64_t>(m_slots[index]).load(std::memory_order_relaxed);
            if (found == key)
                return &m_values[index];
            if (found == kEmpty)
                return nullptr;
        }
        return nullptr;
    }

    // After inserts from any thread, on one: the keys inserted since the last listing join
    // the listed ones, in slot order (on up to `threads` threads). Returns how many are
    // listed in all.
    std::size_t list(int threads = 1)
    {
        if (!m_slots)
            return 0;
        // Keys listed before are marked only once there are some: a first listing (most
        // tables have no other) marks nothing, and its marks' pages are never written.
        const bool anyListed = !m_claimed.empty();
        for (; m_marked < m_claimed.size(); ++m_marked)
            m_listed[m_claimed[m_marked]] = true;
        const auto fresh = [&](std::size_t index) {
            return m_slots[index] != kEmpty && !(anyListed && m_listed[index]);
        };
        // The fresh keys of each piece are counted, then written in place.
        struct Piece {
            std::size_t first = 0, last = 0, at = 0;
        };
        constexpr std::size_t kSlotsPerPieceAtLeast = std::size_t(1) << 16;
        std::vector<Piece> pieces = piecesInOrder(
            m_mask + 1, kSlotsPerPieceAtLeast,
            [&](std::size_t first, std::size_t last) {
                Piece piece{first, last, 0};
                for (std::size_t index = first; index < last; ++index)
                    piece.at += fresh(index) ? 1 : 0;
                return piece;
            },
            threads);
        std::size_t total = m_claimed.size();
        for (Piece& piece : pieces)
            total += std::exchange(piece.at, total);
        m_claimed.resize(total);
        piecesInOrder(
            pieces.size(), 1,
            [&](std::size_t from, std::size_t to) {
                for (std::size_t p = from; p < to; ++p) {
                    std::uint32_t* into = m_claimed.data() + pieces[p].at;
                    for (std::size_t index = pieces[p].first; index < pieces[p].last; ++index)
                        if (fresh(index))
                            *into++ = std::uint32_t(index);
                }
                return 0;
            },
            threads);
        return m_claimed.size();
    }

    // The keys listed.
    std::size_t size() const { return m_claimed.size(); }
    // The n-th distinct key and its value, in the order given by the permutation.
    std::uint64_t keyAt(std::size_t n) const
    {
        return std::atomic_ref<std::uint64_t>(m_slots[m_claimed[n]]).load(std::memory_order_relaxed);
    }
    double& valueAt(std::size_t n) { return m_values[m_claimed[n]]; }
    // The key in a slot insert gave.
    std::uint64_t keyOfSlot(std::uint32_t slot) const
    {
        return std::atomic_ref<std::uint64_t>(m_slots[slot]).load(std::memory_order_relaxed);
    }
    // The value of the key insert put in slot.
    double valueAtSlot(std::uint32_t slot) const { return m_values[slot]; }
    std::uint32_t* claimedBegin() { return m_claimed.data(); }

private:
    // No key is 0: the distance in it is at least the minimum.
    static constexpr std::uint64_t kEmpty = 0;
    static constexpr std::size_t kMaxSlots = std::size_t(1) << 21;
    // Linear probing at half load still meets runs of some tens of slots in a large table.
    static constexpr int kMaxProbes = 256;
    static std::size_t slotsFor(std::size_t expectedKeys)
    {
        return std::min(std::bit_ceil(std::max<std::size_t>(2 * expectedKeys, 64)), kMaxSlots);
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

    static constexpr std::size_t kSampledTableSlots = std::size_t(1) << 16;
    static constexpr std::size_t kSampleEvery = 64;

    // The keys apart from the values: collecting reads and writes only the keys, half the
    // memory. Plain integers, so that zeroed memory is a table of empty slots; they are
    // reached through atomic_ref.
    std::unique_ptr<std::uint64_t[], FreeMemory> m_slots;
    std::unique_ptr<double[], FreeMemory> m_values;
    std::unique_ptr<bool[], FreeMemory> m_listed;
    // As long as the keys listed: one for every slot, most of it never used, was a large
    // page zeroed for each table.
    std::vector<std::uint32_t> m_claimed;
    std::size_t m_marked = 0;  // the listed keys marked in m_listed
    // Every insert reads the flags, and only a sampled new key writes the count: apart, the
    // count's writes do not send every thread's read of them back to memory.
    alignas(64) std::atomic<std::size_t> m_sampled{0};
    alignas(64) std::atomic<bool> m_full{false};
    std::atomic<bool> m_overflowed{false};
    std::size_t m_mask = 0, m_limit = 0, m_sampleMask = 0;
};

}  // namespace sorvan::detail

#endif
