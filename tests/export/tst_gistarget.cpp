// SPDX-License-Identifier: MIT
// The in-memory copy of a GIS file: nothing on disk until commit, sidecars saved with it, the save's file-system rules.
#include "export/gisfixture.h"
#include "export/gistarget.h"

#include <cpl_vsi.h>
#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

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

// What GDAL writes through its file layer, as a driver does.
void writeThroughGdal(const std::string& file, const std::string& text)
{
    VSILFILE* out = VSIFOpenL(file.c_str(), "wb");
    ASSERT_NE(out, nullptr) << file;
    EXPECT_EQ(VSIFWriteL(text.data(), 1, text.size(), out), text.size());
    VSIFCloseL(out);
}

// What a driver leaves beside its main file: the temporary's stem with other extensions.
void writeLikeAShapefileDriver(const std::string& temporary, const std::string& text)
{
    const fs::path main(temporary);
    writeThroughGdal(temporary, text);
    for (const char* sidecar : {".dbf", ".shx"})
        writeThroughGdal((main.parent_path() / (main.stem().string() + sidecar)).string(), text);
}

TEST_F(GisTargetTest, AnAbandonedWriteLeavesTheOldFilesAsTheyWere)
{
    write(path("c.shp"), "old");
    write(path("c.dbf"), "old");
    {
        GisTarget target(path("c.shp"), {".dbf", ".shx", ".prj"});
        std::string reason;
        ASSERT_TRUE(target.prepare(reason)) << reason;
        EXPECT_EQ(fs::path(target.temporaryPath()).filename(), "c.shp") << "drivers look at the name";
        writeLikeAShapefileDriver(target.temporaryPath(), "new");
        // Nothing is on disk while GDAL writes, so a killed process leaves nothing behind.
        EXPECT_EQ(filesIn(m_dir), (std::vector<std::string>{"c.dbf", "c.shp"}));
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

// The rules of every save: links are followed and stay, a loop is refused, and a refusal
// changes nothing.
TEST_F(GisTargetTest, LinksAreFollowedAndALoopIsRefused)
{
    fs::create_directories(path("data"));
    fs::create_symlink("data/real.shp", path("c.shp"));
    {
        GisTarget target(path("c.shp"), {".dbf", ".shx", ".prj"});
        std::string reason;
        ASSERT_TRUE(target.prepare(reason)) << reason;
        writeLikeAShapefileDriver(target.temporaryPath(), "new");
        ASSERT_TRUE(target.commit(reason)) << reason;
    }
    EXPECT_TRUE(fs::is_symlink(path("c.shp")));
    EXPECT_EQ(filesIn(path("data")), (std::vector<std::string>{"real.dbf", "real.shp", "real.shx"}));
    EXPECT_EQ(contentsOf(path("data/real.shp")), "new");

    fs::create_symlink("l2.tif", path("l1.tif"));
    fs::create_symlink("l1.tif", path("l2.tif"));
    GisTarget loop(path("l1.tif"), {});
    std::string reason;
    EXPECT_FALSE(loop.prepare(reason));
    EXPECT_EQ(reason, "Too many levels of symbolic links");
    EXPECT_TRUE(fs::is_symlink(path("l1.tif")));
}

// A file the user may not write is refused before any of the set is replaced.
TEST_F(GisTargetTest, AFileThatMayNotBeWrittenIsRefusedWhole)
{
    write(path("c.shp"), "old");
    write(path("c.dbf"), "old");
    fs::permissions(path("c.shp"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // As root every file may be written; the refusal then needs an ordinary user.
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: the batch test runs this case as an ordinary user";
    GisTarget target(path("c.shp"), {".dbf", ".shx", ".prj"});
    std::string reason;
    ASSERT_TRUE(target.prepare(reason)) << reason;
    writeLikeAShapefileDriver(target.temporaryPath(), "new");
    EXPECT_FALSE(target.commit(reason));
    EXPECT_EQ(reason, "is not writable");
    EXPECT_EQ(contentsOf(path("c.dbf")), "old");
    EXPECT_EQ(filesIn(m_dir), (std::vector<std::string>{"c.dbf", "c.shp"}));
}

}  // namespace
}  // namespace sorvan
