// SPDX-License-Identifier: MIT
// The summary report of a project and the SURFER ASCII grid ("DSAA") that ends it (std only).
#ifndef SORVAN_REPORT_REPORTWRITER_H
#define SORVAN_REPORT_REPORTWRITER_H

#include "hydraulics/projectchecks.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace sorvan {

// The whole report as bytes, every line ending in CR LF. Converts data to user units
// first when unitState is 2 and leaves it there (a second report converts nothing).
// Uses whatever results data holds. Throws std::invalid_argument when drawdownGrid has
// fewer values than nx, ny describe (the record's invariant broken).
// The forms without extensions write the documented report, which an empty
// ProjectExtensions gives too; extension sections come before the grid block, which stays
// last for SURFER (the schedules follow the pumping time).
std::string reportText(ProjectData& data);
// With the extensions' sections before the grid block: the boundaries, their arrangement
// and the images used. Without extensions the bytes of the report above.
std::string reportText(ProjectData& data, const ProjectExtensions& extensions);
// accuracyLine: also the accuracy readout of the latest computation as one line before the
// grid block, which the exact well functions always write (report/accuracyline.h).
std::string reportText(ProjectData& data, const ProjectExtensions& extensions, bool accuracyLine);
// checks: also a "Checks" section with these findings before the grid block (none when null).
// The receptor wells' section follows the monitoring wells whenever the project has receptors.
std::string reportText(ProjectData& data, const ProjectExtensions& extensions, bool accuracyLine,
                       const std::vector<CheckFinding>* checks);

// The same report written to out.
void writeReport(ProjectData& data, std::ostream& out);
void writeReport(ProjectData& data, const ProjectExtensions& extensions, std::ostream& out);

// Only the grid block: the report's bytes from the line "DSAA" to its end. Needs no unit
// conversion (lengths and drawdowns are the same in both systems). A node beyond a
// boundary is written as SURFER's blank, the text 1.70141e+038 after a space.
std::string surferGridText(const ProjectData& data);

// The report or the grid block written to path through a temporary file renamed over it
// when complete. On failure returns false with reason (in the user's terms, without the
// path); nothing is left at path then, or the previous file is left as it was.
bool writeReportFile(const std::string& path, ProjectData& data, std::string& reason);
bool writeReportFile(const std::string& path, ProjectData& data, const ProjectExtensions& extensions,
                     std::string& reason);
bool writeReportFile(const std::string& path, ProjectData& data, const ProjectExtensions& extensions,
                     bool accuracyLine, std::string& reason);
bool writeReportFile(const std::string& path, ProjectData& data, const ProjectExtensions& extensions,
                     bool accuracyLine, const std::vector<CheckFinding>* checks, std::string& reason);
bool writeSurferGridFile(const std::string& path, const ProjectData& data, std::string& reason);

} // namespace sorvan

#endif
