// SPDX-License-Identifier: MIT
// Key "observations": checks, merging and JSON (std only).
#include "model/observations.h"

#include "model/projectextensions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace sorvan {

namespace {

// Stores measured drawdown series as JSON, reads them back, checks them and merges newly read ones
// into those stored. The reader checks the JSON's shape while it builds a local list, then leaves
// the rules on names, counts and values to observationsProblem, and replaces the stored series
// once that finds nothing. Series are identified by name: the check demands unique names, and the
// merge looks a series up by its name.
bool present(const ProjectData&, const ProjectExtensions& extensions)
{
    return !extensions.observations.empty();
}

ExtensionJson write(const ProjectData&, const ProjectExtensions& extensions)
{
    ExtensionJson list = ExtensionJson::array();
    for (const ObservationSeries& series : extensions.observations) {
        ExtensionJson points = ExtensionJson::array();
        // Each observation becomes a pair with the time first, the order the reader expects.
        for (const auto& [t, s] : series.points)
            points.push_back(ExtensionJson::array({jsonNumber(t), jsonNumber(s)}));
        ExtensionJson entry = ExtensionJson::object();
        entry["name"] = series.name;
        entry["points"] = std::move(points);
        list.push_back(std::move(entry));
    }
    return list;
}

void read(const ExtensionJson& value, ProjectData&, ProjectExtensions& extensions)
{
    const std::string key = kObservationsKey.name;
    const ExtensionJson& list = jsonArray(value, key);
    if (list.size() > kMaxObservationSeries)
        throw ExtensionBlockError(key + ": " + std::to_string(list.size()) + " series, at most "
            + std::to_string(kMaxObservationSeries) + " are allowed");
    std::vector<ObservationSeries> all;
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string what = key + ": series " + std::to_string(n + 1);
        ObservationSeries series;
        // This form of jsonName rules on control characters alone; an empty name is left to
        // observationsProblem below.
        series.name = jsonName(jsonMember(list[n], "name", what), what);
        const ExtensionJson& points = jsonArray(jsonMember(list[n], "points", what), what + ": points");
        if (points.size() > kMaxObservationPoints)
            throw ExtensionBlockError(what + ": more than " + std::to_string(kMaxObservationPoints) + " points");
        for (std::size_t p = 0; p < points.size(); ++p) {
            const std::string where = what + ": point " + std::to_string(p + 1);
            const ExtensionJson& pair = jsonArray(points[p], where);
            // Must come before the two elements are indexed. [10, 0.5] is taken; [10] and [10,
            // 0.5, 1] are refused.
            if (pair.size() != 2)
                throw ExtensionBlockError(where + ": must be [time, drawdown]");
            series.points.push_back({jsonFloat(pair[0], where + ": time"), jsonFloat(pair[1], where + ": drawdown")});
        }
        all.push_back(std::move(series));
    }
    if (const std::string problem = observationsProblem(all); !problem.empty())
        throw ExtensionBlockError(key + ": " + problem);
    // Replaces the whole stored list; merging by name is done by mergeObservations, not here.
    extensions.observations = std::move(all);
}

} // namespace

const ExtensionKey kObservationsKey = { "observations", present, write, read };

std::string observationsProblem(const std::vector<ObservationSeries>& series)
{
    if (series.size() > kMaxObservationSeries)
        return "at most " + std::to_string(kMaxObservationSeries) + " series are allowed";
    for (std::size_t n = 0; n < series.size(); ++n) {
        const std::string where = "series " + std::to_string(n + 1) + ": ";
        if (series[n].name.empty())
            return where + "the name is empty";
        if (hasControlCharacter(series[n].name))
            return where + "the name holds a control character";
        // Compares with the earlier series only, so the later of two equal names is reported: A,
        // B, A gives "series 3: A is given twice".
        for (std::size_t m = 0; m < n; ++m)
            if (series[m].name == series[n].name)
                return where + series[n].name + " is given twice";
        if (series[n].points.size() > kMaxObservationPoints)
            return where + "more than " + std::to_string(kMaxObservationPoints) + " points";
        // The order of the times is not checked, so 10 followed by 5 passes, as do equal times. A
        // time of 0 and a negative drawdown are accepted too.
        for (std::size_t p = 0; p < series[n].points.size(); ++p) {
            const auto& [t, s] = series[n].points[p];
            if (!std::isfinite(t) || !(t >= 0))
                return where + "point " + std::to_string(p + 1) + ": the time must be a number not below 0";
            if (!std::isfinite(s))
                return where + "point " + std::to_string(p + 1) + ": the drawdown must be a number";
        }
    }
    return {};
}

// A series with a known name replaces the stored one whole, in its old position, without combining
// their points; a new name goes to the end. Stored A, B with read B, C gives A, the new B, C. The
// search runs afresh for each series, so an appended one is found as well: if a name occurs twice
// in the list read, the later series stays.
void mergeObservations(std::vector<ObservationSeries>& stored, const std::vector<ObservationSeries>& read)
{
    for (const ObservationSeries& series : read) {
        const auto same = std::find_if(stored.begin(), stored.end(),
                                       [&](const ObservationSeries& s) { return s.name == series.name; });
        if (same != stored.end())
            *same = series;
        else
            stored.push_back(series);
    }
}

} // namespace sorvan
