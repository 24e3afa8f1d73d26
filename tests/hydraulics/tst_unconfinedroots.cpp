// SPDX-License-Identifier: MIT
// Shared eigenvalues against the per-distance solution over a sweep of distances and times, and solved in two stages against solved at once.
#include "hydraulics/unconfinedroots.h"

#include "hydraulics/unconfined.h"
#include "hydraulics/welldrawdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sorvan {
namespace {

struct Aquifer {
    const char* name;
    float transmissivity, storativity, horizontalK, verticalK, specificYield, thickness;
};

// The default project and two with less and more vertical flow.
const Aquifer kAquifers[] = {
    {"default", 1000, 0.0001f, 50, 0.001f, 0.1f, 20},
    {"thick, isotropic", 5000, 0.002f, 10, 10, 0.25f, 500},
    {"thin, leaky-like", 200, 0.01f, 20, 2, 0.02f, 10},
};

ProjectData unconfinedProject(const Aquifer& a)
{
    ProjectData data;
    data.aquiferType = kUnconfined;
    data.transmissivity = a.transmissivity;
    data.storativity = a.storativity;
    data.horizontalK = a.horizontalK;
    data.verticalK = a.verticalK;
    data.specificYield = a.specificYield;
    data.aquiferThickness = a.thickness;
    return data;
}

// r from 0.01 to 5000 (every distance a grid can give below that) at several times.
TEST(UnconfinedRoots, AgreeWithThePerDistanceSolutionOverDistancesAndTimes)
{
    const double* weights = stehfestWeights12().data();
    for (const Aquifer& a : kAquifers) {
        const detail::Aquifer aquifer(unconfinedProject(a));
        for (float t : {0.5f, 220.0f, 1e5f}) {
            const double tsTimesBeta = double(a.transmissivity) * t * a.verticalK /
                                       (double(a.storativity) * double(a.thickness) * a.thickness * a.horizontalK);
            const double sigma = double(a.storativity) / a.specificYield;
            const float smallest = detail::kMinimumDistance;
            const detail::UnconfinedArguments first =
                detail::unconfinedArguments(aquifer, smallest, detail::dimensionlessTime(aquifer, smallest, t));
            const UnconfinedRoots roots(tsTimesBeta, sigma, unconfinedTermCount(first.beta));
            ASSERT_TRUE(roots.valid()) << a.name;
            for (int step = 0; step <= 40; ++step) {
                const float r = float(0.01 * std::pow(5e5, step / 40.0));
                const detail::UnconfinedArguments args =
                    detail::unconfinedArguments(aquifer, r, detail::dimensionlessTime(aquifer, r, t));
                const double reference = unconfinedWellFunction(args.ts, args.beta, args.sigma, weights, nullptr);
                const double shared = roots.wellFunction(args.ts, args.beta, weights);
                // Values below 1e-30 are zeros of the drawdown; only their size matters.
                EXPECT_NEAR(shared, reference, 1e-6 * std::fabs(reference) + 1e-30)
                    << a.name << ", t " << t << ", r " << r;
            }
        }
    }
}

// Roots solved in two stages (the terms a distance of 1 needs, then the rest) are the
// roots solved at once, bit for bit: the distances beyond 1 already after the first
// stage, every distance after the second.
TEST(UnconfinedRoots, SolvedInTwoStagesGiveTheValuesOfOneBitForBit)
{
    const double* weights = stehfestWeights12().data();
    for (const Aquifer& a : kAquifers) {
        const detail::Aquifer aquifer(unconfinedProject(a));
        for (float t : {0.5f, 220.0f, 1e5f}) {
            const auto argumentsAt = [&](float r) {
                return detail::unconfinedArguments(aquifer, r, detail::dimensionlessTime(aquifer, r, t));
            };
            const double tsTimesBeta = detail::unconfinedTsTimesBeta(aquifer, t);
            const double sigma = double(a.storativity) / a.specificYield;
            const int terms = unconfinedTermCount(argumentsAt(detail::kMinimumDistance).beta);
            const UnconfinedRoots once(tsTimesBeta, sigma, terms);
            UnconfinedRoots staged(tsTimesBeta, sigma, terms, UnconfinedRoots::Deferred{});
            const int firstStage = unconfinedTermCount(argumentsAt(1.0f).beta);
            ASSERT_LT(firstStage, terms) << a.name;
            staged.stopAt(firstStage);
            for (int i = 1; i <= kStehfestTerms; ++i)
                staged.solve(i);
            for (bool finished : {false, true}) {
                for (int step = 0; step <= 40; ++step) {
                    const float r = float(0.01 * std::pow(5e5, step / 40.0));
                    if (!finished && r < 1)
                        continue;
                    const detail::UnconfinedArguments args = argumentsAt(r);
                    EXPECT_EQ(staged.wellFunction(args.ts, args.beta, weights), once.wellFunction(args.ts, args.beta, weights))
                        << a.name << ", t " << t << ", r " << r << (finished ? ", finished" : ", first stage");
                    EXPECT_EQ(staged.laplaceTerm(args.ts, args.beta, 7), once.laplaceTerm(args.ts, args.beta, 7))
                        << a.name << ", t " << t << ", r " << r;
                }
                for (int i = 1; i <= kStehfestTerms; ++i)
                    staged.finish(i);
            }
        }
    }
}

TEST(UnconfinedRoots, WhatCannotBeSharedFallsBackOrIsRefused)
{
    const double* weights = stehfestWeights12().data();
    EXPECT_FALSE(UnconfinedRoots(0, 0.01, 30).valid());
    EXPECT_FALSE(UnconfinedRoots(std::numeric_limits<double>::infinity(), 0.01, 30).valid());
    EXPECT_FALSE(UnconfinedRoots(10, 0, 30).valid());
    EXPECT_FALSE(UnconfinedRoots(10, 0.01, UnconfinedRoots::kMaxSharedTerms + 1).valid());
    // Roots solved for beta = 0.01 (30 terms) do not serve beta = 1e-4 (120 terms): the
    // per-distance solution answers.
    const UnconfinedRoots few(10 * 0.01, 0.01, 30);
    EXPECT_EQ(few.wellFunction(10, 1e-4, weights), unconfinedWellFunction(10, 1e-4, 0.01, weights, nullptr));
    EXPECT_TRUE(std::isnan(few.wellFunction(-1, 0.01, weights)));
    EXPECT_TRUE(std::isnan(few.wellFunction(10, std::numeric_limits<double>::quiet_NaN(), weights)));
}

}  // namespace
}  // namespace sorvan
