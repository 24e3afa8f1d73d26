// SPDX-License-Identifier: MIT
// The solvers module of sorvan-batch; its fitAquifer and solveDesign are defined in solverloader.cpp.
#ifndef SORVAN_BATCH_SOLVERLOADER_H
#define SORVAN_BATCH_SOLVERLOADER_H

#include <string>

namespace sorvan::batch {

// Whether the solvers module loads (it is loaded once); problem says why not.
bool solversLoaded(std::string& problem);

}  // namespace sorvan::batch

#endif
