// SPDX-License-Identifier: MIT
// libFuzzer entry: arbitrary bytes read as a project file, then reported and written back.
#include "model/archive.h"
#include "model/projectfile.h"
#include "report/reportwriter.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    using namespace sorvan;
    ProjectData data;
    ProjectExtensions extensions;
    if (!initProjectData(data))
        return 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size), std::ios::binary);
    Archive archive(in);
    try {
        serializeProject(archive, data, extensions);
    } catch (const ArchiveEndOfFileError&) {
    } catch (const ProjectFileRefusedError&) {
        return 0;
    }
    // Whatever was read must be safe to show and to save. A file of a few bytes may ask
    // for millions of nodes without results; reporting those only measures formatting.
    constexpr std::int64_t kReportedNodes = 1 << 16;
    if (data.gridNodeCount() <= kReportedNodes)
        (void)reportText(data);
    std::ostringstream out(std::ios::binary);
    Archive store(out);
    serializeProject(store, data, extensions);
    return 0;
}
