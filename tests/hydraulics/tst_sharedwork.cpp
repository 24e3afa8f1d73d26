// SPDX-License-Identifier: MIT
// The costliest-first order, by counting or by comparison, against a stable sort of the indices; the order by classes of distances against the exact costs.
#include "hydraulics/sharedwork.h"
#include "hydraulics/unconfined.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// Reference: indices stably sorted by falling cost, so equal costs keep index order.
std::vector<std::int64_t> stableCostliestFirst(const std::vector<double>& costs)
{
    std::vector<std::int64_t> order(costs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int64_t a, std::int64_t b) { return costs[std::size_t(a)] > costs[std::size_t(b)]; });
    return order;
}

TEST(CostliestFirst, MatchesAStableSortForWholeAndFractionalCosts)
{
    std::mt19937 random(13);
    struct Case {
        std::string name;
        std::vector<double> costs;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"one", {7}});
    cases.push_back({"all equal", std::vector<double>(5000, 4)});
    cases.push_back({"zeros of both signs", {0.0, -0.0, 3, -0.0, 0.0, 3}});
    {
        // Term counts as the grid has them: many ties in a narrow range.
        std::uniform_int_distribution<int> terms(4, 2000);
        std::vector<double> c(30000);
        for (double& v : c)
            v = terms(random);
        cases.push_back({"term counts", c});
    }
    {
        // Sums of ten term counts reach beyond the count: still whole numbers.
        std::uniform_int_distribution<int> terms(4, 1 << 18);
        std::vector<double> c(9000);
        for (double& v : c)
            v = terms(random) + terms(random);
        cases.push_back({"range much wider than the count", c});
    }
    {
        std::uniform_real_distribution<double> any(0, 100);
        std::vector<double> c(9000);
        for (std::size_t n = 0; n < c.size(); ++n)
            c[n] = n % 3 ? std::floor(any(random)) : any(random);
        cases.push_back({"fractional", c});
    }
    cases.push_back({"negative", {3, -2, 5, -2, 0}});
    cases.push_back({"beyond 32 bits", {5e9, 1, 5e9, 2}});
    cases.push_back({"infinite", {1, std::numeric_limits<double>::infinity(), 2, 1}});

    for (const Case& c : cases) {
        for (int threads : {1, 4}) {
            const auto order = sorvan::detail::costliestFirst(
                std::int64_t(c.costs.size()), [&](std::int64_t n) { return c.costs[std::size_t(n)]; }, threads);
            EXPECT_EQ(order, stableCostliestFirst(c.costs)) << c.name << ", threads " << threads;
        }
    }
}

// The values of a map's keys go dearest first by their distance's class: the unconfined
// term count of the class's middle distance stands for all of it. Against the exact term
// count of every key, the order may rise only by what a class spans (under 1 %), and the
// dearest key (the well on a node, at the minimum distance) comes first.
TEST(CostliestClassesFirst, PutsTheDearestKeysFirstWithinAClassOfTheExactCost)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> far(0.3f, 1400.0f);
    std::vector<float> distances(60000);
    for (float& r : distances)
        r = far(random);
    distances[41234] = 0.01f;
    distances[7] = 1400.0f;
    // beta = (r / b)^2 Kv / Kh with b = 20 ft and Kv = Kh, as the initial unconfined aquifer.
    const auto termCount = [](float r) { return double(sorvan::unconfinedTermCount(double(r) * r / 400.0)); };
    const auto classOf = [&](std::int64_t n) { return std::bit_cast<std::uint32_t>(distances[std::size_t(n)]) >> 16; };
    const auto classCost = [&](std::uint32_t c) { return termCount(std::bit_cast<float>((c << 16) | 0x8000u)); };
    const std::int64_t count = std::int64_t(distances.size());
    const auto order = sorvan::detail::costliestClassesFirst(count, classOf, classCost, 1);
    ASSERT_EQ(order.size(), distances.size());
    EXPECT_EQ(order.front(), 41234);
    std::vector<std::int64_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (std::int64_t n = 0; n < count; ++n)
        ASSERT_EQ(sorted[std::size_t(n)], n) << "not a permutation";
    double lowestSoFar = termCount(distances[std::size_t(order.front())]);
    for (std::size_t n = 1; n < order.size(); ++n) {
        const double c = termCount(distances[std::size_t(order[n])]);
        ASSERT_LE(c, lowestSoFar * 1.01 + 1) << "item " << n << " of the order is dearer than one before it";
        lowestSoFar = std::min(lowestSoFar, c);
    }
    EXPECT_EQ(sorvan::detail::costliestClassesFirst(count, classOf, classCost, 4), order);

    // Classes of equal cost keep index order; a cost that is not a number goes last.
    const auto small = sorvan::detail::costliestClassesFirst(
        6, [](std::int64_t n) { return std::uint32_t(std::array{3, 1, 3, 2, 1, 0}[std::size_t(n)]); },
        [](std::uint32_t c) { return c == 2 ? std::nan("") : c == 0 ? 1.0 : 5.0; });
    EXPECT_EQ(small, (std::vector<std::int64_t>{1, 4, 0, 2, 5, 3}));
}

}  // namespace
