// SPDX-License-Identifier: MIT
// What the fit's callers read without its solver: the observation sites, the comparison with the model,
// the latest fit and the names (std only).
#include "hydraulics/aquiferfit.h"

#include "core/plaintext.h"
#include "hydraulics/fitparameters.h"
#include "hydraulics/pumpingterms.h"
#include "model/units.h"

#include <algorithm>
#include <cmath>

namespace sorvan {

ProjectData fitWorkingCopy(const ProjectData& data, bool calculation)
{
    ProjectData copy = data;
    // The model evaluates points, not the grid, and each trial copies the record: the
    // smallest grid the input check accepts.
    copy.nx = copy.ny = 1;
    // One interval each way has two nodes each way, hence 2 * 2 = 4 values.
    copy.drawdownGrid.assign(4, 0.0f);
    // Monitoring wells are numbered from 1, so the array needs one entry more than the largest
    // count.
    copy.monitorDrawdown.assign(std::size_t(kMaxMonitorWells) + 1, 0.0f);
    // The arrays were just replaced by zeros, so the copy must not pass for a computed map.
    copy.resultsValid = 0;
    if (calculation)
        useCalculationUnits(copy);
    else
        useUserUnits(copy);
    return copy;
}

std::vector<ObservationSite> observationSites(const ProjectData& data, const ProjectExtensions& extensions)
{
    std::vector<ObservationSite> sites;
    // Clamping keeps k a valid well index even when the record's count is negative or too large.
    const int wells = std::clamp(data.wellCount, 0, kMaxWells);
    for (int k = 0; k < wells; ++k)
        if (!isPumpingWell(data, extensions, k))
            sites.push_back({latin1ToUtf8(withoutPadding(data.wellName[std::size_t(k)])), data.wellX[std::size_t(k)],
                             data.wellY[std::size_t(k)]});
    // Points follow the wells, so when a well and a point share a name, compareObservations finds
    // the well first.
    for (const HydrographPoint& point : extensions.hydrographPoints)
        sites.push_back({point.name, point.x, point.y});
    return sites;
}

std::vector<std::string> observationSiteNames(const ProjectData& data, const ProjectExtensions& extensions)
{
    std::vector<std::string> names;
    for (const ObservationSite& site : observationSites(data, extensions))
        names.push_back(site.name);
    return names;
}

std::vector<ObservedSeries> compareObservations(const ProjectData& data, const ProjectExtensions& extensions,
                                                std::string& problem)
{
    const ProjectData calculation = fitWorkingCopy(data, true);
    const DrawdownModel model = DrawdownModel::build(calculation, extensions, problem);
    if (!problem.empty())
        return {};
    const std::vector<ObservationSite> sites = observationSites(calculation, extensions);
    std::vector<ObservedSeries> result;
    for (const ObservationSeries& series : extensions.observations) {
        // A series is tied to its site by exact name only. One without a site is skipped, so the
        // result can be shorter than the list of observations and its indices need not agree with
        // it.
        const auto site = std::find_if(sites.begin(), sites.end(), [&](const auto& s) { return s.name == series.name; });
        if (site == sites.end())
            continue;
        ObservedSeries out;
        out.name = series.name;
        std::vector<float> times;
        for (const auto& [t, s] : series.points) {
            out.times.push_back(t);
            out.observed.push_back(s);
            // The model wants calculation units, while out.times keeps the user's times for the
            // caller; both lists stay in the same order.
            times.push_back(convertTime(calculation, t, kToCalculationUnits));
        }
        // evaluate writes into this storage, so it is sized first: one point gives one value per
        // time.
        out.computed.assign(times.size(), 0.0f);
        const ModelPoint point{site->x, site->y};
        model.evaluate(std::span(&point, 1), times, out.computed);
        double sum = 0;
        for (std::size_t i = 0; i < times.size(); ++i)
            sum += double(out.observed[i] - out.computed[i]) * double(out.observed[i] - out.computed[i]);
        // Residuals of 0.3 and -0.4 sum to 0.25 when squared, and sqrt(0.25 / 2) is about 0.354.
        // An empty series gets 0 instead of 0/0.
        out.rmse = times.empty() ? 0 : std::sqrt(sum / double(times.size()));
        result.push_back(std::move(out));
    }
    return result;
}

std::optional<FitResult>& latestFit()
{
    // One object for the whole process, empty until a caller assigns through the returned
    // reference.
    static std::optional<FitResult> fit;
    return fit;
}

bool fitMatchesProject(const FitResult& fit, const ProjectData& data, const ProjectExtensions& extensions)
{
    const ProjectData user = fitWorkingCopy(data, false);
    if (!fit.problem.empty() || fit.aquifer != aquiferTypeName(user.aquiferType))
        return false;
    const AquiferParameters now = AquiferParameters::of(user, extensions);
    // Only the parameters listed in the fit are compared, so a change to another parameter does
    // not end the match. A name without a table row does.
    for (const FitParameterResult& p : fit.parameters) {
        const FitParameter* row = findFitParameter(p.name);
        // A value through the unit conversion and back may differ in its last digits.
        if (!row || std::fabs(double(now.*(row->field)) - p.value) > 1e-5 * std::fabs(p.value))
            return false;
    }
    return true;
}

const char* aquiferTypeName(int aquiferType)
{
    // A type without a documented solution falls back to the confined name, so the result is never
    // null.
    const Solution* solution = solutionOf(aquiferType, WellFunctionSet::documented);
    return solution ? solution->aquiferName : "theis-confined";
}

const char* fitResidualsName(FitResiduals residuals)
{
    return residuals == FitResiduals::log ? "log" : "linear";
}

bool fitResidualsFromName(const std::string& name, FitResiduals& residuals)
{
    // Names must match exactly; for an unknown one the caller's value is left untouched.
    if (name == "linear")
        residuals = FitResiduals::linear;
    else if (name == "log")
        residuals = FitResiduals::log;
    else
        return false;
    return true;
}

} // namespace sorvan
