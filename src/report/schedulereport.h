// SPDX-License-Identifier: MIT
// The report's section on pumping schedules, written only when a well has one (std only).
#ifndef SORVAN_REPORT_SCHEDULEREPORT_H
#define SORVAN_REPORT_SCHEDULEREPORT_H

#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <string>

namespace sorvan {

// Each scheduled well's steps in user units, with "\n" line ends (the report turns them
// into CR LF); empty without schedules, so the report of such a project is the documented one.
std::string scheduleReportSection(const ProjectData& data, const ProjectExtensions& extensions,
                                  const char* timeWord, const char* rateWord);

}  // namespace sorvan

#endif
