// SPDX-License-Identifier: MIT
// sorvan-batch --fail-on and --checks run as a script runs them: exit statuses, lines, report sections.
#include "model/projectfile.h"
#include "report/reportwriter.h"
#include "support/batchrun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace sorvan {
namespace {

namespace fs = std::filesystem;

using BatchResult = test::BatchRun;
using test::readAll;

std::string example(const char* name) { return std::string(SORVAN_EXAMPLES_DIR) + "/" + name; }

class ReceptorsBatch : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests of this class started side by side from one
    // working directory don't share files. Clearing it first drops what an interrupted run left
    // behind, since TearDown would not have run then.
    void SetUp() override
    {
        m_dir = fs::current_path()
            / (std::string("sorvan-receptors-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    // GoogleTest calls this after a failed assertion too, so the files of a failing test are gone
    // afterwards; only the text streamed into the assertions remains.
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    BatchResult run(const std::vector<std::string>& args) const
    {
        return test::runBatch(SORVAN_BATCH_EXE, args, m_dir);
    }

    // The receptor example with other available drawdowns (ft) for OW-1, OW-2, OW-3.
    std::string receptorProject(float ow1, float ow2, float ow3) const
    {
        // EXPECT rather than ASSERT throughout: the ASSERT macros return without a value, which a
        // function returning a string can't do. A failed step is therefore recorded and the rest
        // still runs.
        ProjectData data;
        EXPECT_TRUE(initProjectData(data));
        ProjectExtensions extensions;
        EXPECT_TRUE(readProjectFile(example("receptor-wells.svp"), data, extensions).ok());
        // Replaces the example's whole list. The first number of each pair selects the well, 2 for
        // OW-1 up to 4 for OW-3.
        extensions.receptors.wells = { { 2, ow1 }, { 3, ow2 }, { 4, ow3 } };
        // One fixed name, so a second call in the same test overwrites the first project; run each
        // before writing the next.
        const std::string file = path("receptors.svp");
        EXPECT_TRUE(writeProjectFile(file, data, extensions).ok());
        return file;
    }

    // Set in SetUp, so path() and run() are of use only from there on.
    fs::path m_dir;
};

// Drawdowns by Theis from scipy exp1: OW-1 9.97956 ft, OW-2 7.51886 ft, OW-3 6.23882 ft.
// The example's 8, 20 and 40 ft make them exceeded, at risk and ok.
TEST_F(ReceptorsBatch, FailOnExitsThreeAtThatStatusOrWorse)
{
    struct Case {
        const char* name;
        float ow1, ow2, ow3;
        const char* failOn;
        int expected;
    };
    // At risk starts at 30 % of the available drawdown. With 100 ft, OW-1 uses 9.98 / 100 = 10.0 %
    // and is ok; with 8 ft it uses 124.7 % and is exceeded. OW-2 with 20 ft uses 37.6 %, at risk.
    const Case cases[] = {
        { "one exceeded", 8, 20, 40, "exceeded", 3 },
        { "exceeded is worse than at risk", 8, 100, 100, "at-risk", 3 },
        { "one at risk", 100, 20, 100, "at-risk", 3 },
        { "at risk is not exceeded", 100, 20, 100, "exceeded", 0 },
        { "all ok", 100, 100, 100, "at-risk", 0 },
    };
    for (const Case& c : cases) {
        const BatchResult r = run({ receptorProject(c.ow1, c.ow2, c.ow3), "--fail-on", c.failOn });
        EXPECT_EQ(r.exitCode, c.expected) << c.name << ": " << r.err;
        // Something on the error stream goes with status 3, and silence there with 0.
        EXPECT_EQ(r.err.empty(), c.expected == 0) << c.name << ": " << r.err;
    }
    // The count takes in the worse status as well: OW-1 and OW-2 make 2, while OW-3 at 15.6 % is
    // left out. The trailing underscore keeps the variable from hiding example(), which its own
    // initializer calls.
    const BatchResult example_ = run({ example("receptor-wells.svp"), "--fail-on", "at-risk" });
    EXPECT_EQ(example_.err, "sorvan-batch: " + example("receptor-wells.svp")
        + ": 2 receptors at-risk or worse (OW-1 exceeded, OW-2 at-risk)\n");
}

TEST_F(ReceptorsBatch, FailOnWithoutReceptorsOrWithFailuresFirst)
{
    // Nothing to judge is no failure: the status stays 0, but the error stream says so.
    const BatchResult plain = run({ example("monitoring-wells.svp"), "--fail-on", "exceeded" });
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_NE(plain.err.find("has no receptor wells"), std::string::npos) << plain.err;

    // A failure to write is reported as such even when a receptor is exceeded.
    const BatchResult unwritable = run({ example("receptor-wells.svp"), "--fail-on", "exceeded", "--report",
        path("missing-folder/r.rep") });
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.err;
    EXPECT_EQ(run({ path("absent.svp"), "--fail-on", "exceeded" }).exitCode, 1);

    // Usage errors give 2: a status that can't be asked for, a missing value, and the option given
    // twice.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             { example("receptor-wells.svp"), "--fail-on", "ok" },
             { example("receptor-wells.svp"), "--fail-on" },
             { example("receptor-wells.svp"), "--fail-on", "exceeded", "--fail-on", "at-risk" } }) {
        const BatchResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.back() << ": " << r.err;
    }
}

TEST_F(ReceptorsBatch, ReceptorTableInTheReportAfterTheMonitoringWells)
{
    ASSERT_EQ(run({ example("receptor-wells.svp"), "--report", path("r.rep") }).exitCode, 0);
    const std::string report = readAll(path("r.rep"));
    // Compared byte for byte, with the CR LF line ends and column widths. The percentage is
    // drawdown over available, 7.519 / 20 = 37.6 %.
    const std::string table = "Receptor wells: at risk from 30.0 % of the available drawdown\r\n\r\n"
                              "   Name                    Drawdown   Available  % of available  Status\r\n\r\n"
                              "   OW-1                       9.980       8.000           124.7  exceeded\r\n"
                              "   OW-2                       7.519      20.000            37.6  at-risk\r\n"
                              "   OW-3                       6.239      40.000            15.6  ok\r\n\r\n";
    const std::size_t at = report.find(table);
    ASSERT_NE(at, std::string::npos) << report.substr(0, 1500);
    // What precedes must end with a value and a blank line, and the next heading must start right
    // where the table stops, so nothing can slip in on either side.
    EXPECT_TRUE(report.substr(0, at).ends_with("5.969\r\n\r\n"));
    EXPECT_EQ(report.find("Drawdowns will be output"), at + table.size());
    // Without --checks the report has no such section, not even an empty one.
    EXPECT_EQ(report.find("Checks"), std::string::npos);
}

TEST_F(ReceptorsBatch, ChecksPrintOneLineEachAndAddASection)
{
    // The leaky example computed with the documented functions: 7.7 % (the README), from the
    // check's sample, since no readout was asked for.
    const BatchResult leaky = run({ example("leaky-exact.svp"), "--well-functions", "documented", "--checks", "--report",
        path("r.rep") });
    ASSERT_EQ(leaky.exitCode, 0) << leaky.err;
    // The whole standard output is compared, so any other line printed there fails the test.
    EXPECT_EQ(leaky.out, "check: leaky-approximation: the documented leaky function is up to 7.7 % from the exact "
                         "one at the monitoring wells and a sample of the grid (more than 1.0 %); the exact well "
                         "functions compute it without that error\n");
    const std::string report = readAll(path("r.rep"));
    const std::size_t section = report.find("Checks: 1\r\n\r\n   leaky-approximation: the documented leaky function");
    ASSERT_NE(section, std::string::npos) << report.substr(0, 2000);
    EXPECT_LT(section, report.find("Drawdowns will be output in SURFER grid format"));

    // Nothing found: no lines, and the section says so.
    const BatchResult quiet = run({ example("theis-confined.svp"), "--checks", "--report", path("q.rep") });
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.out, "");
    // The leading line end pins the heading to the start of a line, and the grid heading follows
    // with no check in between.
    EXPECT_NE(readAll(path("q.rep")).find("\r\nChecks: 0\r\n\r\nDrawdowns will be output"), std::string::npos);
}

}  // namespace
}  // namespace sorvan
