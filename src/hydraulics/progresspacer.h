// SPDX-License-Identifier: MIT
// The once-per-second rule by which a computation refreshes its progress window (std only).
#ifndef SORVAN_HYDRAULICS_PROGRESSPACER_H
#define SORVAN_HYDRAULICS_PROGRESSPACER_H

#include "hydraulics/progress.h"
#include "model/projectdata.h"

#include <cstdint>

namespace sorvan {

// The progress clock in whole seconds; the default reads the calendar time.
using ProgressClock = std::int32_t (*)();
std::int32_t systemProgressClock();

// The once-per-second refresh rule of the progress window, kept here alone: start() reads
// the clock into startTime and endTime; update(i, j) reads it into startTime and refreshes
// the observer with the 1-based node (i, j) only when startTime - endTime >= 1, then copies
// startTime into endTime.
class ProgressPacer {
public:
    ProgressPacer(ProjectData& data, ProgressObserver& observer, ProgressClock clock);
    void start();
    void update(int i, int j);
    void finish();

private:
    ProjectData& m_data;
    ProgressObserver& m_observer;
    ProgressClock m_clock;
};

}  // namespace sorvan

#endif
