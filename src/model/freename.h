// SPDX-License-Identifier: MIT
// The name a new point takes: its prefix and the first number no other point carries (std only).
#ifndef SORVAN_MODEL_FREENAME_H
#define SORVAN_MODEL_FREENAME_H

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sorvan {

// prefix and the first number from taken.size() + 1 on that is none of taken: C3 after C1
// and C2, C4 after C2 and C3 (C1 deleted), so a new point never repeats a name.
std::string freeName(std::string_view prefix, std::span<const std::string> taken);

// The same over the names of entries that carry one (hydrograph, control and limit points).
template <typename Entry>
    requires requires(const Entry& entry) { std::string(entry.name); }
std::string freeName(std::string_view prefix, const std::vector<Entry>& entries)
{
    std::vector<std::string> taken;
    taken.reserve(entries.size());
    for (const Entry& entry : entries)
        taken.push_back(entry.name);
    return freeName(prefix, taken);
}

}  // namespace sorvan

#endif
