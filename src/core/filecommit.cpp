// SPDX-License-Identifier: MIT
// Whole-or-nothing file writing for the exports, through the program's one temporary-file writer (std only).
#include "core/filecommit.h"

#include "core/savefile.h"

#include <string_view>
#include <vector>

namespace sorvan {

bool commitFile(const std::string& path, const std::uint8_t* data, std::size_t size, std::string& error)
{
    return commitFile(path, {FilePart{data, size}}, error);
}

bool commitFile(const std::string& path, std::initializer_list<FilePart> parts, std::string& error)
{
    std::vector<std::string_view> bytes;
    bytes.reserve(parts.size());
    for (const FilePart& part : parts)
        bytes.emplace_back(reinterpret_cast<const char*>(part.data), part.size);
    std::string reason;
    if (saveFileAtomically(path, bytes, reason))
        return true;
    error = path + ": " + reason;
    return false;
}

}  // namespace sorvan
