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
// user's terms, without the path) and false is returned. The rules are those of a save
// that replaces a file as a whole:
// - symbolic links at path are followed: the file they name is written (created when
//   the link dangles) and the links stay; a loop is refused ("Too many levels of
//   symbolic links");
// - an existing file must be a regular file the user may write ("is not writable"
//   otherwise, though the folder would allow the rename); its permission bits are kept;
// - the temporary is anonymous where the file system allows (Linux O_TMPFILE), linked
//   under a name only once complete, so a killed save leaves nothing; otherwise it is
//   ".NAME.sorvan-save-XXXXXX" beside the target.
bool saveFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);
// The reason every writer gives when the target's folder does not exist.
inline constexpr const char* kMissingFolderReason = "cannot create a file in its folder: the folder does not exist";
// The same for a file made of several parts written one after the other.
bool saveFileAtomically(const std::string& path, const std::vector<std::string_view>& parts, std::string& reason);

namespace detail {
// The same with the kind of temporary chosen: anonymous where the file system allows
// (what the two above do), or always the named one that file systems without anonymous
// files get.
bool saveFileAtomically(const std::string& path, const std::vector<std::string_view>& parts, std::string& reason,
                        bool anonymousTemporary);
} // namespace detail

} // namespace sorvan

#endif
