// SPDX-License-Identifier: MIT
// sorvan-batch --fit run as a user runs it: the table, the report, the saved project, exit statuses.
#include "model/projectfile.h"
#include "model/units.h"
#include "support/batchrun.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace sorvan {
namespace {

using test::readAll;

std::string fixture(const char* name) { return std::string(SORVAN_TEST_DATA_DIR) + "/fit/" + name; }

class FitMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Theis test of tests/data/fit/theis.csv (T = 1000 ft2/day, S = 1e-4), started
        // from T = 400, S = 1e-3.
        ProjectData d;
        ASSERT_TRUE(initProjectData(d));
        d.transmissivity = 400;
        d.storativity = 1e-3f;
        d.pumpingTime = 1000;
        d.wellCount = 3;
        d.wellName[0] = "PW", d.wellX[0] = 500, d.wellY[0] = 500, d.wellRate[0] = 500;
        d.wellName[1] = "OW-1", d.wellX[1] = 600, d.wellY[1] = 500, d.wellRate[1] = 0;
        d.wellName[2] = "OW-2", d.wellX[2] = 500, d.wellY[2] = 800, d.wellRate[2] = 0;
        ProjectExtensions e;
        e.wellFunctions.set = WellFunctionSet::exact;
        // A stored series of another name stays (one the project does not have, so the fit
        // leaves it out); one of the file's names is replaced.
        e.observations = {{"OW-2", {{1, 99}}}, {"OLD", {{5, 1}}}};
        m_project = m_dir.file("test.svp");
        ASSERT_TRUE(writeProjectFile(m_project, d, e));
    }

    using Run = test::BatchRun;
    Run run(const std::vector<std::string>& args) const { return test::runBatch(SORVAN_BATCH_EXE, args, m_dir.path()); }

    test::ScratchFolder m_dir{"sorvan-fit"};
    std::string m_project;
};

TEST_F(FitMode, FitsReportsAndSavesTheFittedProject)
{
    const Run r = run({m_project, "--observations", fixture("theis.csv"), "--fit", "transmissivity,storativity",
                       "--fit-report", m_dir.file("fit.json"), "--save", m_dir.file("fitted.svp"), "--report",
                       m_dir.file("fit.rep")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("transmissivity"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ft2/day"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("RMSE: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("70 observations"), std::string::npos) << r.out;

    const auto json = nlohmann::json::parse(readAll(m_dir.file("fit.json")));
    EXPECT_EQ(json["observations"], 70);
    EXPECT_EQ(json["degreesOfFreedom"], 68);
    EXPECT_FLOAT_EQ(json["parameters"][0]["initial"].get<float>(), 400);
    EXPECT_NEAR(json["parameters"][0]["value"].get<double>() / 1000, 1, 2e-4);
    EXPECT_NEAR(json["parameters"][1]["value"].get<double>() / 1e-4, 1, 2e-4);

    // The report's section before the grid block: the series (at the fitted values the noise-free
    // data lie on the model, so the RMSE is tiny), then the fit; OLD is named but not used.
    const std::string report = readAll(m_dir.file("fit.rep"));
    const auto section = report.find("Observed drawdowns");
    ASSERT_NE(section, std::string::npos) << report;
    EXPECT_LT(section, report.find("Drawdowns will be output in SURFER grid format"));
    const auto ow1 = report.find("  OW-1 ", section);
    ASSERT_NE(ow1, std::string::npos) << report;
    const std::string line = report.substr(ow1, report.find('\r', ow1) - ow1);
    EXPECT_NE(line.find(" 35 points   RMSE "), std::string::npos) << line;
    EXPECT_LT(std::stod(line.substr(line.find("RMSE ") + 5)), 1e-4) << line;
    EXPECT_NE(report.find("1 points   not a monitoring well", report.find("  OLD ", section)), std::string::npos);
    EXPECT_NE(report.find("Fitted to the observations (linear residuals)", section), std::string::npos);
    EXPECT_NE(report.find("transmissivity", section), std::string::npos);

    ProjectData saved;
    ProjectExtensions extensions;
    ASSERT_TRUE(initProjectData(saved));
    ASSERT_TRUE(readProjectFile(m_dir.file("fitted.svp"), saved, extensions));
    useUserUnits(saved);
    EXPECT_FLOAT_EQ(saved.transmissivity, float(json["parameters"][0]["value"].get<double>()));
    ASSERT_EQ(extensions.observations.size(), 3u);
    EXPECT_EQ(extensions.observations[0].name, "OW-2");
    EXPECT_EQ(extensions.observations[0].points.size(), 35u);
    EXPECT_EQ(extensions.observations[1].name, "OLD");
    EXPECT_EQ(extensions.observations[2].name, "OW-1");
}

TEST_F(FitMode, UsageErrorsExitTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {m_project, "--fit", "transmissivity,porosity"},
        {m_project, "--fit", "transmissivity,,storativity"},
        {m_project, "--fit", "transmissivity", "--fit", "storativity"},
        {m_project, "--fit", "transmissivity", "--fit-residuals", "square"},
        {m_project, "--fit", "transmissivity", "--fit-window", "10,5"},
        {m_project, "--fit", "transmissivity", "--fit-window", "10"},
        {m_project, "--fit-report", "r.json"},
        {m_project, "--fit-window", "1,2"},
        {m_project, "--observations"},
    };
    for (const auto& args : cases) {
        const Run r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args[1] << " " << (args.size() > 2 ? args[2] : "");
        EXPECT_EQ(r.err.rfind("sorvan-batch: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The refusal lists every name --fit takes, the storage of the confining layer too.
    EXPECT_NE(run({m_project, "--fit", "porosity"}).err.find("aquitardK, aquitardSpecificStorage, horizontalK"),
              std::string::npos);
}

TEST_F(FitMode, RefusalsExitOneWithOneLine)
{
    std::ofstream(m_dir.file("unknown.csv")) << "time [min],OW-9 [ft]\n1,0.5\n";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{m_project, "--observations", m_dir.file("unknown.csv"), "--fit", "transmissivity"},
         "line 1, column 2: OW-9 is not a monitoring well"},
        {{m_project, "--observations", fixture("theis.csv"), "--fit", "aquitardK"},
         "aquitardK is not a parameter of the theis-confined aquifer"},
        {{m_project, "--observations", fixture("theis.csv"), "--fit", "transmissivity", "--fit-window", "5000,6000"},
         "no observation matches"},
        {{m_project, "--observations", fixture("theis.csv"), "--fit", "transmissivity,storativity", "--fit-window",
          "1,1.15"},
         "do not exceed the 2 free parameters"},
    };
    for (const auto& [args, message] : cases) {
        const Run r = run(args);
        EXPECT_EQ(r.exitCode, 1) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Stored series of names the project lacks and the file's together pass what a project may
// hold: refused, and no file is saved that could not be opened again.
TEST_F(FitMode, ObservationsBeyondWhatAProjectHoldsAreRefusedBeforeSaving)
{
    ProjectData d;
    ProjectExtensions e;
    ASSERT_TRUE(readProjectFile(m_project, d, e));
    e.observations.clear();
    for (int n = 1; n <= 100; ++n)
        e.observations.push_back({"S" + std::to_string(n), {{1, 0.5f}}});
    const std::string full = m_dir.file("full.svp");
    ASSERT_TRUE(writeProjectFile(full, d, e));

    const Run r = run({full, "--observations", fixture("theis.csv"), "--save", m_dir.file("saved.svp")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("at most 100 series are allowed"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::ifstream(m_dir.file("saved.svp")).good());
}

} // namespace
} // namespace sorvan
