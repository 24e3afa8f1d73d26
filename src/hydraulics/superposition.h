// SPDX-License-Identifier: MIT
// The one evaluation loop of every drawdown: terms and their images at points, each distinct value once (std only).
#ifndef SORVAN_HYDRAULICS_SUPERPOSITION_H
#define SORVAN_HYDRAULICS_SUPERPOSITION_H

#include "hydraulics/drawdownmodel.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/progresspacer.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/solution.h"
#include "hydraulics/welldrawdown.h"

#include <cstdint>
#include <span>
#include <vector>

namespace sorvan::detail {

// What the evaluation reads of a model.
struct Superposition {
    const Solution* solution = nullptr;
    Aquifer aquifer;
    double leakage = 0;                  // B: r/B is r / leakage
    const ImageSystem* images = nullptr; // null or empty for none
};

struct EvaluationControl {
    EvaluationOptions options;
    // Progress of a grid: the points are its nodes in storage order (ny + 1 to a column).
    ProgressPacer* pacer = nullptr;
    int ny = 0;
    // The first points that progress counts (the nodes); 0: all.
    std::size_t progressPoints = 0;
    // Per point, 0 for one beyond a boundary: it gets kBlankDrawdown. Null: all inside.
    const char* inside = nullptr;
};

// The terms of the superposition in groups (one per time, or per well for unit responses).
struct TermGroups {
    std::vector<PumpingTerm> terms;
    std::vector<std::uint32_t> first{0};  // group n: terms[first[n]] .. terms[first[n + 1] - 1]

    std::size_t size() const { return first.size() - 1; }
    void endGroup() { first.push_back(std::uint32_t(terms.size())); }
};

struct SeriesReport {
    int imagesUsed = 0;          // images per term of the longest series
    bool limitReached = false;   // never set: a series that cannot settle is unsettled
    // A series cannot settle within kImageBudget (BoundarySeries): the first such group, -1
    // for none. The values are then not to be used.
    int unsettledGroup = -1;
    bool eigenfunctions = false;  // a series continued by eigenfunctions
};

// out[p * groups.size() + n] = the drawdown at points[p] of the terms of group n. Without images and with floatSum the terms
// accumulate as float += double in their order (the documented sum); otherwise the sum
// over terms and images is formed in double. Every thread count and cache gives the same
// values bit for bit. With images, each group's series follows BoundarySeries: its
// stopping rule, its eigenfunction part past the image time, and its budget.
void superpose(const Superposition& model, std::span<const ModelPoint> points,
               const TermGroups& groups, bool floatSum, std::span<double> out,
               const EvaluationControl& control, SeriesReport* report = nullptr);

}  // namespace sorvan::detail

#endif
