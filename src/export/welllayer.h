// SPDX-License-Identifier: MIT
// The wells as a GIS point layer or a CSV table, in the user's units (std + GDAL).
#ifndef SORVAN_EXPORT_WELLLAYER_H
#define SORVAN_EXPORT_WELLLAYER_H

#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "model/receptors.h"

#include <optional>
#include <string>
#include <vector>

namespace sorvan {

struct WellRow {
    std::string name;
    bool pumping = false;  // the computation's test: |rate| above the threshold in calculation units
    float x = 0, y = 0;
    float rate = 0;                 // user units
    std::optional<float> drawdown;  // computed, for monitoring wells with results inside the aquifer
    std::optional<ReceptorResult> receptor;  // for a monitoring well that is a receptor
};

// The wells in list order, rates in user units whatever unitState holds. A monitoring
// well's drawdown is its entry of the monitoring list when results are valid.
std::vector<WellRow> wellRows(const ProjectData& data);
// The same with the extensions: a well with a schedule pumps (as the computation has it),
// and receptors carry their result.
std::vector<WellRow> wellRows(const ProjectData& data, const ProjectExtensions& extensions);

// By the extension: .csv writes the table (UTF-8, one header line "name,kind,x [ft],
// y [ft],rate [gpm],drawdown [ft]", numbers with %.6g, an empty drawdown for pumping
// wells); otherwise a point layer (see vectorFormatFor) with the attributes name, kind
// ("pumping" or "monitoring"), rate, rate_unit, drawdown and unit (of the drawdown). DXF
// has no attribute table: there each well is a point on a DXF layer named after its kind,
// a monitoring well's height its drawdown. False with reason; nothing is left at path then.
// With receptors the table gains the columns "available_drawdown [ft],percent_of_available,
// status" (percent with one decimal) and the layer the attributes available_drawdown,
// percent_of_available and status, empty for wells that are not receptors; without them
// both are as above.
bool writeWells(const std::string& path, const ProjectData& data, const std::string& crsWkt, std::string& reason);
bool writeWells(const std::string& path, const ProjectData& data, const ProjectExtensions& extensions,
                const std::string& crsWkt, std::string& reason);

// The CSV table's bytes.
std::string wellCsvText(const ProjectData& data);
std::string wellCsvText(const ProjectData& data, const ProjectExtensions& extensions);

}  // namespace sorvan

#endif
