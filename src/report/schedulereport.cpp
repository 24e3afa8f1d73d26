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
        text += formatText("Well %s\n", data.wellName[std::size_t(k)].c_str());
        text += "          Start-time        Pumping-Rate\n";
        for (const ScheduleStep& step : schedule->steps)
            text += formatText("%20.3f", double(step.time)) + separatedField("%20.3f", double(step.rate)) + "\n";
        text += "\n";
    }
    return text;
}

}  // namespace sorvan
