// SPDX-License-Identifier: MIT
// A fit's results as the fit report JSON and as the table sorvan-batch prints (std only).
#ifndef SORVAN_REPORT_FITREPORT_H
#define SORVAN_REPORT_FITREPORT_H

#include "hydraulics/aquiferfit.h"

#include <string>

namespace sorvan {

// {"aquifer", "wellFunctions", "residuals", "parameters": [{"name", "unit", "initial",
// "value", "standardError", "lower95", "upper95"}], "rmse", "unit", "observations",
// "degreesOfFreedom", "correlation", "converged", "iterations", "series": [{"name",
// "points", "rmse"}]}; undetermined errors and correlations are null. One line, "\n" ended.
std::string fitReportJson(const FitResult& fit);

bool writeFitReportFile(const std::string& path, const FitResult& fit, std::string& reason);

// One row per parameter: name, value, standard error, 95 % interval, unit ("not determined"
// in place of the last three numbers when they do not exist), then the RMSE per series and
// overall with the number of observations.
std::string fitTableText(const FitResult& fit);

} // namespace sorvan

#endif
