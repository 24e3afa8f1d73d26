// SPDX-License-Identifier: MIT
// The drawdown grid: superposed well solutions at every node and monitoring well (std only).
#ifndef SORVAN_HYDRAULICS_GRIDCOMPUTATION_H
#define SORVAN_HYDRAULICS_GRIDCOMPUTATION_H

#include "hydraulics/drawdownmodel.h"
#include "hydraulics/progress.h"
#include "hydraulics/progresspacer.h"
#include "hydraulics/projectinput.h"
#include "hydraulics/welldrawdown.h"
#include "model/boundaries.h"
#include "model/projectextensions.h"
#include "model/projectdata.h"
#include "model/wellfunctionskey.h"

#include <string>
#include <vector>

namespace sorvan {

struct GridOptions {
    // Worker threads for the node loop: 0 means one per processor the process may run on
    // (its affinity mask), fewer for a grid too small to pay for them; 1 computes on the
    // calling thread in node order. threads 1 with the cache off (and per-distance
    // eigenvalues for the unconfined type) is the plain computation, step by step (rOverB
    // written before every wellDrawdown call).
    int threads = 0;
    ValueCache cache = ValueCache::automatic;
    ProgressClock clock = systemProgressClock;
    UnconfinedEigenvalues eigenvalues = UnconfinedEigenvalues::sharedRoots;
    // The project's extensions, or none for the documented project (an empty
    // ProjectExtensions gives it too, bit for bit). Their boundaries' image counts are
    // written back into them.
    ProjectExtensions* extensions = nullptr;
    // Where to say why a computation was refused, or none.
    std::string* problem = nullptr;
};

// Fills drawdownGrid, the monitoring list, drawdownMin/Max and the contour levels from the
// input fields (calculation units) and sets resultsValid. For each choice of eigenvalues
// every thread count and cache gives bit-identical results, rOverB's final value included
// (the unconfined monitoring wells share their own roots per time; a hydrograph ends on
// their values bit for bit). Progress goes through ProgressPacer on the
// calling thread: on one thread once per node; with several it polls the workers and
// reports the share of the work done as a node position in storage order (the work runs
// costliest first, not in node order). Returns false, changing nothing,
// when nx or ny is below 1 or the arrays are not sized for them. A computation whose
// nodes or monitoring drawdowns are not all finite numbers (inputs that
// projectInputProblem refuses, or inputs beyond what a float carries) is not taken: the
// values become 0, resultsValid 0, problem names the input (nonFiniteValuesProblem) and
// false is returned. A contourLevelCount outside 0..10 is taken as the nearest of them.
//
// With extensions: their straight-line boundaries add image wells, nodes beyond a line
// hold kBlankDrawdown and are left out of the extremes, and the image count goes into
// extensions.boundaries (false, changing nothing, when boundaryInputProblem refuses the
// lines or the wells); the sum runs over the terms of pumpingTerms
// (hydraulics/pumpingterms.h) at the pumping time, so scheduled wells pump by their steps
// and are not monitoring wells, and the images of a scheduled well follow its steps;
// wellFunctions.set chooses the Theis and leaky functions.
bool computeDrawdownGrid(ProjectData& data, ProgressObserver& progress, const GridOptions& options = GridOptions{});

// What the grids of one project at several pumping times share: the model, the nodes in
// storage order then the monitoring wells as the points of one evaluation, and which of
// them lie in the aquifer. No field it reads may change but the pumping time.
struct GridSetUp {
    DrawdownModel model;
    std::vector<ModelPoint> points;
    std::vector<char> inside;
    bool reference = false;
};

// computeDrawdownGrid in two steps: the set-up (false, changing nothing, when the grid is
// refused before any value is computed; the monitoring list is its only change to data),
// then the computation at data.pumpingTime, as often as wanted with the same options.
bool setUpDrawdownGrid(ProjectData& data, const GridOptions& options, GridSetUp& setUp);
bool computeDrawdownGrid(ProjectData& data, const GridSetUp& setUp, ProgressObserver& progress,
                         const GridOptions& options = GridOptions{});

}  // namespace sorvan

#endif
