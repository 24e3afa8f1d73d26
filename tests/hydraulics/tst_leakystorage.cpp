// SPDX-License-Identifier: MIT
// The leaky solution with aquitard storage against an independent inversion, and its two limits.
#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/leakystorage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace sorvan {
namespace {

struct StorageReference {
    double u, rOverB, ratio, expected;
};

// W(u, r/B, S'/S): the Laplace-domain solution inverted by mpmath's de Hoog method at 30
// digits, its K0 and coth in mpmath too (tools/solution-references.py storage).
const StorageReference kStorage[] = {
    {0.0001, 0.01, 0.0, 8.3982585972675158628},
    {0.0001, 0.01, 0.01, 8.3956643728821331721},
    {0.0001, 0.01, 1.0, 8.1676525920230159129},
    {0.0001, 0.01, 100.0, 6.6256803814094176746},
    {0.0001, 0.1, 0.0, 4.8541380494034982772},
    {0.0001, 0.1, 0.01, 4.8541380494034500579},
    {0.0001, 0.1, 1.0, 4.8541380489314033925},
    {0.0001, 0.1, 100.0, 4.4328602113185041043},
    {0.0001, 1.0, 0.0, 0.84204887648141666667},
    {0.0001, 1.0, 0.01, 0.84204887648141666667},
    {0.0001, 1.0, 1.0, 0.84204887648141666667},
    {0.0001, 1.0, 100.0, 0.84204887648141666667},
    {0.01, 0.01, 0.0, 4.0355569314526563908},
    {0.01, 0.01, 0.01, 4.0324641735128302799},
    {0.01, 0.01, 1.0, 3.9845230948376948129},
    {0.01, 0.01, 100.0, 3.5906839656414866079},
    {0.01, 0.1, 0.0, 3.8150165206808620621},
    {0.01, 0.1, 0.01, 3.8124479633568592717},
    {0.01, 0.1, 1.0, 3.5893458511567071669},
    {0.01, 0.1, 100.0, 2.159121868477749382},
    {0.01, 1.0, 0.0, 0.84204887648088690883},
    {0.01, 1.0, 0.01, 0.84204887648083916534},
    {0.01, 1.0, 1.0, 0.84204887601486706469},
    {0.01, 1.0, 100.0, 0.55653225813299330584},
    {0.1, 0.01, 0.0, 1.8227433351722008933},
    {0.1, 0.01, 0.01, 1.8214999019250964492},
    {0.1, 0.01, 1.0, 1.8087842853285358737},
    {0.1, 0.01, 100.0, 1.6908648205789405908},
    {0.1, 0.1, 0.0, 1.8049896781827921642},
    {0.1, 0.1, 0.01, 1.8020598352444076781},
    {0.1, 0.1, 1.0, 1.6908648205789405865},
    {0.1, 0.1, 100.0, 1.0205598361763944203},
    {0.1, 1.0, 0.0, 0.81903450043611921166},
    {0.1, 1.0, 0.01, 0.81878618634005118473},
    {0.1, 1.0, 1.0, 0.78779416974520365067},
    {0.1, 1.0, 100.0, 0.12953060174762427604},
    {1.0, 0.01, 0.0, 0.21938022204212939126},
    {1.0, 0.01, 0.01, 0.21925873202332767367},
    {1.0, 0.01, 1.0, 0.21813603548979689276},
    {1.0, 0.01, 100.0, 0.20730531735059442724},
    {1.0, 0.1, 0.0, 0.21901303819197151358},
    {1.0, 0.1, 0.01, 0.21813580836285141308},
    {1.0, 0.1, 1.0, 0.20730531735059442684},
    {1.0, 0.1, 100.0, 0.12916391072369115506},
    {1.0, 1.0, 0.0, 0.18547481057183993883},
    {1.0, 1.0, 0.01, 0.18452449714322241796},
    {1.0, 1.0, 1.0, 0.12915124446229864908},
    {1.0, 1.0, 100.0, 0.0056661798670142024677},
    {5.0, 0.01, 0.0, 0.001148290608941084748},
    {5.0, 0.01, 0.01, 0.0011476980745452092648},
    {5.0, 0.01, 1.0, 0.0011423355505441241577},
    {5.0, 0.01, 100.0, 0.0010901779083567615368},
    {5.0, 0.1, 0.0, 0.0011477974664627727114},
    {5.0, 0.1, 0.01, 0.0011423355505441241575},
    {5.0, 0.1, 1.0, 0.0010901779083567615348},
    {5.0, 0.1, 100.0, 0.00068976273510406582274},
    {5.0, 1.0, 0.0, 0.0010995532602880061195},
    {5.0, 1.0, 0.01, 0.0010797093260512377607},
    {5.0, 1.0, 1.0, 0.00068976273510406584121},
    {5.0, 1.0, 100.0, 0.000014161319539850134246},
};

TEST(LeakyStorage, ReferenceTable)
{
    for (const StorageReference& c : kStorage)
        EXPECT_NEAR(leakyStorageWellFunction(c.u, c.rOverB, c.ratio), c.expected, 1e-9 * c.expected)
            << c.u << " " << c.rOverB << " " << c.ratio;
}

// Without storage in the confining layer the solution is Hantush-Jacob's, and it tends to it
// as S' -> 0 (the exact function, itself checked against mpmath's quadrature).
TEST(LeakyStorage, TendsToHantushJacobAsStorageVanishes)
{
    for (double u : {1e-5, 1e-3, 0.05, 0.5, 3.0})
        for (double b : {0.01, 0.3, 1.0, 2.5}) {
            const double hantush = exactLeakyWellFunction(u, b);
            EXPECT_NEAR(leakyStorageWellFunction(u, b, 0), hantush, 1e-8 * hantush) << u << " " << b;
            EXPECT_NEAR(leakyStorageWellFunction(u, b, 1e-9), hantush, 1e-7 * hantush) << u << " " << b;
        }
}

struct HantushHReference {
    double u, beta, expected;
};

// Hantush's H(u, beta) = int_u^inf e^-y / y erfc(beta sqrt(u) / sqrt(y (y - u))) dy by
// mpmath quad at 30 digits (tools/solution-references.py hantush-h).
const HantushHReference kHantushH[] = {
    {0.0001, 0.01, 7.3803469022344545507},
    {0.0001, 0.1, 5.329712188017117917},
    {0.0001, 1.0, 3.1082383522213684842},
    {0.0001, 5.0, 1.6704597391872499547},
    {0.001, 0.01, 5.7726978252768989693},
    {0.001, 0.1, 4.1337583584414724376},
    {0.001, 1.0, 2.0506549258115751647},
    {0.001, 5.0, 0.8270814257782603754},
    {0.01, 0.01, 3.837465958808434372},
    {0.01, 0.1, 2.8442712350278415368},
    {0.01, 1.0, 1.112170878904369207},
    {0.01, 5.0, 0.26696475878928637491},
    {0.1, 0.01, 1.7676691803900349845},
    {0.1, 0.1, 1.3893005739648010325},
    {0.1, 1.0, 0.3969999893318963663},
    {0.1, 5.0, 0.035932020155241153643},
    {1.0, 0.01, 0.21444668990226697578},
    {1.0, 0.1, 0.17583484038772816419},
    {1.0, 1.0, 0.036467250461677685461},
    {1.0, 5.0, 0.00054652660110944171092},
};

// At early time, while the drawdown has not crossed the confining layer (a = (B/r)
// sqrt(p S'/S) large), a coth a is a and the solution is Hantush's H(u, beta) with beta =
// (r / 4B) sqrt(S'/S). With r/B = 1e-3 the layer is crossed long after these times.
TEST(LeakyStorage, TendsToHantushsModifiedFunctionAtEarlyTime)
{
    const double b = 1e-3;
    for (const HantushHReference& c : kHantushH) {
        const double ratio = std::pow(4 * c.beta / b, 2);
        EXPECT_NEAR(leakyStorageWellFunction(c.u, b, ratio), c.expected, 1e-7 * c.expected) << c.u << " " << c.beta;
    }
}

TEST(LeakyStorage, Edges)
{
    EXPECT_EQ(leakyStorageWellFunction(0.3, 0, 5), exactTheisWellFunction(0.3));
    EXPECT_EQ(leakyStorageWellFunction(0, 0.5, 5), 2 * exactBesselK0(0.5));
    EXPECT_EQ(leakyStorageWellFunction(INFINITY, 0.5, 5), 0);
    EXPECT_EQ(leakyStorageWellFunction(800, 0.5, 5), 0);
    for (const auto& a : {std::array<double, 3>{-1, 0.5, 1}, {0.1, -0.5, 1}, {0.1, 0.5, -1}, {NAN, 0.5, 1},
                          {0.1, INFINITY, 1}, {0.1, 0.5, INFINITY}})
        EXPECT_TRUE(std::isnan(leakyStorageWellFunction(a[0], a[1], a[2]))) << a[0] << " " << a[1] << " " << a[2];
}

}  // namespace
}  // namespace sorvan
