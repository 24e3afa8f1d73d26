// SPDX-License-Identifier: MIT
// The hydrographs as a CSV file: one row per time, one column per curve (std only).
#ifndef SORVAN_REPORT_HYDROGRAPHCSV_H
#define SORVAN_REPORT_HYDROGRAPHCSV_H

#include "hydraulics/hydrographs.h"
#include "model/projectdata.h"

#include <string>

namespace sorvan {

// UTF-8, comma-separated, "\n" line ends: the header "time [min]" (or "[d]"), then
// "NAME [ft]" (or "[m]") per curve, monitoring wells first; then one row per time in
// increasing order, the time in timeUnit and the drawdowns in the length unit, each "%.6g".
// Cells holding a comma, quote or line end are quoted with doubled quotes.
std::string hydrographCsvText(const ProjectData& units, const Hydrographs& hydrographs);

// Written to path through a temporary file renamed over it when complete; false with the
// reason (in the user's terms, without the path) on failure, nothing left at path then.
bool writeHydrographCsvFile(const std::string& path, const ProjectData& units, const Hydrographs& hydrographs,
                            std::string& reason);

}  // namespace sorvan

#endif
