// SPDX-License-Identifier: MIT
// Keys "hydrographPoints" and "outputTimes": checks and JSON (std only).
#include "model/hydrographpoints.h"

#include "model/projectextensions.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace sorvan {

namespace {

// Turns the followed points and the output times into JSON and back, and rules on which lists are
// acceptable. Each key pairs a name with a presence test, a writer and a reader. A reader builds a
// local list, hands it to the matching problem function and moves it into the extensions once that
// function returns an empty text. The problem functions work on plain vectors, so they also serve
// lists that did not come from JSON.
bool pointsPresent(const ProjectData&, const ProjectExtensions& extensions)
{
    return !extensions.hydrographPoints.empty();
}

ExtensionJson writePoints(const ProjectData&, const ProjectExtensions& extensions)
{
    ExtensionJson list = ExtensionJson::array();
    for (const HydrographPoint& point : extensions.hydrographPoints) {
        ExtensionJson entry = ExtensionJson::object();
        entry["name"] = point.name;
        entry["x"] = jsonNumber(point.x);
        entry["y"] = jsonNumber(point.y);
        list.push_back(std::move(entry));
    }
    return list;
}

void readPoints(const ExtensionJson& value, ProjectData&, ProjectExtensions& extensions)
{
    const std::string key = kHydrographPointsKey.name;
    const ExtensionJson& list = jsonArray(value, key);
    // The count is tested before an entry is parsed, so an oversized list is refused without being
    // built.
    if (list.size() > std::size_t(kMaxHydrographPoints))
        throw ExtensionBlockError(key + ": " + std::to_string(list.size()) + " points, at most "
            + std::to_string(kMaxHydrographPoints) + " are allowed");
    std::vector<HydrographPoint> points;
    for (std::size_t n = 0; n < list.size(); ++n) {
        // Messages count from 1: index 0 is reported as "hydrographPoints: point 1".
        const std::string what = key + ": point " + std::to_string(n + 1);
        HydrographPoint point;
        point.name = jsonName(jsonMember(list[n], "name", what), kMaxPointNameLength, what);
        point.x = jsonFloat(jsonMember(list[n], "x", what), what + ": x");
        point.y = jsonFloat(jsonMember(list[n], "y", what), what + ": y");
        points.push_back(std::move(point));
    }
    if (const std::string problem = hydrographPointsProblem(points); !problem.empty())
        throw ExtensionBlockError(key + ": " + problem);
    // Reached with an accepted list; each throw above leaves the former points in place.
    extensions.hydrographPoints = std::move(points);
}

bool timesPresent(const ProjectData&, const ProjectExtensions& extensions)
{
    return !extensions.outputTimes.empty();
}

ExtensionJson writeTimes(const ProjectData&, const ProjectExtensions& extensions)
{
    ExtensionJson list = ExtensionJson::array();
    for (float time : extensions.outputTimes)
        list.push_back(jsonNumber(time));
    return list;
}

void readTimes(const ExtensionJson& value, ProjectData&, ProjectExtensions& extensions)
{
    const std::string key = kOutputTimesKey.name;
    const ExtensionJson& list = jsonArray(value, key);
    if (list.size() > std::size_t(kMaxOutputTimes))
        throw ExtensionBlockError(key + ": " + std::to_string(list.size()) + " times, at most "
            + std::to_string(kMaxOutputTimes) + " are allowed");
    std::vector<float> times;
    for (std::size_t n = 0; n < list.size(); ++n)
        times.push_back(jsonFloat(list[n], key + ": time " + std::to_string(n + 1)));
    // The problem text already names the entry, so the key alone goes in front, as in
    // "outputTimes: time 2: must be later than the time before".
    if (const std::string problem = outputTimesProblem(times); !problem.empty())
        throw ExtensionBlockError(key + ": " + problem);
    extensions.outputTimes = std::move(times);
}

} // namespace

// The extern declarations in the header give both constants external linkage; a const at namespace
// scope would otherwise stay local to this file.
const ExtensionKey kHydrographPointsKey = { "hydrographPoints", pointsPresent, writePoints, readPoints };
const ExtensionKey kOutputTimesKey = { "outputTimes", timesPresent, writeTimes, readTimes };

std::string hydrographPointsProblem(const std::vector<HydrographPoint>& points)
{
    if (points.size() > std::size_t(kMaxHydrographPoints))
        return "at most " + std::to_string(kMaxHydrographPoints) + " points are allowed";
    // Each point is judged on its own and the first offence is returned, so two points with the
    // same name or position pass, as does an empty list.
    for (std::size_t n = 0; n < points.size(); ++n) {
        const std::string where = "point " + std::to_string(n + 1) + ": ";
        if (const std::string problem = nameProblem(points[n].name, kMaxPointNameLength); !problem.empty())
            return where + problem;
        if (!std::isfinite(points[n].x) || !std::isfinite(points[n].y))
            return where + "the coordinates must be numbers";
    }
    return {};
}

std::string outputTimesProblem(const std::vector<float>& times)
{
    if (times.size() > std::size_t(kMaxOutputTimes))
        return "at most " + std::to_string(kMaxOutputTimes) + " times are allowed";
    for (std::size_t n = 0; n < times.size(); ++n) {
        const std::string where = "time " + std::to_string(n + 1) + ": ";
        if (!std::isfinite(times[n]) || !(times[n] > 0))
            return where + "must be a number greater than 0";
        // Equal times are refused too: 1, 10, 10 stops at time 3. The time before has already
        // passed the finite test, so the comparison does not meet a NaN.
        if (n > 0 && !(times[n] > times[n - 1]))
            return where + "must be later than the time before";
    }
    return {};
}

} // namespace sorvan
