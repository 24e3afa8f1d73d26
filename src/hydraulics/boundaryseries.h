// SPDX-License-Identifier: MIT
// The image series of parallel boundaries: when it has settled, and past the time where images are slow, its eigenfunction continuation (std only).
#ifndef SORVAN_HYDRAULICS_BOUNDARYSERIES_H
#define SORVAN_HYDRAULICS_BOUNDARYSERIES_H

#include "hydraulics/imagewells.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/welldrawdown.h"
#include "model/projectdata.h"

#include <functional>
#include <string>
#include <vector>

namespace sorvan {

// Images per well a series may sum; one that has not settled by then is refused.
constexpr int kImageBudget = 20000;
// A confined (Theis) series that would need more images than this per well sums images only
// up to a quarter of the narrowest width's diffusion time, and eigenfunctions after it: the
// float distances each image's W takes would otherwise add up beyond 1e-7 of the peak.
constexpr int kImagesBeforeEigenfunctions = 200;

namespace detail {

// W of the aquifer at distance r (at least kMinimumDistance) after elapsed time units.
using DistanceWellFunction = std::function<double(double r, float elapsed)>;

// The rule every sum of images follows. Images of generation k lie at least (k - 1) times
// the narrowest width from any point of the aquifer, and W falls with distance, so the
// generations after g add at most sum_k n_k W((k - 1) L) per unit of |rate|: the series has
// settled when that bound is below kSeriesTolerance of the peak drawdown. Immutable once
// built: safe to share between threads.
class BoundarySeries {
public:
    BoundarySeries(const ImageSystem& system, const Aquifer& aquifer, const std::vector<PumpingTerm>& terms,
                   DistanceWellFunction wellFunction);

    // The terms the images sum: a confined term whose images would be too many ends there at
    // the eigenfunction time, its later part is lateDrawdown's.
    const std::vector<PumpingTerm>& imageTerms() const { return m_imageTerms; }
    bool hasLatePart() const { return !m_late.empty(); }
    // The drawdown of the eigenfunction parts at (x, y), 0 without any.
    double lateDrawdown(double x, double y) const;

    // Whether the images summed through generation g leave less than kSeriesTolerance of peak.
    bool settled(int generation, double peak) const;
    // The last generation within kImageBudget images per well.
    int generationLimit() const { return m_generationLimit; }
    // A scale no drawdown near a well falls below: that of every term at half the narrowest
    // width. A point's series is measured against it (or its own value, when larger).
    double scale() const { return m_scale; }

private:
    struct LateTerm {
        double u0, v0, q, from, to;
    };
    void splitLateTerms(int beforeEigenfunctions);
    double boundOf(int generation) const;
    double lateValue(const LateTerm& term, double u, double v) const;

    const ImageSystem* m_system;
    Aquifer m_aquifer;
    DistanceWellFunction m_wellFunction;
    std::vector<PumpingTerm> m_imageTerms;
    std::vector<LateTerm> m_late;
    double m_narrowest = 0, m_diffusivity = 0, m_scale = 0;
    bool m_confined = false;
    int m_generationLimit = 0;
    std::vector<double> m_bounds;  // by generation, as far as any point needs them
};

// W of the aquifer's solution as the superposition takes it: the distance as a float, r/B
// from it, each value solved on its own.
DistanceWellFunction distanceWellFunction(const Aquifer& aquifer, double leakage);

// What the program says when the boundaries' series cannot settle within kImageBudget for
// the drawdown at `time` (calculation units, named in the user's unit).
std::string boundarySeriesRefusal(const ProjectData& data, const Solution* solution, const ImageSystem& system,
                                  float time);

// Why the boundaries' series cannot settle for the drawdown at `time` (calculation units),
// "" when it can (or there is no series).
std::string boundarySeriesProblem(const ProjectData& data, const ProjectExtensions& extensions, float time);

}  // namespace detail
}  // namespace sorvan

#endif
