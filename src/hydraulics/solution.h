// SPDX-License-Identifier: MIT
// The table of well solutions: for each, its value at (r, t), what it shares per time, its cost and its input check (std only).
#ifndef SORVAN_HYDRAULICS_SOLUTION_H
#define SORVAN_HYDRAULICS_SOLUTION_H

#include "hydraulics/welldrawdown.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "model/wellfunctionskey.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace sorvan {

// How dear one value is; it decides the threads and whether values are kept by key.
// lookup: a closed form of a few nanoseconds; quadrature: microseconds; series: an
// eigen-series and a numerical inversion, up to milliseconds next to a well.
enum class SolutionCost { lookup, quadrature, series };

// What a solution shares among all distances at one elapsed time (the unconfined
// eigenvalues). Solved in parts() independent pieces, side by side when there are several.
class TimePreparation {
public:
    virtual ~TimePreparation() = default;
    virtual int parts() const { return 0; }
    virtual void solvePart(int part) { (void)part; }
    // Whether it holds what the value at distance r (at least the minimum) needs.
    virtual bool serves(const detail::Aquifer& a, float r, float t) const = 0;
    // Before any part is solved: whether the parts are solved in two stages, solvePart
    // serving the distances from nearest on and finishPart(part) the nearer ones, so
    // that the rest of the parts need not hold up those values. The values are the same
    // bit for bit.
    virtual bool stopAt(const detail::Aquifer& a, float nearest, float t)
    {
        (void)a, (void)nearest, (void)t;
        return false;
    }
    virtual void finishPart(int part) { (void)part; }
    // The part that Solution::laplaceTerm i reads, or -1 when it reads them all.
    virtual int partOfTerm(int i) const
    {
        (void)i;
        return -1;
    }
};

// The most distances one call of Solution::values takes.
constexpr std::size_t kValueBatch = 256;

struct Solution {
    const char* name;
    SolutionCost cost;
    // Whether values depend on r/B as well as on r and t (the value table's key holds it).
    bool usesLeakage;
    // W at distance r (raised to the minimum distance here) after elapsed time t, from
    // prepared (the preparation of time t, or null). Inputs the check refuses give NaN or
    // infinity, never a crash.
    double (*value)(const detail::Aquifer& a, float r, float t, float rOverB, const TimePreparation* prepared);
    // w[k] = value at r[k] for k < n (at most kValueBatch) after elapsed time t, bit for
    // bit, for a solution that reads neither r/B nor a preparation; null: value one by one.
    void (*values)(const detail::Aquifer& a, const float* r, std::size_t n, float t, double* w) = nullptr;
    // The preparation of elapsed time t for distances down to smallest, its parts not yet
    // solved; null when the solution has none (the member null too) or it cannot be shared.
    std::unique_ptr<TimePreparation> (*prepare)(const detail::Aquifer& a, float t, float smallest) = nullptr;
    // Relative cost of one value at distance r, to start the dearest first; null: all equal.
    double (*costAt)(const detail::Aquifer& a, float r) = nullptr;
    // A value split into laplaceTerms pieces computed apart and then joined (value equals
    // invert of the pieces bit for bit), for the few values that would hold up the end.
    int laplaceTerms = 0;
    double (*laplaceTerm)(const detail::Aquifer& a, float r, float t, const TimePreparation* prepared, int i) = nullptr;
    double (*invert)(const detail::Aquifer& a, float r, float t, const double* terms) = nullptr;
    // Whether a value at r is worth splitting (and valid to split).
    bool (*worthSplitting)(const detail::Aquifer& a, float r, float t) = nullptr;
    // Why the aquifer's fields cannot be computed by this solution, in the user's terms,
    // or empty (transmissivity, storativity and the time are checked for all).
    std::string (*inputProblem)(const detail::Aquifer& a);
    // Which input puts the arguments at distance r (at least the minimum) and time t
    // outside the solution's domain, in the user's terms ending with ": "; empty for none.
    std::string (*argumentFault)(const detail::Aquifer& a, float r, float t);
    // What a value that is not finite within the domain says of the input (ending ": "),
    // or null for the general words.
    const char* nonFiniteValue = nullptr;
    // The entry of the other function set (documented and exact forms of one solution) for
    // the readout; null when the solution has one form.
    const Solution* otherForm = nullptr;
    // Whether this is the documented form of a solution that has an exact one.
    bool documentedForm = false;

    // What the rest of the program knows of the aquifer the solution describes.
    // The aquifer as the fit report names it: "theis-confined", "leaky-confined", "unconfined".
    const char* aquiferName = "";
    // Its word in the boundary series' refusal: "leaky", "unconfined".
    const char* seriesName = "";
    // The image series of the confined aquifer alone: it has the eigenfunction form.
    bool confinedSeries = false;
    // The fit parameters it has, by their names in the fit table (fitparameters.cpp).
    std::span<const char* const> fitParameters;
    // Transmissivity is horizontalK x thickness: a fit keeps the pair in step and frees one.
    bool transmissivityFromConductivity = false;
    // A water table: its storage is the specific yield, and drawdown large against the
    // saturated thickness breaks the linearised solution (the checks of both apply).
    bool waterTable = false;
    // Values are the twelve-term Stehfest inversion, whose early times the checks look at.
    bool stehfestInversion = false;
    // The documented form whose distance from the exact one the checks measure.
    bool checkedAgainstExact = false;
    // The entry that takes over when the confining layer stores water.
    const Solution* withAquitardStorage = nullptr;
    // Drawdown is W q / (4 pi T) with pi itself; the documented forms keep 3.1416.
    bool exactConstant = false;
};

// The solution of an aquifer type with the chosen function set; null for an unknown type.
const Solution* solutionOf(int aquiferType, WellFunctionSet functions);
// The project's solution: its aquifer type, and the extension keys that change it.
const Solution* solutionFor(const ProjectData& data, const ProjectExtensions& extensions);

}  // namespace sorvan

#endif
