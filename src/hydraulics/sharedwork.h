// SPDX-License-Identifier: MIT
// Work shared among threads with progress reported by the calling thread, and the costliest-first order (std only).
#ifndef SORVAN_HYDRAULICS_SHAREDWORK_H
#define SORVAN_HYDRAULICS_SHAREDWORK_H

#include "core/usablecpus.h"
#include "hydraulics/progresspacer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace sorvan::detail {

// How often the calling thread looks at the workers' progress.
constexpr auto kProgressPollInterval = std::chrono::milliseconds(20);

// Threads kept for runShared: a pass takes microseconds where starting its threads took
// longer, and a computation runs a few passes (an image series a few for each generation).
// One pass at a time uses it; a pass that finds it in use starts threads of its own.
class WorkerPool {
public:
    static WorkerPool& shared()
    {
        static WorkerPool pool;
        return pool;
    }
    ~WorkerPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }

    bool acquire()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_busy)
            return false;
        m_busy = true;
        return true;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_busy = false;
    }
    // After acquire: task runs on `count` of the pool's threads; false (nothing started)
    // when the pool cannot have that many.
    bool start(int count, const std::function<void()>& task)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        try {
            while (int(m_threads.size()) < count)
                m_threads.emplace_back([this] { serve(); });
        } catch (const std::exception&) {
            return false;
        }
        m_task = &task;
        m_pending = count;
        m_wake.notify_all();
        return true;
    }
    // Whether the started task has ended on every thread, waiting at most `interval`.
    template <typename Duration>
    bool waitFor(Duration interval)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_done.wait_for(lock, interval, [&] { return m_pending == 0 && m_running == 0; });
    }

private:
    void serve()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || m_pending > 0; });
            if (m_stop)
                return;
            --m_pending;
            ++m_running;
            const std::function<void()>* task = m_task;
            lock.unlock();
            (*task)();
            lock.lock();
            if (--m_running == 0 && m_pending == 0)
                m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::vector<std::thread> m_threads;
    const std::function<void()>* m_task = nullptr;
    int m_pending = 0, m_running = 0;
    bool m_busy = false, m_stop = false;
};

// Runs work(0 .. count-1) on `threads` threads (the calling thread alone when 1). The
// calling thread reports progress: position(n) turns the next item into a 0-based node
// in storage order, or -1 for a pass too short to report. No pacer: no progress.
template <typename Work, typename Position>
void runShared(int threads, std::int64_t count, std::int64_t chunk, ProgressPacer* pacer, int ny, Work work,
               Position position)
{
    const auto report = [&](std::int64_t n) {
        if (!pacer)
            return;
        const std::int64_t node = position(std::min(n, count - 1));
        if (node >= 0)
            pacer->update(int(node / (ny + 1)) + 1, int(node % (ny + 1)) + 1);
    };
    if (count <= 0)
        return;
    if (threads <= 1) {
        for (std::int64_t n = 0; n < count; ++n) {
            report(n);
            work(n);
        }
        return;
    }

    // On a line of its own: the threads' reads of what lies beside it waited on every claim.
    alignas(64) std::atomic<std::int64_t> next{0};
    const auto run = [&] {
        for (;;) {
            const std::int64_t first = next.fetch_add(chunk, std::memory_order_relaxed);
            if (first >= count)
                return;
            const std::int64_t last = std::min(first + chunk, count);
            for (std::int64_t n = first; n < last; ++n)
                work(n);
        }
    };
    // The pool's threads when it is free; the calling thread reports progress meanwhile.
    if (WorkerPool& pool = WorkerPool::shared(); pool.acquire()) {
        const std::function<void()> task = run;
        if (!pool.start(threads, task)) {
            pool.release();
        } else {
            std::exception_ptr observerFailure;
            while (!pool.waitFor(kProgressPollInterval)) {
                if (observerFailure)
                    continue;
                try {
                    report(next.load(std::memory_order_relaxed));
                } catch (...) {
                    observerFailure = std::current_exception();
                }
            }
            pool.release();
            if (observerFailure)
                std::rethrow_exception(observerFailure);
            return;
        }
    }
    std::mutex mutex;
    std::condition_variable finishedSignal;
    int running = 0;
    std::vector<std::thread> workers;
    bool allStarted = true;
    try {
        workers.reserve(std::size_t(threads));
    } catch (const std::exception&) {
        allStarted = false;
    }
    for (int t = 0; allStarted && t < threads; ++t) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++running;
        }
        try {
            workers.emplace_back([&] {
                run();
                std::lock_guard<std::mutex> lock(mutex);
                --running;
                finishedSignal.notify_one();
            });
        } catch (const std::exception&) {
            std::lock_guard<std::mutex> lock(mutex);
            --running;
            allStarted = false;
        }
    }
    // Fewer threads than asked for: the calling thread takes a share of the work.
    if (!allStarted)
        run();
    // An observer that throws must not leave running threads behind: the workers are
    // joined first and the exception passed on afterwards.
    std::exception_ptr observerFailure;
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            if (finishedSignal.wait_for(lock, kProgressPollInterval, [&] { return running <= 0; }))
                break;
            if (observerFailure)
                continue;
            lock.unlock();
            try {
                report(next.load(std::memory_order_relaxed));
            } catch (...) {
                observerFailure = std::current_exception();
            }
            lock.lock();
        }
    }
    for (auto& worker : workers)
        worker.join();
    if (observerFailure)
        std::rethrow_exception(observerFailure);
}

template <typename Work, typename Position>
void runShared(int threads, std::int64_t count, std::int64_t chunk, ProgressPacer& pacer, int ny, Work work,
               Position position)
{
    runShared(threads, count, chunk, &pacer, ny, std::move(work), std::move(position));
}

// The order of costliestFirst by counting, when every cost is a whole number in a range no
// wider than a few times the count (term counts are): the comparison sort was the largest
// serial part of a threaded grid. False (order untouched) otherwise. The entries are in
// index order.
inline bool countingOrder(const std::vector<std::pair<double, std::int64_t>>& costs, std::vector<std::int64_t>& order)
{
    if (costs.empty())
        return true;
    double lowest = costs.front().first, highest = lowest;
    for (const auto& entry : costs) {
        const double c = entry.first;
        if (!(c >= 0 && c <= 2147483647.0) || c != double(std::int64_t(c)))
            return false;
        lowest = std::min(lowest, c);
        highest = std::max(highest, c);
    }
    const std::size_t span = std::size_t(highest - lowest) + 1;
    if (span > 4 * costs.size() + 4096)
        return false;
    // starts[b]: where cost highest - b begins, so the costliest come first and each cost's
    // items stay in index order.
    std::vector<std::size_t> starts(span + 1, 0);
    for (const auto& entry : costs)
        ++starts[std::size_t(highest - entry.first) + 1];
    for (std::size_t b = 1; b <= span; ++b)
        starts[b] += starts[b - 1];
    for (const auto& entry : costs)
        order[starts[std::size_t(highest - entry.first)]++] = entry.second;
    return true;
}

// Items costliest first (ties in index order); empty (natural order) when there is no
// memory for the order. The costs are taken on at most `threads` threads.
template <typename Cost>
std::vector<std::int64_t> costliestFirst(std::int64_t count, Cost cost, int threads = 1)
{
    std::vector<std::int64_t> order;
    try {
        using Entry = std::pair<double, std::int64_t>;
        constexpr std::size_t kCostsPerPieceAtLeast = 4096;
        const std::vector<std::vector<Entry>> pieces = piecesInOrder(
            static_cast<std::size_t>(count), kCostsPerPieceAtLeast,
            [&](std::size_t first, std::size_t last) {
                std::vector<Entry> part;
                part.reserve(last - first);
                for (std::size_t n = first; n < last; ++n)
                    part.push_back({cost(std::int64_t(n)), std::int64_t(n)});
                return part;
            },
            threads);
        std::vector<Entry> costs;
        costs.reserve(static_cast<std::size_t>(count));
        for (const auto& part : pieces)
            costs.insert(costs.end(), part.begin(), part.end());
        order.resize(std::size_t(count));
        if (!countingOrder(costs, order)) {
            std::sort(costs.begin(), costs.end(), [](const Entry& a, const Entry& b) {
                return a.first > b.first || (a.first == b.first && a.second < b.second);
            });
            for (std::size_t n = 0; n < costs.size(); ++n)
                order[n] = costs[n].second;
        }
    } catch (const std::bad_alloc&) {
        order.clear();
    }
    return order;
}

// Items costliest first by an estimate, for items whose cost follows a class of at most
// kOrderClasses (a distance's exponent and leading bits): each class's cost is taken once,
// the classes go costliest first (ties by class) and the items of a class in index order.
// The order only schedules work, so costs that differ within a class do not matter; a
// cost taken per item was the largest serial part of a threaded map. Empty (natural
// order) when there is no memory for the order.
constexpr std::uint32_t kOrderClasses = std::uint32_t(1) << 15;
template <typename ClassOf, typename ClassCost>
std::vector<std::int64_t> costliestClassesFirst(std::int64_t count, ClassOf classOf, ClassCost classCost, int threads = 1)
{
    std::vector<std::int64_t> order;
    try {
        constexpr std::size_t kItemsPerPieceAtLeast = 16384;
        const std::size_t items = static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
        std::vector<std::uint16_t> classes(items);
        struct Piece {
            std::size_t first = 0, last = 0;
            std::vector<std::uint32_t> counts;
        };
        std::vector<Piece> pieces = piecesInOrder(
            items, kItemsPerPieceAtLeast,
            [&](std::size_t first, std::size_t last) {
                Piece piece{first, last, std::vector<std::uint32_t>(kOrderClasses, 0)};
                for (std::size_t n = first; n < last; ++n) {
                    const std::uint32_t c = std::min<std::uint32_t>(classOf(std::int64_t(n)), kOrderClasses - 1);
                    classes[n] = std::uint16_t(c);
                    ++piece.counts[c];
                }
                return piece;
            },
            threads);
        std::vector<std::pair<double, std::uint32_t>> used;
        for (std::uint32_t c = 0; c < kOrderClasses; ++c) {
            std::size_t total = 0;
            for (const Piece& piece : pieces)
                total += piece.counts[c];
            // A cost that is not a number goes last: it must not break the sort.
            if (const double cost = classCost(c); total > 0)
                used.push_back({std::isnan(cost) ? -HUGE_VAL : cost, c});
        }
        std::sort(used.begin(), used.end(), [](const auto& a, const auto& b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        });
        // Each piece's counts become where its items of each class go: class by class in
        // cost order, and within a class piece by piece, so index order holds.
        std::size_t at = 0;
        for (const auto& entry : used)
            for (Piece& piece : pieces) {
                const std::size_t n = piece.counts[entry.second];
                piece.counts[entry.second] = std::uint32_t(at);
                at += n;
            }
        order.resize(items);
        piecesInOrder(
            pieces.size(), 1,
            [&](std::size_t first, std::size_t last) {
                for (std::size_t p = first; p < last; ++p) {
                    Piece& piece = pieces[p];
                    for (std::size_t n = piece.first; n < piece.last; ++n)
                        order[piece.counts[classes[n]]++] = std::int64_t(n);
                }
                return 0;
            },
            threads);
    } catch (const std::bad_alloc&) {
        order.clear();
    }
    return order;
}

}  // namespace sorvan::detail

#endif
