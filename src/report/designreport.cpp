// SPDX-License-Identifier: MIT
// The dewatering design's JSON report and its text (std only).
#include "report/designreport.h"

#include "core/numbertext.h"
#include "core/plaintext.h"
#include "core/savefile.h"
#include "model/extensionkey.h"
#include "model/units.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace sorvan {

namespace {

using Json = ExtensionJson;

Json pointsJson(const std::vector<DesignPointResult>& points, const char* bound)
{
    Json list = Json::array();
    for (const DesignPointResult& point : points) {
        Json entry = Json::object();
        entry["name"] = point.name;
        entry["drawdown"] = point.drawdown;
        // The bound as entered: the shortest text of the project's float.
        entry[bound] = jsonNumber(float(point.bound));
        entry["binding"] = point.binding;
        list.push_back(std::move(entry));
    }
    return list;
}

std::string pointLines(const std::vector<DesignPointResult>& points, const char* title, const char* bound,
                       const char* length)
{
    std::string text = formatText("%-20s %14s %14s\n", title, (std::string("Drawdown [") + length + "]").c_str(),
                                  (std::string(bound) + " [" + length + "]").c_str());
    for (const DesignPointResult& point : points)
        text += formatText("%-20s %14.6g %14.6g%s\n", point.name.c_str(), point.drawdown, point.bound,
                           point.binding ? "  binding" : "");
    return text;
}

} // namespace

std::string designReportJson(const DesignSolution& solution)
{
    Json root = Json::object();
    root["feasible"] = solution.problem.empty() && solution.feasible;
    root["objective"] = solution.objective;
    root["totalRate"] = solution.totalRate;
    root["unit"] = solution.unit;
    Json rates = Json::array();
    for (const DesignRate& rate : solution.rates) {
        Json entry = Json::object();
        entry["well"] = rate.well;
        entry["name"] = rate.name;
        entry["rate"] = jsonNumber(rate.rate);
        rates.push_back(std::move(entry));
    }
    root["rates"] = std::move(rates);
    root["controlPoints"] = pointsJson(solution.controlPoints, "minDrawdown");
    root["limitPoints"] = pointsJson(solution.limitPoints, "maxDrawdown");
    root["message"] = solution.problem.empty() ? solution.message : solution.problem;
    return root.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace) + "\n";
}

bool writeDesignReportFile(const std::string& path, const DesignSolution& solution, std::string& reason)
{
    return saveFileAtomically(path, designReportJson(solution), reason);
}

std::string designSolutionText(const DesignSolution& solution, const char* lengthSymbol)
{
    if (!solution.problem.empty())
        return solution.problem + "\n";
    std::string text = formatText("Design: %s, total rate %.6g %s\n", solution.feasible ? "feasible" : "impossible",
                                  solution.totalRate, solution.unit.c_str());
    text += formatText("%-20s %14s\n", "Chosen well", ("Rate [" + solution.unit + "]").c_str());
    for (const DesignRate& rate : solution.rates)
        text += formatText("%-20s %14.6g%s\n", rate.name.c_str(), double(rate.rate),
                           rate.notNeeded ? "  not needed" : rate.atMaximum ? "  at its maximum" : "");
    text += pointLines(solution.controlPoints, "Control point", "Minimum", lengthSymbol);
    if (!solution.limitPoints.empty())
        text += pointLines(solution.limitPoints, "Limit point", "Maximum", lengthSymbol);
    text += solution.message + "\n";
    return text;
}

std::string designReportSection(const ProjectData& data, const ProjectExtensions& extensions)
{
    const DewateringDesign& design = extensions.design;
    if (design.empty())
        return {};
    const auto count = [](std::size_t n, const char* what) {
        return formatText("%d %s%s", int(n), what, n == 1 ? "" : "s");
    };
    std::string text = "Dewatering design: " + count(design.controlPoints.size(), "control point") + ", "
        + count(design.limitPoints.size(), "limit point") + ", " + count(design.wells.size(), "chosen well") + "\n\n";
    const char* length = lengthUnitSymbol(data);
    for (const DesignPoint& point : design.controlPoints)
        text += formatText("   Control %-20s %12.3f %12.3f  minimum drawdown %.6g %s\n", point.name.c_str(),
                           double(point.x), double(point.y), double(point.drawdown), length);
    for (const DesignPoint& point : design.limitPoints)
        text += formatText("   Limit   %-20s %12.3f %12.3f  maximum drawdown %.6g %s\n", point.name.c_str(),
                           double(point.x), double(point.y), double(point.drawdown), length);
    for (const DesignWell& well : design.wells)
        if (well.well >= 0 && well.well < std::clamp(data.wellCount, 0, kMaxWells))
            text += formatText("   Chosen  %-20s maximum rate %.6g %s\n", withoutPadding(data.wellName[std::size_t(well.well)]).c_str(),
                               double(well.maxRate), rateUnitSymbol(data));
    text += "\n" + designSolutionText(solveDesign(data, extensions), length) + "\n";
    return text;
}

} // namespace sorvan
