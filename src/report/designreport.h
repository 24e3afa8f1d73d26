// SPDX-License-Identifier: MIT
// The dewatering design's report: its JSON file and its section of the summary report (std only).
#ifndef SORVAN_REPORT_DESIGNREPORT_H
#define SORVAN_REPORT_DESIGNREPORT_H

#include "hydraulics/designsolver.h"

#include <string>

namespace sorvan {

// {"feasible", "objective", "totalRate", "unit", "rates": [{"well", "name", "rate"}],
//  "controlPoints": [{"name", "drawdown", "minDrawdown", "binding"}],
//  "limitPoints": [{"name", "drawdown", "maxDrawdown", "binding"}], "message"}
// "well" is the 0-based well-list index; rates in the rate unit, drawdowns in the length unit.
// A refused design writes feasible false, no rates or points, and the refusal as message.
std::string designReportJson(const DesignSolution& solution);
bool writeDesignReportFile(const std::string& path, const DesignSolution& solution, std::string& reason);

// The design and its solution as text lines ("\n" ends), as the terminal and the report show
// them: the rates, then every control and limit point with its drawdown and bound, the
// binding ones marked, then the message.
std::string designSolutionText(const DesignSolution& solution, const char* lengthSymbol);

// The summary report's section: empty without a design, so the report of such a project is
// the documented one. Solves the design for the project (data in either unit state, unchanged).
std::string designReportSection(const ProjectData& data, const ProjectExtensions& extensions);

} // namespace sorvan

#endif
