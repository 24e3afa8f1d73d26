// SPDX-License-Identifier: MIT
// Key "receptors": checks, JSON, statuses and the receptors' rows after a computation (std only).
#include "model/receptors.h"

#include "core/floatround.h"
#include "core/plaintext.h"
#include "model/boundaries.h"
#include "model/projectextensions.h"
#include "model/units.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace sorvan {

namespace {

// Shared by write and read, so both directions spell the JSON members the same way; changing one
// would keep files already saved from being read as before.
constexpr const char* kRiskFraction = "riskFraction";
constexpr const char* kWells = "wells";
constexpr const char* kWell = "well";
constexpr const char* kAvailable = "availableDrawdown";

// Clamping wellCount keeps an accepted index inside the well arrays: with wellCount 3 the indices
// 0 to 2 pass, with 60 still only 0 to 49. Slots past the count may hold old values, so they count
// as absent.
bool exists(const ProjectData& data, int well)
{
    return well >= 0 && well < std::clamp(data.wellCount, 0, kMaxWells);
}

// Entries that all point past the well list do not by themselves cause the key to be written; a
// changed risk fraction does, even without receptors.
bool present(const ProjectData& data, const ProjectExtensions& extensions)
{
    const Receptors& r = extensions.receptors;
    return r.riskFraction != kDefaultRiskFraction
        || std::any_of(r.wells.begin(), r.wells.end(), [&](const ReceptorWell& w) { return exists(data, w.well); });
}

ExtensionJson write(const ProjectData& data, const ProjectExtensions& extensions)
{
    ExtensionJson list = ExtensionJson::array();
    for (const ReceptorWell& receptor : extensions.receptors.wells) {
        // An entry for an absent well must not be written: read passes the list to
        // receptorsProblem, which would refuse it and with it the whole block.
        if (!exists(data, receptor.well))
            continue;
        ExtensionJson entry = ExtensionJson::object();
        entry[kWell] = receptor.well;
        entry[kAvailable] = jsonNumber(receptor.availableDrawdown);
        list.push_back(std::move(entry));
    }
    ExtensionJson value = ExtensionJson::object();
    value[kRiskFraction] = jsonNumber(extensions.receptors.riskFraction);
    value[kWells] = std::move(list);
    return value;
}

// Fills a local record and assigns it last, so a refused value leaves extensions.receptors as it
// was. A missing member keeps its default. data must already hold the file's well count, since the
// wells are checked against it.
void read(const ExtensionJson& value, ProjectData& data, ProjectExtensions& extensions)
{
    const std::string key = kReceptorsKey.name;
    const ExtensionJson& object = jsonObject(value, key);
    Receptors receptors;
    if (const auto fraction = object.find(kRiskFraction); fraction != object.end())
        receptors.riskFraction = jsonFloat(*fraction, key + ": " + kRiskFraction);
    if (const auto wells = object.find(kWells); wells != object.end()) {
        const ExtensionJson& list = jsonArray(*wells, key + ": " + kWells);
        if (list.size() > std::size_t(kMaxWells))
            throw ExtensionBlockError(key + ": " + std::to_string(list.size()) + " wells, at most "
                + std::to_string(kMaxWells) + " are allowed");
        for (std::size_t n = 0; n < list.size(); ++n) {
            const std::string what = key + ": receptor " + std::to_string(n + 1);
            ReceptorWell receptor;
            // The range here is only the capacity; whether the project has that well is checked
            // after the loop by receptorsProblem.
            receptor.well = jsonInt(jsonMember(list[n], kWell, what), 0, kMaxWells - 1, what + ": well");
            receptor.availableDrawdown = jsonFloat(jsonMember(list[n], kAvailable, what), what + ": " + kAvailable);
            receptors.wells.push_back(receptor);
        }
    }
    if (const std::string problem = receptorsProblem(receptors, data); !problem.empty())
        throw ExtensionBlockError(key + ": " + problem);
    extensions.receptors = std::move(receptors);
}

// Numbers receptors from 1 for messages: n = 0 with a well named OW-1 gives "receptor 1 (OW-1)",
// and without a usable name just "receptor 1".
std::string receptorLabel(const ProjectData& data, std::size_t n, int well)
{
    std::string label = "receptor " + std::to_string(n + 1);
    if (exists(data, well)) {
        const std::string name = withoutPadding(data.wellName[std::size_t(well)]);
        if (!name.empty())
            label += " (" + name + ")";
    }
    return label;
}

} // namespace

const ExtensionKey kReceptorsKey = { "receptors", present, write, read };

const char* receptorStatusName(ReceptorStatus status)
{
    switch (status) {
    case ReceptorStatus::atRisk:
        return "at-risk";
    case ReceptorStatus::exceeded:
        return "exceeded";
    default:
        return "ok";
    }
}

// Compares with the texts of receptorStatusName, so the spellings live in one place. The match is
// exact, and an unknown name leaves status untouched.
bool receptorStatusFromName(const std::string& name, ReceptorStatus& status)
{
    for (ReceptorStatus s : { ReceptorStatus::ok, ReceptorStatus::atRisk, ReceptorStatus::exceeded })
        if (name == receptorStatusName(s)) {
            status = s;
            return true;
        }
    return false;
}

// Reaching a limit counts as passing it, and the higher limit is tested first. With 10 available
// and a fraction of 0.5, 4.9 is ok, 5 is at risk and 10 is exceeded. A NaN prediction would fail
// both comparisons and come out ok, so receptorResults filters it beforehand.
ReceptorStatus receptorStatus(float predicted, float available, float riskFraction)
{
    if (predicted >= available)
        return ReceptorStatus::exceeded;
    if (predicted >= toFloat(double(riskFraction) * double(available)))
        return ReceptorStatus::atRisk;
    return ReceptorStatus::ok;
}

std::string receptorsProblem(const Receptors& receptors, const ProjectData& data)
{
    if (!std::isfinite(receptors.riskFraction) || !(receptors.riskFraction > 0) || receptors.riskFraction > 1)
        return "the risk fraction must be a number above 0 and at most 1";
    if (receptors.wells.size() > std::size_t(kMaxWells))
        return "at most " + std::to_string(kMaxWells) + " receptors are allowed";
    const int wells = std::clamp(data.wellCount, 0, kMaxWells);
    // Indexed by well, and only after exists has accepted the index, so the order of the checks in
    // the loop matters.
    std::vector<bool> seen(std::size_t(kMaxWells), false);
    for (std::size_t n = 0; n < receptors.wells.size(); ++n) {
        const ReceptorWell& receptor = receptors.wells[n];
        if (!exists(data, receptor.well))
            return "receptor " + std::to_string(n + 1) + ": well " + std::to_string(receptor.well + 1)
                + " does not exist (the project has " + std::to_string(wells) + " wells)";
        const std::string label = receptorLabel(data, n, receptor.well);
        if (seen[std::size_t(receptor.well)])
            return label + ": the well has two entries";
        seen[std::size_t(receptor.well)] = true;
        if (!std::isfinite(receptor.availableDrawdown) || !(receptor.availableDrawdown > 0))
            return label + ": the available drawdown must be a number greater than 0";
    }
    return {};
}

// Entries of the deleted well go first, then those of the moved well take over its index. In the
// reverse order the renumbered entry would be erased too. With deleted 1 and moved 4, the entry
// for 1 disappears and the one for 4 becomes 1.
void deleteWellFromReceptors(Receptors& receptors, int deleted, int moved)
{
    std::erase_if(receptors.wells, [&](const ReceptorWell& r) { return r.well == deleted; });
    for (ReceptorWell& receptor : receptors.wells)
        if (receptor.well == moved)
            receptor.well = deleted;
}

// A well with a schedule never qualifies, whatever its single rate.
bool isMonitoringWell(const ProjectData& data, const ProjectExtensions& extensions, int well)
{
    if (!exists(data, well) || scheduleOfWell(extensions.schedules, well))
        return false;
    float rate = data.wellRate[std::size_t(well)];
    // The threshold is in calculation units, so a rate held in user units is converted before the
    // comparison.
    if (data.unitState != kCalculationUnits)
        rate = convertRate(data, rate, kToCalculationUnits);
    // The magnitude is compared, so a negative rate beyond the threshold also rules the well out.
    return !(std::fabs(rate) > kPumpingRateThreshold);
}

// Gives rows in well order, only for receptors on monitoring wells. Predictions are found by
// counting monitoring wells, so wells, rates and schedules must still be those the results were
// computed with.
std::vector<ReceptorResult> receptorResults(const ProjectData& data, const ProjectExtensions& extensions)
{
    std::vector<ReceptorResult> results;
    const int wells = std::clamp(data.wellCount, 0, kMaxWells);
    // Without valid results this is 0, so rows are still listed but carry no prediction.
    const int monitored = data.resultsValid == 1 ? std::clamp(data.monitorCount, 0, kMaxMonitorWells) : 0;
    const float fraction = extensions.receptors.riskFraction;
    int monitor = 0;
    for (int k = 0; k < wells; ++k) {
        if (!isMonitoringWell(data, extensions, k))
            continue;
        // Counted before the receptor lookup, because a monitoring well without a receptor also
        // occupies a result entry. If well 0 pumps and wells 1 and 2 monitor, a receptor on well 2
        // reads entry 2; entries start at 1.
        ++monitor;
        const auto receptor = std::find_if(extensions.receptors.wells.begin(), extensions.receptors.wells.end(),
            [k](const ReceptorWell& r) { return r.well == k; });
        if (receptor == extensions.receptors.wells.end())
            continue;
        ReceptorResult result;
        result.well = k;
        result.monitorEntry = monitor;
        result.name = withoutPadding(data.wellName[std::size_t(k)]);
        result.availableDrawdown = receptor->availableDrawdown;
        if (monitor <= monitored && std::size_t(monitor) < data.monitorDrawdown.size()) {
            const float drawdown = data.monitorDrawdown[std::size_t(monitor)];
            // A blank or non-finite drawdown leaves the row without a status, and the test on the
            // available drawdown keeps the division below from dividing by zero.
            if (std::isfinite(drawdown) && !isBlankDrawdown(drawdown) && receptor->availableDrawdown > 0) {
                result.predicted = drawdown;
                // Not capped: 2.5 of 10 gives 25, and 12 of 10 gives 120.
                result.percentOfAvailable = 100.0 * double(drawdown) / double(receptor->availableDrawdown);
                result.status = receptorStatus(drawdown, receptor->availableDrawdown, fraction);
            }
        }
        results.push_back(std::move(result));
    }
    return results;
}

// Severity is the order of the enumerators' values, so reordering ReceptorStatus would change the
// outcome. Rows without a status are skipped; if none has one the result is empty, which is
// distinct from ok.
std::optional<ReceptorStatus> worstReceptorStatus(const std::vector<ReceptorResult>& results)
{
    std::optional<ReceptorStatus> worst;
    for (const ReceptorResult& result : results)
        if (result.status && (!worst || *result.status > *worst))
            worst = result.status;
    return worst;
}

} // namespace sorvan
