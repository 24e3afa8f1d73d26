// SPDX-License-Identifier: MIT
// Key "boundaries": the lines survive a save exactly, and damaged values refuse the file with a reason.
#include "model/boundaries.h"
#include "model/projectextensions.h"
#include "model/projectfile.h"
#include "support/projectbytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sorvan {
namespace {

using test::storedBytes;

// A project's boundary lines are turned into the JSON extension block, stored, read into a fresh
// project and stored again, which must give identical bytes. Damaged blocks are handed directly to
// the block reader, which has to throw an error naming the entry at fault. Projects are
// initialised before use, and the image count belongs to the results, so it is set here only to
// show that it is not written.
TEST(BoundariesKey, LinesRoundTripExactlyAndResultsAreNotSaved)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    ProjectExtensions extensions;
    // The numbers are x1, y1, x2, y2. The second line has floats that need many digits: 123456.79f
    // is really 123456.7890625, yet the text below has the short form that reads back as the same
    // float.
    extensions.boundaries.lines = {{BoundaryKind::noFlow, 0, 0, 0, 1000},
                                   {BoundaryKind::constantHead, 900.25f, -1e-7f, 900.25f, 123456.79f}};
    extensions.boundaries.imagesUsed = 40;
    const std::string text = extensionBlockText(data, extensions);
    EXPECT_EQ(text, "{\"version\":1,\"boundaries\":[{\"kind\":\"no-flow\",\"x1\":0,\"y1\":0,\"x2\":0,\"y2\":1000},"
                    "{\"kind\":\"constant-head\",\"x1\":900.25,\"y1\":-1e-07,\"x2\":900.25,\"y2\":123456.79}]}");
    const std::string bytes = storedBytes(data, extensions);
    std::istringstream in(bytes);
    Archive archive(in);
    ProjectData readData;
    ASSERT_TRUE(initProjectData(readData));
    ProjectExtensions readExtensions;
    serializeProject(archive, readData, readExtensions);
    EXPECT_EQ(readExtensions.boundaries.lines, extensions.boundaries.lines);
    EXPECT_EQ(readExtensions.boundaries.imagesUsed, -1);  // not known for results read from a file
    EXPECT_EQ(storedBytes(readData, readExtensions), bytes);

    // Without lines there is no block at all.
    extensions.boundaries.lines.clear();
    // imagesUsed is still 40 here, so that count alone does not cause a block.
    EXPECT_FALSE(hasExtensionBlock(data, extensions));
}

TEST(BoundariesKey, DamagedValuesAreRefusedWithTheirEntry)
{
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"version":1,"boundaries":{"kind":"no-flow"}})", "boundaries"},
        {R"({"version":1,"boundaries":[{"kind":"river","x1":0,"y1":0,"x2":0,"y2":1}]})",
         "boundaries: line 1: the kind \"river\" is neither"},
        {R"({"version":1,"boundaries":[{"kind":"no-flow","x1":0,"y1":0,"x2":0,"y2":1},{"kind":"no-flow","x1":0,"y1":0,"x2":0}]})",
         "boundaries: line 2"},
        {R"({"version":1,"boundaries":[{"kind":"no-flow","x1":"a","y1":0,"x2":0,"y2":1}]})", "line 1: x1"},
        {R"({"version":1,"boundaries":[{"kind":"no-flow","x1":1e300,"y1":0,"x2":0,"y2":1}]})", "line 1: x1"},
        {R"({"version":1,"boundaries":[{"kind":"no-flow","x1":0,"y1":0,"x2":0,"y2":1},{"kind":"no-flow","x1":0,"y1":0,"x2":0,"y2":1},{"kind":"no-flow","x1":0,"y1":0,"x2":0,"y2":1},{"kind":"no-flow","x1":0,"y1":0,"x2":0,"y2":1},{"kind":"no-flow","x1":0,"y1":0,"x2":0,"y2":1}]})",
         "at most 4 lines"},
    };
    for (const auto& t : cases) {
        ProjectData data;
        ASSERT_TRUE(initProjectData(data));
        ProjectExtensions extensions;
        extensions.boundaries.lines = {{BoundaryKind::noFlow, 1, 2, 3, 4}};
        try {
            readExtensionBlockText(t.json, data, extensions);
            // Reached only if the block was accepted without an error.
            ADD_FAILURE() << t.json << " was taken";
        } catch (const ExtensionBlockError& error) {
            EXPECT_NE(std::string(error.what()).find(t.says), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace sorvan
