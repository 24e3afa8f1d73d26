// SPDX-License-Identifier: MIT
// The name a new point takes (std only).
#include "model/freename.h"

#include <algorithm>

namespace sorvan {

std::string freeName(std::string_view prefix, std::span<const std::string> taken)
{
    // At most taken.size() numbers from the start are taken: the loop ends by then.
    for (std::size_t n = taken.size() + 1;; ++n) {
        std::string name = std::string(prefix) + std::to_string(n);
        if (std::find(taken.begin(), taken.end(), name) == taken.end())
            return name;
    }
}

}  // namespace sorvan
