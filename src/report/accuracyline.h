// SPDX-License-Identifier: MIT
// The words of the accuracy readout: status bar, report line and sorvan-batch --accuracy (std only).
#ifndef SORVAN_REPORT_ACCURACYLINE_H
#define SORVAN_REPORT_ACCURACYLINE_H

#include "model/projectextensions.h"

#include <string>

namespace sorvan {

// "Documented leaky functions: up to 0.00087 m (1.8 %) from the exact ones, at (480, 520)"
// after a computation with the documented functions; with the exact ones "Exact leaky
// functions: the documented ones are up to ... from them, at ...". The absolute figure in
// the length unit of units, the percentage among drawdowns of at least 1 % of the grid's
// largest; a sampled estimate says so. Empty when the readout measured nothing.
std::string accuracyReadoutText(const AccuracyReadout& readout, const ProjectData& units);

// The report's line before the grid block: the readout, or for the exact set what was
// used when nothing was measured (a solution of one form, no readout asked for).
// Empty for the documented set without a readout.
std::string accuracyReportLine(const ProjectData& data, const WellFunctions& functions);

}  // namespace sorvan

#endif
