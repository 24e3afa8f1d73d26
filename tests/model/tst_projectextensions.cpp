// SPDX-License-Identifier: MIT
// The extension block: absent without extensions, exact round trips, the documented reader, refusals.
#include "model/extensionkey.h"
#include "model/projectextensions.h"
#include "model/projectfile.h"
#include "model/units.h"
#include "support/projectbytes.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace sorvan {
namespace {

using test::storedBytes;
using test::loadBytes;

// Saves projects with and without an extension block, reads them back, and compares bytes and
// values. documentedBytes gives the plain project layout as the yardstick; storedBytes adds a
// block behind it when there is something to keep, and loadBytes reads both and returns a reason
// if it refuses. Damaged files are made by hand, by putting a block or part of one behind the
// documented bytes. The ScheduleKey tests further down skip the file and go through
// extensionBlockText and readExtensionBlockText, which throws on a bad entry.
ProjectData unconfinedProject()
{
    ProjectData d;
    // EXPECT is used because an ASSERT returns without a value, which a function returning a
    // project cannot do.
    EXPECT_TRUE(initProjectData(d));
    d.aquiferType = kUnconfined;
    d.lengthUnit = 2;
    d.condUnit = 2;
    d.horizontalK = 30;
    d.aquiferThickness = 50;
    // Equals horizontalK times aquiferThickness, 30 x 50, so the three values agree with each
    // other.
    d.transmissivity = 1500;
    d.wellCount = 2;
    d.wellRate[1] = 0;
    d.docFlagA = d.docFlagB = 1;
    return d;
}

// The project comes by value because serializeProject works in both directions on a record it may
// change; the caller's project stays as it is.
std::string documentedBytes(ProjectData data)
{
    std::ostringstream out(std::ios::binary);
    // The stream decides the direction: an archive on an output stream writes, and one on an input
    // stream reads, as the documented reader test does further down.
    Archive archive(out);
    serializeProject(archive, data);
    return out.str();
}

// Meant for short texts below 255 characters; the deeply nested blocks are built with
// test::extensionBlockBytes instead.
std::string text(const std::string& characters)
{
    EXPECT_LT(characters.size(), 255u);
    return test::archiveText(characters);
}

// A block is two archive texts in a row, first the marker and then the JSON, so a file can break
// off inside either one or between them.
std::string block(const std::string& json) { return text("SORVAN-EXTENSIONS") + text(json); }

TEST(ProjectExtensions, WithoutExtensionsTheFileIsTheDocumentedOne)
{
    // Unconfined at the initial Kv and Sy is no reason for a block either.
    for (int type : { int(kTheisConfined), int(kUnconfined), int(kLeakyConfined) }) {
        ProjectData d = unconfinedProject();
        d.aquiferType = type;
        EXPECT_FALSE(hasExtensionBlock(d, {}));
        EXPECT_EQ(storedBytes(d, {}), documentedBytes(d)) << "type " << type;
    }
    // A changed Kv of a confined project belongs to no computation and is not written.
    ProjectData confined = unconfinedProject();
    confined.aquiferType = kTheisConfined;
    confined.verticalK = 1;
    EXPECT_EQ(storedBytes(confined, {}), documentedBytes(confined));
}

// Metres with conductivity in ft/day: the initial Kv comes back from calculation units a
// few units in the last place off, which is no change of the user's.
TEST(ProjectExtensions, UnitConversionNoiseWritesNoUnconfinedBlock)
{
    ProjectData d = unconfinedProject();
    d.condUnit = 1;
    // The copy is taken before the conversions because they disturb d, and the saved file is
    // compared with the undisturbed values.
    const ProjectData documented = d;
    convertUnits(d, kToCalculationUnits);
    convertUnits(d, kToUserUnits);
    // If the conversions happened to give the exact value back, the checks below would prove
    // nothing, so the test stops here instead.
    ASSERT_NE(d.verticalK, documented.verticalK);  // the noise this is about
    EXPECT_FALSE(hasExtensionBlock(d, {}));
    EXPECT_EQ(storedBytes(d, {}), documentedBytes(documented));
    // A real change of Kv, however small beyond the noise, is kept.
    d.verticalK = documented.verticalK * (1 + 1e-5f);
    // A relative change of 1e-5 is roughly 80 to 170 float steps, well above the few steps that
    // the conversions leave behind.
    EXPECT_TRUE(hasExtensionBlock(d, {}));
}

TEST(ProjectExtensions, UnconfinedValuesSurviveAReopenWithFullPrecision)
{
    ProjectData saved = unconfinedProject();
    saved.verticalK = 0.1234567f; // more digits than a NUM item keeps
    saved.specificYield = 0.2f;
    ProjectExtensions extensions;
    // A key this program does not know is held as its name and its JSON text, and is written back
    // behind the known keys.
    extensions.unknownKeys = { { "zNewer", R"({"a":[1,2.5,"x"]})" } };
    const std::string bytes = storedBytes(saved, extensions);
    // The numbers must appear in short form, 0.2 and not the longer decimal expansion of the
    // float.
    EXPECT_NE(bytes.find(R"({"version":1,"unconfined":{"verticalK":0.1234567,"specificYield":0.2},"zNewer":{"a":[1,2.5,"x"]}})"),
        std::string::npos);

    // A fresh start holds the initial 0.001 and 0.1: the file's values replace them, and
    // the program holds exactly what it held when the dialog accepted them.
    ProjectData read;
    // The record starts from the initial values, so a match below can come from the file alone.
    ASSERT_TRUE(initProjectData(read));
    ProjectExtensions readExtensions;
    ASSERT_EQ(loadBytes(bytes, read, readExtensions), "");
    // Loading leaves the project in calculation units. The expected project is therefore built
    // from the same user values and sent through the same conversion, which allows an exact
    // comparison of floats.
    ProjectData accepted = unconfinedProject();
    accepted.verticalK = 0.1234567f;
    accepted.specificYield = 0.2f;
    convertUnits(accepted, kToCalculationUnits);
    EXPECT_EQ(read.unitState, kCalculationUnits);
    EXPECT_EQ(read.verticalK, accepted.verticalK);
    // The specific yield has no unit, so the conversion leaves it alone.
    EXPECT_EQ(read.specificYield, 0.2f);
    EXPECT_EQ(readExtensions, extensions);
}

TEST(ProjectExtensions, DocumentedReaderStopsBeforeTheBlockAndReadsTheSameProject)
{
    ProjectData saved = unconfinedProject();
    // Differs from the initial vertical conductivity, which is what makes the save write a block
    // at all.
    saved.verticalK = 1;
    const std::string bytes = storedBytes(saved, {});
    const std::string documented = documentedBytes(saved);
    // Without this check the comparison of the leading bytes would also pass for a file that has
    // no block.
    ASSERT_GT(bytes.size(), documented.size());
    EXPECT_EQ(bytes.compare(0, documented.size(), documented), 0);

    ProjectData plain = unconfinedProject();
    std::istringstream in(bytes);
    Archive archive(in);
    serializeProject(archive, plain);
    // The reader must stop exactly where the block begins, so a program that knows just the
    // documented layout never touches the block.
    EXPECT_EQ(archive.position(), documented.size());

    ProjectData extended = unconfinedProject();
    ProjectExtensions extensions;
    ASSERT_EQ(loadBytes(bytes, extended, extensions), "");
    // Every documented item agrees; only the mended values differ.
    extended.verticalK = plain.verticalK;
    EXPECT_EQ(documentedBytes(extended), documentedBytes(plain));
}

TEST(ProjectExtensions, FileWithoutTheKeyKeepsTheValuesInMemoryAndDropsOldExtensions)
{
    // Bytes behind the project that do not start with the marker are no damaged block; the file
    // loads as one without extensions.
    const std::string bytes = documentedBytes(unconfinedProject()) + "\x03xyz"; // foreign trailing bytes
    ProjectData d = unconfinedProject();
    d.verticalK = 5;
    ProjectExtensions extensions;
    // Left over from an earlier project. It must not move into the one now loaded, or it would be
    // saved with it.
    extensions.unknownKeys = { { "left", "1" } };
    ASSERT_EQ(loadBytes(bytes, d, extensions), "");
    // The load left d in calculation units, so it is brought back before the comparison with the 5
    // set above.
    convertUnits(d, kToUserUnits);
    EXPECT_EQ(d.verticalK, 5.0f);
    EXPECT_EQ(extensions, ProjectExtensions {});
}

TEST(ProjectExtensions, DamagedBlocksAreRefusedWithAReasonAndChangeNothing)
{
    const std::string documented = documentedBytes(unconfinedProject());
    // A valid block, used by the first two cases, which cut it short inside the marker and inside
    // the JSON.
    const std::string good = block(R"({"version":1,"unconfined":{"verticalK":1,"specificYield":0.2}})");
    // The tail goes directly behind the documented bytes, and the reason is a fragment that the
    // refusal must contain.
    struct Case {
        const char* name;
        std::string tail;
        const char* reason;
    } cases[] = {
        { "cut inside the marker", good.substr(0, 9), "ends inside the extension block" },
        { "cut inside the JSON", good.substr(0, good.size() - 5), "ends inside the extension block" },
        { "marker without JSON", text("SORVAN-EXTENSIONS"), "ends inside the extension block" },
        { "not JSON", block("{version: 1"), "not valid JSON" },
        { "not an object", block("[1, 2]"), "not a JSON object" },
        { "no version", block(R"({"unconfined":{}})"), "has no version" },
        { "newer version", block(R"({"version":2})"), "of version 2" },
        { "wrong type", block(R"({"version":1,"unconfined":{"verticalK":"1","specificYield":0.2}})"),
            "unconfined: verticalK: is not a number" },
        { "missing member", block(R"({"version":1,"unconfined":{"verticalK":1}})"),
            "unconfined: has no \"specificYield\"" },
        { "beyond a float", block(R"({"version":1,"unconfined":{"verticalK":1e300,"specificYield":0.2}})"),
            "unconfined: verticalK: is not a finite number" },
        { "not an object key", block(R"({"version":1,"unconfined":[1,0.2]})"), "unconfined: is not an object" },
        // One key twice says two things about one field, wherever it stands.
        { "version twice", block(R"({"version":2,"version":1})"), "names the key \"version\" twice" },
        { "a member twice",
            block(R"({"version":1,"unconfined":{"verticalK":1,"specificYield":0.2,"verticalK":2}})"),
            "names the key \"verticalK\" twice" },
        { "twice in an unknown key", block(R"({"version":1,"later":[{"a":1},{"b":[{"c":1,"c":1}]}]})"),
            "names the key \"c\" twice" },
        { "too deep for the stack", test::extensionBlockBytes(R"({"version":1,"later":)"
            + test::nestedLists(1'000'000) + "}"), "nested more than 100 levels deep" },
        { "one level too deep", test::extensionBlockBytes(R"({"version":1,"later":)" + test::nestedLists(100) + "}"),
            "nested more than 100 levels deep" },
    };
    for (const Case& c : cases) {
        ProjectData d = unconfinedProject();
        // Values unlike those in the file, so anything taken over from a refused file would show.
        d.verticalK = 7;
        d.jobTitle = "before";
        ProjectExtensions extensions;
        extensions.unknownKeys = { { "kept", "true" } };
        const ProjectData before = d;
        const ProjectExtensions extensionsBefore = extensions;
        // loadBytes works on copies so that d is still untouched when the whole-file reader gets
        // its turn. Of the copies, the extensions alone are checked.
        ProjectData scratch = d;
        ProjectExtensions scratchExtensions = extensions;
        const std::string reason = loadBytes(documented + c.tail, scratch, scratchExtensions);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_EQ(scratchExtensions, extensionsBefore) << c.name;
        // The whole-file reader keeps both records exactly as they were.
        const test::ScratchFolder folder("sorvan-extensions");
        const std::string file = folder.file("damaged.svp");
        {
            // The stream is a temporary and closes at the end of this statement, so the bytes are
            // in the file before it is read.
            std::ofstream(file, std::ios::binary) << documented + c.tail;
        }
        const ProjectFileResult result = readProjectFile(file, d, extensions);
        EXPECT_EQ(result.kind, ProjectFileResult::kRefused) << c.name;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.name << ": " << result.reason;
        EXPECT_EQ(extensions, extensionsBefore) << c.name;
        EXPECT_EQ(d.jobTitle, "before") << c.name;
        EXPECT_EQ(d.verticalK, 7.0f) << c.name;
        // Comparing the serialized bytes covers the documented items together, beyond the two
        // fields checked by hand.
        EXPECT_EQ(documentedBytes(d), documentedBytes(before)) << c.name;
    }
}

TEST(ProjectExtensions, TheDeepestAllowedBlockAndRepeatedMemberNamesAreKept)
{
    // The block's object is level 1, so 99 lists inside it make the 100 levels allowed; the
    // same member name in sibling objects is no repetition.
    const std::string deep = test::nestedLists(99);
    // The hundred lists in the damaged blocks make 101 levels with the object around them and are
    // refused; these make exactly 100.
    const std::string json = R"({"version":1,"later":)" + deep + R"(,"twins":[{"a":1},{"a":2}]})";
    ProjectData d = unconfinedProject();
    ProjectExtensions extensions;
    ASSERT_EQ(loadBytes(documentedBytes(unconfinedProject()) + test::extensionBlockBytes(json), d, extensions), "");
    // Unknown values are expected back as compact JSON text, with their nesting and their repeated
    // sibling names intact.
    const decltype(extensions.unknownKeys) expected = { { "later", deep }, { "twins", R"([{"a":1},{"a":2}])" } };
    EXPECT_EQ(extensions.unknownKeys, expected);
    EXPECT_NE(storedBytes(d, extensions).find(deep), std::string::npos);
}

TEST(ProjectExtensions, NumbersAreWrittenShortAndReadBackExactly)
{
    // One third needs a float's full precision, 1e-30 and 3.0e38 lie far out in its range, and
    // 16777217 is 2^24 + 1, which no float holds: the literal is already 16777216 before it is
    // written.
    for (float value : { 0.0f, 500.0f, -3.0f, 0.001f, 0.1f, 1.0f / 3.0f, 1e-30f, 3.0e38f, 16777217.0f, 123456.78f }) {
        const ExtensionJson number = jsonNumber(value);
        // Equality is exact, so the short text must still carry enough digits to find the same
        // float again.
        EXPECT_EQ(jsonFloat(ExtensionJson::parse(number.dump()), "v"), value) << number.dump();
    }
    EXPECT_EQ(jsonNumber(500.0f).dump(), "500");
    // The float nearest 0.001 is not 0.001 itself; written as a double it would trail a row of
    // further digits.
    EXPECT_EQ(jsonNumber(0.001f).dump(), "0.001");
}

} // namespace
} // namespace sorvan

namespace sorvan {
namespace {

// The number of wells is what schedules are checked against, so the other fields keep their
// initial values.
ProjectData wellField(int wells)
{
    ProjectData d;
    EXPECT_TRUE(initProjectData(d));
    d.wellCount = wells;
    return d;
}

TEST(ScheduleKey, SchedulesPointsAndTimesRoundTripExactly)
{
    ProjectData d = wellField(3);
    ProjectExtensions e;
    // Wells are counted from 0, and well 1 has no schedule and gets no entry. A step is a start
    // time and a rate; a rate of 0 or below is allowed, as is a first step later than 0.
    e.schedules = { { 0, { { 0, 500 }, { 1440, 800.25f }, { 2880, 0 } } }, { 2, { { 10.5f, -120 } } } };
    // The second name holds a UTF-8 letter, a comma and quotes, so it also tests the escaping in
    // the JSON.
    e.hydrographPoints = { { "P1", 120.5f, 300 }, { "Brunnen \xC3\xA4, \"quoted\"", -1e6f, 0.1f } };
    e.outputTimes = { 1, 10, 100, 1000 };
    const std::string text = extensionBlockText(d, e);
    EXPECT_NE(text.find(R"("schedules":[{"well":0,"steps":[[0,500],[1440,800.25],[2880,0]]},{"well":2,"steps":[[10.5,-120]]}])"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("outputTimes":[1,10,100,1000])"), std::string::npos) << text;
    ProjectExtensions read;
    // Starts as a copy of d because the reader needs the three wells to accept the indices 0 and
    // 2.
    ProjectData into = d;
    readExtensionBlockText(text, into, read);
    EXPECT_EQ(read, e);
}

// The most the program computes: 50 wells of 50 steps; the dialog's 50 x 20 is well within.
TEST(ScheduleKey, FiftyWellsOfTwentyStepsAreTakenAndMoreThanTheLimitsRefused)
{
    ProjectData d = wellField(50);
    ProjectExtensions e;
    for (int w = 0; w < 50; ++w) {
        WellSchedule s { w, {} };
        // Start times run 0, 60 up to 1140, for they must rise within a schedule.
        for (int k = 0; k < 20; ++k)
            s.steps.push_back({ float(60 * k), float(100 + k) });
        e.schedules.push_back(s);
    }
    ProjectExtensions read;
    ProjectData into = d;
    readExtensionBlockText(extensionBlockText(d, e), into, read);
    EXPECT_EQ(read, e);

    WellSchedule tooLong { 0, {} };
    // Running up to and including the limit gives 51 steps, one more than allowed.
    for (int k = 0; k <= kMaxScheduleSteps; ++k)
        tooLong.steps.push_back({ float(k), 1 });
    EXPECT_NE(schedulesProblem({ tooLong }, d).find("at most 50 are allowed"), std::string::npos);
}

TEST(ScheduleKey, BadSchedulesInAFileAreRefusedNamingTheEntry)
{
    // Two wells have the indices 0 and 1. Messages count from 1, so the entry with "well":2 is
    // reported as well 3.
    const ProjectData d = wellField(2);
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        { R"({"version":1,"schedules":[{"well":0,"steps":[[0,5],[0,6]]}]})", "step 2: the start time must be later" },
        { R"({"version":1,"schedules":[{"well":0,"steps":[[-1,5]]}]})", "step 1: the start time must be a number of at least 0" },
        { R"({"version":1,"schedules":[{"well":1,"steps":[[0,5]]},{"well":1,"steps":[[0,5]]}]})", "has two schedules" },
        { R"({"version":1,"schedules":[{"well":2,"steps":[[0,5]]}]})", "well 3 does not exist" },
        { R"({"version":1,"schedules":[{"well":0,"steps":[]}]})", "without steps" },
        { R"({"version":1,"schedules":[{"well":0,"steps":[[0]]}]})", "step 1: is not a pair" },
        { R"({"version":1,"schedules":[{"well":0.5,"steps":[[0,1]]}]})", "entry 1: well: is not a whole number" },
        { R"({"version":1,"schedules":[{"well":0,"steps":[[0,"a"]]}]})", "step 1: rate: is not a number" },
        { R"({"version":1,"outputTimes":[10,5]})", "time 2: must be later" },
        { R"({"version":1,"outputTimes":[0]})", "time 1: must be a number greater than 0" },
        { R"({"version":1,"hydrographPoints":[{"name":"","x":1,"y":2}]})", "point 1: the name must have" },
        { R"({"version":1,"hydrographPoints":[{"name":"A","x":1}]})", "point 1: has no \"y\"" },
        // Names reach CSV headers and reports: no control character, C0, DEL or C1.
        { R"({"version":1,"hydrographPoints":[{"name":"P\u0000","x":1,"y":2}]})", "point 1: the name holds a control" },
        { R"({"version":1,"hydrographPoints":[{"name":"A\tB","x":1,"y":2}]})", "point 1: the name holds a control" },
        { R"({"version":1,"hydrographPoints":[{"name":"A\nB","x":1,"y":2}]})", "point 1: the name holds a control" },
        { R"({"version":1,"hydrographPoints":[{"name":"A\u007f","x":1,"y":2}]})", "point 1: the name holds a control" },
        { R"({"version":1,"hydrographPoints":[{"name":"\u0085A","x":1,"y":2}]})", "point 1: the name holds a control" },
    };
    for (const auto& c : cases) {
        ProjectData into = d;
        ProjectExtensions read;
        // A value from before the read, which a refused block must leave in place.
        read.outputTimes = { 7 };
        try {
            readExtensionBlockText(c.json, into, read);
            // Reached when nothing was thrown. It records the failure and lets the remaining cases
            // run.
            ADD_FAILURE() << c.json << " was taken";
        } catch (const ExtensionBlockError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.json << ": " << error.what();
        }
        EXPECT_EQ(read.outputTimes, std::vector<float> { 7 }) << c.json;
    }
}

TEST(ScheduleKey, DeletingAWellKeepsTheSchedulesWithTheirWells)
{
    // The wells dialog moves the last well into the deleted well's slot.
    std::vector<WellSchedule> schedules = { { 0, { { 0, 1 } } }, { 1, { { 0, 2 } } }, { 3, { { 0, 4 } } } };
    // The arguments are the deleted well and the last one. The schedule of well 1 goes, and that
    // of well 3 is renumbered to 1, since the well now sits there.
    deleteWellFromSchedules(schedules, 1, 3);
    ASSERT_EQ(schedules.size(), 2u);
    EXPECT_EQ(schedules[0], (WellSchedule { 0, { { 0, 1 } } }));
    EXPECT_EQ(schedules[1], (WellSchedule { 1, { { 0, 4 } } }));
    // Deleting the last well itself drops its schedule only.
    deleteWellFromSchedules(schedules, 1, 1);
    // Here the deleted well is also the last, so no schedule is renumbered.
    EXPECT_EQ(schedules, (std::vector<WellSchedule> { { 0, { { 0, 1 } } } }));
}

} // namespace
} // namespace sorvan
