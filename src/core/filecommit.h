// SPDX-License-Identifier: MIT
// Writing an output file whole or not at all: a temporary file beside the target, renamed over it (std only).
#ifndef SORVAN_VIEW_FILECOMMIT_H
#define SORVAN_VIEW_FILECOMMIT_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace sorvan {

// Writes size bytes to path through a temporary file in the same folder that is renamed
// over path only when every byte is on disk; an existing file is untouched on failure.
// A symbolic link at path is written through.
// On failure returns false and sets error to "<path>: <reason>".
bool commitFile(const std::string& path, const std::uint8_t* data, std::size_t size, std::string& error);

// The same for a file made of several parts written one after the other.
struct FilePart {
    const std::uint8_t* data;
    std::size_t size;
};
bool commitFile(const std::string& path, std::initializer_list<FilePart> parts, std::string& error);

}  // namespace sorvan

#endif
