// SPDX-License-Identifier: MIT
// The loadable module of the solvers: Ceres, Clp and their two dozen libraries load with it, not with every run (std + Ceres + Clp).
#include "hydraulics/solverfunctions.h"

extern "C" __attribute__((visibility("default"))) const sorvan::SolverFunctions* sorvanSolverFunctions()
{
    static const sorvan::SolverFunctions functions{sorvan::fitAquifer, sorvan::solveDesign};
    return &functions;
}
