// SPDX-License-Identifier: MIT
// Writing a whole file so that a failure never leaves it partial or destroys the old one (std only).
#ifndef SORVAN_CORE_SAVEFILE_H
#define SORVAN_CORE_SAVEFILE_H

#include <string>
#include <string_view>
#include <vector>

namespace sorvan {

// Writes bytes to a new temporary file in path's folder, flushes it and renames it over
// path. On failure the temporary is removed, path is untouched, reason says why (in the
// user's terms, without the path) and false is returned. A symbolic link at path is
// written through; an existing file's permissions are kept.
bool saveFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);
// The same for a file made of several parts written one after the other.
bool saveFileAtomically(const std::string& path, const std::vector<std::string_view>& parts, std::string& reason);

} // namespace sorvan

#endif
