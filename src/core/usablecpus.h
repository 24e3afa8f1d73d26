// SPDX-License-Identifier: MIT
// How many processors this process may run on, and work split into ordered pieces over them (std only).
#ifndef SORVAN_CORE_USABLECPUS_H
#define SORVAN_CORE_USABLECPUS_H

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace sorvan {

// The processors the process may run on (its affinity mask, so `taskset -c 0` gives 1),
// at least 1. Falls back to the hardware's thread count where there is no mask.
int usableCpuCount();

// Splits [0, count) into consecutive pieces of at least minPiece items, at most one per
// usable processor (and at most maxPieces when that is above 0), runs make(first, last) for each (the first piece on the calling
// thread) and returns their results in order. A piece whose thread cannot be started runs
// on the calling thread; an exception from any piece is passed on once every piece has
// ended.
template <typename Make>
auto piecesInOrder(std::size_t count, std::size_t minPiece, Make make, int maxPieces = 0)
    -> std::vector<decltype(make(std::size_t(0), std::size_t(0)))>
{
    const std::size_t usable = std::size_t(usableCpuCount());
    const std::size_t most = maxPieces > 0 ? std::min(usable, std::size_t(maxPieces)) : usable;
    const std::size_t pieces = std::clamp<std::size_t>(count / std::max<std::size_t>(minPiece, 1), 1, most);
    const auto bounds = [&](std::size_t p) { return count / pieces * p + std::min(p, count % pieces); };
    std::vector<decltype(make(std::size_t(0), std::size_t(0)))> results(pieces);
    std::vector<std::exception_ptr> failures(pieces);
    const auto run = [&](std::size_t p) {
        try {
            results[p] = make(bounds(p), bounds(p + 1));
        } catch (...) {
            failures[p] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::vector<std::size_t> leftOver;
    threads.reserve(pieces);
    leftOver.reserve(pieces);
    for (std::size_t p = 1; p < pieces; ++p) {
        try {
            threads.emplace_back(run, p);
        } catch (...) {
            leftOver.push_back(p);
        }
    }
    run(0);
    for (std::size_t p : leftOver)
        run(p);
    for (auto& t : threads)
        t.join();
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    return results;
}

}  // namespace sorvan

#endif
