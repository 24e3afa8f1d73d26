// SPDX-License-Identifier: MIT
// The report's sections on receptor wells and on the checks, written only when asked for (std only).
#ifndef SORVAN_REPORT_RECEPTORREPORT_H
#define SORVAN_REPORT_RECEPTORREPORT_H

#include "hydraulics/projectchecks.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <string>
#include <vector>

namespace sorvan {

// "Receptor wells": each receptor's name, predicted and available drawdown, percent of
// available and status, data in user units; "\n" line ends (the report writes CR LF). Empty
// without receptors, so the report of such a project is the one before.
std::string receptorReportSection(const ProjectData& data, const ProjectExtensions& extensions);

// "Checks": the number of findings, then one line a finding, "CODE: text".
std::string checksReportSection(const std::vector<CheckFinding>& findings);

}  // namespace sorvan

#endif
