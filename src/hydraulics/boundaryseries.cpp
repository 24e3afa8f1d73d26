// SPDX-License-Identifier: MIT
// The image series' bound and stopping rule, and the eigenfunction series of a pair of lines after the image time (std only).
#include "hydraulics/boundaryseries.h"

#include "core/numbertext.h"
#include "hydraulics/solution.h"
#include "model/units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace sorvan::detail {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Where an image part of a term ends: the narrowest pair's width squared over 4 D. There,
// generation k adds W of at least (k - 1)^2 (e^-(k-1)^2 of a 1-D image), and the first
// omitted eigenfunction decays by e^-45 or more.
constexpr double kSwitchShare = 0.25;
// u of the farthest generation an image sum needs (E1(20) = 1e-10).
constexpr double kImageReach = 20;
// A 1-D image series of the wider pair before its own switch time: 9 generations, the last
// at e^-64 of the first.
constexpr int kWideImageGenerations = 9;
// Eigenfunctions are kept while e^(-lambda^2 D t) at the start of their interval exceeds e^-60.
constexpr double kModeDecay = 60;

// exp(x^2) erfc(x) for x >= 0, without the overflow and underflow of its two factors.
double scaledErfc(double x)
{
    if (x < 25)
        return std::exp(x * x) * std::erfc(x);
    const double y = 1 / (x * x);
    return (1 - y / 2 + 0.75 * y * y - 1.875 * y * y * y) / (x * std::sqrt(kPi));
}

// e^(-2 sqrt(a b)) erfc(sqrt(a t) - sqrt(b / t)) + e^(2 sqrt(a b)) erfc(sqrt(a t) + sqrt(b / t)),
// a > 0: the part of the antiderivative of t^-1/2 e^(-a t - b / t) that changes.
double erfcPair(double a, double b, double t)
{
    const double p = std::sqrt(a * t), q = std::sqrt(b / t);
    const double decay = std::exp(-a * t - b / t);
    const double plus = decay * scaledErfc(p + q);
    const double minus = p >= q ? decay * scaledErfc(p - q) : std::exp(-2 * std::sqrt(a * b)) * std::erfc(p - q);
    return plus + minus;
}

// The integral of t^-1/2 e^(-a t - b / t) from t0 to t1.
double decayIntegral(double a, double b, double t0, double t1)
{
    if (a == 0) {
        const auto g = [b](double t) {
            return 2 * std::sqrt(t) * std::exp(-b / t) - 2 * std::sqrt(kPi * b) * std::erfc(std::sqrt(b / t));
        };
        return g(t1) - g(t0);
    }
    return 0.5 * std::sqrt(kPi / a) * (erfcPair(a, b, t0) - erfcPair(a, b, t1));
}

// The integral of e^(-a t) from t0 to t1.
double exponentialIntegral(double a, double t0, double t1)
{
    if (a == 0)
        return t1 - t0;
    return std::exp(-a * t0) * -std::expm1(-a * (t1 - t0)) / a;
}

struct Mode {
    double coefficient, rate;  // phi(x) phi(x0) and lambda^2 D
};

// The terms of the 1-D Green's function between the axis's two lines (sum of
// phi_m(u) phi_m(u0) e^(-lambda_m^2 D t)) that still count from time `from` on.
std::vector<Mode> modesOf(const ImageSystem::Axis& axis, double u, double u0, double diffusivity, double from)
{
    const double width = axis.offset[1] - axis.offset[0];
    const double x = u - axis.offset[0], x0 = u0 - axis.offset[0];
    const bool noFlow0 = axis.sign[0] > 0, noFlow1 = axis.sign[1] > 0;
    // No-flow at both lines: cosines from m = 0 (the constant 1/a); constant head at both:
    // sines from m = 1; one of each: quarter waves, cosines starting at a no-flow line.
    const double shift = noFlow0 == noFlow1 ? 0 : 0.5;
    std::vector<Mode> modes;
    for (int m = noFlow0 && noFlow1 ? 0 : noFlow0 == noFlow1 ? 1 : 0;; ++m) {
        const double k = (m + shift) * kPi / width;
        const double rate = k * k * diffusivity;
        if (rate * from > kModeDecay)
            break;
        double product;
        if (k == 0)
            product = 1 / width;
        else if (noFlow0)
            product = 2 / width * std::cos(k * x) * std::cos(k * x0);
        else
            product = 2 / width * std::sin(k * x) * std::sin(k * x0);
        modes.push_back({product, rate});
    }
    return modes;
}

struct Image1d {
    double distance, sign;
};

std::vector<Image1d> imagesOf(const ImageSystem& system, const ImageSystem::Axis& axis, double u, double u0)
{
    std::vector<ImageSystem::Mirror> mirrors;
    system.appendMirrors(axis, u0, kWideImageGenerations, mirrors);
    std::vector<Image1d> images;
    for (const ImageSystem::Mirror& m : mirrors)
        images.push_back({u - m.position, m.sign});
    return images;
}

double widthOf(const ImageSystem::Axis& axis)
{
    return axis.count == 2 ? axis.offset[1] - axis.offset[0] : kInfinity;
}

}  // namespace

BoundarySeries::BoundarySeries(const ImageSystem& system, const Aquifer& aquifer, const std::vector<PumpingTerm>& terms,
                               DistanceWellFunction wellFunction)
    : m_system(&system), m_aquifer(aquifer), m_wellFunction(std::move(wellFunction)), m_imageTerms(terms)
{
    m_narrowest = std::min(widthOf(system.axis(0)), widthOf(system.axis(1)));
    m_diffusivity = double(aquifer.transmissivity) / aquifer.storativity;
    if (!system.hasSeries())
        return;
    int images = 0, beforeEigenfunctions = 0;
    for (int g = 1;; ++g) {
        images += system.imageCount(g);
        if (images > kImageBudget)
            break;
        m_generationLimit = g;
        if (images <= kImagesBeforeEigenfunctions)
            beforeEigenfunctions = g;
    }
    for (const PumpingTerm& term : terms)
        m_scale += std::fabs(drawdownOfValue(m_wellFunction(0.5 * m_narrowest, term.elapsed), term.q, aquifer));

    // The eigenfunctions solve the diffusion equation of the confined aquifer alone.
    m_confined = aquifer.solution && aquifer.solution->confinedSeries;
    if (m_confined)
        splitLateTerms(beforeEigenfunctions);
    // The bounds up to where they no longer count for any point, kept for every caller.
    std::vector<double> bounds{0};
    for (int k = 1; k <= m_generationLimit + 2; ++k) {
        bounds.push_back(boundOf(k));
        if (bounds.back() == 0)
            break;
        if (k >= 2 && bounds[std::size_t(k)] < bounds[std::size_t(k) - 1] &&
            bounds[std::size_t(k)] <= 1e-3 * kSeriesTolerance * m_scale)
            break;
    }
    m_bounds = std::move(bounds);
}

void BoundarySeries::splitLateTerms(int beforeEigenfunctions)
{
    const ImageSystem& system = *m_system;
    const double reach = beforeEigenfunctions * m_narrowest;
    const double imageTime = reach * reach / (4 * m_diffusivity * kImageReach);
    const double switchTime = kSwitchShare * m_narrowest * m_narrowest / m_diffusivity;
    for (PumpingTerm& term : m_imageTerms) {
        if (!(term.elapsed > imageTime) || !(term.elapsed > switchTime))
            continue;
        // The images end at the float time they are evaluated at, the eigenfunctions start there.
        const float end = float(switchTime);
        m_late.push_back({system.coordinate(0, term.x, term.y), system.coordinate(1, term.x, term.y), term.q,
                          double(end), term.elapsed});
        term.elapsed = end;
    }
}

double BoundarySeries::boundOf(int generation) const
{
    if (std::size_t(generation) < m_bounds.size())
        return m_bounds[std::size_t(generation)];
    const double r = std::max(double(kMinimumDistance), (generation - 1) * m_narrowest);
    double bound = 0;
    for (const PumpingTerm& term : m_imageTerms)
        bound += std::fabs(drawdownOfValue(m_wellFunction(r, term.elapsed), term.q, m_aquifer));
    bound *= m_system->imageCount(generation);
    return std::isfinite(bound) ? bound : kInfinity;
}

bool BoundarySeries::settled(int generation, double peak) const
{
    if (!m_system->hasSeries())
        return true;
    const double allowed = kSeriesTolerance * std::fabs(peak);
    double sum = 0, previous = 0;
    for (int k = generation + 1; k <= generation + m_generationLimit + 2; ++k) {
        const double b = boundOf(k);
        sum += b;
        if (!(sum <= allowed))
            return false;
        if (b == 0)
            return true;
        // The bounds fall faster and faster (W at least like e^-r, the counts at most
        // linearly): the rest is below a geometric series of the latest ratio.
        if (previous > 0 && b < previous) {
            const double ratio = b / previous;
            if (sum + b * ratio / (1 - ratio) <= allowed)
                return true;
        }
        previous = b;
    }
    return false;
}

double BoundarySeries::lateDrawdown(double x, double y) const
{
    if (m_late.empty())
        return 0;
    const double u = m_system->coordinate(0, x, y), v = m_system->coordinate(1, x, y);
    double total = 0;
    for (const LateTerm& term : m_late)
        total += drawdownOfValue(lateValue(term, u, v), float(term.q), m_aquifer);
    return total;
}

// W's share of the times from `from` to `to`: 4 pi D times the integral of the product of the
// two axes' 1-D Green's functions, the narrower pair's by eigenfunctions, the other axis's by
// its images until its own switch time (if it is a pair) and by eigenfunctions after it.
double BoundarySeries::lateValue(const LateTerm& term, double u, double v) const
{
    const double d = m_diffusivity;
    const ImageSystem::Axis& a = m_system->axis(0);
    const ImageSystem::Axis& b = m_system->axis(1);
    const double switchA = a.count == 2 ? kSwitchShare * widthOf(a) * widthOf(a) / d : kInfinity;
    const double switchB = b.count == 2 ? kSwitchShare * widthOf(b) * widthOf(b) / d : kInfinity;
    const bool aNarrow = switchA <= switchB;
    const ImageSystem::Axis& narrow = aNarrow ? a : b;
    const ImageSystem::Axis& other = aNarrow ? b : a;
    const double p = aNarrow ? u : v, p0 = aNarrow ? term.u0 : term.v0;
    const double q = aNarrow ? v : u, q0 = aNarrow ? term.v0 : term.u0;
    // Not before the term's own start (its float image time may lie past the double one).
    const double middle = std::max(term.from, std::min(std::max(switchA, switchB), term.to));

    double total = 0;
    if (middle > term.from) {
        const std::vector<Mode> modes = modesOf(narrow, p, p0, d, term.from);
        const std::vector<Image1d> images = imagesOf(*m_system, other, q, q0);
        double sum = 0;
        for (const Mode& m : modes)
            for (const Image1d& i : images)
                sum += m.coefficient * i.sign *
                       decayIntegral(m.rate, i.distance * i.distance / (4 * d), term.from, middle);
        total += sum / std::sqrt(4 * kPi * d);
    }
    if (term.to > middle) {
        const std::vector<Mode> first = modesOf(narrow, p, p0, d, middle);
        const std::vector<Mode> second = modesOf(other, q, q0, d, middle);
        for (const Mode& m : first)
            for (const Mode& n : second)
                total += m.coefficient * n.coefficient * exponentialIntegral(m.rate + n.rate, middle, term.to);
    }
    return 4 * kPi * d * total;
}

std::string boundarySeriesRefusal(const ProjectData& data, const Solution* solution, const ImageSystem& system,
                                  float time)
{
    const char* type = solution ? solution->seriesName : "";
    return formatText("The image series of the %s does not settle to %.0e of the peak drawdown within %d images "
                      "per pumping well at %g %s (the %s aquifer's series has no faster form): choose an earlier "
                      "time or boundaries farther apart.",
                      arrangementName(system.arrangement()), kSeriesTolerance, kImageBudget,
                      double(convertTime(data, time, kToUserUnits)), timeUnitSymbol(data), type);
}

DistanceWellFunction distanceWellFunction(const Aquifer& aquifer, double leakage)
{
    return [aquifer, leakage](double r, float elapsed) {
        return aquifer.solution ? aquifer.solution->value(aquifer, toFloat(r), elapsed, leakageParameter(r, leakage), nullptr)
                                : 0.0;
    };
}

std::string boundarySeriesProblem(const ProjectData& data, const ProjectExtensions& extensions, float time)
{
    if (extensions.boundaries.empty())
        return {};
    std::string problem;
    const ImageSystem system = ImageSystem::build(extensions.boundaries.lines, data, extensions, problem);
    if (system.empty() || !system.hasSeries())
        return problem;
    const Aquifer aquifer(data, solutionFor(data, extensions), extensions.wellFunctions.set);
    const BoundarySeries series(system, aquifer, pumpingTerms(data, extensions, time),
                                distanceWellFunction(aquifer, leakageFactor(data)));
    return series.settled(series.generationLimit(), series.scale()) ? std::string()
                                                                    : boundarySeriesRefusal(data, aquifer.solution, system, time);
}

}  // namespace sorvan::detail
