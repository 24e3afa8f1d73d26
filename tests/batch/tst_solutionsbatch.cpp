// SPDX-License-Identifier: MIT
// The exact unconfined and the aquitard-storage solutions through sorvan-batch: monitoring values and hydrographs.
#include "examples.h"
#include "model/projectfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace sorvan {
namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;

class SolutionsBatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::current_path() /
                (std::string("sorvan-solutions-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    int run(const std::vector<std::string>& args) const
    {
        std::string command = std::string("'") + SORVAN_BATCH_EXE + "'";
        for (const auto& a : args)
            command += " '" + a + "'";
        command += " >'" + path(".out") + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string read(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The monitoring drawdowns of a project at its pumping time, from the hydrograph CSV
    // (six digits, where the project file keeps four): its last row is the map's time.
    std::vector<double> monitored(const std::string& project, std::vector<std::string> flags = {})
    {
        std::vector<std::string> args{project, "--recompute", "--hydrographs", path("m.csv")};
        args.insert(args.end(), flags.begin(), flags.end());
        EXPECT_EQ(run(args), 0) << read(".out");
        const auto rows = csvRows("m.csv");
        if (rows.empty())
            return {};
        return std::vector<double>(rows.back().begin() + 1, rows.back().end());
    }

    // Each row of a hydrograph CSV after the header: time, then the curves.
    std::vector<std::vector<double>> csvRows(const std::string& name) const
    {
        std::istringstream in(read(name));
        std::string line;
        std::getline(in, line);
        std::vector<std::vector<double>> rows;
        while (std::getline(in, line)) {
            std::vector<double> row;
            std::istringstream cells(line);
            std::string cell;
            while (std::getline(cells, cell, ','))
                row.push_back(std::stod(cell));
            rows.push_back(row);
        }
        return rows;
    }

    fs::path m_dir;
};

// The example: Q = 200 gal/min = 200 * 0.1337 * 1440 ft3/day (the program's factors),
// T = 2000 ft2/day, S = 1e-4, B = sqrt(50 * 2000 / 0.01), S'/S = 1e-4 * 50 / 1e-4 = 50, a
// day of pumping. W at OW-1 (r = 100: u = 1.25e-4, r/B = 0.031622777) and OW-2 (r = 300:
// u = 1.125e-3, r/B = 0.094868330) by mpmath's de Hoog inversion at 30 digits
// (tools/solution-references.py, storage).
TEST_F(SolutionsBatch, AquitardStorageMonitoringValuesAreQOver4PiTTimesW)
{
    const std::string project = std::string(SORVAN_EXAMPLES_DIR) + "/aquitard-storage.svp";
    const std::vector<double> values = monitored(project, {"--report", path("r.rep")});
    ASSERT_EQ(values.size(), 2u);
    const double scale = 200 * 0.1337 * 1440 / (4 * kPi * 2000);
    EXPECT_NEAR(values[0], scale * 5.7685296789224972, 1e-5 * values[0]);
    EXPECT_NEAR(values[1], scale * 3.605901728343025, 1e-5 * values[1]);
    const std::string report = read("r.rep");
    EXPECT_NE(report.find("Solution: leaky with aquitard storage (Hantush 1960), S'/S = 50"), std::string::npos);
    EXPECT_NE(report.find("Specific storage:  1.0000e-004 1/Feet"), std::string::npos) << report;

    // Without the key, Hantush-Jacob: the storage holds the early drawdown back at both wells,
    // and the late values come together.
    ProjectData data;
    ProjectExtensions extensions;
    ASSERT_TRUE(readProjectFile(project, data, extensions));
    extensions.aquitardStorage = {};
    ASSERT_TRUE(writeProjectFile(path("plain.svp"), data, extensions));
    ASSERT_EQ(run({path("plain.svp"), "--recompute", "--hydrographs", path("plain.csv")}), 0) << read(".out");
    const auto storage = csvRows("m.csv"), plain = csvRows("plain.csv");
    ASSERT_EQ(storage.size(), plain.size());
    ASSERT_GT(storage.size(), 30u);
    for (std::size_t curve = 1; curve <= 2; ++curve) {
        const std::size_t early = storage.size() / 2;
        EXPECT_LT(storage[early][curve], 0.9 * plain[early][curve]) << curve;
        EXPECT_GT(storage[early][curve], 0) << curve;
    }
}

// Unconfined, exact: Kh 30 ft/day, b 50 ft, T 1500 ft2/day, Kv 3 ft/day, S 0.001, Sy 0.2,
// 600 min: OW-1 at r = 100 has ts = 62.5, beta = 0.4, sigma = 0.005; OW-2 at r = 400 has
// ts = 3.90625, beta = 6.4. s_D by mpmath's de Hoog inversion of Neuman's series at 30 digits
// (tools/solution-references.py, unconfined).
TEST_F(SolutionsBatch, ExactUnconfinedMonitoringValuesAreQOver4PiTTimesSd)
{
    for (const examples::Example& e : examples::allExamples()) {
        if (e.fileName != "unconfined.svp")
            continue;
        ProjectData data = e.data;
        data.verticalK = 3;
        data.specificYield = 0.2f;
        data.wellCount = 3;
        data.wellName[1] = "OW-1", data.wellX[1] = 600, data.wellY[1] = 500, data.wellRate[1] = 0;
        data.wellName[2] = "OW-2", data.wellX[2] = 900, data.wellY[2] = 500, data.wellRate[2] = 0;
        ASSERT_TRUE(writeProjectFile(path("water-table.svp"), data, e.extensions));
    }
    const std::vector<double> values = monitored(path("water-table.svp"), {"--well-functions", "exact"});
    ASSERT_EQ(values.size(), 2u);
    const double scale = 300 * 0.1337 * 1440 / (4 * kPi * 1500);
    EXPECT_NEAR(values[0], scale * 0.89598805616399118083, 1e-5 * values[0]);
    EXPECT_NEAR(values[1], scale * 0.031705954644656300687, 1e-5 * values[1]);
}

}  // namespace
}  // namespace sorvan
