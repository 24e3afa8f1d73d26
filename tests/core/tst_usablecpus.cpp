// SPDX-License-Identifier: MIT
// The processor count follows the affinity mask; work in pieces comes back whole and in order.
#include "core/usablecpus.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace sorvan {
namespace {

#if defined(__linux__)
TEST(UsableCpus, FollowsTheAffinityMask)
{
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(usableCpuCount(), CPU_COUNT(&saved));
    // As under `taskset -c <one cpu>`: the whole process (a worker asks from its own thread
    // and would inherit the mask of the thread that started it).
    int one = 0;
    while (!CPU_ISSET(one, &saved))
        ++one;
    cpu_set_t single;
    CPU_ZERO(&single);
    CPU_SET(one, &single);
    ASSERT_EQ(sched_setaffinity(0, sizeof single, &single), 0);
    const int count = usableCpuCount();
    const auto pieces = piecesInOrder(1000, 1, [](std::size_t first, std::size_t last) { return last - first; });
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(pieces.size(), 1u);
}
#endif

TEST(PiecesInOrder, CoverEveryItemOnceInOrder)
{
    for (std::size_t count : {0u, 1u, 7u, 1000u, 100003u}) {
        const auto pieces = piecesInOrder(count, 10, [](std::size_t first, std::size_t last) {
            std::vector<std::size_t> items(last - first);
            std::iota(items.begin(), items.end(), first);
            return items;
        });
        ASSERT_GE(pieces.size(), 1u);
        EXPECT_LE(pieces.size(), std::size_t(usableCpuCount()));
        EXPECT_LE(pieces.size(), std::max<std::size_t>(count / 10, 1));
        std::size_t next = 0;
        for (const auto& piece : pieces)
            for (std::size_t item : piece)
                EXPECT_EQ(item, next++);
        EXPECT_EQ(next, count);
    }
}

TEST(PiecesInOrder, FailureOfOnePieceReachesTheCaller)
{
    EXPECT_THROW(piecesInOrder(100000, 1,
                               [](std::size_t first, std::size_t last) {
                                   if (last == 100000)
                                       throw std::runtime_error("last piece");
                                   return last - first;
                               }),
                 std::runtime_error);
}

}  // namespace
}  // namespace sorvan
