// SPDX-License-Identifier: MIT
// The untruncated unconfined solution against an independent 30-digit inversion, and its edges.
#include "hydraulics/exactunconfined.h"
#include "hydraulics/exactwellfunctions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sorvan {
namespace {

struct UnconfinedReference {
    double ts, beta, sigma, expected;
};

// s_D(ts, beta, sigma): Neuman's series (every term to 1e-32 of the sum, thousands of them
// below beta = 0.01, roots and K0 in mpmath) inverted by mpmath's de Hoog method at 30
// digits (tools/solution-references.py unconfined). Early (ts = 0.02, s_D near 1e-7),
// middle and late times, beta 1e-4 to 10, sigma 1e-9 to 0.5. Below beta = 0.01 the program
// sums the series' slow tail as an integral, so those rows check that.
const UnconfinedReference kReference[] = {
    {0.02, 10.0, 0.5, 1.440445427836899275e-7},
    {0.1, 10.0, 0.5, 0.004738226184793160079},
    {0.3, 10.0, 0.5, 0.05097979185378946075},
    {1.0, 10.0, 0.5, 0.35651409651202179442},
    {10.0, 10.0, 0.5, 2.0869884106431393214},
    {1000.0, 10.0, 0.5, 6.6189715801304374085},
    {100000.0, 10.0, 0.5, 11.22339937250983621},
    {10000000.0, 10.0, 0.5, 15.828562133508566791},
    {0.02, 10.0, 1e-09, 1.4224782680002678278e-7},
    {0.1, 10.0, 1e-09, 0.0030640778729196668793},
    {0.3, 10.0, 1e-09, 0.0061740188732196354612},
    {1.0, 10.0, 1e-09, 0.0062022020653296281016},
    {10.0, 10.0, 1e-09, 0.0062022056639990912708},
    {1000.0, 10.0, 1e-09, 0.0062026014689124611922},
    {100000.0, 10.0, 1e-09, 0.0062422206162880361224},
    {10000000.0, 10.0, 1e-09, 0.010588907671726420801},
    {0.02, 1.0, 0.1, 2.3466145539929342221e-7},
    {0.1, 1.0, 0.1, 0.01708061671626255403},
    {0.3, 1.0, 0.1, 0.1521116319279591125},
    {1.0, 1.0, 0.1, 0.34515989552137966035},
    {10.0, 1.0, 0.1, 1.0583221378266594209},
    {1000.0, 1.0, 0.1, 5.3216973988276202707},
    {100000.0, 1.0, 0.1, 9.9241363892567403639},
    {10000000.0, 1.0, 0.1, 14.529279349378393702},
    {0.02, 0.1, 1e-05, 2.6386960689580197275e-7},
    {0.1, 0.1, 1e-05, 0.022421369826122148696},
    {0.3, 0.1, 1e-05, 0.24708532405592979733},
    {1.0, 0.1, 1e-05, 0.79175485121168382546},
    {10.0, 0.1, 1e-05, 1.5307488649101289525},
    {1000.0, 0.1, 1e-05, 1.5543733286646899084},
    {100000.0, 0.1, 1e-05, 1.830111165324557898},
    {10000000.0, 0.1, 1e-05, 5.4170683996958785067},
    {0.02, 0.01, 0.001, 2.7311752560784841823e-7},
    {0.1, 0.01, 0.001, 0.024126393698187899111},
    {0.3, 0.01, 0.001, 0.2781760895106218559},
    {1.0, 0.01, 0.001, 0.96443140842573186981},
    {10.0, 0.01, 0.001, 2.6053154971565827454},
    {1000.0, 0.01, 0.001, 3.5033094187348252154},
    {100000.0, 0.01, 0.001, 5.4522556785357254522},
    {10000000.0, 0.01, 0.001, 10.018446919894589908},
    {0.02, 0.001, 0.01, 2.7604197324809450379e-7},
    {0.1, 0.001, 0.01, 0.024665568131837253238},
    {0.3, 0.001, 0.01, 0.28800776593058528311},
    {1.0, 0.001, 0.01, 1.0190350594957705594},
    {10.0, 0.001, 0.01, 2.9686833852739697624},
    {1000.0, 0.001, 0.01, 5.6637039560886304463},
    {100000.0, 0.001, 0.01, 7.7428593448999603218},
    {10000000.0, 0.001, 0.01, 12.312058607225788039},
    {0.02, 0.0001, 0.5, 2.769667793293133936e-7},
    {0.1, 0.0001, 0.5, 0.024836090522706466995},
    {0.3, 0.0001, 0.5, 0.29111803513879644895},
    {1.0, 0.0001, 0.5, 1.0363232645824879766},
    {10.0, 0.0001, 0.5, 3.0844711928145852711},
    {1000.0, 0.0001, 0.5, 7.2211947311093427187},
    {100000.0, 0.0001, 0.5, 11.224475115053897851},
    {10000000.0, 0.0001, 0.5, 15.828562222600346396},
    {0.02, 0.0001, 1e-09, 2.7696676115781748233e-7},
    {0.1, 0.0001, 1e-09, 0.024836064941342097},
    {0.3, 0.0001, 1e-09, 0.29111650976042211297},
    {1.0, 0.0001, 1e-09, 1.036296985308821023},
    {10.0, 0.0001, 1e-09, 3.0833667113016668819},
    {1000.0, 0.0001, 1e-09, 7.0232560251998157036},
    {100000.0, 0.0001, 1e-09, 7.8811795672923070784},
    {10000000.0, 0.0001, 1e-09, 7.8811893298304143717},
};

TEST(ExactUnconfined, ReferenceTable)
{
    for (const UnconfinedReference& c : kReference)
        EXPECT_NEAR(exactUnconfinedWellFunction(c.ts, c.beta, c.sigma), c.expected, 1e-8 * c.expected)
            << c.ts << " " << c.beta << " " << c.sigma;
}

// Near a well beta falls to 1e-12 and the series to tens of millions of terms, which only
// its tail integral reaches. There s_D tends to the Theis function of S, the gap falling as
// sqrt(beta) (the ratio below holds to 3 digits from beta 1e-6 down) whatever sigma.
TEST(ExactUnconfined, SmallBetaApproachesTheisAsItsSquareRoot)
{
    for (double ts : {0.1, 1.0, 100.0})
        for (double sigma : {1e-3, 0.5}) {
            const double theis = exactTheisWellFunction(1 / (4 * ts));
            const double gap12 = theis - exactUnconfinedWellFunction(ts, 1e-12, sigma);
            const double gap10 = theis - exactUnconfinedWellFunction(ts, 1e-10, sigma);
            EXPECT_GT(gap12, 0) << ts << " " << sigma;
            EXPECT_NEAR(gap10 / gap12, 10, 0.05) << ts << " " << sigma;
        }
}

// Roots shared by every distance of one time give the value of each distance alone.
TEST(ExactUnconfined, SharedRootsGiveTheSameValues)
{
    const double tsTimesBeta = 0.1, sigma = 1e-3;
    ExactUnconfinedRoots roots(tsTimesBeta, sigma);
    for (int k = 0; k < roots.nodeCount(); ++k)
        roots.solveNode(k, 0.01);
    for (double beta : {1e-3, 0.01, 0.3, 4.0}) {
        const double alone = exactUnconfinedWellFunction(tsTimesBeta / beta, beta, sigma);
        EXPECT_NEAR(roots.wellFunction(tsTimesBeta / beta, beta), alone, 1e-12 * alone) << beta;
    }
}

// Before the cone reaches the point the drawdown is below the Theis function of S, which
// at ts = 1e-3 (u = 250) is 1e-111 and at u = 35 (ts = 0.00714) 1.7e-17: nothing the
// inversion leaves may stand above 1e-16, on either side of u = 36 where it is skipped.
TEST(ExactUnconfined, EarlyTimeStaysBelowTheTheisBound)
{
    for (double ts : {1e-3, 0.0069, 1.0 / 140})
        for (double beta : {1e-4, 0.01, 1.0, 10.0})
            for (double sigma : {1e-9, 1e-3, 0.5}) {
                const double value = exactUnconfinedWellFunction(ts, beta, sigma);
                EXPECT_GE(value, 0) << ts << " " << beta << " " << sigma;
                EXPECT_LE(value, 1e-16) << ts << " " << beta << " " << sigma;
            }
}

TEST(ExactUnconfined, Edges)
{
    EXPECT_TRUE(std::isnan(exactUnconfinedWellFunction(0, 0.1, 0.01)));
    EXPECT_TRUE(std::isnan(exactUnconfinedWellFunction(1, -0.1, 0.01)));
    EXPECT_TRUE(std::isnan(exactUnconfinedWellFunction(1, 0.1, 0)));
    EXPECT_TRUE(std::isnan(exactUnconfinedWellFunction(INFINITY, 0.1, 0.01)));
    // Without vertical flow the water table never drains: Theis in S.
    EXPECT_EQ(exactUnconfinedWellFunction(2, 0, 0.01), exactTheisWellFunction(0.125));
}

}  // namespace
}  // namespace sorvan
