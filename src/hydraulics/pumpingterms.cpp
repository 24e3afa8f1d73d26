// SPDX-License-Identifier: MIT
// Turning the wells and their schedules into the terms of the time superposition (std only).
#include "hydraulics/pumpingterms.h"

#include "hydraulics/welldrawdown.h"
#include "model/units.h"

#include <algorithm>

namespace sorvan {

// Turns wells and their rate schedules into source terms that can be summed at one time. A
// schedule takes the place of the well's own rate, both when deciding whether the well pumps and
// when building terms. Schedule times and rates are converted to calculation units on the way,
// while the well data are used as they stand.
bool isPumpingWell(const ProjectData& data, const ProjectExtensions& extensions, int well)
{
    return detail::isPumping(data.wellRate[std::size_t(well)]) || scheduleOfWell(extensions.schedules, well);
}

std::vector<PumpingTerm> pumpingTerms(const ProjectData& data, const ProjectExtensions& extensions, float time)
{
    std::vector<PumpingTerm> terms;
    const int wells = detail::existingWellCount(data);
    for (int k = 0; k < wells; ++k) {
        const std::size_t w = std::size_t(k);
        const WellSchedule* schedule = scheduleOfWell(extensions.schedules, k);
        if (!schedule) {
            if (detail::isPumping(data.wellRate[w]))
                terms.push_back({ data.wellX[w], data.wellY[w], data.wellRate[w], time, k });
            continue;
        }
        float previous = 0;
        for (const ScheduleStep& step : schedule->steps) {
            // With steps of 100 at time 0, 250 at 10 and 0 at 30, looking at time 20 gives +100
            // with 20 elapsed and +150 with 10 elapsed; the third step has not started.
            const float start = convertTime(data, step.time, kToCalculationUnits);
            // Stopping here relies on the steps being in increasing time, and it keeps every
            // elapsed time above 0.
            if (!(start < time))
                break;
            const float rate = convertRate(data, step.rate, kToCalculationUnits);
            const float change = rate - previous;
            previous = rate;
            if (change != 0)
                terms.push_back({ data.wellX[w], data.wellY[w], change, time - start, k });
        }
    }
    return terms;
}

std::vector<float> scheduleChangeTimes(const ProjectData& data, const ProjectExtensions& extensions)
{
    std::vector<float> times;
    for (const WellSchedule& schedule : extensions.schedules)
        if (schedule.well >= 0 && schedule.well < detail::existingWellCount(data))
            for (const ScheduleStep& step : schedule.steps)
                times.push_back(convertTime(data, step.time, kToCalculationUnits));
    std::sort(times.begin(), times.end());
    // Only neighbouring equal values are removed, so the sort has to come first.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

}  // namespace sorvan
