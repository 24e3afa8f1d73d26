// SPDX-License-Identifier: MIT
// Observation files: measured drawdowns in the hydrograph CSV form, read into the project's units (std only).
#ifndef SORVAN_MODEL_OBSERVATIONCSV_H
#define SORVAN_MODEL_OBSERVATIONCSV_H

#include "model/observations.h"
#include "model/projectdata.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorvan {

constexpr std::size_t kMaxObservationFileBytes = std::size_t(64) << 20;

// UTF-8, comma-separated (cells may be quoted as the hydrograph CSV quotes them); lines
// starting with '#' and blank lines are skipped. The first other line is the header:
// "time [min]" or "time [d]", then "NAME [ft]" or "NAME [m]" per series, NAME one of
// `names`. Each further line is a time since the start of pumping (not below 0) and a
// drawdown per series; an empty cell is no observation. Times and drawdowns are converted
// into the units of `units` (1 d = 1440 min, 1 m = 3.281 ft) and appended to `read`, one
// series per column in file order, each with the points it has.
// Returns the first problem as "LABEL: line L, column C: reason" (label names the file),
// leaving `read` unchanged then, or empty.
std::string readObservationCsv(std::string_view text, const std::string& label, const ProjectData& units,
                               const std::vector<std::string>& names, std::vector<ObservationSeries>& read);

// The same for a file; its path is the label.
std::string readObservationCsvFile(const std::string& path, const ProjectData& units,
                                   const std::vector<std::string>& names, std::vector<ObservationSeries>& read);

} // namespace sorvan

#endif
