// SPDX-License-Identifier: MIT
// sorvan-batch's fitAquifer and solveDesign: those of the solvers module, loaded on first use,
// so a run without --fit or a design never loads Ceres or Clp. Defined here, they keep the
// linker from taking the solver's own files (and the libraries they need) into the program
// (a call that pulled them in would fail to link as a second definition); the report's design
// section reaches the module through them too.
#include "hydraulics/solverfunctions.h"

#include "batch/moduleloader.h"
#include "batch/solverloader.h"

namespace sorvan {

namespace {

const batch::LoadedModule<SolverFunctions>& solvers()
{
    return batch::loadedModule<SolverFunctions>(
        {kSolverModuleFile, kSolverFunctionsSymbol, "the solvers", "the solvers module"});
}

}  // namespace

bool batch::solversLoaded(std::string& problem)
{
    problem = solvers().problem;
    return solvers().functions != nullptr;
}

FitResult fitAquifer(const ProjectData& data, const ProjectExtensions& extensions, const FitRequest& request)
{
    if (const SolverFunctions* functions = solvers().functions)
        return functions->fitAquifer(data, extensions, request);
    FitResult refused;
    refused.problem = solvers().problem;
    return refused;
}

DesignSolution solveDesign(const ProjectData& data, const ProjectExtensions& extensions)
{
    if (const SolverFunctions* functions = solvers().functions)
        return functions->solveDesign(data, extensions);
    DesignSolution refused;
    refused.problem = solvers().problem;
    return refused;
}

}  // namespace sorvan
