// SPDX-License-Identifier: MIT
// The committed example projects are exactly what the program writes for them.
// SORVAN_WRITE_EXAMPLES=1 rewrites them instead of comparing.
#include "examples.h"

#include "model/projectfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sorvan {
namespace {

TEST(Examples, CommittedFilesAreWhatTheProgramWrites)
{
    const bool rewrite = std::getenv("SORVAN_WRITE_EXAMPLES") != nullptr;
    for (auto& example : examples::allExamples()) {
        const std::string path = std::string(SORVAN_EXAMPLES_DIR) + "/" + example.fileName;
        std::ostringstream out(std::ios::binary);
        Archive archive(out);
        serializeProject(archive, example.data, example.extensions);
        if (rewrite) {
            ASSERT_TRUE(writeProjectFile(path, example.data, example.extensions)) << path;
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), out.str()) << example.fileName;
    }
}

} // namespace
} // namespace sorvan

#include "hydraulics/ensureresults.h"
#include "hydraulics/progress.h"

#include <cmath>

namespace sorvan {
namespace {

// The river example, opened and computed as the program does: no drawdown along the river
// (x = 1700), none beyond it or the fault, and no flow across the fault (x = 300), where
// the drawdown is even about the line so its differences grow from zero.
TEST(Examples, RiverAndBarrierIsZeroAlongTheRiverAndSquareToTheFault)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    ProjectExtensions extensions;
    data.docFlagA = 0;
    ASSERT_TRUE(readProjectFile(std::string(SORVAN_EXAMPLES_DIR) + "/river-and-barrier.svp", data, extensions));
    data.docFlagA = 1;
    ASSERT_EQ(extensions.boundaries.lines.size(), 2u);
    NullProgress progress;
    ASSERT_EQ(ensureResults(data, extensions, progress), "");
    ASSERT_EQ(data.resultsValid, 1);
    EXPECT_FALSE(extensions.boundaries.imageLimitReached);
    EXPECT_GT(extensions.boundaries.imagesUsed, 10);
    const float largest = data.drawdownMax;
    ASSERT_GT(largest, 1.0f);
    int measured = 0;
    for (int j = 0; j <= data.ny; ++j) {
        EXPECT_LE(std::fabs(data.node(34, j)), 1e-6f * largest) << j;  // the river
        EXPECT_TRUE(isBlankDrawdown(data.node(35, j))) << j;
        EXPECT_TRUE(isBlankDrawdown(data.node(5, j))) << j;
        const double first = std::fabs(data.node(7, j) - data.node(6, j));
        const double second = std::fabs(data.node(8, j) - data.node(7, j));
        if (second > 1e-2) {
            ++measured;
            EXPECT_LT(first, 0.5 * second) << j;
        }
    }
    EXPECT_GT(measured, 10);
}

} // namespace
} // namespace sorvan
