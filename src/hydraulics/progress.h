// SPDX-License-Identifier: MIT
// How the grid computation reports its progress to a window, without knowing any window (std only).
#ifndef SORVAN_HYDRAULICS_PROGRESS_H
#define SORVAN_HYDRAULICS_PROGRESS_H

#include <cstdint>

namespace sorvan {

// Receives the progress of one computation. The once-per-second refresh rule is applied
// by the computation (see gridcomputation.h); an observer only shows what it is told.
class ProgressObserver {
public:
    virtual ~ProgressObserver() = default;
    // The window opens; now is the clock reading in whole seconds (startTime = endTime = now).
    virtual void progressStarted(std::int32_t now) { (void)now; }
    // The first node of a new clock second: 1-based node indices i, j.
    virtual void progressRefreshed(int i, int j, std::int32_t now) { (void)i; (void)j; (void)now; }
    // The window closes.
    virtual void progressFinished() {}
};

// For callers that show nothing (sorvan-batch, tests).
class NullProgress : public ProgressObserver {};

}  // namespace sorvan

#endif
