// SPDX-License-Identifier: MIT
// Observation files: the header's names and units, the rows' numbers, each refusal placed (std only).
#include "model/observationcsv.h"

#include "core/floatround.h"
#include "core/numbertext.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace sorvan {

namespace {

// Reads measured drawdowns from comma-separated text, or from a file loaded into such text, and
// converts them into the project's units. The first line that is neither blank nor a '#' line
// fixes the series and both conversion factors; the lines after it add points to those series.
// Results gather in a local list that is appended to the caller's list at the very end, so a
// problem, returned as text with its place, leaves that list alone. The helpers split a line into
// cells, a heading into name and unit, and check numbers.
constexpr double kMinutesPerDay = 1440;
constexpr double kFeetPerMetre = 3.281;

// Strips blanks and tabs at both ends; text made up of nothing else gives an empty string.
// Carriage returns are not stripped here, the caller removes them from the line end.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// The cells of one line; a quoted cell keeps its commas and its doubled quotes become one.
// False when a quote is left open.
bool splitCells(std::string_view line, std::vector<std::string>& cells)
{
    cells.clear();
    std::string cell;
    bool quoted = false, wasQuoted = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (quoted) {
            // A doubled quote inside a quoted cell is tested before a closing one: "a""b" reads as
            // a"b. The extra step of k skips the second quote, which would otherwise close the
            // cell.
            if (c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
                cell += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"' && trimmed(cell).empty()) {
            // A quote opens a quoted cell when the cell holds at most blanks so far, and those are
            // dropped. After other text, as in 5"x, it is an ordinary character.
            quoted = wasQuoted = true;
            cell.clear();
        } else if (c == ',') {
            // Quoted cells keep their outer blanks, unquoted ones lose them.
            cells.push_back(wasQuoted ? cell : trimmed(cell));
            cell.clear();
            wasQuoted = false;
        } else {
            cell += c;
        }
    }
    // The last cell has no comma after it. This line also gives each line at least one cell, which
    // makes cells[0] valid for the caller.
    cells.push_back(wasQuoted ? cell : trimmed(cell));
    return !quoted;
}

// "NAME [unit]": the name and the unit, false when the brackets are missing.
bool splitHeading(const std::string& cell, std::string& name, std::string& unit)
{
    // The last opening bracket counts, so a name may hold brackets itself: "P[1] [m]" gives "P[1]"
    // and "m". As the cell ends in ']', its size is at least open + 2 and the subtraction below
    // cannot wrap around.
    const auto open = cell.rfind('[');
    if (open == std::string::npos || cell.empty() || cell.back() != ']')
        return false;
    name = trimmed(std::string_view(cell).substr(0, open));
    unit = trimmed(std::string_view(cell).substr(open + 1, cell.size() - open - 2));
    return true;
}

// The whole cell as a finite number.
bool cellNumber(const std::string& cell, double& value)
{
    std::size_t used = 0;
    value = parseLeadingDouble(cell, &used);
    // The number must fill the whole cell, so an empty cell or one with text after the number
    // fails.
    return used > 0 && used == cell.size() && std::isfinite(value)
        && std::fabs(value) <= double(std::numeric_limits<float>::max());
}

} // namespace

std::string readObservationCsv(std::string_view text, const std::string& label, const ProjectData& units,
                               const std::vector<std::string>& names, std::vector<ObservationSeries>& read)
{
    // A UTF-8 byte order mark would otherwise become part of the first heading, which then would
    // not equal "time".
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // Column 0 stands for the whole line and leaves the column out of the message.
    const auto at = [&](std::size_t line, std::size_t column) {
        return label + ": line " + std::to_string(line) + (column ? ", column " + std::to_string(column) : "") + ": ";
    };

    std::vector<ObservationSeries> series;
    double timeFactor = 1, valueFactor = 1;
    bool header = false;
    std::vector<std::string> cells;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start <= text.size();) {
        // Without a further newline find() returns npos, and min() cuts that to the text's end;
        // start then becomes size() + 1 and the loop stops. After a final newline one more empty
        // line is seen and skipped.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Skipped lines have already been counted, so reported line numbers match the file. A '#'
        // after leading blanks does not make a comment line.
        if (trimmed(line).empty() || line.front() == '#')
            continue;
        // The unclosed cell was stored too, so cells.size() is its column.
        if (!splitCells(line, cells))
            return at(lineNumber, cells.size()) + "a quoted cell is not closed";

        if (!header) {
            header = true;
            std::string name, unit;
            if (!splitHeading(cells[0], name, unit) || name != "time")
                return at(lineNumber, 1) + "the first heading must be \"time [min]\" or \"time [d]\", not \"" + cells[0] + "\"";
            if (unit != "min" && unit != "d")
                return at(lineNumber, 1) + "the time unit must be min or d, not \"" + unit + "\"";
            const bool fileDays = unit == "d", projectDays = units.timeUnit == 2;
            // File unit to project unit: 0.5 d in a project in minutes becomes 0.5 * 1440 = 720,
            // and 720 min in a project in days becomes 0.5.
            timeFactor = fileDays == projectDays ? 1 : fileDays ? kMinutesPerDay : 1 / kMinutesPerDay;
            std::string valueUnit;
            for (std::size_t c = 1; c < cells.size(); ++c) {
                if (!splitHeading(cells[c], name, unit) || name.empty())
                    return at(lineNumber, c + 1) + "a heading must be \"NAME [ft]\" or \"NAME [m]\", not \"" + cells[c] + "\"";
                if (unit != "ft" && unit != "m")
                    return at(lineNumber, c + 1) + "the unit of " + name + " must be ft or m, not \"" + unit + "\"";
                // valueUnit is empty until the first series heading sets it; one unit for all
                // columns lets a single valueFactor serve them.
                if (!valueUnit.empty() && unit != valueUnit)
                    return at(lineNumber, c + 1) + "the drawdowns must all be in one unit";
                valueUnit = unit;
                // The hydrograph CSV guards a name that a spreadsheet would run ("-P1") with an
                // apostrophe; its own files read back.
                const auto known = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
                // The name as written is looked up first, so a project name that really begins
                // with an apostrophe is kept whole. The apostrophe goes only when the rest is a
                // known name.
                if (!known(name) && name.size() > 1 && name[0] == '\'' && std::string("=+-@\t\r").find(name[1]) != std::string::npos
                    && known(name.substr(1)))
                    name.erase(0, 1);
                if (!known(name))
                    return at(lineNumber, c + 1) + name + " is not a monitoring well or hydrograph point of the project";
                // Compared after the apostrophe is removed, so "-P1" and "'-P1" count as the same
                // series.
                for (const ObservationSeries& before : series)
                    if (before.name == name)
                        return at(lineNumber, c + 1) + name + " is given twice";
                series.push_back({name, {}});
            }
            if (series.empty())
                return at(lineNumber, 0) + "there is no series after the time column";
            const bool fileMetres = valueUnit == "m", projectMetres = units.lengthUnit == 2;
            // 10 m in a project in feet becomes 32.81; equal units leave the value unscaled.
            valueFactor = fileMetres == projectMetres ? 1 : fileMetres ? kFeetPerMetre : 1 / kFeetPerMetre;
            continue;
        }

        // Keeps series[c - 1] below within bounds. With two series, a fourth cell is reported at
        // column 4. A line with fewer cells is accepted and adds nothing to the series left out.
        if (cells.size() > series.size() + 1)
            return at(lineNumber, series.size() + 2) + "there are more cells than headings";
        double time = 0;
        if (!cellNumber(cells[0], time))
            return at(lineNumber, 1) + "\"" + cells[0] + "\" is not a number";
        if (time < 0)
            return at(lineNumber, 1) + "the time is negative";
        for (std::size_t c = 1; c < cells.size(); ++c) {
            // The time is stored with each value and not once per line, so series may differ in
            // length.
            if (cells[c].empty())
                continue;
            double value = 0;
            if (!cellNumber(cells[c], value))
                return at(lineNumber, c + 1) + "\"" + cells[c] + "\" is not a number";
            const float t = toFloat(time * timeFactor), s = toFloat(value * valueFactor);
            // Scaling can leave the float range although the cell fitted it: 3e38 m is about
            // 9.8e38 ft, above the float maximum.
            if (!std::isfinite(t) || !std::isfinite(s))
                return at(lineNumber, c + 1) + "the value is beyond the range of the program";
            if (series[c - 1].points.size() >= kMaxObservationPoints)
                return at(lineNumber, c + 1) + "more than " + std::to_string(kMaxObservationPoints) + " observations";
            series[c - 1].points.push_back({t, s});
        }
    }
    if (!header)
        return label + ": the file has no heading line";
    read.insert(read.end(), series.begin(), series.end());
    return {};
}

std::string readObservationCsvFile(const std::string& path, const ProjectData& units,
                                   const std::vector<std::string>& names, std::vector<ObservationSeries>& read)
{
    // Binary mode delivers line ends as stored; the parser removes the carriage return itself.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return path + ": the file cannot be read";
    std::string text;
    char buffer[65536];
    // The last block usually falls short and makes read() fail, so gcount() decides whether there
    // are still bytes to append.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, std::size_t(file.gcount()));
        // Tested after each block, so reading stops at most one buffer beyond the limit.
        if (text.size() > kMaxObservationFileBytes)
            return path + ": the file is larger than " + std::to_string(kMaxObservationFileBytes >> 20) + " MiB";
    }
    // Both a read error and the end of the file end the loop; bad() tells the error apart.
    if (file.bad())
        return path + ": the file cannot be read";
    return readObservationCsv(text, path, units, names, read);
}

} // namespace sorvan
