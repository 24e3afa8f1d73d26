// SPDX-License-Identifier: MIT
// The project file: exact bytes, the reading rules, and files that are short, foreign or oversize.
#include "model/projectfile.h"

#include "model/boundaries.h"
#include "model/projectextensions.h"
#include "model/units.h"
#include "support/freshproject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace sorvan {
namespace {

namespace fs = std::filesystem;

// The documented items only: these files carry no extension block.
ProjectExtensions scratchExtensions;

// Makes a string from byte values. The cast through an unsigned byte lets a value such as 0xC8
// become one character whether char is signed or not.
std::string bytesOf(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values)
        text.push_back(char(std::uint8_t(v)));
    return text;
}

// A NUM item is the length byte 0x0C and then 12 characters, 13 bytes in all. The length is fixed
// here, so the text passed must have exactly 12 characters, leading blanks included.
std::string num(const char* text) { return std::string(1, '\x0C') + text; }

// Takes the record by reference because storing changes it: it ends in user units with the marker
// set, and some tests check just that. A caller that still needs calculation units must convert
// again.
std::string store(ProjectData& data)
{
    std::ostringstream out(std::ios::binary);
    Archive archive(out);
    serializeProject(archive, data);
    return out.str();
}

// Loads bytes into data; returns how many bytes were consumed.
std::uint64_t load(const std::string& bytes, ProjectData& data)
{
    std::istringstream in(bytes);
    Archive archive(in);
    serializeProject(archive, data);
    return archive.position();
}

using test::freshProject;

// A project with every kind of item: results, labels, several wells, metres and days.
ProjectData richProject()
{
    ProjectData d = freshProject();
    d.jobTitle = "Site 7 north";
    d.aquiferType = kLeakyConfined;
    d.lengthUnit = 2;
    d.timeUnit = 2;
    d.transUnit = 2;
    d.rateUnit = 3;
    d.condUnit = 2;
    d.transmissivity = 250;
    d.aquitardK = 0.05f;
    d.pumpingTime = 3;
    d.nx = 4;
    d.ny = 3;
    d.xMin = -100;
    d.xMax = 300;
    d.yMin = 20;
    d.yMax = 320;
    d.wellCount = 3;
    d.wellName[0] = "PW-1";
    d.wellName[1] = "PW-2";
    d.wellName[2] = "OBS";
    d.wellX = {};
    d.wellX[0] = 50, d.wellX[1] = 150, d.wellX[2] = 100;
    d.wellY[0] = 100, d.wellY[1] = 200, d.wellY[2] = 150;
    d.wellRate[0] = 1440, d.wellRate[1] = 720, d.wellRate[2] = 0;
    // Has to follow nx and ny, as the array gets (4 + 1) x (3 + 1) = 20 nodes from them and the
    // loop further down fills it to its end.
    EXPECT_TRUE(resizeResultArrays(d));
    // The inputs above are in metres and days, so the conversion comes after them: the rate of
    // 1440 m3/day becomes 1 m3/min.
    convertUnits(d, 1);
    d.resultsValid = 1;
    d.docFlagA = 1;
    d.docFlagB = 1;
    d.contourLevelCount = 3;
    d.contourValues[0] = 0.5f, d.contourValues[1] = 1.0f, d.contourValues[2] = 1.5f;
    d.monitorCount = 1;
    // Monitoring wells and labels are counted from index 1, while the pumping wells above start at
    // index 0.
    d.monitorX[1] = 100, d.monitorY[1] = 150, d.monitorDrawdown[1] = 1.25f;
    // Each node gets a different, rising value, so a shifted or swapped grid would show. Node 0
    // holds 0.01 and node 19 holds 1.91, which are the minimum and maximum set below.
    for (std::size_t n = 0; n < d.drawdownGrid.size(); ++n)
        d.drawdownGrid[n] = 0.1f * float(n) + 0.01f;
    d.drawdownMin = 0.01f;
    d.drawdownMax = d.drawdownGrid.back();
    d.labelCount = 2;
    d.labelMode = 1;
    d.labelX[1] = 10, d.labelY[1] = 30, d.labelText[1] = "1.234";
    d.labelX[2] = 200, d.labelY[2] = 300, d.labelText[2] = "0.500";
    return d;
}

// Byte offsets of the initial project's file: title 5, marker 2, six words, six NUMs.
constexpr std::size_t kNxOffset = 5 + 2 + 12 + 6 * 13;
// nx and ny are words of two bytes each, so the well count follows 4 bytes after nx. Both offsets
// hold for a title of four characters and must be shifted for a longer one.
constexpr std::size_t kWellCountOffset = kNxOffset + 4;

// Overwrites a word in place with the low byte first, as the archive stores it: 51 becomes 33 00
// in hexadecimal. The length of the file does not change.
void putWord(std::string& bytes, std::size_t offset, int value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char((value >> 8) & 0xFF);
}

TEST(ProjectFile, InitialProjectGivesTheKnownBytes)
{
    ProjectData data = freshProject();
    // The title is a length byte of 4 and its characters; the marker 200 follows as the word C8
    // 00.
    std::string expected = bytesOf({ 0x04, 't', 'e', 's', 't', 0xC8, 0x00 });
    for (int k = 0; k < 6; ++k)
        expected += bytesOf({ 0x01, 0x00 });
    for (const char* text :
        { "  5.000e+001", "  2.000e+001", "  1.000e+003", "  1.000e-004", "  1.000e-002", "  1.000e+000" })
        expected += num(text);
    // Three words: 50 intervals along X, 50 along Y and one well.
    expected += bytesOf({ 0x32, 0x00, 0x32, 0x00, 0x01, 0x00 });
    for (const char* text : { "  0.000e+000", "  1.000e+003", "  0.000e+000", "  1.000e+003" })
        expected += num(text);
    // The length byte 0x1B is 27, for 25 blanks and the two characters of the number.
    expected += std::string(1, '\x1B') + std::string(25, ' ') + "#1";
    for (const char* text : { "  5.000e+002", "  5.000e+002", "  2.200e+002", "  2.200e+002" })
        expected += num(text);
    expected += bytesOf({ 0x00, 0x00 });
    // Then the three state words of the initial project, and no results.
    expected += bytesOf({ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 });
    EXPECT_EQ(store(data), expected);
    EXPECT_EQ(data.unitState, kUserUnits);
}

TEST(ProjectFile, WriterLeavesUserUnitsAndSetsTheMarker)
{
    ProjectData data = richProject();
    ASSERT_EQ(data.unitState, kCalculationUnits);
    // A wrong tag beforehand, so that the 200 found afterwards must have been set by the writer.
    data.fileTag = 7;
    const std::string bytes = store(data);
    EXPECT_EQ(data.unitState, kUserUnits);
    EXPECT_EQ(data.fileTag, 200);
    EXPECT_FLOAT_EQ(data.wellRate[0], 1440);
    // The title Site 7 north takes a length byte and 12 characters, so the marker sits at offset
    // 13.
    EXPECT_EQ(bytes.substr(13, 2), bytesOf({ 0xC8, 0x00 }));
}

// The grid takes one 13-byte NUM per node; results only when resultsValid is 1.
TEST(ProjectFile, ResultsAreStoredOnlyWhenValid)
{
    ProjectData data = richProject();
    const std::size_t withResults = store(data).size();
    data.resultsValid = 0;
    const std::size_t without = store(data).size();
    // In order: the count of contour levels and 3 levels, the count of monitoring wells and one
    // well of 3 numbers, the minimum and maximum, and 5 x 4 nodes. That is 2 + 39 + 2 + 39 + 26 +
    // 260 = 368 bytes.
    const std::size_t resultBytes = 2 + 3 * 13 + 2 + 1 * 3 * 13 + 2 * 13 + 5 * 4 * 13;
    EXPECT_EQ(withResults - without, resultBytes);
}

TEST(ProjectFile, LargeProjectGridTakesThirteenBytesPerValue)
{
    ProjectData data = freshProject();
    data.nx = data.ny = 100;
    ASSERT_TRUE(resizeResultArrays(data));
    // The 50 wells are stored with and without results, so their bytes cancel in the difference
    // below.
    data.wellCount = 50;
    data.resultsValid = 1;
    data.monitorCount = 0;
    data.contourLevelCount = 0;
    const std::size_t full = store(data).size();
    data.resultsValid = 0;
    // With no contour levels and no monitoring wells, their two counts, the minimum and maximum
    // and the 101 x 101 nodes remain.
    EXPECT_EQ(full - store(data).size(), 2 + 2 + 2 * 13 + 10201 * 13);
}

TEST(ProjectFile, ReaderEndsInCalculationUnitsWithTheStoredResults)
{
    ProjectData original = richProject();
    const std::string bytes = store(original);
    // The receiving record starts with a grid of 2601 nodes and other inputs, so the 20 nodes
    // found below show that the reader resized the array.
    ProjectData read = freshProject();
    EXPECT_EQ(load(bytes, read), bytes.size());
    EXPECT_EQ(read.unitState, kCalculationUnits);
    EXPECT_EQ(read.jobTitle, "Site 7 north");
    EXPECT_EQ(read.aquiferType, kLeakyConfined);
    EXPECT_EQ(read.wellCount, 3);
    EXPECT_EQ(read.wellName[2], "OBS");
    // 1440 m3/day is 1 m3/min.
    EXPECT_FLOAT_EQ(read.wellRate[0], 1.0f);
    // 3 days are 4320 minutes.
    EXPECT_FLOAT_EQ(read.pumpingTime, 4320.0f);
    EXPECT_EQ(read.nx, 4);
    EXPECT_EQ(read.drawdownGrid.size(), 20u);
    EXPECT_FLOAT_EQ(read.drawdownGrid[19], 1.91f);
    EXPECT_EQ(read.resultsValid, 1);
    EXPECT_EQ(read.docFlagB, 1);
    EXPECT_EQ(read.monitorCount, 1);
    EXPECT_FLOAT_EQ(read.monitorDrawdown[1], 1.25f);
    EXPECT_EQ(read.labelCount, 2);
    EXPECT_EQ(read.labelMode, 1);
    EXPECT_EQ(read.labelText[2], "0.500");
}

TEST(ProjectFile, FileWithoutMarkerGivesTheSameProject)
{
    ProjectData original = richProject();
    const std::string marked = store(original);
    // The marker follows the title, which is one length byte and its characters.
    const std::size_t markerAt = 1 + original.jobTitle.size();
    ASSERT_EQ(marked.substr(markerAt, 2), bytesOf({ 0xC8, 0x00 }));
    std::string unmarked = marked;
    unmarked.erase(markerAt, 2);

    ProjectData a = freshProject(), b = freshProject();
    // A tag of its own shows whether the reader touched it when the marker is absent.
    b.fileTag = 123;
    EXPECT_EQ(load(marked, a), marked.size());
    EXPECT_EQ(load(unmarked, b), unmarked.size());
    EXPECT_EQ(a.fileTag, 200);
    EXPECT_EQ(b.fileTag, 123); // no marker: the old tag stays
    // The writer sets the marker itself, so the two records give the same bytes although their
    // tags differ at this point.
    EXPECT_EQ(store(a), store(b));
}

TEST(ProjectFile, ValuesComeBackRoundedToFourSignificantDigits)
{
    ProjectData data = freshProject();
    data.transmissivity = 1234.5678f;
    data.xMax = 987.654f;
    data.storativity = 0.000123456f;
    const std::string bytes = store(data);
    // 1234.5678 is cut to four digits already in the file, so the precision is lost on saving and
    // not on reading.
    EXPECT_NE(bytes.find(num("  1.235e+003")), std::string::npos);
    ProjectData read = freshProject();
    load(bytes, read);
    // The comparison is exact: 987.654 is stored as 9.877e+002 and must be read as the float
    // nearest to 987.7, with no further loss.
    EXPECT_EQ(read.xMax, 987.7f);
    EXPECT_EQ(read.storativity, 0.0001235f);
    // Transmissivity arrives in ft2/min: the rounded 1235 times 1/1440, in single precision.
    EXPECT_EQ(read.transmissivity, float(double(1235.0f) * 0.0006944444444444444));
}

TEST(ProjectFile, FiftyLabelsHoldFortyNineGroupsThenTheResultsWord)
{
    ProjectData data = freshProject();
    data.labelCount = 0;
    data.resultsValid = 0;
    const std::size_t noLabels = store(data).size();
    data.labelCount = 50;
    // Labels start at index 1. An entry takes two NUM items for its position, a length byte and
    // its text, and the expected size below counts the entries up to kMaxLabels.
    for (int k = 1; k <= kMaxLabels; ++k)
        data.labelText[std::size_t(k)] = "L" + std::to_string(k);
    data.docFlagA = 1;
    data.docFlagB = 1;
    const std::string bytes = store(data);
    std::size_t labelBytes = 0;
    for (int k = 1; k <= kMaxLabels; ++k)
        labelBytes += 13 + 13 + 1 + data.labelText[std::size_t(k)].size();
    EXPECT_EQ(bytes.size(), noLabels + labelBytes);

    ProjectData read = freshProject();
    // The flags in the receiving record are the opposite of those in the file, so they come out
    // right only if the words after the labels are read from the correct place.
    read.docFlagA = 0;
    read.resultsValid = 1;
    EXPECT_EQ(load(bytes, read), bytes.size());
    EXPECT_EQ(read.labelCount, 50);
    EXPECT_EQ(read.labelText[49], "L49");
    EXPECT_EQ(read.resultsValid, 0);
    EXPECT_EQ(read.docFlagA, 1);
    EXPECT_EQ(read.docFlagB, 1);
}

TEST(ProjectFile, GridIsSizedForTheCountsReadEvenWithoutResults)
{
    ProjectData data = freshProject();
    data.nx = data.ny = 100;
    data.resultsValid = 0;
    const std::string bytes = store(data);
    // The receiving grid has 51 x 51 nodes and the file asks for 101 x 101. Without the resize the
    // counts and the array would disagree, even though no results are read.
    ProjectData read = freshProject();
    ASSERT_EQ(read.drawdownGrid.size(), 2601u);
    load(bytes, read);
    EXPECT_EQ(read.nx, 100);
    EXPECT_EQ(read.drawdownGrid.size(), 10201u);
    EXPECT_EQ(read.resultsValid, 0);
}

TEST(ProjectFile, LongTitleIsClippedToNineteenCharacters)
{
    ProjectData data = freshProject();
    data.jobTitle = "A title of thirty characters!!";
    const std::string bytes = store(data);
    ProjectData read = freshProject();
    load(bytes, read);
    // The first 18 characters end with the blank after thirty, and the c is the nineteenth.
    EXPECT_EQ(read.jobTitle, "A title of thirty c");
}

TEST(ProjectFile, WideTitleIsConverted)
{
    ProjectData data = freshProject();
    std::string bytes = store(data);
    // The bytes FF FE FF announce a wide text and 03 its three characters, each two bytes with the
    // low one first. U+00FC fits into one byte and becomes FC; U+2014 does not and becomes a
    // question mark.
    bytes.replace(0, 5, bytesOf({ 0xFF, 0xFE, 0xFF, 0x03, 'S', 0x00, 0xFC, 0x00, 0x14, 0x20 }));
    ProjectData read = freshProject();
    load(bytes, read);
    EXPECT_EQ(read.jobTitle, "S\xFC?");
}

// Gives each test an empty folder named after it and removes it afterwards. The helpers work
// inside that folder, so fileCount can show whether a save left a temporary file behind.
class ProjectFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Inside the test's own working folder, so parallel runs of other builds never meet.
        m_dir = fs::current_path()
            / (std::string("sorvan-projectfile-")
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off never reached TearDown; its leftovers would spoil the file
        // counts.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    void writeBytes(const std::string& name, const std::string& bytes) const
    {
        // The unnamed stream closes the file at the end of the statement, so the bytes are on disk
        // before a test reads them.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    static std::string readBytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts the entries directly in the folder, subfolders and links included, but does not look
    // inside subfolders.
    std::size_t fileCount() const
    {
        return std::size_t(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    fs::path m_dir;
};

TEST_F(ProjectFileOnDisk, SaveOpenSaveGivesIdenticalBytes)
{
    ProjectData data = richProject();
    ASSERT_TRUE(writeProjectFile(path("a.svp"), data, scratchExtensions));
    ProjectData read = freshProject();
    const ProjectFileResult result = readProjectFile(path("a.svp"), read, scratchExtensions);
    ASSERT_TRUE(result) << result.message;
    // The record just read is in calculation units, so the second save converts it back. Equal
    // files show that neither the conversion nor the rounding to four digits drifts over a save
    // and a reopen.
    ASSERT_TRUE(writeProjectFile(path("b.svp"), read, scratchExtensions));
    EXPECT_EQ(readBytes(path("a.svp")), readBytes(path("b.svp")));
    EXPECT_EQ(fileCount(), 2u); // no temporary left
}

TEST_F(ProjectFileOnDisk, FileEndingInsideTheWellListKeepsWhatWasRead)
{
    ProjectData original = richProject();
    std::string bytes = store(original);
    // Cut inside the second well's name.
    const std::size_t cut = bytes.find("PW-2") + 2;
    // The length byte promises four characters and only two follow, so the file ends within an
    // item and not between two.
    writeBytes("short.svp", bytes.substr(0, cut));

    ProjectData data = freshProject();
    // Starts in calculation units, so the user units found below must come from the reader.
    convertUnits(data, 1);
    data.docFlagA = 0;
    const float oldSecondX = data.wellX[1];
    const ProjectFileResult result = readProjectFile(path("short.svp"), data, scratchExtensions);
    EXPECT_EQ(result.kind, ProjectFileResult::kEndOfFile);
    EXPECT_EQ(
        result.message, path("short.svp") + ": An attempt was made to access an unnamed file past its end.");
    EXPECT_EQ(data.jobTitle, "Site 7 north");
    EXPECT_EQ(data.wellCount, 3);
    EXPECT_EQ(data.wellName[0], "PW-1");
    // The name that was cut short is not taken over in part; the second well keeps its initial
    // name and position.
    EXPECT_EQ(data.wellName[1], "                         #2");
    EXPECT_EQ(data.wellX[1], oldSecondX);
    EXPECT_EQ(data.nx, 4);
    // The grid already matches the counts read, 5 x 4 nodes, although the reading stopped later in
    // the wells. The record is therefore consistent after a partial read.
    EXPECT_EQ(data.drawdownGrid.size(), 20u);
    // Values stay in user units and unitState says so: the file's 250 m2/day as read.
    EXPECT_EQ(data.unitState, kUserUnits);
    EXPECT_EQ(data.transmissivity, 250.0f);
    EXPECT_FLOAT_EQ(data.wellRate[0], 1440.0f);
    // The file holds a 1 for this flag, but behind the well list, so the 0 set above stays.
    EXPECT_EQ(data.docFlagA, 0);
}

TEST_F(ProjectFileOnDisk, FileEndingInsideTheGridLeavesNoValidResults)
{
    ProjectData original = richProject();
    const std::string bytes = store(original);
    // Takes away the last 13-byte number and 7 bytes of the one before it.
    writeBytes("short.svp", bytes.substr(0, bytes.size() - 20));
    ProjectData data = freshProject();
    EXPECT_EQ(readProjectFile(path("short.svp"), data, scratchExtensions).kind, ProjectFileResult::kEndOfFile);
    // The file says that results are valid, but an incomplete grid must not be shown as one; the
    // flag may stand only once the results are read in full.
    EXPECT_EQ(data.resultsValid, 0);
    EXPECT_EQ(data.docFlagB, 1);
    EXPECT_EQ(data.unitState, kUserUnits);
}

TEST_F(ProjectFileOnDisk, ShortAndForeignFilesEndWithTheEndOfFileError)
{
    // In each case a length promises more than the file holds. The single byte asks for 4
    // characters, the H of the text is 72 with 41 bytes left, and the long prefix announces
    // 0x7FFFFFFF characters before a single x.
    const std::pair<const char*, std::string> cases[] = {
        { "empty", "" },
        { "one byte", "\x04" },
        { "text", "Hello, this is not a project file at all.\n" },
        { "huge text prefix", bytesOf({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x' }) },
    };
    for (const auto& [name, bytes] : cases) {
        writeBytes("foreign.svp", bytes);
        ProjectData data = freshProject();
        const ProjectFileResult result = readProjectFile(path("foreign.svp"), data, scratchExtensions);
        EXPECT_EQ(result.kind, ProjectFileResult::kEndOfFile) << name << ": " << result.message;
        EXPECT_EQ(data.unitState, kUserUnits) << name;
    }
}

TEST_F(ProjectFileOnDisk, CountsBeyondTheCapacitiesAreRefusedAndChangeNothing)
{
    ProjectData source = richProject();
    const std::string valid = store(source);
    ProjectData withoutResults = source;
    withoutResults.resultsValid = 0;
    // The results are stored last, so they begin where the same project without results ends, and
    // the count of contour levels is their first word.
    const std::size_t levelsAt = store(withoutResults).size();
    // Skips the word for the number of levels and the three levels of 13 bytes each.
    const std::size_t monitorsAt = levelsAt + 2 + 3 * 13;
    const std::size_t titleShift = source.jobTitle.size() - 4; // offsets above are for "test"

    struct Case {
        const char* name;
        std::size_t offset;
        int value;
        const char* reason;
    };
    // Each case changes one word of a valid file to a value just outside its range: one more than
    // the capacity, or no interval at all.
    const Case cases[] = {
        { "51 wells", kWellCountOffset + titleShift, 51, "the file holds 51 wells, at most 50 are allowed" },
        { "11 contour levels", levelsAt, 11, "the file holds 11 contour levels, at most 10 are allowed" },
        { "51 monitoring wells", monitorsAt, 51,
            "the file holds 51 monitoring wells, at most 50 are allowed" },
        { "nx 0", kNxOffset + titleShift, 0,
            "The numbers of calculation intervals in X and Y must be at least 1." },
    };
    for (const auto& c : cases) {
        std::string bytes = valid;
        putWord(bytes, c.offset, c.value);
        writeBytes("bad.svp", bytes);
        ProjectData data = freshProject();
        // Calculation units beforehand let the checks below show that a refusal leaves both the
        // units and the values alone.
        convertUnits(data, 1);
        const ProjectFileResult result = readProjectFile(path("bad.svp"), data, scratchExtensions);
        EXPECT_EQ(result.kind, ProjectFileResult::kRefused) << c.name;
        EXPECT_EQ(result.reason, c.reason) << c.name;
        EXPECT_EQ(result.message, path("bad.svp") + ": " + c.reason) << c.name;
        // The title comes before the bad count in the file and yet must not appear in the record.
        // A refusal restores everything, unlike a file that ends early, where the part already
        // read is kept.
        EXPECT_EQ(data.jobTitle, "test") << c.name;
        EXPECT_EQ(data.unitState, kCalculationUnits) << c.name;
        EXPECT_FLOAT_EQ(data.transmissivity, 1000.0f / 1440.0f) << c.name;
        EXPECT_EQ(data.drawdownGrid.size(), 2601u) << c.name;
    }
}

TEST_F(ProjectFileOnDisk, HugeGridIsRefused)
{
    ProjectData source = freshProject();
    source.resultsValid = 1;
    std::string bytes = store(source);
    // The largest value a word can hold, for both axes. The grid would need 65536 x 65536 nodes,
    // which is 2 to the power of 32 and so already too much for a 32-bit count.
    putWord(bytes, kNxOffset, 0xFFFF);
    putWord(bytes, kNxOffset + 2, 0xFFFF);
    writeBytes("huge.svp", bytes);
    ProjectData data = freshProject();
    const ProjectFileResult result = readProjectFile(path("huge.svp"), data, scratchExtensions);
    EXPECT_EQ(result.kind, ProjectFileResult::kRefused);
    EXPECT_NE(result.reason.find("65535 x 65535"), std::string::npos) << result.reason;
    // The refusal must come before the record is changed, so the old counts and the old grid still
    // belong together.
    EXPECT_EQ(data.nx, 50);
    EXPECT_EQ(data.drawdownGrid.size(), 2601u);
}

TEST_F(ProjectFileOnDisk, MissingFilesAndDevicesCannotBeOpened)
{
    ProjectData data = freshProject();
    const ProjectFileResult missing = readProjectFile(path("none.svp"), data, scratchExtensions);
    EXPECT_EQ(missing.kind, ProjectFileResult::kCannotOpen);
    EXPECT_EQ(missing.message, path("none.svp") + ": cannot open the file for reading");
    // An endless source of bytes is refused before a single one is read.
    const ProjectFileResult device = readProjectFile("/dev/zero", data, scratchExtensions);
    EXPECT_EQ(device.kind, ProjectFileResult::kCannotOpen);
    EXPECT_EQ(device.message, "/dev/zero: is not a regular file");
    EXPECT_EQ(data.nx, 50);
}

TEST_F(ProjectFileOnDisk, FailedSaveKeepsThePreviousFileAndLeavesNothing)
{
    ProjectData data = freshProject();
    fs::create_directories(m_dir / "folder");
    // A folder stands where the file should go, so the save has to fail and must not remove or
    // replace the folder.
    const ProjectFileResult intoFolder = writeProjectFile(path("folder"), data, scratchExtensions);
    EXPECT_EQ(intoFolder.kind, ProjectFileResult::kCannotWrite);
    EXPECT_TRUE(fs::is_directory(m_dir / "folder"));

    const ProjectFileResult noFolder = writeProjectFile(path("missing/x.svp"), data, scratchExtensions);
    EXPECT_EQ(noFolder.kind, ProjectFileResult::kCannotWrite);
    // Searching at position 0 only tests that the message begins with the path; the wording after
    // it is left open.
    EXPECT_EQ(noFolder.message.rfind(path("missing/x.svp") + ": ", 0), 0u) << noFolder.message;
    // The one entry is the folder made above, so neither failed save left a temporary file.
    EXPECT_EQ(fileCount(), 1u);
}

TEST_F(ProjectFileOnDisk, LongestFileNameCanBeSaved)
{
    // 251 characters and the extension make 255, the usual limit for one file name. A temporary
    // file named by adding something to this name could not be created.
    const std::string name = std::string(251, 'n') + ".svp";
    ProjectData data = freshProject();
    const ProjectFileResult result = writeProjectFile(path(name), data, scratchExtensions);
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(readBytes(path(name)), store(data));
    EXPECT_EQ(fileCount(), 1u);
}

TEST_F(ProjectFileOnDisk, GridCountsBeyondAWordAreNotSaved)
{
    writeBytes("old.svp", "old contents");
    ProjectData data = freshProject();
    // A word would keep only the low 16 bits, so 70000 would be stored as 4464 and the file would
    // describe another grid. One interval along Y keeps the array small.
    data.nx = 70000;
    data.ny = 1;
    ASSERT_TRUE(resizeResultArrays(data));
    // Storing leaves a record in user units; starting from calculation units shows that this save
    // is refused before any conversion.
    convertUnits(data, 1);
    const ProjectFileResult result = writeProjectFile(path("old.svp"), data, scratchExtensions);
    EXPECT_EQ(result.kind, ProjectFileResult::kCannotWrite);
    EXPECT_EQ(result.reason,
        "a project file holds at most 65535 intervals along X and along Y, the grid has 70000 x 1");
    EXPECT_EQ(readBytes(path("old.svp")), "old contents");
    EXPECT_EQ(data.unitState, kCalculationUnits);
    EXPECT_EQ(fileCount(), 1u);
}

TEST_F(ProjectFileOnDisk, SaveReplacesTheOldFileAndWritesThroughLinks)
{
    writeBytes("old.svp", "old contents");
    // Sets permissions that a newly created file would not usually get, so the check below shows
    // that the new contents take over those of the old file.
    fs::permissions(path("old.svp"), fs::perms::owner_read | fs::perms::owner_write);
    // The target is relative and is resolved from the folder of the link, so it names the old.svp
    // beside it.
    fs::create_symlink("old.svp", m_dir / "link.svp");
    ProjectData data = freshProject();
    ASSERT_TRUE(writeProjectFile(path("link.svp"), data, scratchExtensions));
    // The link must still be a link and its target must hold the new bytes. Replacing the link
    // itself would leave the old contents behind in old.svp.
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.svp"));
    EXPECT_EQ(readBytes(path("old.svp")), store(data));
    EXPECT_EQ(fs::status(path("old.svp")).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fileCount(), 2u);
}

// A number that is not finite never enters or leaves a project file: "inf" would read back
// as 0 and the value would silently change. Each is refused with the field named.
TEST_F(ProjectFileOnDisk, NumbersThatAreNotFiniteAreRefusedWithTheFieldNamed)
{
    // Each case damages one field through a lambda without captures, which converts to the plain
    // function pointer held here.
    const struct {
        void (*change)(ProjectData&);
        const char* reason;
    } cases[] = {
        { [](ProjectData& d) { d.aquitardK = std::numeric_limits<float>::infinity(); },
            "the aquitard hydraulic conductivity is not a finite number" },
        { [](ProjectData& d) { d.wellY[0] = std::numeric_limits<float>::quiet_NaN(); },
            "the Y coordinate of well 1 is not a finite number" },
        { [](ProjectData& d) {
             // The count has to cover the damaged label, as only labels within it belong to the
             // file. Labels start at index 1, so index 2 is label 2, whereas well 1 above is index
             // 0.
             d.labelCount = 2;
             d.labelY[2] = -std::numeric_limits<float>::infinity();
         },
            "the Y position of label 2 is not a finite number" },
        { [](ProjectData& d) {
             // The grid is stored only with valid results, so the damaged node would otherwise go
             // unnoticed.
             d.resultsValid = 1;
             // A row has 51 nodes, so index 52 is 1 x 51 + 1, the node i = 1, j = 1 that the
             // message must name.
             d.drawdownGrid[52] = std::numeric_limits<float>::infinity();
         },
            "the drawdown of grid node i = 1, j = 1 is not a finite number" },
    };
    for (const auto& c : cases) {
        // Written anew for each case, so a save that destroyed the old file would be noticed in
        // that very case.
        writeBytes("old.svp", "old contents");
        ProjectData data = freshProject();
        c.change(data);
        const ProjectFileResult result = writeProjectFile(path("old.svp"), data, scratchExtensions);
        EXPECT_EQ(result.kind, ProjectFileResult::kCannotWrite) << c.reason;
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(readBytes(path("old.svp")), "old contents");
        EXPECT_EQ(fileCount(), 1u);
    }

    // Reading: 1e39 is beyond a float, and the runtimes' texts for infinity and NaN are
    // not taken as the 0 or 1 a lenient reading would give.
    ProjectData stored = freshProject();
    // A value that occurs nowhere else in the initial project, so its text can be found and
    // replaced in the stored bytes.
    stored.aquitardThickness = 1.234f;
    const std::string good = store(stored);
    for (const char* text : { "  1.000e+039", "         inf", "        -nan", "1.#INF00e+000", " -1.#IND0e+00" }) {
        std::string bytes = good;
        const std::size_t at = bytes.find("  1.234e+000");
        ASSERT_NE(at, std::string::npos);
        // The replacement is cut to the 12 characters of the original, as two of the texts have
        // 13. The items behind it keep their places and only this number is bad.
        bytes.replace(at, 12, std::string(text).substr(0, 12));
        // The byte before the text is its length; it is written again so that it agrees with the
        // replacement.
        bytes[at - 1] = char(std::string(text).substr(0, 12).size());
        writeBytes("bad.svp", bytes);
        ProjectData data = freshProject();
        // Differs from the stored 1.234 and from the 0 or 1 of a lenient reading, so any change to
        // the field would show.
        data.aquitardThickness = 7;
        const ProjectFileResult result = readProjectFile(path("bad.svp"), data, scratchExtensions);
        EXPECT_EQ(result.kind, ProjectFileResult::kRefused) << text;
        EXPECT_EQ(result.reason, "the aquitard thickness is not a finite number") << text;
        EXPECT_EQ(data.aquitardThickness, 7) << text;
    }
}

// Nodes beyond a boundary hold the blank; the file's four digits must not turn it into a
// huge drawdown that the map would contour and the readout would show.
TEST(ProjectFile, BlankNodesBeyondABoundaryComeBackAsTheBlank)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    data.resultsValid = 1;
    data.drawdownGrid[0] = kBlankDrawdown;
    data.drawdownGrid[1] = 0.5f;
    ProjectExtensions extensions;
    extensions.boundaries.lines = {{BoundaryKind::constantHead, 800, 0, 800, 1000}};

    std::ostringstream out(std::ios::binary);
    {
        Archive archive(out);
        // Storing converts the record it is given, so copies are written and the originals keep
        // their values.
        ProjectData copy = data;
        ProjectExtensions copyExtensions = extensions;
        serializeProject(archive, copy, copyExtensions);
    }
    const std::string bytes = out.str();
    ASSERT_NE(bytes.find("1.701e+038"), std::string::npos) << "the documented item's text";

    std::istringstream in(bytes);
    Archive archive(in);
    ProjectData read;
    ASSERT_TRUE(initProjectData(read));
    ProjectExtensions readExtensions;
    serializeProject(archive, read, readExtensions);
    // The comparison is exact. The text in the file has only four digits, so the reader has to put
    // the blank itself back and cannot just return the number it parsed.
    EXPECT_EQ(read.drawdownGrid[0], kBlankDrawdown);
    EXPECT_TRUE(isBlankDrawdown(read.drawdownGrid[0]));
    EXPECT_EQ(read.drawdownGrid[1], 0.5f);

    // A reader of the documented items alone takes the number as written.
    std::istringstream documentedIn(bytes);
    Archive documented(documentedIn);
    ProjectData plain;
    ASSERT_TRUE(initProjectData(plain));
    serializeProject(documented, plain);
    EXPECT_EQ(plain.drawdownGrid[0], 1.701e38f);
}

} // namespace
} // namespace sorvan
