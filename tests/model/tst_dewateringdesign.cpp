// SPDX-License-Identifier: MIT
// Key "design": it survives a save exactly, damaged values refuse the file, and deleted wells keep it in step.
#include "model/dewateringdesign.h"
#include "model/projectextensions.h"
#include "model/projectfile.h"
#include "support/projectbytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sorvan {
namespace {

using test::storedBytes;

// Takes the design settings through three paths: out to extension text and whole file bytes and
// back, in from damaged JSON, and through the deletion of a well. The project built here has three
// wells, so an entry under "wells" may name index 0, 1 or 2, and 3 is already outside the list.
// The deletion test needs no project, because it works on a bare design.
ProjectData threeWells()
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    data.wellCount = 3;
    return data;
}

TEST(DesignKey, RoundTripsExactlyWithTheIssuesShape)
{
    ProjectData data = threeWells();
    ProjectExtensions extensions;
    extensions.design.controlPoints = { { "C1", 500, 500.5f, 4 } };
    extensions.design.limitPoints = { { "R1", 800, 500, 1.2f } };
    extensions.design.wells = { { 2, 3000 } };
    const std::string text = extensionBlockText(data, extensions);
    // The whole text is compared, so the order of the keys and the number format are part of the
    // expectation. The objective appears although nothing above sets it: a used design writes it
    // even at its default.
    EXPECT_EQ(text, "{\"version\":1,\"design\":{\"controlPoints\":[{\"name\":\"C1\",\"x\":500,\"y\":500.5,\"minDrawdown\":4}],"
                    "\"limitPoints\":[{\"name\":\"R1\",\"x\":800,\"y\":500,\"maxDrawdown\":1.2}],"
                    "\"wells\":[{\"well\":2,\"maxRate\":3000}],\"objective\":\"total-rate\"}}");
    const std::string bytes = storedBytes(data, extensions);
    ProjectData readData;
    ASSERT_TRUE(initProjectData(readData));
    ProjectExtensions readExtensions;
    ASSERT_EQ(test::loadBytes(bytes, readData, readExtensions), "");
    EXPECT_EQ(readExtensions.design, extensions.design);
    // Saving what was read must give the same bytes again, which would also show a value the
    // comparison of the designs does not cover.
    EXPECT_EQ(storedBytes(readData, readExtensions), bytes);

    extensions.design = {};
    EXPECT_FALSE(hasExtensionBlock(data, extensions));
}

TEST(DesignKey, DamagedValuesAreRefusedWithTheirEntry)
{
    // Each "says" is only a part of the message. Points are counted from 1 in it, while wells go
    // by their index from 0.
    const struct {
        const char* design;
        const char* says;
    } cases[] = {
        { R"([])", "design" },
        { R"({"controlPoints":[{"name":"C1","x":0,"y":0}]})", "controlPoints: point 1" },
        { R"({"controlPoints":[{"name":"C1","x":0,"y":0,"minDrawdown":0}]})",
          "control point 1: the minimum drawdown must be a number greater than 0" },
        { R"({"limitPoints":[{"name":"","x":0,"y":0,"maxDrawdown":1}]})", "limit point 1: the name" },
        { R"({"limitPoints":[{"name":"R\u0007","x":0,"y":0,"maxDrawdown":1}]})",
          "limitPoints: point 1: the name holds a control character" },
        { R"({"limitPoints":[{"name":"R","x":0,"y":0,"maxDrawdown":-1}]})", "limit point 1: the maximum drawdown" },
        { R"({"wells":[{"well":3,"maxRate":10}]})", "well 3 is not in the well list" },
        { R"({"wells":[{"well":1,"maxRate":10},{"well":1,"maxRate":20}]})", "chosen twice" },
        { R"({"wells":[{"well":0,"maxRate":-5}]})", "the maximum rate must be a number greater than 0" },
        { R"({"wells":[{"well":0,"maxRate":1e300}]})", "maxRate" },
        { R"({"objective":"energy"})", "objective \"energy\" is not known" },
    };
    for (const auto& t : cases) {
        ProjectData data = threeWells();
        ProjectExtensions extensions;
        try {
            // Reading must throw here; if it returns, the next line records the failure and the
            // loop goes on with the other cases.
            readExtensionBlockText(std::string(R"({"version":1,"design":)") + t.design + "}", data, extensions);
            ADD_FAILURE() << t.design << " was taken";
        } catch (const ExtensionBlockError& error) {
            EXPECT_NE(std::string(error.what()).find(t.says), std::string::npos) << error.what();
        }
    }
}

TEST(DesignKey, ChosenWellsFollowTheWellsDialogsDelete)
{
    // Deleting well 1 of 0..3 moves well 3 into its place.
    DewateringDesign design;
    design.wells = { { 1, 10 }, { 3, 30 }, { 0, 5 } };
    deleteWellFromDesign(design, 1, 3);
    // The entry of well 1 (rate 10) goes, { 3, 30 } becomes { 1, 30 } with its rate, and { 0, 5 }
    // stays. The entries keep their order.
    EXPECT_EQ(design.wells, (std::vector<DesignWell>{ { 1, 30 }, { 0, 5 } }));
}

} // namespace
} // namespace sorvan
