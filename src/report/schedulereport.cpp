// SPDX-License-Identifier: MIT
// The report's schedule section: one block of steps per scheduled well, in well order (std only).
#include "report/schedulereport.h"

#include "core/numbertext.h"
#include "report/reportfield.h"

#include <algorithm>

namespace sorvan {

std::string scheduleReportSection(const ProjectData& data, const ProjectExtensions& extensions,
                                  const char* timeWord, const char* rateWord)
{
    std::string text;
    const int wells = std::clamp(data.wellCount, 0, kMaxWells);
    for (int k = 0; k < wells; ++k) {
        const WellSchedule* schedule = scheduleOfWell(extensions.schedules, k);
        if (!schedule)
            continue;
        if (text.empty())
            text = formatText("Pumping schedules (start time in %s, rate in %s)\n\n", timeWord, rateWord);
        // Without the blanks that right-align the names in the well list.
        std::string name = data.wellName[std::size_t(k)];
        name.erase(0, name.find_first_not_of(' '));
        text += formatText("Well %d: %s\n", k + 1, name.c_str());
        text += "          Start-time        Pumping-Rate\n";
        for (const ScheduleStep& step : schedule->steps)
            text += formatText("%20.3f", double(step.time)) + separatedField("%20.3f", double(step.rate)) + "\n";
        text += "\n";
    }
    return text;
}

}  // namespace sorvan
