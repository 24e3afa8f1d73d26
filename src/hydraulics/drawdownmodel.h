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

// A project's superposition, built once and immutable: safe to use from several threads.
// Built from the project in calculation units and its extensions (schedules, boundaries,
// well functions). A copy is cheap (the parts are shared).
class DrawdownModel {
public:
    // Why the project cannot be computed is returned in problem, and the model then gives 0.
    static DrawdownModel build(const ProjectData& data, const ProjectExtensions& extensions, std::string& problem);

    // Drawdown (length unit) at (x, y) after t (time unit) since the start of pumping.
    double drawdown(float x, float y, float t) const;
    // out[p * times.size() + n] = drawdown at points[p] and times[n].
    void evaluate(std::span<const ModelPoint> points, std::span<const float> times, std::span<float> out) const;
    // out[p * wells.size() + w] = drawdown at points[p] at time t per unit rate (1 rate unit,
    // calculation units) of the pumping well wells[w] (0-based well-list index), as if it
    // pumped alone at a constant rate from time 0, its images included.
    void unitResponses(std::span<const int> wells, std::span<const ModelPoint> points, float t,
                       std::span<double> out) const;
    // The same model with other aquifer parameters (wells, schedules and boundaries kept).
    DrawdownModel withAquifer(const AquiferParameters& parameters) const;

    const ProjectData& data() const;
    const ProjectExtensions& extensions() const;

private:
    struct State;
    std::shared_ptr<const State> m_state;
};

}  // namespace sorvan

#endif
