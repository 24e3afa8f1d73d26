// SPDX-License-Identifier: MIT
// The progress clock and the pacing of progress refreshes (std only).
#include "hydraulics/progresspacer.h"

#include <ctime>

namespace sorvan {

// Paces progress reports by a clock in whole seconds. The endTime field holds the second last
// shown, so start() has to set it before update() compares against it. A null clock passed to the
// constructor is replaced by systemProgressClock.
std::int32_t systemProgressClock()
{
    return std::int32_t(std::time(nullptr));
}

ProgressPacer::ProgressPacer(ProjectData& data, ProgressObserver& observer, ProgressClock clock)
    : m_data(data), m_observer(observer), m_clock(clock ? clock : systemProgressClock)
{
}

void ProgressPacer::start()
{
    m_data.startTime = m_clock();
    m_data.endTime = m_data.startTime;
    m_observer.progressStarted(m_data.startTime);
}

void ProgressPacer::update(int i, int j)
{
    m_data.startTime = m_clock();
    // Subtracting in 64 bits cannot overflow. A clock set back gives a negative difference, so
    // nothing is refreshed until it passes endTime again.
    if (std::int64_t(m_data.startTime) - m_data.endTime < 1)
        return;
    m_observer.progressRefreshed(i, j, m_data.startTime);
    m_data.endTime = m_data.startTime;
}

void ProgressPacer::finish()
{
    m_observer.progressFinished();
}

}  // namespace sorvan
