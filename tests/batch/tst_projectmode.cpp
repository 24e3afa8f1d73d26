// SPDX-License-Identifier: MIT
// sorvan-batch's project mode run as a user runs it: outputs, exit codes and messages.
#include "examples.h"
#include "hydraulics/gridcomputation.h"
#include "model/projectfile.h"
#include "model/units.h"
#include "core/numbertext.h"
#include "hydraulics/hydrographs.h"
#include "report/hydrographcsv.h"
#include "report/reportwriter.h"
#include "support/batchrun.h"
#include "support/projectbytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace sorvan {
namespace {

namespace fs = std::filesystem;

// The documented items only: these files carry no extension block.
ProjectExtensions scratchExtensions;

const char* const kExamples[] = { "theis-confined.svp", "unconfined.svp", "leaky-confined.svp",
    "monitoring-wells.svp", "metres-days.svp" };

std::string example(const char* name) { return std::string(SORVAN_EXAMPLES_DIR) + "/" + name; }

using test::BatchRun;
using test::quoted;
using test::readAll;

class ProjectMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Inside the test's own working folder, so parallel runs of other builds never meet.
        m_dir = fs::current_path()
            / (std::string("sorvan-batch-")
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    BatchRun run(const std::vector<std::string>& args, const std::string& program = SORVAN_BATCH_EXE) const
    {
        return test::runBatch(program, args, m_dir);
    }

    // Counts the entries directly in the folder, hidden ones and subfolders included, but not what
    // lies inside a subfolder.
    std::size_t fileCount() const
    {
        return std::size_t(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    fs::path m_dir;
};

TEST_F(ProjectMode, UsageErrorsExitTwoWithOneLine)
{
    const std::string project = example("theis-confined.svp");
    // Covers unknown, repeated and incomplete options. Sizes need two plain whole numbers: zero,
    // 10001, a sign, an exponent and a third part are all refused. The function name is
    // case-sensitive. Times must be above zero and increase, with no empty entry.
    const std::vector<std::vector<std::string>> cases = {
        { project, "--bogus" },
        { project, "--report" },
        { project, "--report", "" },
        { project, "extra" },
        { project, "--report", "a.rep", "--report", "b.rep" },
        { project, "--size", "0x600" },
        { project, "--size", "800x10001" },
        { project, "--size", "800" },
        { project, "--size", "x600" },
        { project, "--size", "800x" },
        { project, "--size", "+800x600" },
        { project, "--size", "800x600x2" },
        { project, "--size", "8e2x600" },
        { project, "--size", "1x1", "--size", "2x2" },
        { project, "--well-functions", "Exact" },
        { project, "--well-functions" },
        { project, "--well-functions", "exact", "--well-functions", "exact" },
        { project, "--times", "10,5" },
        { project, "--times", "0,5" },
        { project, "--times", "1,,5" },
        { project, "--times", "1,abc" },
        { project, "--times", "1", "--times", "2" },
        { project, "--hydrographs" },
    };
    for (const auto& args : cases) {
        const BatchRun r = run(args);
        std::string shown;
        for (const auto& a : args)
            shown += a + " ";
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_EQ(r.err.rfind("sorvan-batch: ", 0), 0u) << shown << r.err;
        // Exactly one line end: the error is one line, without a usage text behind it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
    }
    EXPECT_EQ(fileCount(), 0u);
}

// The exact example computes no readout unasked; --accuracy compares its drawdowns with the
// documented ones, the same figures whichever set drew the map; the same project with the
// documented functions gives exactly the documented program's report, with the readout
// line only on request.
TEST_F(ProjectMode, WellFunctionsAndTheAccuracyReadout)
{
    const BatchRun exact = run({ example("leaky-exact.svp"), "--report", path("exact.rep") });
    ASSERT_EQ(exact.exitCode, 0) << exact.err;
    EXPECT_EQ(exact.out, "");
    const std::string exactReport = readAll(path("exact.rep"));
    EXPECT_NE(exactReport.find("\r\nWell functions: exact\r\n\r\nDrawdowns will be output in SURFER grid format\r\n"),
        std::string::npos);
    // The figures: the largest difference with its place, and 7.7 % (the README's figure
    // for this example) among drawdowns of at least 1 % of the largest.
    const std::string figures = "up to 0.31 ft (7.7 %)";
    const std::string exactLine = "Exact leaky functions: the documented ones are " + figures + " from them, at (375, 450)";
    const BatchRun exactMeasured = run({ example("leaky-exact.svp"), "--accuracy", "--report", path("measured.rep") });
    EXPECT_EQ(exactMeasured.out, exactLine + "\n");
    EXPECT_NE(readAll(path("measured.rep")).find("\r\n" + exactLine + "\r\n\r\nDrawdowns will be output"),
        std::string::npos);

    const BatchRun documented
        = run({ example("leaky-exact.svp"), "--well-functions", "documented", "--report", path("doc.rep") });
    ASSERT_EQ(documented.exitCode, 0) << documented.err;
    EXPECT_EQ(documented.out, "");
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    ProjectExtensions extensions;
    ASSERT_TRUE(readProjectFile(example("leaky-exact.svp"), data, extensions));
    ASSERT_EQ(extensions.wellFunctions.set, WellFunctionSet::exact);
    NullProgress progress;
    ASSERT_TRUE(computeDrawdownGrid(data, progress));
    const std::string documentedReport = reportText(data);
    EXPECT_TRUE(readAll(path("doc.rep")) == documentedReport);
    EXPECT_NE(documentedReport.substr(documentedReport.find("DSAA")), exactReport.substr(exactReport.find("DSAA")));

    const BatchRun requested = run({ example("leaky-exact.svp"), "--well-functions", "documented", "--accuracy",
        "--report", path("requested.rep") });
    const std::string documentedLine = "Documented leaky functions: " + figures + " from the exact ones, at (375, 450)";
    EXPECT_EQ(requested.out, documentedLine + "\n");
    std::string expected = documentedReport;
    expected.insert(expected.find("Drawdowns will be output"), documentedLine + "\r\n\r\n");
    EXPECT_TRUE(readAll(path("requested.rep")) == expected);

    // A --save keeps the choice the run computed with.
    ASSERT_EQ(run({ example("leaky-confined.svp"), "--well-functions", "exact", "--save", path("e.svp") }).exitCode, 0);
    ProjectExtensions saved;
    ASSERT_TRUE(readProjectFile(path("e.svp"), data, saved));
    EXPECT_EQ(saved.wellFunctions.set, WellFunctionSet::exact);
    // Storage in the confining layer has one form: nothing is compared with itself.
    EXPECT_EQ(run({ example("aquitard-storage.svp"), "--accuracy" }).out,
              "Leaky with aquitard storage: one form, nothing to compare\n");
}

// The unconfined example against the exact series: the figure is the difference of the two
// functions where the readout says it is, written out here from sorvan-batch wellfn's
// documented and exact values (q / (4 x 3.1416 T) in both forms), and the relative figure
// stays within the Stehfest inversion's largest error (2.4 %, the README's table).
TEST_F(ProjectMode, TheUnconfinedReadoutIsTheDifferenceOfTheTwoFunctions)
{
    const BatchRun r = run({ example("unconfined.svp"), "--accuracy" });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::regex line(R"(Documented unconfined solution: up to ([0-9.]+) ft \((less than )?([0-9.]+) %\) from the )"
                          R"(exact one, at \(([-0-9.e+]+), ([-0-9.e+]+)\)\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, line)) << r.out;
    const double figure = std::stod(m[1]), percent = std::stod(m[3]);
    const float x = std::stof(m[4]), y = std::stof(m[5]);
    EXPECT_LE(percent, 2.4);

    ProjectData d;
    ASSERT_TRUE(initProjectData(d));
    ProjectExtensions extensions;
    ASSERT_TRUE(readProjectFile(example("unconfined.svp"), d, extensions));
    useCalculationUnits(d);
    double documented = 0, exact = 0;
    for (int k = 0; k < d.wellCount; ++k) {
        const float q = d.wellRate[std::size_t(k)];
        if (q == 0)
            continue;
        const double dx = double(d.wellX[std::size_t(k)]) - x, dy = double(d.wellY[std::size_t(k)]) - y;
        const double rr = std::max(std::sqrt(dx * dx + dy * dy), 0.01);
        const double ts = double(d.transmissivity) * d.pumpingTime / (double(d.storativity) * rr * rr);
        const float beta = float(rr * rr / (double(d.aquiferThickness) * d.aquiferThickness) * d.verticalK / d.horizontalK);
        const std::string args[] = { formatText("%.17g", ts), formatText("%.9g", double(beta)),
            formatText("%.17g", double(d.storativity) / d.specificYield) };
        const BatchRun w = run({ "wellfn", "unconfined", args[0], args[1], args[2] });
        const BatchRun e = run({ "wellfn", "unconfined", args[0], args[1], args[2], "--exact" });
        ASSERT_EQ(w.exitCode, 0) << w.err;
        ASSERT_EQ(e.exitCode, 0) << e.err;
        // The documented form keeps 3.1416; the exact one takes pi.
        documented += std::stod(w.out) * q / (4 * 3.1416 * double(d.transmissivity));
        exact += std::stod(e.out) * q / (4 * 3.14159265358979323846 * double(d.transmissivity));
    }
    // Two significant digits printed.
    const double difference = std::fabs(documented - exact);
    ASSERT_GT(difference, 0);
    EXPECT_NEAR(figure, difference, 0.051 * difference) << documented << " " << exact;
}

TEST_F(ProjectMode, UnreadableProjectsExitOneWithPathAndReason)
{
    const std::string full = readAll(example("leaky-confined.svp"));
    std::ofstream(path("short.svp"), std::ios::binary) << full.substr(0, 120);
    std::string tooMany = full;
    // Item 17, the well count, after the 14-character title and the first 16 items.
    const std::size_t wellCountAt = 1 + 13 + 2 + 12 + 6 * 13 + 4;
    ASSERT_EQ(int(std::uint8_t(tooMany[wellCountAt])), 2);
    tooMany[wellCountAt] = 51;
    std::ofstream(path("many.svp"), std::ios::binary) << tooMany;
    fs::create_directories(m_dir / "folder.svp");
    ProjectData plain;
    ASSERT_TRUE(initProjectData(plain));
    std::ofstream(path("deep.svp"), std::ios::binary)
        << test::storedBytes(plain, {})
            + test::extensionBlockBytes(R"({"version":1,"later":)" + test::nestedLists(1'000'000) + "}");
    std::ofstream(path("twice.svp"), std::ios::binary)
        << test::storedBytes(plain, {}) + test::extensionBlockBytes(R"({"version":2,"version":1})");

    const std::pair<std::string, std::string> cases[] = {
        { path("deep.svp"), "the extension block is nested more than 100 levels deep" },
        { path("twice.svp"), "the extension block names the key \"version\" twice in one object" },
        { path("none.svp"), "cannot open the file for reading" },
        { path("short.svp"), "An attempt was made to access an unnamed file past its end." },
        { path("many.svp"), "the file holds 51 wells, at most 50 are allowed" },
        { path("folder.svp"), "is not a regular file" },
    };
    for (const auto& [file, reason] : cases) {
        const BatchRun r = run(
            { file, "--report", path("out.rep"), "--grid", path("out.grd"), "--save", path("out.svp") });
        EXPECT_EQ(r.exitCode, 1) << file;
        EXPECT_EQ(r.err, "sorvan-batch: " + file + ": " + reason + "\n");
        EXPECT_FALSE(fs::exists(path("out.rep")));
        EXPECT_FALSE(fs::exists(path("out.grd")));
        EXPECT_FALSE(fs::exists(path("out.svp")));
    }
}

TEST_F(ProjectMode, UnwritableOutputExitsOneAndLeavesNothing)
{
    // Every output says a missing folder in the same words.
    for (const auto& [option, name] : { std::pair { "--report", "out.rep" }, { "--save", "out.svp" },
             { "--grid", "out.grd" }, { "--hydrographs", "h.csv" }, { "--bmp", "m.bmp" }, { "--emf", "m.emf" },
             { "--geotiff", "d.tif" }, { "--contours", "c.gpkg" }, { "--wells", "w.csv" } }) {
        const std::string target = path(std::string("missing/") + name);
        const BatchRun r = run({ example("monitoring-wells.svp"), option, target });
        EXPECT_EQ(r.exitCode, 1) << option;
        EXPECT_EQ(r.err, "sorvan-batch: " + target + ": cannot create a file in its folder: the folder does not exist\n")
            << option;
        EXPECT_EQ(fileCount(), 0u) << option;
    }
}

TEST_F(ProjectMode, InputsThatCannotBeComputedAreRefused)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    data.transmissivity = 0;
    // Writing accepts the zero transmissivity, so the refusal expected below comes from the batch
    // run and not from the preparation.
    ASSERT_TRUE(writeProjectFile(path("flat.svp"), data, scratchExtensions));
    const BatchRun r = run({ path("flat.svp"), "--report", path("out.rep") });
    // The command line is fine and the project is at fault, hence 1 and not the 2 of a usage
    // error.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("sorvan-batch: " + path("flat.svp") + ": Transmissivity", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    EXPECT_FALSE(fs::exists(path("out.rep")));
}

// A closed basin whose leaky series no image budget settles: no report, grid or map of a
// truncated series, and the reason on standard error.
TEST_F(ProjectMode, ASeriesThatCannotSettleIsRefused)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    data.aquiferType = kLeakyConfined;
    data.aquitardK = 1e-9f;
    data.aquitardThickness = 10;
    data.pumpingTime = 1e7f;
    ProjectExtensions basin;
    basin.boundaries.lines = { { BoundaryKind::noFlow, 100, 0, 100, 1 }, { BoundaryKind::noFlow, 900, 0, 900, 1 },
        { BoundaryKind::noFlow, 0, 100, 1, 100 }, { BoundaryKind::noFlow, 0, 900, 1, 900 } };
    ASSERT_TRUE(writeProjectFile(path("basin.svp"), data, basin));
    const BatchRun r = run({ path("basin.svp"), "--report", path("out.rep"), "--grid", path("out.grd") });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("sorvan-batch: " + path("basin.svp")
                      + ": The image series of the rectangle does not settle to 1e-007 of the peak drawdown within "
                        "20000 images per pumping well at 1e+007 ",
                  0),
        0u)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    EXPECT_FALSE(fs::exists(path("out.rep")));
    EXPECT_FALSE(fs::exists(path("out.grd")));
}

// What sorvan-batch writes is what the library gives for the same file read and computed.
TEST_F(ProjectMode, EveryExampleGivesTheLibrarysReportGridAndProject)
{
    for (const char* name : kExamples) {
        const BatchRun r = run({ example(name), "--report", path("out.rep"), "--grid", path("out.grd"),
            "--save", path("out.svp") });
        ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;
        EXPECT_EQ(r.err, "");

        ProjectData data;
        // Every read in these tests starts from a ProjectData that initProjectData has set up.
        ASSERT_TRUE(initProjectData(data));
        ASSERT_TRUE(readProjectFile(example(name), data, scratchExtensions));
        NullProgress progress;
        // No unit conversion comes between reading and computing: a project read from a file
        // already has its values in calculation units.
        ASSERT_TRUE(computeDrawdownGrid(data, progress));
        // The project comparison gets its own copy of the computed state, apart from the one
        // handed to the two text functions.
        ProjectData forProject = data;
        const std::string grid = surferGridText(data);
        const std::string report = reportText(data);
        // Compared inside EXPECT_TRUE, so a mismatch prints the example's name and not two
        // complete files.
        EXPECT_TRUE(readAll(path("out.rep")) == report) << name;
        EXPECT_TRUE(readAll(path("out.grd")) == grid) << name;
        // Everything from "DSAA" to the end of the report must equal the grid file, so the grid
        // block has to stay the report's last part.
        EXPECT_TRUE(report.substr(report.find("DSAA\r\n")) == grid) << name;

        std::ostringstream saved(std::ios::binary);
        Archive archive(saved);
        forProject.docFlagA = 1;
        serializeProject(archive, forProject);
        EXPECT_TRUE(readAll(path("out.svp")) == saved.str()) << name;
        // The report, the grid and the project, overwritten for each example; a fourth entry would
        // be something left over.
        EXPECT_EQ(fileCount(), 3u) << name;
    }
}

// The CSV as an independent reader sees it: Python's csv module checks the header, that
// the times increase and every cell is a number, that the end of the last pumping step
// (480 min) is a row and the peak, and prints the last row, which must be the map's
// monitoring values at the pumping time.
TEST_F(ProjectMode, HydrographCsvIsReadByPythonsCsvModule)
{
    const BatchRun r = run({ example("step-test.svp"), "--hydrographs", path("h.csv"), "--report", path("r.rep") });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string script = path("check.py");
    std::ofstream(script) << "import csv, sys\n"
                             "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8', newline='')))\n"
                             "assert rows[0] == ['time [min]', 'OW-1 [ft]', 'OW-2 [ft]'], rows[0]\n"
                             "values = [[float(c) for c in row] for row in rows[1:]]\n"
                             "assert len(values) == 68, len(values)\n"
                             "assert all(a[0] < b[0] for a, b in zip(values, values[1:]))\n"
                             "assert abs(values[0][0] - 0.144) < 1e-6 and values[-1][0] == 1440\n"
                             "peak = max(v[1] for v in values)\n"
                             "assert [v[1] for v in values if v[0] == 480] == [peak], 'the end of the last step'\n"
                             "assert values[-1][1] < 0.5 * peak, 'recovers after the shut-down'\n"
                             "print('%.3f %.3f' % (values[-1][1], values[-1][2]))\n";
    const BatchRun python = run({ script, path("h.csv") }, "python3");
    ASSERT_EQ(python.exitCode, 0) << python.err;

    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    ProjectExtensions extensions;
    ASSERT_TRUE(readProjectFile(example("step-test.svp"), data, extensions));
    ASSERT_EQ(extensions.schedules.size(), 1u);
    NullProgress progress;
    ASSERT_TRUE(computeDrawdownGrid(data, progress, {.extensions = &extensions}));
    ASSERT_EQ(data.monitorCount, 2);
    EXPECT_EQ(python.out, formatText("%.3f %.3f\n", double(data.monitorDrawdown[1]), double(data.monitorDrawdown[2])));
    // The report lists the schedule, before the grid block.
    const std::string report = readAll(path("r.rep"));
    const auto schedules = report.find("Pumping schedules (start time in Minutes, rate in GPM)");
    ASSERT_NE(schedules, std::string::npos);
    EXPECT_LT(schedules, report.find("DSAA"));
    EXPECT_NE(report.find("Well 1: PW-1\r\n"), std::string::npos);
    EXPECT_NE(report.find("             360.000             400.000\r\n"), std::string::npos);
}

// A name a spreadsheet would run as a formula is written as text; numbers stay numbers.
TEST_F(ProjectMode, NamesThatLookLikeFormulasReachTheCsvFilesAsText)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    data.wellCount = 2;
    data.wellName[1] = "=1+2";
    data.wellX[1] = -5;
    data.wellY[1] = 500;
    data.wellRate[1] = 0;
    ProjectExtensions extensions;
    extensions.hydrographPoints = { { "@SUM(A1)", 300, 400 } };
    ASSERT_TRUE(writeProjectFile(path("f.svp"), data, extensions));
    ASSERT_EQ(run({ path("f.svp"), "--hydrographs", path("h.csv"), "--wells", path("w.csv") }).exitCode, 0);
    const std::string hydrographs = readAll(path("h.csv"));
    EXPECT_EQ(hydrographs.substr(0, hydrographs.find('\n')), "time [min],'=1+2 [ft],'@SUM(A1) [ft]");
    EXPECT_NE(readAll(path("w.csv")).find("\n'=1+2,monitoring,-5,500,0,"), std::string::npos) << readAll(path("w.csv"));
}

TEST_F(ProjectMode, TimesOptionSetsTheHydrographTimesWithAndWithoutSchedules)
{
    // One project without and one with a pumping schedule, since the option has to work for both.
    for (const char* name : { "monitoring-wells.svp", "step-test.svp" }) {
        ASSERT_EQ(run({ example(name), "--times", "1,10,100.5", "--hydrographs", path("t.csv") }).exitCode, 0) << name;
        ProjectData data;
        ASSERT_TRUE(initProjectData(data));
        ProjectExtensions extensions;
        ASSERT_TRUE(readProjectFile(example(name), data, extensions));
        // Setting the times here does for the library what --times does for the run. 100.5 is
        // exact in a float, so it prints as typed.
        extensions.outputTimes = { 1, 10, 100.5f };
        const std::string expected = hydrographCsvText(data, computeHydrographs(data, extensions));
        EXPECT_EQ(readAll(path("t.csv")), expected) << name;
        // Four line ends: the header and one row for each of the three times.
        EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 4) << name;
        // The last row must start with 100.5. The search for a line end starts two characters
        // before the end of the text to pass over the final one, so it finds the end of the row
        // before; one further on, the last row begins.
        EXPECT_EQ(expected.find("100.5,"), expected.rfind('\n', expected.size() - 2) + 1) << name;
    }
}

// The documented file loses Kv and Sy: a batch run used to compute an unconfined project
// saved with Kv = 1 with the initial 0.001 instead (1.22 m in place of 0.15 m, measured).
TEST_F(ProjectMode, UnconfinedValuesOfTheFileAreTheOnesComputed)
{
    ProjectData saved = examples::allExamples()[1].data;
    // The example is picked by its position in the list, so a changed order stops the test here.
    ASSERT_EQ(saved.aquiferType, kUnconfined);
    // The second well, at index 1, has rate 0 and so becomes the monitoring well whose drawdown is
    // compared at the end.
    saved.wellCount = 2;
    saved.wellName[1] = "MW";
    saved.wellX[1] = 560, saved.wellY[1] = 500, saved.wellRate[1] = 0;
    saved.verticalK = 1;
    saved.specificYield = 0.2f;
    // Copied while the values are still in user units, because saved is written to the file in
    // that state.
    ProjectData expected = saved;
    ASSERT_TRUE(writeProjectFile(path("kv.svp"), saved, ProjectExtensions {}));
    ASSERT_EQ(run({ path("kv.svp"), "--save", path("out.svp") }).exitCode, 0);

    // Values as the user enters them must be converted before the computation, unlike those read
    // from a project file.
    convertUnits(expected, kToCalculationUnits);
    NullProgress progress;
    ASSERT_TRUE(computeDrawdownGrid(expected, progress));
    ProjectData initialKv = saved; // what the documented file alone gives
    // A default ProjectData supplies the initial values, so the test follows them if they change.
    initialKv.verticalK = ProjectData {}.verticalK;
    initialKv.specificYield = ProjectData {}.specificYield;
    convertUnits(initialKv, kToCalculationUnits);
    ASSERT_TRUE(computeDrawdownGrid(initialKv, progress));

    ProjectData read;
    ASSERT_TRUE(initProjectData(read));
    ProjectExtensions extensions;
    ASSERT_TRUE(readProjectFile(path("out.svp"), read, extensions));
    ASSERT_EQ(read.monitorCount, 1);
    // The saved file keeps four digits of a result. Rounding to four digits changes a value by at
    // most 0.0005 of itself, which is the tolerance: 1.0005 may become 1.000 or 1.001.
    EXPECT_NEAR(read.monitorDrawdown[1], expected.monitorDrawdown[1], 5e-4 * expected.monitorDrawdown[1]);
    // Shows that the test can tell the two cases apart: with the initial values the result would
    // be off by more than 0.1.
    EXPECT_GT(std::fabs(initialKv.monitorDrawdown[1] - expected.monitorDrawdown[1]), 0.1f);
}

// A project at UTM coordinates keeps its region, wells and rates through --save exactly;
// four digits alone would move the well at 512345.6 to 512300.
TEST_F(ProjectMode, SaveKeepsRealWorldCoordinatesAndRatesExactly)
{
    ProjectData saved = examples::allExamples()[0].data;
    saved.lengthUnit = 2, saved.rateUnit = 3;
    saved.xMin = 512000.25f, saved.xMax = 514321.75f, saved.yMin = 5710000.5f, saved.yMax = 5712345.5f;
    saved.wellCount = 2;
    saved.wellName[1] = "P2";
    saved.wellX[0] = 512345.6f, saved.wellY[0] = 5711234.5f, saved.wellRate[0] = 1234.5f;
    saved.wellX[1] = 513210.4f, saved.wellY[1] = 5711987, saved.wellRate[1] = 250.75f;
    // Wells are counted from 0 and monitoring wells from 1, so the well at index 2 is found again
    // as monitoring well 1 below.
    saved.wellCount = 3; // and an observation well, which the saved results carry as monitoring well 1
    saved.wellName[2] = "OBS";
    saved.wellX[2] = 513456.7f, saved.wellY[2] = 5711111.5f, saved.wellRate[2] = 0;
    // The copy keeps the entered values; it is converted below to the units in which the saved
    // project is read back.
    ProjectData expected = saved;
    ASSERT_TRUE(writeProjectFile(path("utm.svp"), saved, ProjectExtensions {}));
    const BatchRun r = run({ path("utm.svp"), "--save", path("out.svp") });
    ASSERT_EQ(r.exitCode, 0) << r.err;

    ProjectData read;
    ASSERT_TRUE(initProjectData(read));
    ProjectExtensions extensions;
    ASSERT_TRUE(readProjectFile(path("out.svp"), read, extensions));
    convertUnits(expected, kToCalculationUnits);
    // These checks ask for equal floats, not near ones. Any loss of digits on the way through the
    // two files would show.
    EXPECT_EQ(read.xMin, expected.xMin);
    EXPECT_EQ(read.xMax, expected.xMax);
    EXPECT_EQ(read.yMin, expected.yMin);
    EXPECT_EQ(read.yMax, expected.yMax);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.wellX[i], expected.wellX[i]) << i;
        EXPECT_EQ(read.wellY[i], expected.wellY[i]) << i;
        EXPECT_EQ(read.wellRate[i], expected.wellRate[i]) << i;
    }
    ASSERT_EQ(read.resultsValid, 1);
    ASSERT_EQ(read.monitorCount, 1);
    EXPECT_EQ(read.monitorX[1], 513456.7f);
    EXPECT_EQ(read.monitorY[1], 5711111.5f);
}

TEST_F(ProjectMode, SavedResultsAreUsedAndSavingAgainGivesTheSameBytes)
{
    // The first run starts from the example, and its saved project, results included, is the input
    // for the next one.
    ASSERT_EQ(
        run({ example("monitoring-wells.svp"), "--save", path("a.svp"), "--report", path("a.rep") }).exitCode,
        0);
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    ASSERT_TRUE(readProjectFile(path("a.svp"), data, scratchExtensions));
    EXPECT_EQ(data.resultsValid, 1);
    EXPECT_EQ(data.monitorCount, 4);

    // The stored results are used as they are (rounded to four digits by the file), so
    // every later run gives the same project and the same report.
    ASSERT_EQ(run({ path("a.svp"), "--save", path("b.svp"), "--report", path("b.rep") }).exitCode, 0);
    ASSERT_EQ(run({ path("b.svp"), "--save", path("c.svp"), "--report", path("c.rep") }).exitCode, 0);
    EXPECT_TRUE(readAll(path("a.svp")) == readAll(path("b.svp")));
    EXPECT_TRUE(readAll(path("b.svp")) == readAll(path("c.svp")));
    // The first report is left out of this comparison: it was made from the results before the
    // file rounded them, while b and c both start from rounded ones.
    EXPECT_TRUE(readAll(path("b.rep")) == readAll(path("c.rep")));
    // Recomputing gives the same results as the first run.
    ASSERT_EQ(run({ path("c.svp"), "--recompute", "--save", path("c.svp") }).exitCode, 0);
    // The run before this read and wrote the same file, c.svp, so it also shows that a project may
    // be saved over itself.
    EXPECT_TRUE(readAll(path("a.svp")) == readAll(path("c.svp")));
    // Three projects and three reports, with nothing left beside them by the save in place.
    EXPECT_EQ(fileCount(), 6u);
}

// Pinned outputs of the real computation, one small project per aquifer type: a change in
// any digit of a report or a saved project shows here. SORVAN_WRITE_EXAMPLES=1 rewrites them.
TEST_F(ProjectMode, GoldenReportsAndProjectsOfEachAquiferType)
{
    // Only whether the variable is set counts, not its value.
    const bool rewrite = std::getenv("SORVAN_WRITE_EXAMPLES") != nullptr;
    const fs::path golden = fs::path(SORVAN_TEST_DATA_DIR) / "golden";
    for (auto& fixture : examples::goldenFixtures()) {
        const std::string stem = fs::path(fixture.fileName).stem().string();
        const fs::path input = golden / fixture.fileName;
        // The input project is renewed first, because the run below reads it from the golden
        // folder.
        if (rewrite) {
            ASSERT_TRUE(writeProjectFile(input.string(), fixture.data, scratchExtensions));
        }
        const BatchRun r
            = run({ input.string(), "--report", path(stem + ".rep"), "--save", path(stem + "-results.svp") });
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // A report and a project with its results are kept for each fixture. The suffix on the
        // second keeps it apart from the input project, which has the same stem.
        for (const std::string& output : { stem + ".rep", stem + "-results.svp" }) {
            if (rewrite)
                fs::copy_file(path(output), golden / output, fs::copy_options::overwrite_existing);
            // After a rewrite this compares a copy with its source, so only a run without the
            // variable tests anything.
            EXPECT_TRUE(readAll(path(output)) == readAll(golden / output)) << output;
        }
    }
    // Independently: r = 111.80 ft, T = 1000/1440 ft2/min, S = 1e-4, t = 220 min,
    // Q = 200 x 0.1337 ft3/min give u = 0.0020455 and, by the series of E1, 17.2114 ft.
    EXPECT_NE(readAll(golden / "golden-theis.rep").find("      250.000      200.000       17.211\r\n"),
        std::string::npos);
}

TEST_F(ProjectMode, MapPicturesHaveTheRequestedSize)
{
    const BatchRun r = run({ example("monitoring-wells.svp"), "--bmp", path("map.bmp"), "--emf",
        path("map.emf"), "--size", "300x200" });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string bmp = readAll(path("map.bmp"));
    // 14 + 40 = 54 bytes are the two headers, so the reads of the width and height below stay
    // inside the string.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Puts four bytes together, lowest first: 300 is stored as 44, 1, 0, 0, and 44 + 256 = 300.
    // Each char goes through an unsigned byte first, because where char is signed the 200 of the
    // height would become -56 and spoil the upper bits.
    const auto word32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(bmp[at])) | std::uint32_t(std::uint8_t(bmp[at + 1])) << 8
            | std::uint32_t(std::uint8_t(bmp[at + 2])) << 16 | std::uint32_t(std::uint8_t(bmp[at + 3])) << 24;
    };
    EXPECT_EQ(word32(18), 300u);
    EXPECT_EQ(word32(22), 200u);
    const std::string emf = readAll(path("map.emf"));
    // The signature takes bytes 40 to 43, so the file must be longer than that before it is looked
    // at.
    ASSERT_GT(emf.size(), 44u);
    EXPECT_EQ(emf.substr(40, 4), " EMF");

    const BatchRun failed = run({ example("monitoring-wells.svp"), "--bmp", path("missing/map.bmp") });
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("sorvan-batch: " + path("missing/map.bmp") + ": "), std::string::npos)
        << failed.err;
    // The two pictures of the first run; the failed run adds nothing.
    EXPECT_EQ(fileCount(), 2u);
}

// An independent reader: GDAL takes the grid file as a Golden Software ASCII grid.
TEST_F(ProjectMode, GdalReadsTheGridFile)
{
    // GDAL's tools may be absent on a developer's machine, so the test is then skipped and not
    // failed.
    if (std::system("gdalinfo --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gdalinfo is not installed (scripts/install-deps installs gdal-bin)";
    // The project is saved in the same run as the grid, so its stored results can be set against
    // GDAL's statistics.
    ASSERT_EQ(run({ example("theis-confined.svp"), "--grid", path("theis.grd"), "--save", path("theis.svp") })
                  .exitCode,
        0);
    const BatchRun info = run({ "-stats", path("theis.grd") }, "gdalinfo");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("Driver: GSAG/Golden Software ASCII Grid"), std::string::npos) << info.out;
    // One more than the number of intervals in each direction, as values belong to nodes.
    EXPECT_NE(info.out.find("Size is 41, 41"), std::string::npos) << info.out;

    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    ASSERT_TRUE(readProjectFile(path("theis.svp"), data, scratchExtensions));
    const auto [low, high] = std::minmax_element(data.drawdownGrid.begin(), data.drawdownGrid.end());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info.out, m, std::regex("STATISTICS_MINIMUM=([-0-9.eE+]+)"))) << info.out;
    // The relative part leaves room for the four digits kept in the project file. The absolute
    // part keeps the tolerance above zero when the value itself is zero.
    EXPECT_NEAR(std::atof(m[1].str().c_str()), *low, 1e-6 + 1e-3 * std::fabs(*low));
    ASSERT_TRUE(std::regex_search(info.out, m, std::regex("STATISTICS_MAXIMUM=([-0-9.eE+]+)"))) << info.out;
    EXPECT_NEAR(std::atof(m[1].str().c_str()), *high, 1e-6 + 1e-3 * std::fabs(*high));
}

// The bytes of data as a project file, with each 12-character NUM text `from` replaced by
// `to`: the way to put into a file what the program itself would never write.
std::string projectBytes(ProjectData data, const std::vector<std::pair<std::string, std::string>>& edits = {})
{
    // Builds the file in memory through serializeProject, so text can be changed before anything
    // reaches the disk.
    std::ostringstream out(std::ios::binary);
    Archive archive(out);
    serializeProject(archive, data);
    std::string bytes = std::move(out).str();
    for (const auto& [from, to] : edits) {
        // Only the first occurrence is replaced. The cases therefore give the field an unusual
        // value such as 1.234e5, so that the text found is the intended one. Both texts have 12
        // characters, which keeps every later item in its place.
        const std::size_t at = bytes.find(from);
        // A text that is not found fails the test, but the other edits still run and the bytes are
        // returned.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            bytes.replace(at, from.size(), to);
    }
    return bytes;
}

// Looks for the letters of a non-number anywhere, in either case. It does not tell numbers from
// words, so a title or well name with "inf" in it would count as well.
bool holdsNonNumber(std::string text)
{
    // tolower needs a value in the range of unsigned char; a plain char above 127 could arrive as
    // a negative number.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// Inputs at the edges of single precision: each computes to finite outputs (exit 0) or is
// refused with one line naming the input (exit 1, nothing written).
TEST_F(ProjectMode, BadValuesComputeFiniteOrAreRefusedWithOneLine)
{
    ProjectData base;
    ASSERT_TRUE(initProjectData(base));
    base.nx = base.ny = 10;
    ASSERT_TRUE(resizeResultArrays(base));
    const struct {
        const char* name;
        void (*change)(ProjectData&);
        std::vector<std::pair<std::string, std::string>> edits;
        const char* refusal; // start of the reason, null when it computes
    } cases[] = {
        { "second well at x = 1e10 ft",
            [](ProjectData& d) {
                d.wellCount = 2;
                d.wellX[1] = 1e10f;
                d.wellRate[1] = 100;
            },
            {}, nullptr },
        { "pumping time 1e-9 min", [](ProjectData& d) { d.pumpingTime = 1e-9f; }, {}, nullptr },
        { "region at northing 1e7",
            [](ProjectData& d) {
                d.yMin = 9990000;
                d.yMax = 10000000;
                d.wellY[0] = 9995000;
            },
            {}, nullptr },
        { "storativity 1e-39", [](ProjectData& d) { d.storativity = 1e-39f; }, {},
            "Storativity is too small for this transmissivity and pumping time" },
        // u vanishes everywhere, and the leaky function (r/B of at least the minimum distance,
        // on a well too) falls back on its finite steady state.
        { "leaky storativity 1e-39",
            [](ProjectData& d) {
                d.aquiferType = kLeakyConfined;
                d.storativity = 1e-39f;
            },
            {}, nullptr },
        { "unconfined thickness 1e-30",
            [](ProjectData& d) {
                d.aquiferType = kUnconfined;
                d.aquiferThickness = 1e-30f;
            },
            {}, "Vertical hydraulic conductivity is too large compared with the horizontal one and the saturated "
                "thickness" },
        { "rate too large for the transmissivity",
            [](ProjectData& d) {
                d.transmissivity = 1e-3f;
                d.wellRate[0] = 1e38f;
            },
            {}, "The pumping rate of well 1 is too large for this transmissivity" },
        // Each well's drawdown at the node they share is about 2.9e38 ft, the sum beyond a float.
        { "rates too large together",
            [](ProjectData& d) {
                d.transmissivity = 1e-3f;
                d.wellCount = 2;
                d.wellX[1] = d.wellX[0];
                d.wellY[1] = d.wellY[0];
                d.wellRate[0] = d.wellRate[1] = 1.8e33f;
            },
            {}, "The pumping rates are too large for this transmissivity: their drawdown at x = 500.000, y = 500.000" },
        { "unused aquitard conductivity 1e39", [](ProjectData& d) { d.aquitardK = 1.234e5f; },
            { { "  1.234e+005", "  1.000e+039" } }, "the aquitard hydraulic conductivity is not a finite number" },
        { "storativity written as inf", [](ProjectData& d) { d.storativity = 1.234e-4f; },
            { { "  1.234e-004", "         inf" } }, "the storativity is not a finite number" },
        { "well rate written as nan", [](ProjectData& d) { d.wellRate[0] = 1.234e3f; },
            { { "  1.234e+003", "        -nan" } }, "the pumping rate of well 1 is not a finite number" },
        { "label position 1e39",
            [](ProjectData& d) {
                d.labelCount = 1;
                d.labelX[1] = 1.234e2f;
                d.labelY[1] = 200;
                d.labelText[1] = "1.5";
            },
            { { "  1.234e+002", "  1.000e+039" } }, "the X position of label 1 is not a finite number" },
        { "stored grid value 1e39",
            [](ProjectData& d) {
                d.resultsValid = 1;
                d.drawdownGrid[13] = 1.234e-2f;
            },
            { { "  1.234e-002", "  1.000e+039" } }, "the drawdown of grid node i = 1, j = 2 is not a finite number" },
    };
    for (const auto& c : cases) {
        ProjectData data = base;
        c.change(data);
        std::ofstream(path("in.svp"), std::ios::binary) << projectBytes(data, c.edits);
        const BatchRun r = run({ path("in.svp"), "--recompute", "--report", path("out.rep"), "--grid",
            path("out.grd"), "--save", path("out.svp") });
        if (!c.refusal) {
            EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
            for (const char* output : { "out.rep", "out.grd", "out.svp" })
                EXPECT_FALSE(holdsNonNumber(readAll(path(output)))) << c.name << ": " << output;
            ProjectData back;
            ASSERT_TRUE(initProjectData(back));
            EXPECT_TRUE(readProjectFile(path("out.svp"), back, scratchExtensions)) << c.name;
        } else {
            EXPECT_EQ(r.exitCode, 1) << c.name;
            EXPECT_EQ(r.err.rfind("sorvan-batch: " + path("in.svp") + ": " + c.refusal, 0), 0u) << c.name << ": "
                                                                                                << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
            EXPECT_FALSE(fs::exists(path("out.rep")) || fs::exists(path("out.grd")) || fs::exists(path("out.svp")))
                << c.name;
        }
        for (const char* output : { "out.rep", "out.grd", "out.svp" })
            fs::remove(path(output));
    }
}

// UTM northings of the southern hemisphere reach 10,000,000 m: the grid header keeps its
// numbers apart, and GDAL finds the origin and cell size the region describes.
TEST_F(ProjectMode, GdalReadsTheGridOfARegionAtNorthingTenMillion)
{
    if (std::system("gdalinfo --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gdalinfo is not installed (scripts/install-deps installs gdal-bin)";
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    // The rest of the project keeps its initial values, including the 50 intervals in each
    // direction that give the 51 x 51 nodes below.
    data.lengthUnit = 2;
    data.xMin = 500000;
    data.xMax = 510000;
    data.yMin = 9990000;
    data.yMax = 10000000;
    data.wellX[0] = 505000;
    data.wellY[0] = 9995000;
    ASSERT_TRUE(writeProjectFile(path("utm.svp"), data, scratchExtensions));
    ASSERT_EQ(run({ path("utm.svp"), "--grid", path("utm.grd"), "--report", path("utm.rep") }).exitCode, 0);
    const std::string grid = readAll(path("utm.grd"));
    // The numbers are set 12 characters wide. 10000000.000 fills all 12 and so needs a space of
    // its own in front; without it the number would run into 9990000.000 and the line would read
    // as one number.
    EXPECT_NE(grid.find("\r\n  500000.000  510000.000\r\n 9990000.000 10000000.000\r\n"), std::string::npos)
        << grid.substr(0, 80);
    // The well table keeps its columns apart too (the well at northing 9995000).
    EXPECT_NE(readAll(path("utm.rep")).find(" 505000.000 9995000.000"), std::string::npos);

    const BatchRun info = run({ path("utm.grd") }, "gdalinfo");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("Size is 51, 51"), std::string::npos) << info.out;
    // Cells of 10000 / 50 = 200 m centred on the nodes: the corner half a cell outside.
    EXPECT_NE(info.out.find("Origin = (499900.000000000000000,10000100.000000000000000)"), std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("Pixel Size = (200.000000000000000,-200.000000000000000)"), std::string::npos)
        << info.out;
}

// A file the user may not write is refused though its folder would allow replacing it,
// and stays as it was. Run as an ordinary user: root may write anything.
TEST_F(ProjectMode, OutputThatIsNotWritableIsRefusedAndKept)
{
    // When the user has to be changed, setpriv becomes the program and sorvan-batch the last of
    // its leading arguments; the options for the run are appended behind it.
    std::vector<std::string> prefix;
    std::string program = SORVAN_BATCH_EXE;
    if (::geteuid() == 0) {
        if (std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "running as root and setpriv cannot drop privileges";
        prefix = { "--reuid=65534", "--regid=65534", "--clear-groups", SORVAN_BATCH_EXE };
        program = "setpriv";
    }
    // The folder is not the fixture's own: the unprivileged user must be able to reach it, and the
    // test's working folder may be closed to that user.
    std::string pattern = (fs::temp_directory_path() / "sorvan-batch-locked-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so the name of the new folder is
    // read from pattern afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // mkdtemp makes a folder for its owner only. Opening it lets the other user create and replace
    // entries, which leaves the file's own permissions as the only reason to refuse.
    fs::permissions(dir, fs::perms::all);
    fs::copy_file(example("theis-confined.svp"), dir / "in.svp");
    fs::permissions(dir / "in.svp", fs::perms(0644));
    const std::vector<std::pair<std::string, std::string>> outputs
        = { { "--report", "out.rep" }, { "--grid", "out.grd" }, { "--save", "out.svp" }, { "--bmp", "out.bmp" } };
    // Each kind of output is tried by itself, because each has to respect the permissions of an
    // existing file.
    for (const auto& [option, name] : outputs) {
        const fs::path target = dir / name;
        std::ofstream(target) << "old";
        fs::permissions(target, fs::perms(0444));
        std::vector<std::string> args = prefix;
        for (const std::string& a : { (dir / "in.svp").string(), option, target.string() })
            args.push_back(a);
        const BatchRun r = run(args, program);
        EXPECT_EQ(r.exitCode, 1) << option << ": " << r.err;
        EXPECT_EQ(r.err, "sorvan-batch: " + target.string() + ": is not writable\n") << option;
        // The old content shows that the file was neither emptied nor replaced before the refusal.
        EXPECT_EQ(readAll(target), "old") << option;
    }
    // The project and the four old files. The captured output of run() goes to the fixture's
    // folder and does not count here.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 5);
    // TearDown clears only the fixture's folder, so this one is removed by hand.
    fs::remove_all(dir);
}

} // namespace
} // namespace sorvan
