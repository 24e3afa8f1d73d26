// SPDX-License-Identifier: MIT
// Key "design": the checks, the JSON and keeping well indexes in step (std only).
#include "model/dewateringdesign.h"

#include "model/hydrographpoints.h"
#include "model/projectextensions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace sorvan {

namespace {

// Turns a dewatering design into the JSON value of its extension key and back, and checks it
// against the project's well list. Writing emits the point lists, the chosen wells and the
// objective; reading builds a separate design, runs it through the same check that designProblem
// gives other callers, and stores it only when no problem is found. Chosen wells are held by index
// into the well list, so a deletion there has to be mirrored in the design or the limits would end
// up on other wells.
constexpr const char* kControlPoints = "controlPoints";
constexpr const char* kLimitPoints = "limitPoints";
constexpr const char* kWells = "wells";
constexpr const char* kObjective = "objective";

// The objective does not count: a design without points and chosen wells is absent whatever its
// objective says.
bool present(const ProjectData&, const ProjectExtensions& extensions)
{
    return !extensions.design.empty();
}

// Control and limit points share one struct, so bound names the member that receives drawdown:
// "minDrawdown" or "maxDrawdown".
ExtensionJson writePoints(const std::vector<DesignPoint>& points, const char* bound)
{
    ExtensionJson list = ExtensionJson::array();
    for (const DesignPoint& point : points) {
        ExtensionJson entry = ExtensionJson::object();
        entry["name"] = point.name;
        entry["x"] = jsonNumber(point.x);
        entry["y"] = jsonNumber(point.y);
        entry[bound] = jsonNumber(point.drawdown);
        list.push_back(std::move(entry));
    }
    return list;
}

// The lists are written even when empty, as []. A value that is not finite would become null
// through jsonNumber, which read refuses, so a design should pass designProblem before it is
// saved.
ExtensionJson write(const ProjectData&, const ProjectExtensions& extensions)
{
    const DewateringDesign& design = extensions.design;
    ExtensionJson root = ExtensionJson::object();
    root[kControlPoints] = writePoints(design.controlPoints, "minDrawdown");
    root[kLimitPoints] = writePoints(design.limitPoints, "maxDrawdown");
    ExtensionJson wells = ExtensionJson::array();
    for (const DesignWell& well : design.wells) {
        ExtensionJson entry = ExtensionJson::object();
        entry["well"] = well.well;
        entry["maxRate"] = jsonNumber(well.maxRate);
        wells.push_back(std::move(entry));
    }
    root[kWells] = std::move(wells);
    root[kObjective] = design.objective;
    return root;
}

// A missing list means no points, but a point without its name, x, y or bound is refused. Error
// texts count points from 1.
std::vector<DesignPoint> readPoints(const ExtensionJson& object, const char* member, const char* bound,
                                    const std::string& what)
{
    std::vector<DesignPoint> points;
    const auto found = object.find(member);
    if (found == object.end())
        return points;
    const ExtensionJson& list = jsonArray(*found, what);
    if (list.size() > std::size_t(kMaxDesignPoints))
        throw ExtensionBlockError(what + ": " + std::to_string(list.size()) + " points, at most "
            + std::to_string(kMaxDesignPoints) + " are allowed");
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string entry = what + ": point " + std::to_string(n + 1);
        DesignPoint point;
        // Only control characters are refused here; an empty or overlong name is caught by
        // designProblem at the end of read.
        point.name = jsonName(jsonMember(list[n], "name", entry), entry);
        point.x = jsonFloat(jsonMember(list[n], "x", entry), entry + ": x");
        point.y = jsonFloat(jsonMember(list[n], "y", entry), entry + ": y");
        point.drawdown = jsonFloat(jsonMember(list[n], bound, entry), entry + ": " + bound);
        points.push_back(std::move(point));
    }
    return points;
}

// The well list in data must be filled before this runs, because the chosen wells are checked
// against wellCount. Everything goes into a local design first, so a throw at any step leaves
// extensions.design as it was.
void read(const ExtensionJson& value, ProjectData& data, ProjectExtensions& extensions)
{
    const std::string key = kDesignKey.name;
    const ExtensionJson& object = jsonObject(value, key);
    DewateringDesign design;
    design.controlPoints = readPoints(object, kControlPoints, "minDrawdown", key + ": " + kControlPoints);
    design.limitPoints = readPoints(object, kLimitPoints, "maxDrawdown", key + ": " + kLimitPoints);
    if (const auto found = object.find(kWells); found != object.end()) {
        const ExtensionJson& list = jsonArray(*found, key + ": wells");
        if (list.size() > std::size_t(kMaxWells))
            throw ExtensionBlockError(key + ": " + std::to_string(list.size()) + " wells, at most "
                + std::to_string(kMaxWells) + " are allowed");
        for (std::size_t n = 0; n < list.size(); ++n) {
            const std::string what = key + ": wells: entry " + std::to_string(n + 1);
            DesignWell well;
            // This bounds the index by the program's capacity only. An index below kMaxWells but
            // not below wellCount passes here and is refused by designProblem.
            well.well = jsonInt(jsonMember(list[n], "well", what), 0, kMaxWells - 1, what + ": well");
            well.maxRate = jsonFloat(jsonMember(list[n], "maxRate", what), what + ": maxRate");
            design.wells.push_back(well);
        }
    }
    // Without this member the design keeps its default, kTotalRateObjective.
    if (const auto found = object.find(kObjective); found != object.end()) {
        design.objective = jsonString(*found, key + ": objective");
        // Another objective would choose other rates: a reader that does not know it must not guess.
        if (design.objective != kTotalRateObjective)
            throw ExtensionBlockError(key + ": objective \"" + design.objective + "\" is not known (this program "
                + "minimises \"" + kTotalRateObjective + "\")");
    }
    if (const std::string problem = designProblem(design, data); !problem.empty())
        throw ExtensionBlockError(key + ": " + problem);
    extensions.design = std::move(design);
}

// Returns the first problem found, or an empty text. The control flag selects the bound's rule: a
// drawdown of 0 is refused for a control point and accepted for a limit point.
std::string pointsProblem(const std::vector<DesignPoint>& points, const char* kind, bool control)
{
    if (points.size() > std::size_t(kMaxDesignPoints))
        return std::string("at most ") + std::to_string(kMaxDesignPoints) + " " + kind + "s are allowed";
    for (std::size_t n = 0; n < points.size(); ++n) {
        const DesignPoint& point = points[n];
        const std::string where = std::string(kind) + " " + std::to_string(n + 1) + ": ";
        if (const std::string problem = nameProblem(point.name, kMaxPointNameLength); !problem.empty())
            return where + problem;
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return where + "the coordinates must be numbers";
        // The isfinite test is needed beside the comparison, since infinity is also greater than
        // 0.
        if (control && !(std::isfinite(point.drawdown) && point.drawdown > 0))
            return where + "the minimum drawdown must be a number greater than 0";
        if (!control && !(std::isfinite(point.drawdown) && point.drawdown >= 0))
            return where + "the maximum drawdown must be a number from 0";
    }
    return {};
}

} // namespace

const ExtensionKey kDesignKey = { "design", present, write, read };

// Null means the well is not chosen. The pointer goes into the wells vector, so adding or erasing
// entries can invalidate it.
const DesignWell* DewateringDesign::chosen(int well) const
{
    const auto found = std::find_if(wells.begin(), wells.end(), [&](const DesignWell& w) { return w.well == well; });
    return found == wells.end() ? nullptr : &*found;
}

// Stops at the first problem, in the order control points, limit points, wells. The objective is
// not looked at here; read checks it.
std::string designProblem(const DewateringDesign& design, const ProjectData& data)
{
    if (std::string problem = pointsProblem(design.controlPoints, "control point", true); !problem.empty())
        return problem;
    if (std::string problem = pointsProblem(design.limitPoints, "limit point", false); !problem.empty())
        return problem;
    for (std::size_t n = 0; n < design.wells.size(); ++n) {
        const DesignWell& well = design.wells[n];
        const std::string where = "chosen well " + std::to_string(n + 1) + ": ";
        // The clamp keeps a negative or oversized wellCount from widening the range. With
        // wellCount 3, indexes 0 to 2 are accepted.
        if (well.well < 0 || well.well >= std::clamp(data.wellCount, 0, kMaxWells))
            return where + "well " + std::to_string(well.well) + " is not in the well list";
        // Comparing with earlier entries only puts the blame on the later one: if entries 1 and 3
        // both name well 4, the text starts "chosen well 3".
        for (std::size_t k = 0; k < n; ++k)
            if (design.wells[k].well == well.well)
                return where + "well " + std::to_string(well.well) + " is chosen twice";
        if (!(std::isfinite(well.maxRate) && well.maxRate > 0))
            return where + "the maximum rate must be a number greater than 0";
    }
    return {};
}

// Erasing must come before renumbering. With deleted 2 and moved 5, the entry for 2 goes and the
// entry for 5 becomes 2, keeping its maxRate; in the other order the renumbered entry would be
// erased too. When the last well is deleted, both arguments are the same and the loop finds
// nothing left to change.
void deleteWellFromDesign(DewateringDesign& design, int deleted, int moved)
{
    std::erase_if(design.wells, [&](const DesignWell& w) { return w.well == deleted; });
    for (DesignWell& well : design.wells)
        if (well.well == moved)
            well.well = deleted;
}

} // namespace sorvan
