// SPDX-License-Identifier: MIT
// Placeholder until the well-function mode lands.
#include "batch/modes.h"

namespace sorvan::batch {

int runWellFunctionMode(const std::vector<std::string>&)
{
    return usageError("wellfn is not available yet");
}

}  // namespace sorvan::batch
