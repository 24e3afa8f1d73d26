// SPDX-License-Identifier: MIT
// The drawdown of one well at a distance, and the pieces of it the node loops share (std only).
#ifndef SORVAN_HYDRAULICS_WELLDRAWDOWN_H
#define SORVAN_HYDRAULICS_WELLDRAWDOWN_H

#include "core/floatround.h"
#include "model/projectdata.h"
#include "model/wellfunctionskey.h"

#include <algorithm>
#include <cmath>

namespace sorvan {

struct Solution;
const Solution* solutionOf(int aquiferType, WellFunctionSet functions);
bool takesExactConstant(const Solution* solution);

// Drawdown (length unit) at distance r from one well of rate q after pumping time t, for
// the project's aquifer type, in calculation units: W * q / (4 pi T). Reads transmissivity,
// storativity, rOverB (leaky) and the unconfined fields. r below 0.01 is taken as 0.01.
// An aquiferType other than 1, 2, 3 gives 0. Inputs that projectInputProblem refuses
// give NaN or infinity, never a crash.
double wellDrawdown(const ProjectData& data, float q, float r, float t);
// The same with the Theis and leaky functions chosen: exact takes u in double precision
// (the documented functions take it rounded to single precision).
double wellDrawdown(const ProjectData& data, float q, float r, float t, WellFunctionSet functions);

namespace detail {

// Closer than this to a well, the drawdown of this distance is taken.
constexpr float kMinimumDistance = 0.01f;
// The documented functions keep the documented 1 / (4 x 3.1416); the exact functions and
// the storage solution (one form, alike in both modes) take 1 / (4 pi).
constexpr double kOneOverFourPi = 0.07957728545963841;
constexpr double kOneOverFourPiExact = 0.079577471545947667884;

inline bool isPumping(float rate)
{
    return std::fabs(rate) > kPumpingRateThreshold;
}

inline int existingWellCount(const ProjectData& data)
{
    return std::clamp(data.wellCount, 0, kMaxWells);
}

// sqrt(b' T / K'), the leakage factor B that turns a distance into r/B.
inline double leakageFactor(float aquitardThickness, float transmissivity, float aquitardK)
{
    return std::sqrt(double(aquitardThickness) * transmissivity / aquitardK);
}
inline double leakageFactor(const ProjectData& data)
{
    return leakageFactor(data.aquitardThickness, data.transmissivity, data.aquitardK);
}

// r/B of the distance the well function takes: on a well, that of the minimum distance.
inline float leakageParameter(double r, double leakage)
{
    return toFloat(std::max(r, double(kMinimumDistance)) / leakage);
}

inline double distance(float wellX, float wellY, float x, float y)
{
    const double dx = double(wellX) - x;
    const double dy = double(wellY) - y;
    return std::sqrt(dx * dx + dy * dy);
}

// The fields the well functions read, taken once per computation, and the solution
// (hydraulics/solution.h) that reads them: null for an unknown aquifer type.
struct Aquifer {
    const Solution* solution = nullptr;
    float transmissivity = 0, storativity = 0;
    float horizontalK = 0, verticalK = 0, specificYield = 0, thickness = 0;
    float aquitardK = 0, aquitardThickness = 0;
    // 1 / length unit; 0 for none.
    float aquitardSpecificStorage = 0;
    WellFunctionSet functions = WellFunctionSet::documented;
    // Follows the solution (Solution::exactConstant).
    bool exactConstant = false;

    explicit Aquifer(const ProjectData& data, WellFunctionSet set = WellFunctionSet::documented)
        : Aquifer(data, solutionOf(data.aquiferType, set), set)
    {
    }
    Aquifer(const ProjectData& data, const Solution* chosen, WellFunctionSet set)
        : solution(chosen), transmissivity(data.transmissivity), storativity(data.storativity),
          horizontalK(data.horizontalK), verticalK(data.verticalK), specificYield(data.specificYield),
          thickness(data.aquiferThickness), aquitardK(data.aquitardK), aquitardThickness(data.aquitardThickness),
          functions(set), exactConstant(takesExactConstant(chosen))
    {
    }
};

struct UnconfinedArguments {
    double ts, beta, sigma;
};

// u = S r^2 / (4 T t) with r already raised to the minimum distance.
inline double dimensionlessTime(const Aquifer& a, float r, float t)
{
    return double(a.storativity) * r * r * 0.25 / a.transmissivity / t;
}

inline UnconfinedArguments unconfinedArguments(const Aquifer& a, float r, double u)
{
    const double ratio = double(r) / a.thickness;
    return {1 / (4 * u), toFloat(ratio * ratio * a.verticalK / a.horizontalK), double(a.storativity) / a.specificYield};
}

// W of the aquifer's solution at distance r, solved for this distance alone; 0 for an
// unknown aquifer type. weights is not read (the solutions take the Stehfest weights once).
double wellFunctionValue(const Aquifer& a, float r, float t, float rOverB, const double* weights = nullptr);

inline double drawdownOfValue(double w, float q, const Aquifer& a)
{
    return w * q * (a.exactConstant ? kOneOverFourPiExact : kOneOverFourPi) / a.transmissivity;
}

// In-place accumulation as float += double: the sum is formed in double, stored as float.
inline void accumulate(float& element, double drawdown)
{
    element = toFloat(double(element) + drawdown);
}

}  // namespace detail
}  // namespace sorvan

#endif
