// SPDX-License-Identifier: MIT
// Well rows in user units, their point layer through GDAL and their CSV table (std + GDAL).
#include "export/welllayer.h"

#include "export/gistarget.h"
#include "export/gisvalues.h"
#include "export/vectorfile.h"
#include "model/boundaries.h"
#include "core/csvcell.h"
#include "core/numbertext.h"
#include "core/plaintext.h"
#include "core/savefile.h"
#include "model/units.h"

#include <ogr_feature.h>
#include <ogr_geometry.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>

namespace sorvan {

namespace {

// The rates in both unit systems, converted with the program's own factors on a copy
// of the unit fields and rates only.
void ratesInBothUnits(const ProjectData& data, std::array<float, kMaxWells>& user, std::array<float, kMaxWells>& calc)
{
    // The caller's data is const and the conversion works in place, so a small scratch project
    // takes it. The full set of contours, results and boundaries stays out of it.
    ProjectData units;
    units.lengthUnit = data.lengthUnit;
    units.rateUnit = data.rateUnit;
    units.wellCount = data.wellCount;
    units.wellRate = data.wellRate;
    // unitState says which system the stored rates are in. That side is copied unchanged and only
    // the other goes through the conversion, so rates the user typed are not altered by rounding
    // there and back.
    if (data.unitState == kCalculationUnits) {
        calc = data.wellRate;
        convertUnits(units, kToUserUnits);
        user = units.wellRate;
    } else {
        user = data.wellRate;
        convertUnits(units, kToCalculationUnits);
        calc = units.wellRate;
    }
}

std::string csvNumber(float value)
{
    // A NaN or infinity becomes an empty cell, so no "nan" or "inf" reaches a program that reads
    // the table. Six significant digits turn 1234.5678 into 1234.57.
    return std::isfinite(value) ? formatText("%.6g", double(value)) : std::string();
}

// The receptor attributes by their index: a Shapefile cuts names to ten characters.
struct ReceptorFields {
    // -1 means not created. writeWells fills all three before it builds a feature, and calls
    // setReceptorFields only when that succeeded. Looking up "percent_of_available" by name would
    // fail in a Shapefile, where the field ends up as "percent_of".
    int available = -1, percent = -1, status = -1;
};

// Empty for a well that is not a receptor, and a receptor's percent and status without results.
void setReceptorFields(OGRFeature& feature, const ReceptorFields& fields, const std::optional<ReceptorResult>& receptor)
{
    if (receptor)
        feature.SetField(fields.available, decimalValue(receptor->availableDrawdown));
    else
        feature.SetFieldNull(fields.available);
    // Rounded to one decimal to agree with the CSV column: 43.27 becomes 432.7, then 433, then
    // 43.3.
    if (receptor && receptor->percentOfAvailable)
        feature.SetField(fields.percent, std::round(*receptor->percentOfAvailable * 10) / 10);
    else
        feature.SetFieldNull(fields.percent);
    if (receptor && receptor->status)
        feature.SetField(fields.status, receptorStatusName(*receptor->status));
    else
        feature.SetFieldNull(fields.status);
}

}  // namespace

std::vector<WellRow> wellRows(const ProjectData& data)
{
    return wellRows(data, ProjectExtensions{});
}

std::vector<WellRow> wellRows(const ProjectData& data, const ProjectExtensions& extensions)
{
    std::array<float, kMaxWells> user{}, calc{};
    ratesInBothUnits(data, user, calc);
    // The count comes from the project, so it is held to the size of the arrays: -1 gives no rows,
    // and a count that is too large stops at kMaxWells.
    const int wells = std::clamp(data.wellCount, 0, kMaxWells);
    // Without valid results the limit is 0, so the test below fails for each well and no stale
    // drawdown is exported.
    const int monitored = data.resultsValid == 1 ? std::clamp(data.monitorCount, 0, kMaxMonitorWells) : 0;
    std::vector<WellRow> rows;
    int monitor = 0;
    for (int k = 0; k < wells; ++k) {
        const auto w = std::size_t(k);
        WellRow row;
        row.name = utf8Text(withoutPadding(data.wellName[w]));
        // The threshold applies to the calculation-unit rate, while the row carries the user-unit
        // one. This flag also decides which wells are counted as monitoring wells below, so a
        // different test here would shift drawdowns to the wrong wells.
        row.pumping = std::fabs(calc[w]) > kPumpingRateThreshold || scheduleOfWell(extensions.schedules, k);
        row.x = data.wellX[w];
        row.y = data.wellY[w];
        row.rate = user[w];
        // The monitoring list is read from entry 1. For wells pumping, monitoring, pumping,
        // monitoring, the second well reads entry 1 and the fourth entry 2. The counter must
        // advance for each monitoring well, even one whose drawdown is blank, and must not advance
        // for a pumping well; the order of the && terms ensures both.
        if (!row.pumping && ++monitor <= monitored && std::size_t(monitor) < data.monitorDrawdown.size()) {
            const float drawdown = data.monitorDrawdown[std::size_t(monitor)];
            if (std::isfinite(drawdown) && !isBlankDrawdown(drawdown))
                row.drawdown = drawdown;
        }
        rows.push_back(row);
    }
    // A result names its well by position in the list, which is also the row's position, so this
    // has to wait until all rows exist and must come before any sorting or filtering.
    for (ReceptorResult& result : receptorResults(data, extensions))
        rows[std::size_t(result.well)].receptor = std::move(result);
    return rows;
}

std::string wellCsvText(const ProjectData& data)
{
    return wellCsvText(data, ProjectExtensions{});
}

std::string wellCsvText(const ProjectData& data, const ProjectExtensions& extensions)
{
    // This one flag governs both the header and the rows, which keeps their column counts equal.
    // It depends on the project having receptors, not on any of them having a result.
    const bool receptors = !extensions.receptors.empty();
    const std::string length = lengthUnitSymbol(data);
    std::string text = "name,kind,x [" + length + "],y [" + length + "],rate [" + rateUnitSymbol(data)
        + "],drawdown [" + length + "]";
    if (receptors)
        text += ",available_drawdown [" + length + "],percent_of_available,status";
    text += "\n";
    for (const WellRow& row : wellRows(data, extensions)) {
        text += csvCell(row.name) + (row.pumping ? ",pumping," : ",monitoring,") + csvNumber(row.x) + ","
            + csvNumber(row.y) + "," + csvNumber(row.rate) + "," + (row.drawdown ? csvNumber(*row.drawdown) : "");
        // A well that is not a receptor adds ",,,": three empty cells, so the line still matches
        // the header.
        if (receptors) {
            const ReceptorResult* r = row.receptor ? &*row.receptor : nullptr;
            text += "," + (r ? csvNumber(r->availableDrawdown) : std::string()) + ","
                + (r && r->percentOfAvailable ? formatText("%.1f", *r->percentOfAvailable) : std::string()) + ","
                + (r && r->status ? receptorStatusName(*r->status) : "");
        }
        text += "\n";
    }
    return text;
}

bool writeWells(const std::string& path, const ProjectData& data, const std::string& crsWkt, std::string& reason)
{
    return writeWells(path, data, ProjectExtensions{}, crsWkt, reason);
}

bool writeWells(const std::string& path, const ProjectData& data, const ProjectExtensions& extensions,
                const std::string& crsWkt, std::string& reason)
{
    VectorFormat format;
    if (!vectorFormatFor(path, true, format, reason))
        return false;
    // The table is plain text written without GDAL, and it has no place for a coordinate system,
    // so crsWkt goes unused on this path.
    if (format == VectorFormat::Csv)
        return saveFileAtomically(path, wellCsvText(data, extensions), reason);
    const bool receptors = !extensions.receptors.empty();

    const bool dxf = format == VectorFormat::Dxf;
    VectorFile file(path, format);
    // The layer has to exist before fields can be added. The chain stops at the first failure,
    // with reason already set by the call that failed. For DXF the addField calls succeed without
    // doing anything.
    if (!file.open("wells", dxf ? wkbPoint25D : wkbPoint, crsWkt, reason) || !file.addField("name", OFTString, reason)
        || !file.addField("kind", OFTString, reason) || !file.addField("rate", OFTReal, reason)
        || !file.addField("rate_unit", OFTString, reason) || !file.addField("drawdown", OFTReal, reason)
        || !file.addField("unit", OFTString, reason))
        return false;
    ReceptorFields fields;
    if (receptors && file.hasAttributes()) {
        const auto add = [&](const char* name, OGRFieldType type, int& index) {
            if (!file.addField(name, type, reason))
                return false;
            // A new field goes to the end, so its index is the count less one. In a layer that
            // began with no fields, the six above take 0 to 5 and these get 6, 7 and 8.
            index = file.layer()->GetLayerDefn()->GetFieldCount() - 1;
            return true;
        };
        if (!add("available_drawdown", OFTReal, fields.available) || !add("percent_of_available", OFTReal, fields.percent)
            || !add("status", OFTString, fields.status))
            return false;
    }
    const std::string length = lengthUnitSymbol(data), rate = rateUnitSymbol(data);
    for (const WellRow& row : wellRows(data, extensions)) {
        // The feature takes its fields from the layer definition as it stands now, so each field
        // must have been added before this loop.
        OGRFeature feature(file.layer()->GetLayerDefn());
        const char* kind = row.pumping ? "pumping" : "monitoring";
        // These names have at most ten characters, so they survive a Shapefile's limit and can be
        // looked up by name, unlike the receptor fields.
        if (file.hasAttributes()) {
            feature.SetField("name", row.name.c_str());
            feature.SetField("kind", kind);
            feature.SetField("rate", decimalValue(row.rate));
            feature.SetField("rate_unit", rate.c_str());
            // No drawdown is written as null, which keeps it distinct from a computed drawdown of
            // 0.
            if (row.drawdown && std::isfinite(*row.drawdown))
                feature.SetField("drawdown", decimalValue(*row.drawdown));
            else
                feature.SetFieldNull(feature.GetFieldIndex("drawdown"));
            feature.SetField("unit", length.c_str());
            if (receptors)
                setReceptorFields(feature, fields, row.receptor);
        } else {
            // DXF features have a built-in "Layer" field, and its value picks the drawing layer
            // the point lands on.
            feature.SetField("Layer", kind);
        }
        OGRPoint point(decimalValue(row.x), decimalValue(row.y));
        // A height cannot be null, so a pumping well or one without results sits at 0, the same as
        // a monitoring well with zero drawdown.
        if (dxf)
            point.setZ(row.drawdown && std::isfinite(*row.drawdown) ? decimalValue(*row.drawdown) : 0.0);
        // SetGeometry copies the point, so the local one may go out of scope.
        feature.SetGeometry(&point);
        if (!file.add(feature, reason))
            return false;
    }
    // Success is known only here, because closing the dataset can still report a write failure,
    // and only after that does the file move to its target.
    return file.finish(reason);
}

}  // namespace sorvan
