// SPDX-License-Identifier: MIT
// Key "schedules": the checks, the JSON and keeping well indexes in step (std only).
#include "model/schedules.h"

#include "model/projectextensions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace sorvan {

namespace {

// Translates the well schedules between memory and the JSON of their key, and checks them.
// present, write and read are reached through kSchedulesKey; read tests the shape and size of the
// JSON and leaves the rules about wells and times to schedulesProblem, which can also be called on
// its own. scheduleOfWell looks up the schedule of one well, and deleteWellFromSchedules keeps the
// stored indexes right when a well is removed.
constexpr const char* kWell = "well";
constexpr const char* kSteps = "steps";

// Counts from 1 for the user: index 2 with the name "  East" gives "well 3 (East)". An index
// outside the name array gives the number alone.
std::string wellLabel(const ProjectData& data, int well)
{
    std::string label = "well " + std::to_string(well + 1);
    if (well >= 0 && well < kMaxWells) {
        std::string name = data.wellName[std::size_t(well)];
        // For a name of blanks only, the search returns npos and erase removes the whole text, so
        // no empty parentheses appear.
        name.erase(0, name.find_first_not_of(' '));
        if (!name.empty())
            label += " (" + name + ")";
    }
    return label;
}

// Uses the same conditions as the skip in write, so the key counts as used exactly when write
// would produce a non-empty list. The two must be changed together.
bool present(const ProjectData& data, const ProjectExtensions& extensions)
{
    return std::any_of(extensions.schedules.begin(), extensions.schedules.end(),
        [&](const WellSchedule& s) { return s.well >= 0 && s.well < data.wellCount && !s.steps.empty(); });
}

ExtensionJson write(const ProjectData& data, const ProjectExtensions& extensions)
{
    ExtensionJson list = ExtensionJson::array();
    for (const WellSchedule& schedule : extensions.schedules) {
        // An entry for a well that does not exist, or one without steps, would be refused by
        // schedulesProblem on reading, so it is left out here.
        if (schedule.well < 0 || schedule.well >= data.wellCount || schedule.steps.empty())
            continue;
        ExtensionJson steps = ExtensionJson::array();
        // Each step becomes a pair, start time first: steps of rate 100 from time 0 and rate 0
        // from time 2.5 are written as [[0,100],[2.5,0]], give or take the number format.
        for (const ScheduleStep& step : schedule.steps)
            steps.push_back(ExtensionJson::array({ jsonNumber(step.time), jsonNumber(step.rate) }));
        ExtensionJson entry = ExtensionJson::object();
        entry[kWell] = schedule.well;
        entry[kSteps] = std::move(steps);
        list.push_back(std::move(entry));
    }
    return list;
}

// Fills a local list and moves it into extensions only after the last check, so a refused value
// leaves the schedules there unchanged.
void read(const ExtensionJson& value, ProjectData& data, ProjectExtensions& extensions)
{
    const std::string key = kSchedulesKey.name;
    std::vector<WellSchedule> schedules;
    const ExtensionJson& list = jsonArray(value, key);
    if (list.size() > std::size_t(kMaxWells))
        throw ExtensionBlockError(key + ": " + std::to_string(list.size()) + " schedules, at most "
            + std::to_string(kMaxWells) + " are allowed");
    for (std::size_t n = 0; n < list.size(); ++n) {
        // Messages count entries and steps from 1, while the "well" member holds the index from 0.
        const std::string what = key + ": entry " + std::to_string(n + 1);
        WellSchedule schedule;
        // The range here is only the program's capacity; whether the project has that well is
        // decided by schedulesProblem below.
        schedule.well = jsonInt(jsonMember(list[n], kWell, what), 0, kMaxWells - 1, what + ": well");
        const ExtensionJson& steps = jsonArray(jsonMember(list[n], kSteps, what), what + ": steps");
        if (steps.size() > std::size_t(kMaxScheduleSteps))
            throw ExtensionBlockError(what + ": " + std::to_string(steps.size()) + " steps, at most "
                + std::to_string(kMaxScheduleSteps) + " are allowed");
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const std::string stepWhat = what + ": step " + std::to_string(k + 1);
            const ExtensionJson& pair = jsonArray(steps[k], stepWhat);
            // Must come before the two elements are accessed, since a shorter array has no
            // pair[1].
            if (pair.size() != 2)
                throw ExtensionBlockError(stepWhat + ": is not a pair [start time, rate]");
            schedule.steps.push_back({ jsonFloat(pair[0], stepWhat + ": start time"), jsonFloat(pair[1], stepWhat + ": rate") });
        }
        schedules.push_back(std::move(schedule));
    }
    // Compares against data.wellCount, so the wells must have been loaded before this key is read.
    if (const std::string problem = schedulesProblem(schedules, data); !problem.empty())
        throw ExtensionBlockError(key + ": " + problem);
    extensions.schedules = std::move(schedules);
}

} // namespace

const ExtensionKey kSchedulesKey = { "schedules", present, write, read };

// Returns the first problem found as a text for the user, or an empty string when the schedules
// can be used.
std::string schedulesProblem(const std::vector<WellSchedule>& schedules, const ProjectData& data)
{
    // The clamp keeps every accepted index within seen, which has kMaxWells elements.
    const int wells = std::clamp(data.wellCount, 0, kMaxWells);
    std::vector<bool> seen(std::size_t(kMaxWells), false);
    for (const WellSchedule& schedule : schedules) {
        // Comes first because seen is indexed with this number just below.
        if (schedule.well < 0 || schedule.well >= wells)
            return "well " + std::to_string(schedule.well + 1) + " does not exist (the project has "
                + std::to_string(wells) + " wells)";
        const std::string well = wellLabel(data, schedule.well);
        if (seen[std::size_t(schedule.well)])
            return well + " has two schedules";
        seen[std::size_t(schedule.well)] = true;
        if (schedule.steps.empty())
            return well + " has a schedule without steps";
        if (schedule.steps.size() > std::size_t(kMaxScheduleSteps))
            return well + " has " + std::to_string(schedule.steps.size()) + " steps, at most "
                + std::to_string(kMaxScheduleSteps) + " are allowed";
        for (std::size_t k = 0; k < schedule.steps.size(); ++k) {
            const ScheduleStep& step = schedule.steps[k];
            const std::string where = well + ", step " + std::to_string(k + 1) + ": ";
            if (!std::isfinite(step.time) || step.time < 0)
                return where + "the start time must be a number of at least 0";
            // Equal times are refused too: start times 0, 5, 5 fail at step 3. The first step may
            // start later than 0.
            if (k > 0 && !(step.time > schedule.steps[k - 1].time))
                return where + "the start time must be later than that of the step before";
            // Only finiteness is asked of the rate; zero and negative rates pass.
            if (!std::isfinite(step.rate))
                return where + "the rate is not a number";
        }
    }
    return {};
}

// The pointer refers into the caller's vector and is good only until that vector changes. A
// schedule without steps counts as none and gives null.
const WellSchedule* scheduleOfWell(const std::vector<WellSchedule>& schedules, int well)
{
    for (const WellSchedule& schedule : schedules)
        if (schedule.well == well && !schedule.steps.empty())
            return &schedule;
    return nullptr;
}

void deleteWellFromSchedules(std::vector<WellSchedule>& schedules, int deleted, int moved)
{
    // Erasing must come before the renumbering. With deleted 1 and moved 4, the schedule of well 1
    // goes and that of well 4 then takes index 1; in the other order it would be erased as well.
    // When both numbers are equal, the loop finds nothing left to change.
    std::erase_if(schedules, [&](const WellSchedule& s) { return s.well == deleted; });
    for (WellSchedule& schedule : schedules)
        if (schedule.well == moved)
            schedule.well = deleted;
}

} // namespace sorvan
