// SPDX-License-Identifier: MIT
// The temporary name of a GIS file: nothing at the target until commit, sidecars moved with it.
#include "export/gisfixture.h"
#include "export/gistarget.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sorvan {
namespace {

using namespace sorvan::test;
namespace fs = std::filesystem;

using GisTargetTest = GisTest;

void write(const std::string& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

std::string contentsOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a driver leaves beside its main file: the temporary's stem with other extensions.
void writeLikeAShapefileDriver(const std::string& temporary, const std::string& text)
{
    const fs::path main(temporary);
    write(temporary, text);
    for (const char* sidecar : {".dbf", ".shx"})
        write((main.parent_path() / (main.stem().string() + sidecar)).string(), text);
}

TEST_F(GisTargetTest, AnAbandonedWriteLeavesTheOldFilesAsTheyWere)
{
    write(path("c.shp"), "old");
    write(path("c.dbf"), "old");
    {
        GisTarget target(path("c.shp"), {".dbf", ".shx", ".prj"});
        std::string reason;
        ASSERT_TRUE(target.prepare(reason)) << reason;
        EXPECT_EQ(fs::path(target.temporaryPath()).parent_path(), m_dir);
        EXPECT_EQ(fs::path(target.temporaryPath()).extension(), ".shp") << "drivers look at the extension";
        writeLikeAShapefileDriver(target.temporaryPath(), "new");
        // The write fails here: no commit.
    }
    EXPECT_EQ(filesIn(m_dir), (std::vector<std::string>{"c.dbf", "c.shp"}));
    EXPECT_EQ(contentsOf(path("c.shp")), "old");
}

TEST_F(GisTargetTest, CommitMovesEverySidecarAndDropsTheOldOnesTheNewFileHasNot)
{
    write(path("c.shp"), "old");
    write(path("c.prj"), "old coordinate system");
    GisTarget target(path("c.shp"), {".dbf", ".shx", ".prj"});
    std::string reason;
    ASSERT_TRUE(target.prepare(reason)) << reason;
    writeLikeAShapefileDriver(target.temporaryPath(), "new");
    ASSERT_TRUE(target.commit(reason)) << reason;
    EXPECT_EQ(filesIn(m_dir), (std::vector<std::string>{"c.dbf", "c.shp", "c.shx"}));
    for (const char* name : {"c.shp", "c.dbf", "c.shx"})
        EXPECT_EQ(contentsOf(path(name)), "new") << name;
}

TEST_F(GisTargetTest, CommitWithoutTheMainFileFails)
{
    GisTarget target(path("d.tif"), {});
    std::string reason;
    ASSERT_TRUE(target.prepare(reason));
    EXPECT_FALSE(target.commit(reason));
    EXPECT_NE(reason.find("not created"), std::string::npos) << reason;
    EXPECT_TRUE(filesIn(m_dir).empty());
}

}  // namespace
}  // namespace sorvan
