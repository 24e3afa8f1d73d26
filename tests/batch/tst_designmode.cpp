// SPDX-License-Identifier: MIT
// sorvan-batch --design run as a user runs it: the printed rates, the design report, the saved project, exit codes.
#include "model/projectfile.h"
#include "support/batchrun.h"
#include "support/emfrecords.h"
#include "support/pitdesign.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace sorvan {
namespace {

namespace fs = std::filesystem;

using test::BatchRun;
using test::readAll;

// Runs sorvan-batch --design on small projects and reads back what it leaves: the exit code, the
// two output streams, the JSON report, the saved project and a metafile. savePit() writes a pit
// project whose single limit decides the outcome, as 3.0 can be met and 2.8 cannot, and run()
// starts the program in the test's folder. Optimal totals are compared with those of an
// independent reference calculation, and the other checks hold the program's outputs against one
// another. Refused designs must still leave a report that says so.
class DesignMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder lies under the current directory and its name has no process number, so the
        // same test must not run twice at once from one directory.
        m_dir = fs::current_path() / (std::string("sorvan-design-")
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // The pit with one limit point of maxDrawdown at (650, 440), saved as pit.svp.
    std::string savePit(float maxDrawdown)
    {
        auto pit = test::pitProject();
        // Replaces the whole list, so the limit under test is the only one; the control points of
        // the pit stay as they are.
        pit.extensions.design.limitPoints = { { "L1", 650, 440, maxDrawdown } };
        const std::string file = path("pit.svp");
        // A failure is only recorded here, because gtest's ASSERT macros return without a value
        // and cannot be used in a function that returns a string.
        EXPECT_TRUE(writeProjectFile(file, pit.data, pit.extensions));
        return file;
    }

    BatchRun run(const std::vector<std::string>& args) const
    {
        return test::runBatch(SORVAN_BATCH_EXE, args, m_dir);
    }

    fs::path m_dir;
};

TEST_F(DesignMode, SolvesPrintsReportsAndSavesTheChosenRates)
{
    const std::string project = savePit(3.0f);
    const BatchRun r = run({ project, "--design", "--design-report", path("design.json"), "--save", path("out.svp"),
                             "--report", path("out.rep") });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The report lists the design and its solution before the grid block.
    const std::string report = readAll(path("out.rep"));
    const auto section = report.find("Dewatering design: 4 control points, 1 limit point, 4 chosen wells");
    ASSERT_NE(section, std::string::npos);
    // The search for L1 starts at the design's heading, so an earlier mention does not count. If
    // L1 is missing, find returns the largest position and the comparison fails.
    EXPECT_LT(report.find("L1     ", section), report.find("Drawdowns will be output in SURFER grid format"));
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Design: feasible"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("L1"), std::string::npos);
    EXPECT_NE(r.out.find("binding"), std::string::npos);

    // The report's keys exactly, in order; the total of the independent LP
    // (tests/hydraulics/design_reference.py: 5856.362783091147 m3/day).
    const auto json = nlohmann::ordered_json::parse(readAll(path("design.json")));
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    // The order can be checked only because the text was parsed as ordered_json; the plain json
    // type sorts its keys.
    EXPECT_EQ(keys, (std::vector<std::string>{ "feasible", "objective", "totalRate", "unit", "rates", "controlPoints",
                                              "limitPoints", "message" }));
    EXPECT_TRUE(json["feasible"].get<bool>());
    EXPECT_EQ(json["objective"], "total-rate");
    EXPECT_EQ(json["unit"], "m3/day");
    // The tolerance is one part in a million, about 0.006 m3/day, so that the last digits of the
    // solver do not matter.
    EXPECT_NEAR(json["totalRate"].get<double>(), 5856.362783091147, 1e-6 * 5856.4);
    ASSERT_EQ(json["rates"].size(), 4u);
    // Wells are numbered from 0 in the report, so well 2 is the third one, PW-3.
    EXPECT_EQ(json["rates"][2]["well"], 2);
    EXPECT_EQ(json["rates"][2]["name"], "PW-3");
    EXPECT_EQ(json["rates"][2]["rate"], 3000.0);
    const auto& limit = json["limitPoints"][0];
    EXPECT_EQ(limit["name"], "L1");
    EXPECT_TRUE(limit["binding"].get<bool>());
    EXPECT_EQ(limit["maxDrawdown"].get<double>(), double(3.0f));
    EXPECT_NEAR(limit["drawdown"].get<double>(), 3.0, 3e-6);
    // Each control point must reach its minimum, less one part in a million for rounding: a
    // minimum of 3 would accept 2.999997.
    for (const auto& p : json["controlPoints"])
        EXPECT_GE(p["drawdown"].get<double>(), p["minDrawdown"].get<double>() * (1 - 1e-6)) << p["name"];

    // The saved project holds the chosen rates and the results computed with them.
    ProjectData saved;
    ASSERT_TRUE(initProjectData(saved));
    ProjectExtensions extensions;
    ASSERT_TRUE(readProjectFile(path("out.svp"), saved, extensions));
    EXPECT_EQ(saved.resultsValid, 1);
    EXPECT_EQ(extensions.design.limitPoints.size(), 1u);
    // The project stores rates per minute and the report gives them per day, and a day has 1440
    // minutes: 3000 m3/day is about 2.0833 in the file.
    for (std::size_t w = 0; w < 4; ++w)
        EXPECT_NEAR(saved.wellRate[w] * 1440.0, json["rates"][w]["rate"].get<double>(), 1e-3) << w;  // m3/min
    // L1 at x = 650 is not on a node, so the value is read 10 to the side of it, and the tolerance
    // is much wider than the one for the report's own drawdown.
    EXPECT_NEAR(saved.node(33, 22), 3.0, 0.1);  // near L1 (660, 440)
}

TEST_F(DesignMode, AnImpossibleDesignExitsOneWithOneLineAndItsReport)
{
    // The limit is only 0.2 lower than in the feasible test, which is enough to set it against the
    // control points.
    const std::string project = savePit(2.8f);
    const BatchRun r = run({ project, "--design", "--design-report", path("design.json"), "--save", path("out.svp") });
    EXPECT_EQ(r.exitCode, 1);
    // The reason takes one line on standard error and names both sides of the conflict, a control
    // point and the limit point.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("control point C"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("limit point L1"), std::string::npos) << r.err;
    const auto json = nlohmann::json::parse(readAll(path("design.json")));
    EXPECT_FALSE(json["feasible"].get<bool>());
    EXPECT_NE(json["message"].get<std::string>().find("limit point L1"), std::string::npos);
    // The report is written although the design failed, but the project is not: no file may hold
    // rates that do not solve the design.
    EXPECT_FALSE(fs::exists(path("out.svp")));
}

TEST_F(DesignMode, TheBuildingPitExampleLeansOnTheRiverWithinTheNeighboursLimit)
{
    // design_reference.py: total 4199.790979870795 m3/day, NB-1 held at 1.8 m.
    const BatchRun r = run({ std::string(SORVAN_EXAMPLES_DIR) + "/building-pit.svp", "--design", "--design-report",
                             path("pit.json") });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto json = nlohmann::json::parse(readAll(path("pit.json")));
    EXPECT_NEAR(json["totalRate"].get<double>(), 4199.790979870795, 1e-6 * 4199.8);
    EXPECT_TRUE(json["limitPoints"][0]["binding"].get<bool>());
    // Compared exactly: a float widened to double would read 1.7999999523 here and fail, so the
    // report has to give the short value.
    EXPECT_EQ(json["limitPoints"][0]["maxDrawdown"].get<double>(), 1.8);
}

TEST_F(DesignMode, TheMetafileDrawsThePointsWithTheirPensAndNames)
{
    const BatchRun r = run({ std::string(SORVAN_EXAMPLES_DIR) + "/building-pit.svp", "--emf", path("pit.emf") });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string text = readAll(path("pit.emf"));
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::string problem;
    const auto records = test::emfRecords(bytes, problem);
    // Reading stops here if the records could not be taken apart, since the searches below would
    // mean nothing.
    ASSERT_EQ(problem, "");
    // CreatePen: ihPen, style, width (a point), then the COLORREF 0x00BBGGRR.
    auto penOf = [&](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        // Type, size, ihPen, style and the two parts of the width take 4 bytes each, which puts
        // the colour at offset 24. Red is the lowest byte: (200, 90, 0) becomes 200 + 90 * 256 =
        // 23240, or 0x5AC8.
        return std::count_if(records.begin(), records.end(), [&](const test::EmfRecord& rec) {
            return rec.type == test::EmrCreatePen && test::emfU32(bytes, rec.offset + 24) == (r | g << 8 | b << 16);
        });
    };
    EXPECT_GE(penOf(200, 90, 0), 1);   // control points
    EXPECT_GE(penOf(140, 0, 140), 1);  // limit points
    std::vector<std::string> texts;
    for (const test::EmfRecord& rec : records)
        if (rec.type == test::EmrExtTextOutW)
            texts.push_back(test::emfText(bytes, rec).text);
    // The names must be whole text records, as the comparison is for equality and not for a part
    // of a longer label.
    for (const char* name : { "C1", "C5", "NB-1" })
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
}

TEST_F(DesignMode, ArgumentsAndRefusedDesigns)
{
    const std::string project = savePit(3.0f);
    // Both are usage errors with status 2: a report asked for without --design, and the report
    // option without its file name.
    EXPECT_EQ(run({ project, "--design-report", path("d.json") }).exitCode, 2);
    EXPECT_EQ(run({ project, "--design", "--design-report" }).exitCode, 2);
    // A project without a design is refused with the reason, and the report says so.
    auto plain = test::pitProject();
    // Empties the design and keeps the wells and the rest of the pit, so only the design can be
    // the reason for the refusal.
    plain.extensions.design = {};
    ASSERT_TRUE(writeProjectFile(path("plain.svp"), plain.data, plain.extensions));
    const BatchRun r = run({ path("plain.svp"), "--design", "--design-report", path("d.json") });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("at least one pumping well"), std::string::npos) << r.err;
    // Parsing the file also shows that it was written: an absent or empty report would fail here.
    EXPECT_FALSE(nlohmann::json::parse(readAll(path("d.json")))["feasible"].get<bool>());
}

} // namespace
} // namespace sorvan
