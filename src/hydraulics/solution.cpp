// SPDX-License-Identifier: MIT
// The well solutions: Theis, leaky and unconfined, documented and exact, as entries of one table (std only).
#include "hydraulics/solution.h"

#include "core/numbertext.h"
#include "hydraulics/exactunconfined.h"
#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/leakystorage.h"
#include "hydraulics/unconfined.h"
#include "hydraulics/unconfinedroots.h"
#include "hydraulics/wellfunctions.h"

#include <algorithm>
#include <cmath>

namespace sorvan {
namespace {

using detail::Aquifer;
using detail::kMinimumDistance;

bool positive(float v) { return std::isfinite(v) && v > 0; }

std::string notPositive(const char* what, float value)
{
    if (!std::isfinite(value))
        return std::string(what) + " is not a valid number.";
    return std::string(what) + " must be greater than 0.";
}

// Raises r in place, so a caller that goes on to use r works with the same distance that u was
// formed from. It also keeps a point on the well itself from giving u = 0 through its distance.
double clampedU(const Aquifer& a, float& r, float t)
{
    r = std::max(r, kMinimumDistance);
    return detail::dimensionlessTime(a, r, t);
}

// For the Theis solutions, whose transmissivity, storativity and time are already checked with the
// inputs common to every solution.
std::string noFurtherInput(const Aquifer&) { return {}; }

// Tested after rounding to float because the documented functions take u as a float: a u of 1e-50
// is above 0 as a double but becomes 0 as a float. The distance is not raised here, so the caller
// passes one that already is. The text ends in a colon for the caller to complete.
std::string smallStorativity(const Aquifer& a, float r, float t)
{
    if (!(toFloat(detail::dimensionlessTime(a, r, t)) > 0))
        return "Storativity is too small for this transmissivity and pumping time: ";
    return {};
}

// Theis.

double documentedTheis(const Aquifer& a, float r, float t, float, const TimePreparation*)
{
    // The rounding of u to float belongs to the documented form; exactTheis keeps the double.
    // Removing it would change documented results.
    return theisWellFunction(toFloat(clampedU(a, r, t)));
}

double exactTheis(const Aquifer& a, float r, float t, float, const TimePreparation*)
{
    return exactTheisWellFunction(clampedU(a, r, t));
}

// The u of each distance, as clampedU forms it. In two forms, the AVX2 one where the
// processor has it: the same operations in the same order (no fused multiply-adds).
__attribute__((target_clones("avx2", "default")))
void clampedUs(const Aquifer& a, const float* r, std::size_t n, float t, double* u)
{
    for (std::size_t k = 0; k < n; ++k) {
        // std::max, written as a selection the loop vectorises with.
        const float raised = r[k] < kMinimumDistance ? kMinimumDistance : r[k];
        u[k] = detail::dimensionlessTime(a, raised, t);
    }
}

// The documented u: rounded to float.
__attribute__((target_clones("avx2", "default")))
void roundedUs(const Aquifer& a, const float* r, std::size_t n, float t, float* rounded)
{
    // The buffer has a fixed size, so n must not exceed kValueBatch. The same holds for both
    // functions below that fill such buffers.
    double u[kValueBatch];
    clampedUs(a, r, n, t, u);
    toFloats(u, rounded, n);
}

// Many distances at one time, with u raised and rounded as in documentedTheis, so that a distance
// has the same argument on either path.
void documentedTheisValues(const Aquifer& a, const float* r, std::size_t n, float t, double* w)
{
    float rounded[kValueBatch];
    roundedUs(a, r, n, t, rounded);
    theisWellFunctions(rounded, n, w);
}

// Only the forming of u is vectorised; the exact function is then called for one distance after
// another.
void exactTheisValues(const Aquifer& a, const float* r, std::size_t n, float t, double* w)
{
    double u[kValueBatch];
    clampedUs(a, r, n, t, u);
    for (std::size_t k = 0; k < n; ++k)
        w[k] = exactTheisWellFunction(u[k]);
}

// Leaky.

double documentedLeaky(const Aquifer& a, float r, float t, float rOverB, const TimePreparation*)
{
    // Only u is formed from the raised distance. rOverB arrives ready from the caller and is used
    // as it stands.
    return leakyWellFunction(toFloat(clampedU(a, r, t)), rOverB);
}

double exactLeaky(const Aquifer& a, float r, float t, float rOverB, const TimePreparation*)
{
    return exactLeakyWellFunction(clampedU(a, r, t), rOverB);
}

// Shared by all three leaky entries of the table. Conductivity is tested before thickness, so when
// both are wrong the conductivity is reported.
std::string leakyInput(const Aquifer& a)
{
    if (!positive(a.aquitardK))
        return notPositive("Aquitard hydraulic conductivity", a.aquitardK);
    if (!positive(a.aquitardThickness))
        return notPositive("Aquitard thickness", a.aquitardThickness);
    return {};
}

// Unconfined: the eigenvalues of one time are shared by every distance.

class SharedRoots final : public TimePreparation {
public:
    // Takes over the roots of one time; a set made for another time or aquifer must not be used in
    // its place.
    explicit SharedRoots(UnconfinedRoots roots) : m_roots(std::move(roots)) {}
    int parts() const override { return kStehfestTerms; }
    // Parts count from 0 and Stehfest indices from 1, so part 0 solves index 1. partOfTerm is the
    // way back, and the two must stay in step.
    void solvePart(int part) override { m_roots.solve(part + 1); }
    bool serves(const Aquifer& a, float r, float t) const override
    {
        return m_roots.serves(detail::unconfinedArguments(a, r, detail::dimensionlessTime(a, r, t)).beta);
    }
    // The terms of a distance a thousandth nearer: the rounding of a term count can never
    // ask more of a distance beyond it.
    bool stopAt(const Aquifer& a, float nearest, float t) override
    {
        const float r = std::max(nearest * 0.999f, kMinimumDistance);
        const int terms = unconfinedTermCount(detail::unconfinedArguments(a, r, detail::dimensionlessTime(a, r, t)).beta);
        // The set is only ever shortened. When the nearest distance needs as many terms as are
        // held, or more, nothing changes and the answer is false.
        if (!(terms < m_roots.terms()))
            return false;
        m_roots.stopAt(terms);
        return true;
    }
    void finishPart(int part) override { m_roots.finish(part + 1); }
    // Term i of the inversion reads the roots of Stehfest index i alone.
    int partOfTerm(int i) const override { return i - 1; }
    const UnconfinedRoots& roots() const { return m_roots; }

private:
    UnconfinedRoots m_roots;
};

// The cast is unchecked: prepared must be null or come from unconfinedPreparation. The table
// ensures the match by naming prepare and value in the same entry, so change them together.
const UnconfinedRoots* rootsOf(const TimePreparation* prepared)
{
    return prepared ? &static_cast<const SharedRoots*>(prepared)->roots() : nullptr;
}

// u has to be formed first, because clampedU raises r and the arguments must be taken at the
// raised distance. r is a reference, so the caller's own r is raised too.
detail::UnconfinedArguments unconfinedArgumentsAt(const Aquifer& a, float& r, float t)
{
    const double u = clampedU(a, r, t);
    return detail::unconfinedArguments(a, r, u);
}

// With prepared roots only ts and beta are passed on, as sigma went into the roots when they were
// built. Without them the roots are solved for this one distance, which costs far more when many
// distances share a time.
double unconfined(const Aquifer& a, float r, float t, float, const TimePreparation* prepared)
{
    const detail::UnconfinedArguments args = unconfinedArgumentsAt(a, r, t);
    const double* weights = stehfestWeights12().data();
    if (const UnconfinedRoots* roots = rootsOf(prepared))
        return roots->wellFunction(args.ts, args.beta, weights);
    return unconfinedWellFunction(args.ts, args.beta, args.sigma, weights, nullptr);
}

// As many terms as the nearest point needs, but at most kMaxSharedTerms: with the cap, two
// sets of one time solved for different points give the same value, bit for bit, at every
// distance both reach (both serve it, or neither does and it is solved on its own).
std::unique_ptr<TimePreparation> unconfinedPreparation(const Aquifer& a, float t, float smallest)
{
    smallest = std::max(smallest, kMinimumDistance);
    const detail::UnconfinedArguments args = detail::unconfinedArguments(a, smallest, detail::dimensionlessTime(a, smallest, t));
    // ts falls with the square of the distance and beta grows with it, so their product depends on
    // time alone, and sigma holds no distance either. That is why one set of roots can serve many
    // distances. Only the number of terms depends on the nearest one.
    UnconfinedRoots roots(detail::unconfinedTsTimesBeta(a, t), args.sigma,
                          std::min(unconfinedTermCount(args.beta), UnconfinedRoots::kMaxSharedTerms),
                          UnconfinedRoots::Deferred{});
    // A null result is not an error: rootsOf passes the null on, and each value is then solved on
    // its own.
    if (!roots.valid())
        return nullptr;
    return std::make_unique<SharedRoots>(std::move(roots));
}

// Its work grows with the term count.
double unconfinedCost(const Aquifer& a, float r)
{
    // The same beta as in the well function, (r/b)^2 Kv/Kh, formed without a time. By the series'
    // rule a beta of 0.01 needs 30 terms and one of 0.0001 needs 120, so the nearest points cost
    // most.
    const double ratio = std::max(double(r), double(kMinimumDistance)) / a.thickness;
    return unconfinedTermCount(ratio * ratio * a.verticalK / a.horizontalK);
}

// Unconfined values with at least this many eigen-terms are worth computing term by term.
constexpr double kSplitTermCount = 2000;

bool unconfinedWorthSplitting(const Aquifer& a, float r, float t)
{
    const detail::UnconfinedArguments args = unconfinedArgumentsAt(a, r, t);
    // By the rule of 30 * 2^(-log10(beta) - 2) terms, 2000 terms are reached at a beta of about
    // 9e-9. Arguments that are not valid are never split and stay with unconfined() as one value.
    return unconfinedCost(a, r) >= kSplitTermCount && unconfinedArgumentsValid(args.ts, args.beta, args.sigma);
}

// One term of the inversion, for the Stehfest index i counted from 1. Terms of one value are
// independent of each other, so they can be worked out in any order before unconfinedJoin.
double unconfinedLaplace(const Aquifer& a, float r, float t, const TimePreparation* prepared, int i)
{
    const detail::UnconfinedArguments args = unconfinedArgumentsAt(a, r, t);
    const UnconfinedRoots* roots = rootsOf(prepared);
    // Roots that do not reach this beta are left aside and the term is solved from the arguments
    // alone, so a distance nearer than the prepared ones still gets its value.
    if (roots && roots->serves(args.beta))
        return roots->laplaceTerm(args.ts, args.beta, i);
    return unconfinedLaplaceTerm(args.ts, args.beta, args.sigma, i, nullptr);
}

// Needs the finished terms of the same aquifer, distance and time. ts is formed again here, and
// the weights are the ones unconfined() uses.
double unconfinedJoin(const Aquifer& a, float r, float t, const double* terms)
{
    const detail::UnconfinedArguments args = unconfinedArgumentsAt(a, r, t);
    return unconfinedInversion(args.ts, stehfestWeights12().data(), terms);
}

// The unconfined series needs 30 * 2^(-log10(beta) - 2) eigen-terms at beta = (r/b)^2 Kv/Kh,
// most at the nearest distance a computation takes. Beyond the terms one set of shared roots
// holds, every time of the computation would solve and keep that many roots (and each value
// beyond them its own), which for Kv = 1e-38 took minutes and most of a gigabyte: such inputs
// are refused, naming the three that set beta. Realistic aquifers need a few thousand terms.
std::string unconfinedSeriesProblem(const Aquifer& a)
{
    // Every unconfined value raises its distance to this minimum, so no point of a computation can
    // have a smaller beta. Testing this one case covers the whole grid and all wells.
    const double ratio = double(detail::kMinimumDistance) / a.thickness;
    const double beta = ratio * ratio * a.verticalK / a.horizontalK;
    if (unconfinedTermCount(beta) <= UnconfinedRoots::kMaxSharedTerms)
        return {};
    // The smallest beta whose term count stays within the bound.
    const double smallestBeta = std::pow(10.0, -(std::log2(double(UnconfinedRoots::kMaxSharedTerms) / 30) + 2));
    // The bound on beta comes from solving the term rule for beta, and dividing by (r/b)^2 turns
    // it into a bound on Kv/Kh. For example, a smallest beta of 1e-12 with r/b = 0.001 asks for a
    // Kv/Kh of at least 1e-6.
    const double smallestRatio = smallestBeta / (ratio * ratio);
    return "The vertical hydraulic conductivity is too small against the horizontal hydraulic conductivity and the "
           "saturated thickness for the unconfined solution: Kv/Kh is "
        + formatText("%.3g", double(a.verticalK) / a.horizontalK) + ", and with this thickness it must be at least "
        + formatText("%.3g", smallestRatio) + ".";
}

// The series check comes last because it divides by the thickness and the horizontal conductivity,
// which must be known to be above 0 by then.
std::string unconfinedInput(const Aquifer& a)
{
    if (!positive(a.horizontalK))
        return notPositive("Horizontal hydraulic conductivity", a.horizontalK);
    if (!positive(a.verticalK))
        return notPositive("Vertical hydraulic conductivity", a.verticalK);
    if (!positive(a.specificYield))
        return notPositive("Specific yield", a.specificYield);
    if (!positive(a.thickness))
        return notPositive("Saturated thickness", a.thickness);
    return unconfinedSeriesProblem(a);
}

// Each test names the input that most directly drives its argument, and the first failure wins. As
// in smallStorativity the distance is taken as given, but u is tested as a double, since the
// unconfined arguments are formed from the unrounded value.
std::string unconfinedFault(const Aquifer& a, float r, float t)
{
    const double u = detail::dimensionlessTime(a, r, t);
    const detail::UnconfinedArguments args = detail::unconfinedArguments(a, r, u);
    // The negated comparison also catches a u that is NaN. ts is tested beside it because a very
    // small u can still be above 0 while ts overflows.
    if (!(u > 0) || !std::isfinite(args.ts))
        return "Storativity is too small for this transmissivity and pumping time: ";
    if (!std::isfinite(args.sigma) || !(args.sigma > 0))
        return "Storativity is too small compared with the specific yield: ";
    if (!std::isfinite(args.beta))
        return "Vertical hydraulic conductivity is too large compared with the horizontal one and the "
               "saturated thickness: ";
    return {};
}

// Unconfined, exact: the whole eigen-series inverted by de Hoog's method, its roots of one
// time shared by every distance, each node's roots a part of their own.

class SharedExactRoots final : public TimePreparation {
public:
    // The smallest beta is kept because the nodes are solved later, part by part, and each needs
    // to know how far its roots must reach.
    SharedExactRoots(double tsTimesBeta, double sigma, double smallestBeta)
        : m_roots(tsTimesBeta, sigma), m_smallestBeta(smallestBeta)
    {
    }
    int parts() const override { return m_roots.nodeCount(); }
    // Nodes count from 0 like the parts, so no shift is needed here, unlike in SharedRoots.
    void solvePart(int part) override { m_roots.solveNode(part, m_smallestBeta); }
    // Roots solved short of what a distance needs are extended by the distance itself.
    bool serves(const Aquifer&, float, float) const override { return true; }
    const ExactUnconfinedRoots& roots() const { return m_roots; }

private:
    ExactUnconfinedRoots m_roots;
    double m_smallestBeta;
};

double exactUnconfined(const Aquifer& a, float r, float t, float, const TimePreparation* prepared)
{
    const detail::UnconfinedArguments args = unconfinedArgumentsAt(a, r, t);
    // The cast relies on prepared coming from exactUnconfinedPreparation. A beta that is 0 or NaN
    // does not go to the shared roots but to the standalone function.
    if (prepared && args.beta > 0)
        return static_cast<const SharedExactRoots*>(prepared)->roots().wellFunction(args.ts, args.beta);
    return exactUnconfinedWellFunction(args.ts, args.beta, args.sigma);
}

// The nearest distance has the smallest beta and so asks for the most roots; solving for it covers
// the distances farther out.
std::unique_ptr<TimePreparation> exactUnconfinedPreparation(const Aquifer& a, float t, float smallest)
{
    smallest = std::max(smallest, kMinimumDistance);
    const detail::UnconfinedArguments args =
        detail::unconfinedArguments(a, smallest, detail::dimensionlessTime(a, smallest, t));
    auto roots = std::make_unique<SharedExactRoots>(detail::unconfinedTsTimesBeta(a, t), args.sigma, args.beta);
    // Without valid roots or a beta above 0 there is nothing to share, and exactUnconfined works
    // out each distance alone.
    if (!roots->roots().valid() || !(args.beta > 0))
        return nullptr;
    return roots;
}

// Leaky with aquitard storage: one form, inverted at every distance on its own.

double leakyStorage(const Aquifer& a, float r, float t, float rOverB, const TimePreparation*)
{
    const double u = clampedU(a, r, t);
    // The storage ratio is the same for every distance and time, but it is formed anew on each
    // call because this solution has no preparation to keep it in.
    return leakyStorageWellFunction(u, rOverB, aquitardStorageRatio(a.aquitardSpecificStorage, a.aquitardThickness,
                                                                    a.storativity));
}

// Used when the arguments pass their checks and the value is still not finite. It ends in a colon
// because the caller adds the well.
constexpr const char* kNoLeakageFactor =
    "The aquitard conductivity and thickness do not give a leakage factor for this transmissivity: ";

// The entries point at each other through otherForm and withAquitardStorage, so they are declared
// before the first one is defined. extern is what lets a const object be declared without its
// initialiser.
extern const Solution kExactTheis, kExactLeaky, kExactUnconfined, kLeakyStorage;

constexpr const char* kTheisParameters[] = {"transmissivity", "storativity"};
// One list for the three leaky entries, with or without aquitard storage.
constexpr const char* kLeakyParameters[] = {"transmissivity", "storativity", "aquitardK", "aquitardSpecificStorage"};
constexpr const char* kUnconfinedParameters[] = {"transmissivity", "storativity", "horizontalK", "specificYield",
                                                 "verticalK"};

// Members an entry does not name keep their defaults, so leaving one out is a statement too. Only
// the two Theis entries give a values function for whole batches of distances.
const Solution kDocumentedTheis{.name = "Theis",
                                .cost = SolutionCost::lookup,
                                .usesLeakage = false,
                                .value = documentedTheis,
                                .values = documentedTheisValues,
                                .inputProblem = noFurtherInput,
                                .argumentFault = smallStorativity,
                                .otherForm = &kExactTheis,
                                .documentedForm = true,
                                .aquiferName = "theis-confined",
                                .confinedSeries = true,
                                .fitParameters = kTheisParameters};
const Solution kExactTheis{.name = "Theis, exact",
                           .cost = SolutionCost::lookup,
                           .usesLeakage = false,
                           .value = exactTheis,
                           .values = exactTheisValues,
                           .inputProblem = noFurtherInput,
                           .argumentFault = smallStorativity,
                           .otherForm = &kDocumentedTheis,
                           .aquiferName = "theis-confined",
                           .confinedSeries = true,
                           .fitParameters = kTheisParameters,
                           .exactConstant = true};
// The only entry marked checkedAgainstExact; its otherForm is the exact function it can be
// compared with.
const Solution kDocumentedLeaky{.name = "leaky",
                                .cost = SolutionCost::lookup,
                                .usesLeakage = true,
                                .value = documentedLeaky,
                                .inputProblem = leakyInput,
                                .argumentFault = smallStorativity,
                                .nonFiniteValue = kNoLeakageFactor,
                                .otherForm = &kExactLeaky,
                                .documentedForm = true,
                                .aquiferName = "leaky-confined",
                                .seriesName = "leaky",
                                .fitParameters = kLeakyParameters,
                                .checkedAgainstExact = true,
                                .withAquitardStorage = &kLeakyStorage};
// Its cost differs from the documented form's: quadrature instead of a lookup.
const Solution kExactLeaky{.name = "leaky, exact",
                           .cost = SolutionCost::quadrature,
                           .usesLeakage = true,
                           .value = exactLeaky,
                           .inputProblem = leakyInput,
                           .argumentFault = smallStorativity,
                           .nonFiniteValue = kNoLeakageFactor,
                           .otherForm = &kDocumentedLeaky,
                           .aquiferName = "leaky-confined",
                           .seriesName = "leaky",
                           .fitParameters = kLeakyParameters,
                           .withAquitardStorage = &kLeakyStorage,
                           .exactConstant = true};
// laplaceTerms, laplaceTerm, invert and worthSplitting belong together: worthSplitting picks the
// values, laplaceTerm gives their terms and invert joins them. No other entry has them. value and
// laplaceTerm both cast what prepare returns, so these three must agree on its type.
const Solution kUnconfinedSolution{.name = "unconfined",
                           .cost = SolutionCost::series,
                           .usesLeakage = false,
                           .value = unconfined,
                           .prepare = unconfinedPreparation,
                           .costAt = unconfinedCost,
                           .laplaceTerms = kStehfestTerms,
                           .laplaceTerm = unconfinedLaplace,
                           .invert = unconfinedJoin,
                           .worthSplitting = unconfinedWorthSplitting,
                           .inputProblem = unconfinedInput,
                           .argumentFault = unconfinedFault,
                           .otherForm = &kExactUnconfined,
                           .documentedForm = true,
                           .aquiferName = "unconfined",
                           .seriesName = "unconfined",
                           .fitParameters = kUnconfinedParameters,
                           .transmissivityFromConductivity = true,
                           .waterTable = true,
                           .stehfestInversion = true};
// Shares the input check, fault texts and cost estimate of the Stehfest form, but its preparation
// is of another type, so the prepared roots of the two must never be exchanged.
const Solution kExactUnconfined{.name = "unconfined, exact",
                                .cost = SolutionCost::series,
                                .usesLeakage = false,
                                .value = exactUnconfined,
                                .prepare = exactUnconfinedPreparation,
                                .costAt = unconfinedCost,
                                .inputProblem = unconfinedInput,
                                .argumentFault = unconfinedFault,
                                .otherForm = &kUnconfinedSolution,
                                .aquiferName = "unconfined",
                                .seriesName = "unconfined",
                                .fitParameters = kUnconfinedParameters,
                                .transmissivityFromConductivity = true,
                                .waterTable = true,
                                .exactConstant = true};
// Has no otherForm, and solutionOf never returns it: it is reached through withAquitardStorage of
// the other two leaky entries.
const Solution kLeakyStorage{.name = "leaky with aquitard storage",
                             .cost = SolutionCost::quadrature,
                             .usesLeakage = true,
                             .value = leakyStorage,
                             .inputProblem = leakyInput,
                             .argumentFault = smallStorativity,
                             .nonFiniteValue = kNoLeakageFactor,
                             .aquiferName = "leaky-confined",
                             .seriesName = "leaky",
                             .fitParameters = kLeakyParameters,
                             .exactConstant = true};

}  // namespace

// A null solution, as an unknown aquifer type gives, counts as not taking it.
bool takesExactConstant(const Solution* solution)
{
    return solution && solution->exactConstant;
}

// Returns null for an aquifer type that is none of the three, so callers must test the result; the
// input check turns it into a message. The entries are constants of the program and are never
// freed.
const Solution* solutionOf(int aquiferType, WellFunctionSet functions)
{
    const bool exact = functions == WellFunctionSet::exact;
    switch (aquiferType) {
    case kTheisConfined:
        return exact ? &kExactTheis : &kDocumentedTheis;
    case kLeakyConfined:
        return exact ? &kExactLeaky : &kDocumentedLeaky;
    case kUnconfined:
        return exact ? &kExactUnconfined : &kUnconfinedSolution;
    default:
        return nullptr;
    }
}

// With aquitard storage in use, the documented and the exact leaky forms both lead to the same
// entry, so the chosen set of well functions no longer matters there. Other aquifer types ignore
// the storage, since their entries name no such solution.
const Solution* solutionFor(const ProjectData& data, const ProjectExtensions& extensions)
{
    const Solution* solution = solutionOf(data.aquiferType, extensions.wellFunctions.set);
    if (solution && solution->withAquitardStorage && extensions.aquitardStorage.used())
        return solution->withAquitardStorage;
    return solution;
}

}  // namespace sorvan
