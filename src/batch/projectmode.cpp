// SPDX-License-Identifier: MIT
// Placeholder until the project mode lands.
#include "batch/modes.h"

namespace sorvan::batch {

int runProjectMode(const std::vector<std::string>&)
{
    return usageError("project mode is not available yet");
}

}  // namespace sorvan::batch
