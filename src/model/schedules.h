// SPDX-License-Identifier: MIT
// Key "schedules": pumping steps per well, for rate changes, shut-downs and recovery (std only).
#ifndef SORVAN_MODEL_SCHEDULES_H
#define SORVAN_MODEL_SCHEDULES_H

#include "model/extensionkey.h"

#include <string>
#include <vector>

namespace sorvan {

// Limits of a project's schedules: every step of every well is a well function evaluation
// per node, so 50 wells of 50 steps (2500 terms) is the most a map computes.
constexpr int kMaxScheduleSteps = 50;

// From `time` on the well pumps at `rate` (0: switched off); both in user units (timeUnit,
// rateUnit), time on the project's clock, which starts at 0 with the wells without a schedule.
struct ScheduleStep {
    float time = 0;
    float rate = 0;
    bool operator==(const ScheduleStep&) const = default;
};

// The steps of one well (its 0-based index in the well list), start times increasing.
// A well with a schedule pumps by it instead of its documented rate, and is a pumping well
// whatever that rate is.
struct WellSchedule {
    int well = 0;
    std::vector<ScheduleStep> steps;
    bool operator==(const WellSchedule&) const = default;
};

// [{"well": 0, "steps": [[0, 500], [1440, 800], [2880, 0]]}]; written for the wells that exist.
extern const ExtensionKey kSchedulesKey;

// Why the schedules cannot be taken, naming the well and the step ("well 2 (PW-1), step 3:
// the start time is not after the one before"), or empty. Checks: wells that exist, one
// schedule a well, 1 to kMaxScheduleSteps steps, finite times from 0 strictly increasing,
// finite rates.
std::string schedulesProblem(const std::vector<WellSchedule>& schedules, const ProjectData& data);

// The schedule of well index `well`, or null.
const WellSchedule* scheduleOfWell(const std::vector<WellSchedule>& schedules, int well);

// Keeps the schedules with their wells when well `deleted` leaves the list and the well at
// `moved` (the last one) takes its place, as the wells dialog deletes: the deleted well's
// schedule goes, the moved well's follows it to its new index.
void deleteWellFromSchedules(std::vector<WellSchedule>& schedules, int deleted, int moved);

} // namespace sorvan

#endif
