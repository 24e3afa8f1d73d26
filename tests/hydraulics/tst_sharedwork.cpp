// SPDX-License-Identifier: MIT
// The costliest-first order, by counting or by comparison, against a stable sort of the indices.
#include "hydraulics/sharedwork.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
