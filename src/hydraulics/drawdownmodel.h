// SPDX-License-Identifier: MIT
// The drawdown of a project at any points and times, and per unit rate of each well (std only).
#ifndef SORVAN_HYDRAULICS_DRAWDOWNMODEL_H
#define SORVAN_HYDRAULICS_DRAWDOWNMODEL_H

#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sorvan {

struct PumpingTerm;
namespace detail {
struct Superposition;
struct TermGroups;
}

struct ModelPoint {
    float x = 0, y = 0;
};

// The aquifer fields a fit varies (calculation units, as in ProjectData).
struct AquiferParameters {
    float transmissivity = 0, storativity = 0;
    float aquitardK = 0, aquitardThickness = 0;
    float horizontalK = 0, verticalK = 0, specificYield = 0, aquiferThickness = 0;
    // 1 / length unit; 0 for none (the aquitardStorage key).
    float aquitardSpecificStorage = 0;

    static AquiferParameters of(const ProjectData& data, const ProjectExtensions& extensions);
    // Writes the fields back (transmissivity kept in step with horizontalK for the
    // unconfined type is the caller's choice).
    void applyTo(ProjectData& data) const;
};

// Whether each distinct well-function value (by distance, time and r/B where the solution
// reads it) is computed once per evaluation. automatic keeps them for the dear solutions
// only: the documented functions and E1 cost about as much as a look-up.
enum class ValueCache { automatic, on, off };

// How unconfined values are evaluated. sharedRoots solves the eigenvalues of the series
// once per time for every distance (hydraulics/unconfinedroots.h) and leaves per distance
// only the K0 sum: several times faster, and within about 1e-7 relative of perDistance,
// the documented solution solved anew for every distance, kept as the reference.
enum class UnconfinedEigenvalues { sharedRoots, perDistance };

// How an evaluation runs; every choice of threads and cache gives the same values bit for
// bit (the eigenvalue choice may move them by 1e-7).
struct EvaluationOptions {
    // 0: one per processor the process may run on, fewer (none started) for work too
    // small to pay for them; 1: the calling thread alone.
    int threads = 0;
    ValueCache cache = ValueCache::automatic;
    UnconfinedEigenvalues eigenvalues = UnconfinedEigenvalues::sharedRoots;
};

// A project's superposition, built once and immutable: safe to use from several threads.
// Built from the project in calculation units and its extensions (schedules, boundaries,
// well functions). A copy is cheap (the parts are shared).
class DrawdownModel {
public:
    // Why the project cannot be computed is returned in problem, and the model then gives 0.
    static DrawdownModel build(const ProjectData& data, const ProjectExtensions& extensions, std::string& problem);
    // The same without refusing what projectInputProblem refuses (the map diagnoses the
    // values that come of it); problem names boundaries that cannot be computed, and the
    // model then has no images. An unknown aquifer type gives 0.
    static DrawdownModel buildAsGiven(const ProjectData& data, const ProjectExtensions& extensions, std::string& problem);

    // Drawdown (length unit) at (x, y) after t (time unit) since the start of pumping.
    double drawdown(float x, float y, float t) const;
    // out[p * times.size() + n] = drawdown at points[p] and times[n].
    // With boundaries each term's images join it, the series of each point stopping by one
    // rule; the superposition's sum is formed as the map's (float by float without images).
    void evaluate(std::span<const ModelPoint> points, std::span<const float> times, std::span<float> out) const;
    void evaluate(std::span<const ModelPoint> points, std::span<const float> times, std::span<float> out,
                  const EvaluationOptions& options) const;
    // out[p * wells.size() + w] = drawdown at points[p] at time t per unit rate (1 rate unit,
    // calculation units) of the pumping well wells[w] (0-based well-list index), as if it
    // pumped alone at a constant rate from time 0, its images included.
    void unitResponses(std::span<const int> wells, std::span<const ModelPoint> points, float t,
                       std::span<double> out) const;
    // The same model with other aquifer parameters (wells, schedules and boundaries kept).
    DrawdownModel withAquifer(const AquiferParameters& parameters) const;

    // The project as built (its drawdown grid is not kept) and its extensions.
    const ProjectData& data() const;
    const ProjectExtensions& extensions() const;

    // Whether the project can be computed (build gave no problem).
    bool computable() const;

    // The parts the evaluation loop reads (hydraulics/superposition.h), and the terms of
    // the superposition at each of the times, for the grid's own use of that loop.
    const detail::Superposition& superposition() const;
    detail::TermGroups termsAt(std::span<const float> times) const;

private:
    struct State;
    std::shared_ptr<const State> m_state;
};

}  // namespace sorvan

#endif
