// SPDX-License-Identifier: MIT
// The words of the accuracy readout: status bar, report line and sorvan-batch --accuracy (std only).
#ifndef SORVAN_REPORT_ACCURACYLINE_H
#define SORVAN_REPORT_ACCURACYLINE_H

#include "model/projectextensions.h"

#include <string>

namespace sorvan {

// "Leaky approximation: up to 5.7 % from the exact function on this grid" after a
// computation with the documented functions; with the exact ones "Exact leaky function:
// the documented approximation is up to 5.7 % from it on this grid". Empty when the
// readout measured nothing.
std::string accuracyReadoutText(const AccuracyReadout& readout);

// The report's line before the grid block: the readout, or for the exact set what was
// used when nothing was measured (the unconfined solution, results read from a file).
// Empty for the documented set without a readout.
std::string accuracyReportLine(const ProjectData& data, const WellFunctions& functions);

}  // namespace sorvan

#endif
