// SPDX-License-Identifier: MIT
// A project with its extensions as file bytes and back, for the tests of the extension keys.
#ifndef SORVAN_TESTS_SUPPORT_PROJECTBYTES_H
#define SORVAN_TESTS_SUPPORT_PROJECTBYTES_H

#include "model/archive.h"
#include "model/projectextensions.h"
#include "model/projectfile.h"

#include <sstream>
#include <string>

namespace sorvan::test {

// The file the program would save; data and extensions are copies, the save may touch them.
inline std::string storedBytes(ProjectData data, ProjectExtensions extensions)
{
    std::ostringstream out(std::ios::binary);
    Archive archive(out);
    serializeProject(archive, data, extensions);
    return out.str();
}

// Loads bytes into data and extensions; the reason of a refusal, empty when the file was taken.
inline std::string loadBytes(const std::string& bytes, ProjectData& data, ProjectExtensions& extensions)
{
    std::istringstream in(bytes);
    Archive archive(in);
    try {
        serializeProject(archive, data, extensions);
    } catch (const ProjectFileRefusedError& error) {
        return error.what();
    }
    return {};
}

// The extension block holding json (of any length) as it follows the documented items.
inline std::string extensionBlockBytes(const std::string& json)
{
    std::ostringstream out(std::ios::binary);
    Archive archive(out);
    archive.writeText("SORVAN-EXTENSIONS");
    archive.writeText(json);
    return out.str();
}

// A JSON list nested levels deep ("[[]]" is two).
inline std::string nestedLists(std::size_t levels)
{
    return std::string(levels, '[') + std::string(levels, ']');
}

// A text as the file holds it: one length byte, then the characters.
inline std::string archiveText(const std::string& characters)
{
    return std::string(1, char(characters.size())) + characters;
}

}  // namespace sorvan::test

#endif
