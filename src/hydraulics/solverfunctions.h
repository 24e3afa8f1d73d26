// SPDX-License-Identifier: MIT
// The fit's least squares and the design's linear programmes as one table, for a program that loads
// them (and Ceres and Clp) only when a run needs them (std only).
#ifndef SORVAN_HYDRAULICS_SOLVERFUNCTIONS_H
#define SORVAN_HYDRAULICS_SOLVERFUNCTIONS_H

#include "hydraulics/aquiferfit.h"
#include "hydraulics/designsolver.h"

namespace sorvan {

// fitAquifer of hydraulics/aquiferfit.h and solveDesign of hydraulics/designsolver.h.
struct SolverFunctions {
    FitResult (*fitAquifer)(const ProjectData& data, const ProjectExtensions& extensions, const FitRequest& request);
    DesignSolution (*solveDesign)(const ProjectData& data, const ProjectExtensions& extensions);
};

// The module's one exported function, and the file it is built as.
using SolverFunctionsEntry = const SolverFunctions* (*)();
inline constexpr const char* kSolverFunctionsSymbol = "sorvanSolverFunctions";
inline constexpr const char* kSolverModuleFile = "libsorvan_solvers.so";

}  // namespace sorvan

#endif
