// SPDX-License-Identifier: MIT
// What the reader's fuzzer does with one input: read it as a project file, then report and store it.
#ifndef SORVAN_FUZZ_FUZZINPUT_H
#define SORVAN_FUZZ_FUZZINPUT_H

#include "model/archive.h"
#include "model/projectfile.h"
#include "report/reportwriter.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace sorvan::fuzz {

// Reads bytes as the program reads a project file and, when it takes them, makes the report
// and stores the project again; whatever was taken must be safe to show and to save. A file
// that ends early or is refused stops here, as sorvan-batch stops: the part-read record of
// a cut file may ask for a grid of millions of nodes that no file holds, and writing that
// back only measures formatting. True when the input was taken.
inline bool readShowAndStore(std::string_view bytes)
{
    ProjectData data;
    ProjectExtensions extensions;
    if (!initProjectData(data))
        return false;
    std::istringstream in(std::string(bytes), std::ios::binary);
    Archive archive(in);
    try {
        serializeProject(archive, data, extensions);
    } catch (const ArchiveEndOfFileError&) {
        return false;
    } catch (const ProjectFileRefusedError&) {
        return false;
    }
    // A file of a few bytes may ask for millions of nodes without results; reporting those
    // only measures formatting.
    constexpr std::int64_t kReportedNodes = 1 << 16;
    if (data.gridNodeCount() <= kReportedNodes)
        (void)reportText(data);
    std::ostringstream out(std::ios::binary);
    Archive store(out);
    serializeProject(store, data, extensions);
    return true;
}

}  // namespace sorvan::fuzz

#endif
