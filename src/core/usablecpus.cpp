// SPDX-License-Identifier: MIT
// The processor count from the process's affinity mask (std and the system's scheduler call).
#include "core/usablecpus.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace sorvan {

int usableCpuCount()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

}  // namespace sorvan
