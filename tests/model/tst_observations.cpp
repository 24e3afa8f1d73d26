// SPDX-License-Identifier: MIT
// Observation files and the "observations" key: units, cells, refusals placed, merging, the JSON.
#include "model/observationcsv.h"
#include "model/projectextensions.h"

#include <gtest/gtest.h>

namespace sorvan {
namespace {

// Feeds small observation files and extension blocks to their readers and checks both what is
// stored and how bad input is refused. The CSV reader answers with an empty string on success and
// a problem text otherwise, and adds the series it read behind those already in the vector. The
// block reader takes the same series as JSON and refuses by throwing ExtensionBlockError instead.
// The second name holds a comma, so a heading with it has to be quoted.
const std::vector<std::string> kNames = {"OW-1", "OW 2, east", "P1"};

ProjectData inUnits(int lengthUnit, int timeUnit)
{
    ProjectData units;
    units.lengthUnit = lengthUnit;
    units.timeUnit = timeUnit;
    return units;
}

// The factors 1 d = 1440 min and 1 m = 3.281 ft, applied by hand.
TEST(ObservationCsv, ConvertsIntoTheProjectUnits)
{
    // Both texts state one and the same observation: 2880 min / 1440 is 2 d, and 3.281 ft / 3.281
    // is 1 m. The unit in the heading, not the project's, decides how the cells are read.
    const std::string minutesFeet = "time [min],OW-1 [ft]\n2880,3.281\n";
    const std::string daysMetres = "time [d],OW-1 [m]\n2,1\n";
    struct Case {
        std::string text;
        // Length unit 1 stands for feet and 2 for metres; time unit 1 for minutes and 2 for days.
        // The last row mixes them, so the two conversions are shown to be independent.
        int lengthUnit, timeUnit;
        float t, s;
    } cases[] = {
        {minutesFeet, 1, 1, 2880, 3.281f},
        {minutesFeet, 2, 2, 2, 1},
        {daysMetres, 1, 1, 2880, 3.281f},
        {daysMetres, 2, 2, 2, 1},
        {daysMetres, 1, 2, 2, 3.281f},
    };
    for (const Case& c : cases) {
        std::vector<ObservationSeries> read;
        ASSERT_EQ(readObservationCsv(c.text, "f.csv", inUnits(c.lengthUnit, c.timeUnit), kNames, read), "");
        // These are assertions because the lines after them index the first series and its first
        // point.
        ASSERT_EQ(read.size(), 1u);
        ASSERT_EQ(read[0].points.size(), 1u);
        EXPECT_FLOAT_EQ(read[0].points[0][0], c.t) << c.text;
        EXPECT_FLOAT_EQ(read[0].points[0][1], c.s) << c.text;
    }
}

TEST(ObservationCsv, CommentsEmptyCellsQuotesAndLineEnds)
{
    // One text gathers the tolerated oddities: a byte order mark before a comment, CRLF mixed with
    // LF, an empty line, a comment between data rows, a cell holding just a space, and a last row
    // without a line end.
    const std::string text = "\xEF\xBB\xBF# test of 1 May\r\ntime [min],\"OW 2, east [ft]\",P1 [ft]\r\n"
                             "\r\n1,0.5,\r\n# pump checked\n2, ,0.25\n3,0.75,0.5";
    // A series present beforehand shows that reading appends and does not clear the vector.
    std::vector<ObservationSeries> read = {{"kept", {{1, 1}}}};
    ASSERT_EQ(readObservationCsv(text, "f.csv", inUnits(1, 1), kNames, read), "");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, "kept");
    // A blank cell gives no point instead of a zero. This well has none at time 2, and P1 has none
    // at time 1, so the two series end up with different times.
    EXPECT_EQ(read[1], (ObservationSeries{"OW 2, east", {{1, 0.5f}, {3, 0.75f}}}));
    EXPECT_EQ(read[2], (ObservationSeries{"P1", {{2, 0.25f}, {3, 0.5f}}}));
}

// A name the hydrograph CSV guarded against spreadsheet formulas reads back as the name; an
// apostrophe that guards nothing stays part of the name.
TEST(ObservationCsv, ReadsTheGuardedNamesOfTheHydrographCsv)
{
    std::vector<ObservationSeries> read;
    // The project knows the point as -P1. The leading minus is what the apostrophe guards, so it
    // is dropped before the name is looked up.
    ASSERT_EQ(readObservationCsv("time [min],'-P1 [ft]\n1,0.5\n", "f.csv", inUnits(1, 1), {"-P1"}, read), "");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "-P1");
    read.clear();
    // P1 begins with nothing that needs a guard, so the heading names 'P1 with its apostrophe,
    // which is not among the known names.
    EXPECT_NE(readObservationCsv("time [min],'P1 [ft]\n1,0.5\n", "f.csv", inUnits(1, 1), kNames, read), "");
}

TEST(ObservationCsv, RefusalsNameTheFileLineAndColumn)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "f.csv: the file has no heading line"},
        {"# only\n", "f.csv: the file has no heading line"},
        {"t [min],OW-1 [ft]\n", "f.csv: line 1, column 1: the first heading"},
        {"time [h],OW-1 [ft]\n", "f.csv: line 1, column 1: the time unit must be min or d"},
        {"time [min],OW-1 [gpm]\n", "f.csv: line 1, column 2: the unit of OW-1 must be ft or m"},
        {"time [min],OW-1\n", "f.csv: line 1, column 2: a heading must be"},
        {"time [min],OW-9 [ft]\n", "f.csv: line 1, column 2: OW-9 is not a monitoring well or hydrograph point"},
        {"time [min],OW-1 [ft],OW-1 [ft]\n", "f.csv: line 1, column 3: OW-1 is given twice"},
        {"time [min],OW-1 [ft],P1 [m]\n", "f.csv: line 1, column 3: the drawdowns must all be in one unit"},
        {"time [min]\n1\n", "f.csv: line 1: there is no series"},
        {"# c\ntime [min],OW-1 [ft]\n1,0.5\n2,abc\n", "f.csv: line 4, column 2: \"abc\" is not a number"},
        {"time [min],OW-1 [ft]\n1,0.5x\n", "f.csv: line 2, column 2: \"0.5x\" is not a number"},
        {"time [min],OW-1 [ft]\n1,nan\n", "f.csv: line 2, column 2: \"nan\" is not a number"},
        {"time [min],OW-1 [ft]\n1,1e39\n", "f.csv: line 2, column 2: \"1e39\" is not a number"},
        {"time [min],OW-1 [ft]\n-1,0.5\n", "f.csv: line 2, column 1: the time is negative"},
        {"time [min],OW-1 [ft]\n,0.5\n", "f.csv: line 2, column 1: \"\" is not a number"},
        {"time [min],OW-1 [ft]\n1,0.5,7\n", "f.csv: line 2, column 3: there are more cells than headings"},
        {"time [min],\"OW-1 [ft]\n", "f.csv: line 1, column 2: a quoted cell is not closed"},
    };
    for (const auto& [text, expected] : cases) {
        // The series placed here must still be the only one after a refusal, even where good rows
        // came before the bad cell.
        std::vector<ObservationSeries> read = {{"kept", {}}};
        const std::string problem = readObservationCsv(text, "f.csv", inUnits(1, 1), kNames, read);
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // a prefix.
        EXPECT_EQ(problem.rfind(expected, 0), 0u) << text << " -> " << problem;
        EXPECT_EQ(read.size(), 1u) << text;
    }
}

TEST(ObservationCsv, MissingFileIsRefused)
{
    std::vector<ObservationSeries> read;
    // This reader takes no separate display name; the path itself opens the message.
    EXPECT_EQ(readObservationCsvFile("/nonexistent/obs.csv", inUnits(1, 1), kNames, read),
              "/nonexistent/obs.csv: the file cannot be read");
}

TEST(Observations, MergeReplacesSeriesOfTheSameName)
{
    std::vector<ObservationSeries> stored = {{"A", {{1, 1}}}, {"B", {{1, 2}}}};
    // B is replaced whole and keeps its place: its old point is gone, not joined with the new one.
    // C is unknown and goes to the end.
    mergeObservations(stored, {{"B", {{5, 5}}}, {"C", {{1, 3}}}});
    EXPECT_EQ(stored, (std::vector<ObservationSeries>{{"A", {{1, 1}}}, {"B", {{5, 5}}}, {"C", {{1, 3}}}}));
}

TEST(Observations, KeyRoundTripsAndRefusesBadValues)
{
    ProjectData data;
    ProjectExtensions extensions;
    // The second series has no points, which is allowed and must survive the round trip too.
    extensions.observations = {{"OW-1", {{10, 0.25f}, {20, 0.41f}}}, {"P1", {}}};
    const std::string text = extensionBlockText(data, extensions);
    EXPECT_NE(text.find("\"observations\":[{\"name\":\"OW-1\",\"points\":[[10,0.25],[20,0.41]]}"), std::string::npos)
        << text;
    ProjectExtensions read;
    readExtensionBlockText(text, data, read);
    EXPECT_EQ(read.observations, extensions.observations);

    // In order: an object for the list, no points, a lone number for a pair, a negative time, a
    // text for a drawdown, an empty name, a name given twice, and two names with control
    // characters.
    const char* refused[] = {
        R"({"version":1,"observations":{}})",
        R"({"version":1,"observations":[{"name":"A"}]})",
        R"({"version":1,"observations":[{"name":"A","points":[[1]]}]})",
        R"({"version":1,"observations":[{"name":"A","points":[[-1,2]]}]})",
        R"({"version":1,"observations":[{"name":"A","points":[[1,"x"]]}]})",
        R"({"version":1,"observations":[{"name":"","points":[]}]})",
        R"({"version":1,"observations":[{"name":"A","points":[]},{"name":"A","points":[]}]})",
        R"({"version":1,"observations":[{"name":"OW\u0000","points":[]}]})",
        R"({"version":1,"observations":[{"name":"OW\r1","points":[]}]})",
    };
    for (const char* bad : refused) {
        ProjectExtensions kept;
        kept.observations = extensions.observations;
        EXPECT_THROW(readExtensionBlockText(bad, data, kept), ExtensionBlockError) << bad;
        // A refused block must leave the observations held before it as they were.
        EXPECT_EQ(kept.observations, extensions.observations) << bad;
    }
}

} // namespace
} // namespace sorvan
