// SPDX-License-Identifier: MIT
// Key "exactInputs": real-world coordinates and rates survive a save exactly, round values add nothing.
#include "model/extensionkey.h"
#include "model/projectextensions.h"
#include "model/projectfile.h"
#include "model/units.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sorvan {
namespace {

// A project at UTM coordinates in metres, with values of five to eight significant digits.
ProjectData utmProject()
{
    ProjectData d;
    EXPECT_TRUE(initProjectData(d));
    d.lengthUnit = 2, d.timeUnit = 2, d.transUnit = 2, d.rateUnit = 3, d.condUnit = 2;
    d.xMin = 512000.25f, d.xMax = 514321.75f;
    d.yMin = 5710000.5f, d.yMax = 5712345.5f;
    d.transmissivity = 1234.5f;
    d.storativity = 0.00012345f;
    d.pumpingTime = 1.2345f;
    d.wellCount = 3;
    d.wellX[0] = 512345.6f, d.wellY[0] = 5711234.5f, d.wellRate[0] = 1234.5f;
    d.wellX[1] = 513000, d.wellY[1] = 5711000, d.wellRate[1] = 500; // four digits suffice
    d.wellX[2] = 513210.4f, d.wellY[2] = 5711987, d.wellRate[2] = -250.75f;
    d.docFlagA = d.docFlagB = 1;
    return d;
}

// The extensions are empty, so a block in these bytes comes from values of the project itself. The
// project is taken by value because serializeProject works on a modifiable reference.
std::string storedBytes(ProjectData data)
{
    std::ostringstream out(std::ios::binary);
    Archive archive(out);
    ProjectExtensions none;
    serializeProject(archive, data, none);
    return out.str();
}

// The overload without extensions writes the documented items alone. Its output is the baseline
// for comparison, and its length tells where the block begins in a full file.
std::string documentedBytes(ProjectData data)
{
    std::ostringstream out(std::ios::binary);
    Archive archive(out);
    serializeProject(archive, data);
    return out.str();
}

ProjectFileResult readBytes(const std::string& bytes, ProjectData& data, ProjectExtensions& extensions)
{
    const test::ScratchFolder folder("sorvan-exactinputs");
    const std::string file = folder.file("project.svp");
    {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the file is read.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    return readProjectFile(file, data, extensions);
}

// A project read from a file arrives in calculation units. Converting the saved project by the
// same function gives the same float rounding, so the two can be compared exactly.
ProjectData inCalculationUnits(ProjectData d)
{
    useCalculationUnits(d);
    return d;
}

// Compares with EXPECT_EQ throughout: a difference in the last bit of a float is a failure here.
void expectSameInputs(const ProjectData& read, const ProjectData& expected)
{
    EXPECT_EQ(read.xMin, expected.xMin);
    EXPECT_EQ(read.xMax, expected.xMax);
    EXPECT_EQ(read.yMin, expected.yMin);
    EXPECT_EQ(read.yMax, expected.yMax);
    EXPECT_EQ(read.transmissivity, expected.transmissivity);
    EXPECT_EQ(read.storativity, expected.storativity);
    EXPECT_EQ(read.pumpingTime, expected.pumpingTime);
    // Stops before the loop if the counts differ. It leaves only this function; the calling test
    // goes on.
    ASSERT_EQ(read.wellCount, expected.wellCount);
    for (std::size_t i = 0; i < std::size_t(expected.wellCount); ++i) {
        EXPECT_EQ(read.wellX[i], expected.wellX[i]) << "well " << i;
        EXPECT_EQ(read.wellY[i], expected.wellY[i]) << "well " << i;
        EXPECT_EQ(read.wellRate[i], expected.wellRate[i]) << "well " << i;
    }
}

TEST(ExactInputsKey, UtmProjectReopensWithEveryInputExactAndTheDocumentedItemsUnchanged)
{
    const ProjectData saved = utmProject();
    const test::ScratchFolder folder("sorvan-exactinputs");
    const std::string file = folder.file("utm.svp");
    // The writer gets a copy, so saved remains the reference whatever happens to its argument.
    ProjectData writing = saved;
    ASSERT_TRUE(writeProjectFile(file, writing, ProjectExtensions {}));

    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The documented part is what the documented format writes: 5.123e+005 for the well.
    const std::string documented = documentedBytes(saved);
    ASSERT_EQ(bytes.compare(0, documented.size(), documented), 0);
    EXPECT_NE(documented.find("  5.123e+005"), std::string::npos);
    // Only the values four digits change, each by field name; well 1 (index) is round.
    EXPECT_NE(bytes.find(R"("region":{"xmin":512000.25,"xmax":514321.75,"ymin":5710000.5,"ymax":5712345.5})"),
        std::string::npos);
    // The entries keep the well's place in the project as "index", so 0 is followed by 2. The rate
    // -250.75 is listed because the documented item holds only -250.8.
    EXPECT_NE(bytes.find(R"("wells":[{"index":0,"x":512345.6,"y":5711234.5,"rate":1234.5},)"
                         R"({"index":2,"x":513210.4,"y":5711987,"rate":-250.75}])"),
        std::string::npos);

    ProjectData read;
    ASSERT_TRUE(initProjectData(read));
    ProjectExtensions extensions;
    ASSERT_TRUE(readProjectFile(file, read, extensions));
    expectSameInputs(read, inCalculationUnits(saved));
    // The exact values go straight into the project's fields and leave nothing behind in the
    // extensions.
    EXPECT_EQ(extensions, ProjectExtensions {});

    // Saving the reopened project again writes the same bytes.
    const std::string again = folder.file("again.svp");
    // The project is now in calculation units, so equal bytes also show that the conversion there
    // and back loses none of the written digits.
    ASSERT_TRUE(writeProjectFile(again, read, extensions));
    std::ifstream in2(again, std::ios::binary);
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(in2)), {}) == bytes);

    // A reader of the documented format alone gets the four-digit values, as before.
    std::istringstream documentedIn(bytes);
    Archive archive(documentedIn);
    ProjectData plain;
    ASSERT_TRUE(initProjectData(plain));
    // This overload ends after the documented items and leaves the block behind them unread.
    serializeProject(archive, plain);
    EXPECT_EQ(plain.wellX[0], 512300.0f); // "5.123e+005"
    EXPECT_EQ(plain.yMax, 5712000.0f);         // "5.712e+006"
}

TEST(ExactInputsKey, ValuesThatSurviveFourDigitsWriteNoBlock)
{
    // Round values, in units whose conversion and back leaves 999.99994 for 1000.
    ProjectData d;
    ASSERT_TRUE(initProjectData(d));
    d.rateUnit = 3, d.timeUnit = 2, d.transUnit = 2, d.condUnit = 2;
    d.wellCount = 2;
    d.wellX[1] = 123.4f, d.wellRate[1] = 1500;
    // The round trip puts the float noise into the values on purpose. Comparing them with their
    // four-digit text for exact equality would write a block for 1000.
    useCalculationUnits(d);
    useUserUnits(d);
    const std::string bytes = storedBytes(d);
    EXPECT_EQ(bytes, documentedBytes(d));
    EXPECT_EQ(bytes.find("SORVAN-EXTENSIONS"), std::string::npos);

    // The computation's own contour levels are results: four digits, like the grid.
    d.resultsValid = 1;
    d.drawdownMin = 0.123456f, d.drawdownMax = 12.3456f;
    // Most evenly spaced levels between these limits have more than four digits, yet they must not
    // count as inputs.
    evenContourLevels(d.drawdownMin, d.drawdownMax, 10, d.contourValues);
    EXPECT_EQ(storedBytes(d).find("SORVAN-EXTENSIONS"), std::string::npos);
    // A level the user typed with five digits is an input.
    d.contourValues[3] = 2.5125f;
    // Only level 3 is listed, though its neighbours are just as long: a level is written when it
    // departs from the computed ones.
    const std::string levels = storedBytes(d);
    EXPECT_NE(levels.find(R"({"version":1,"exactInputs":{"contourLevels":[{"index":3,"value":2.5125}]}})"),
        std::string::npos);
    ProjectData read;
    ASSERT_TRUE(initProjectData(read));
    ProjectExtensions extensions;
    ASSERT_TRUE(readBytes(levels, read, extensions));
    EXPECT_EQ(read.contourValues[3], 2.5125f);
}

TEST(ExactInputsKey, ADocumentedFieldEditedElsewhereKeepsTheEdit)
{
    ProjectData saved = utmProject();
    std::string bytes = storedBytes(saved);
    // Another program moved well 1 and changed well 3's rate in the documented items.
    const auto at = bytes.find("  5.123e+005");
    ASSERT_NE(at, std::string::npos);
    // The new text has the same twelve characters, so the length byte in front of it stays right.
    bytes.replace(at, 12, "  5.200e+005");
    // -250.75 as a four-digit item.
    const auto rate = bytes.find(" -2.508e+002");
    ASSERT_NE(rate, std::string::npos);
    bytes.replace(rate, 12, " -3.000e+002");

    ProjectData read;
    ASSERT_TRUE(initProjectData(read));
    ProjectExtensions extensions;
    ASSERT_TRUE(readBytes(bytes, read, extensions));
    // Back to the units of the file, so that the edited numbers can be compared as typed.
    useUserUnits(read);
    // An exact value is used only while the documented item still agrees with it. 512345.6 belongs
    // to 5.123e+005; the item now says 5.200e+005, so the edit wins. Each field is decided by
    // itself, which is why the y of the same well is still restored.
    EXPECT_EQ(read.wellX[0], 520000.0f);
    EXPECT_EQ(read.wellRate[2], -300.0f);
    // The values it left alone are restored.
    EXPECT_EQ(read.wellY[0], 5711234.5f);
    EXPECT_EQ(read.wellX[2], 513210.4f);
    EXPECT_EQ(read.xMin, 512000.25f);

    // With a well deleted elsewhere, entries beyond the file's wells restore nothing.
    ProjectData fewer = utmProject();
    const std::string full = storedBytes(fewer);
    // What remains after the documented items is the block, with entries for wells 0 and 2.
    const std::string block = full.substr(documentedBytes(fewer).size());
    fewer.wellCount = 2;
    ProjectData two;
    ASSERT_TRUE(initProjectData(two));
    // Two documented wells are joined to a block written for three. The entry for index 2 is
    // passed over and the file is still accepted.
    ASSERT_TRUE(readBytes(documentedBytes(fewer) + block, two, extensions));
    EXPECT_EQ(two.wellCount, 2);
    EXPECT_EQ(two.wellX[0], 512345.6f);
    // The unused place keeps the value of a fresh project.
    EXPECT_EQ(two.wellX[2], ProjectData {}.wellX[2]);
}

TEST(ExactInputsKey, DeletingAWellKeepsTheOthersExact)
{
    ProjectData d = utmProject();
    // As the wells dialog deletes well 0: the later wells move down one place.
    for (std::size_t i = 0; i + 1 < std::size_t(d.wellCount); ++i) {
        // Exact values are not tied to a well's old place: the block is made from the fields at
        // saving time, so the well that was index 2 is written as index 1.
        d.wellX[i] = d.wellX[i + 1], d.wellY[i] = d.wellY[i + 1], d.wellRate[i] = d.wellRate[i + 1];
        d.wellName[i] = d.wellName[i + 1];
    }
    --d.wellCount;
    ProjectData read;
    ASSERT_TRUE(initProjectData(read));
    ProjectExtensions extensions;
    ASSERT_TRUE(readBytes(storedBytes(d), read, extensions));
    expectSameInputs(read, inCalculationUnits(d));
}

TEST(ExactInputsKey, ADamagedKeyRefusesTheFileWithItsReason)
{
    const ProjectData d = utmProject();
    const std::string documented = documentedBytes(d);
    // Builds the block by hand: each text has one length byte in front, 17 for the marker. This
    // holds only for JSON shorter than 255 characters, as all the cases below are.
    auto withBlock = [&](const std::string& json) {
        return documented + std::string(1, char(17)) + "SORVAN-EXTENSIONS" + std::string(1, char(json.size())) + json;
    };
    // Entries are counted from 1 in the messages, while "index" starts at 0 for wells. Index 50 is
    // refused because it lies outside the 50 places a project has; an index within them but beyond
    // the file's wells is merely skipped.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        { R"({"version":1,"exactInputs":[1]})", "exactInputs: is not an object" },
        { R"({"version":1,"exactInputs":{"region":{"xmin":"512000"}}})", "exactInputs: region: xmin: is not a number" },
        { R"({"version":1,"exactInputs":{"wells":{"index":0}}})", "exactInputs: wells: is not a list" },
        { R"({"version":1,"exactInputs":{"wells":[{"x":1}]}})", "exactInputs: wells, entry 1: has no \"index\"" },
        { R"({"version":1,"exactInputs":{"wells":[{"index":0,"x":1},{"index":50,"x":1}]}})",
            "exactInputs: wells, entry 2: index: is 50, it must be from 0 to 49" },
        { R"({"version":1,"exactInputs":{"pumpingTime":1e300}})", "exactInputs: pumpingTime: is not a finite number" },
        { R"({"version":1,"exactInputs":{"labels":[{"index":0,"x":1}]}})", "exactInputs: labels, entry 1: index: is 0" },
    };
    for (const auto& c : cases) {
        ProjectData read = d;
        // Marks the project held before reading. It must still be there after the refusal, so a
        // damaged block may not leave the project partly replaced, even though the documented
        // items in front of it are intact.
        read.jobTitle = "before";
        ProjectExtensions extensions;
        const ProjectFileResult result = readBytes(withBlock(c.json), read, extensions);
        EXPECT_EQ(result.kind, ProjectFileResult::kRefused) << c.json;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.json << ": " << result.reason;
        EXPECT_EQ(read.jobTitle, "before") << c.json;
    }
}

} // namespace
} // namespace sorvan
