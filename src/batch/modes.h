// SPDX-License-Identifier: MIT
// The modes of sorvan-batch; each returns the process exit code (0 ok, 1 file error, 2 usage, 3 --fail-on).
#ifndef SORVAN_BATCH_MODES_H
#define SORVAN_BATCH_MODES_H

#include <string>
#include <vector>

namespace sorvan::batch {

constexpr int kExitOk = 0;
constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;
// --fail-on: a receptor at the status asked for or worse.
constexpr int kExitReceptors = 3;

// `wellfn theis U`, `wellfn leaky U RB`, `wellfn unconfined TS BETA SIGMA`: args follow "wellfn".
int runWellFunctionMode(const std::vector<std::string>& args);
// `PROJECT.svp [--recompute] [--report FILE] [--grid FILE] [--save FILE] [--bmp FILE]
// [--emf FILE] [--size WxH] [--geotiff FILE] [--contours FILE] [--wells FILE] [--crs CODE]
// [--hydrographs FILE.csv] [--times T1,T2,...] [--observations FILE.csv ...] [--fit P1,P2,...]
// [--fit-residuals linear|log] [--fit-window T1,T2] [--fit-report FILE.json] [--checks]
// [--fail-on exceeded|at-risk]`: args start with the project path.
int runProjectMode(const std::vector<std::string>& args);

// One line on standard error, "sorvan-batch: MESSAGE", and the usage exit code.
int usageError(const std::string& message);

}  // namespace sorvan::batch

#endif
