// SPDX-License-Identifier: MIT
// Every input the reader's fuzzer ever stopped on, and the fuzzer's seeds, read again.
#include "model/projectfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sorvan {
namespace {

namespace fs = std::filesystem;

// The documented items only: these files carry no extension block.
ProjectExtensions scratchExtensions;

TEST(FuzzRegressions, EveryKeptInputEndsCleanly)
{
    std::size_t replayed = 0;
    for (const fs::path& dir : { fs::path(SORVAN_TEST_DATA_DIR) / "fuzz-regressions",
             fs::path(SORVAN_SOURCE_DIR) / "fuzz" / "corpus" }) {
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().filename() == "README.md")
                continue;
            ++replayed;
            ProjectData data;
            ASSERT_TRUE(initProjectData(data));
            const ProjectFileResult result = readProjectFile(entry.path().string(), data, scratchExtensions);
            EXPECT_NE(result.kind, ProjectFileResult::kCannotOpen) << entry.path();
            // Whatever was kept must be writable again, within the record's capacities.
            std::ostringstream out(std::ios::binary);
            Archive archive(out);
            serializeProject(archive, data);
            EXPECT_LE(data.wellCount, kMaxWells) << entry.path();
            EXPECT_GE(std::int64_t(data.drawdownGrid.size()), data.gridNodeCount()) << entry.path();
        }
    }
    EXPECT_GT(replayed, 0u);
}

} // namespace
} // namespace sorvan
