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
