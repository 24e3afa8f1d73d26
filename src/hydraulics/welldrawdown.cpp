// SPDX-License-Identifier: MIT
// The well-function value of the project's aquifer type, and one well's drawdown from it (std only).
#include "hydraulics/welldrawdown.h"

#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/unconfined.h"
#include "hydraulics/wellfunctions.h"

namespace sorvan {
namespace detail {

// Picks the well function for the aquifer type and feeds it the dimensionless arguments built from
// distance and time. wellDrawdown takes an Aquifer snapshot of the project, gets W from here and
// scales it by rate and transmissivity.
double wellFunctionValue(const Aquifer& a, float r, float t, float rOverB, const double* weights)
{
    // Raised before u is formed, because u grows with r^2 and would be 0 at the well; rOverB is
    // used as passed.
    if (r < kMinimumDistance)
        r = kMinimumDistance;
    const double u = dimensionlessTime(a, r, t);
    switch (a.type) {
    case kTheisConfined:
        if (a.functions == WellFunctionSet::exact)
            return exactTheisWellFunction(u);
        return theisWellFunction(toFloat(u));
    case kUnconfined: {
        // ts is 1 / (4u), so u = 0.25 gives ts = 1.
        const UnconfinedArguments args = unconfinedArguments(a, r, u);
        if (weights)
            return unconfinedWellFunction(args.ts, args.beta, args.sigma, weights, nullptr);
        return unconfinedWellFunction(args.ts, args.beta, args.sigma);
    }
    case kLeakyConfined:
        if (a.functions == WellFunctionSet::exact)
            return exactLeakyWellFunction(u, rOverB);
        return leakyWellFunction(toFloat(u), rOverB);
    default:
        return 0;
    }
}

}  // namespace detail

double wellDrawdown(const ProjectData& data, float q, float r, float t)
{
    return wellDrawdown(data, q, r, t, WellFunctionSet::documented);
}

double wellDrawdown(const ProjectData& data, float q, float r, float t, WellFunctionSet functions)
{
    const detail::Aquifer aquifer(data, functions);
    // Returning here skips the scaling, where 0 divided by a zero transmissivity would give NaN.
    if (aquifer.type != kTheisConfined && aquifer.type != kUnconfined && aquifer.type != kLeakyConfined)
        return 0;
    return detail::drawdownOfValue(detail::wellFunctionValue(aquifer, r, t, data.rOverB, nullptr), q, aquifer);
}

}  // namespace sorvan
