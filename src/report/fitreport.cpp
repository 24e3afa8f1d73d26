// SPDX-License-Identifier: MIT
// The fit report JSON and the fit table (std only).
#include "report/fitreport.h"

#include "core/numbertext.h"
#include "core/savefile.h"

#include <nlohmann/json.hpp>

namespace sorvan {

namespace {

using Json = nlohmann::ordered_json;

// Values the project holds as floats, in the shortest text that reads back as the float.
Json floatNumber(double value)
{
    return parseLeadingDouble(shortestFloatText(float(value)));
}

Json optionalNumber(const std::optional<double>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

std::string fitReportJson(const FitResult& fit)
{
    Json root = Json::object();
    root["aquifer"] = fit.aquifer;
    root["wellFunctions"] = fit.wellFunctions;
    root["residuals"] = fit.residuals;
    Json parameters = Json::array();
    for (const FitParameterResult& p : fit.parameters)
        parameters.push_back(Json{{"name", p.name}, {"unit", p.unit}, {"initial", floatNumber(p.initial)}, {"value", floatNumber(p.value)},
                                  {"standardError", optionalNumber(p.standardError)},
                                  {"lower95", optionalNumber(p.lower95)}, {"upper95", optionalNumber(p.upper95)}});
    root["parameters"] = std::move(parameters);
    root["rmse"] = fit.rmse;
    root["unit"] = fit.unit;
    root["observations"] = fit.observations;
    root["degreesOfFreedom"] = fit.degreesOfFreedom;
    Json correlation = Json::array();
    for (const auto& row : fit.correlation) {
        Json line = Json::array();
        for (const auto& value : row)
            line.push_back(optionalNumber(value));
        correlation.push_back(std::move(line));
    }
    root["correlation"] = std::move(correlation);
    root["converged"] = fit.converged;
    root["iterations"] = fit.iterations;
    Json series = Json::array();
    for (const FitSeriesResult& s : fit.series)
        series.push_back(Json{{"name", s.name}, {"points", s.points}, {"rmse", s.rmse}});
    root["series"] = std::move(series);
    return root.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace) + "\n";
}

bool writeFitReportFile(const std::string& path, const FitResult& fit, std::string& reason)
{
    return saveFileAtomically(path, fitReportJson(fit), reason);
}

std::string fitTableText(const FitResult& fit)
{
    std::string text = formatText("%-16s %12s %14s  %-27s %s\n", "Parameter", "Value", "Standard error",
                                  "95 % interval", "Unit");
    for (const FitParameterResult& p : fit.parameters) {
        if (p.standardError)
            text += formatText("%-16s %12.5g %14.4g  %12.5g to %12.5g %s\n", p.name.c_str(), p.value,
                               *p.standardError, *p.lower95, *p.upper95, p.unit.c_str());
        else
            text += formatText("%-16s %12.5g %14s  %-27s %s\n", p.name.c_str(), p.value, "not determined",
                               "not determined", p.unit.c_str());
    }
    for (const FitSeriesResult& s : fit.series)
        text += formatText("RMSE %s: %.4g %s (%d observations)\n", s.name.c_str(), s.rmse, fit.unit.c_str(), s.points);
    text += formatText("RMSE: %.4g %s, %d observations, %d degrees of freedom, %s after %d iterations\n", fit.rmse,
                       fit.unit.c_str(), fit.observations, fit.degreesOfFreedom,
                       fit.converged ? "converged" : "not converged", fit.iterations);
    return text;
}

} // namespace sorvan
