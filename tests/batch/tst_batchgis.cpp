// SPDX-License-Identifier: MIT
// sorvan-batch --geotiff/--contours/--wells/--crs: the files as GDAL's readers see them, and the refusals.
#include "support/openwatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace sorvan {
namespace {

namespace fs = std::filesystem;

// Runs the sorvan-batch executable as a child process and checks its exit status, its printed text
// and the files it leaves, with GDAL's command line tools reading the GIS files back. The fixture
// gives each test a fresh folder, and its batch() runs the program there through shell(), which
// joins the two output streams so that a whole message can be compared. Projects with a coordinate
// system or a boundary are made by appending two item() strings to the bytes of the example
// project. Expected extremes come from a report written by the same run, read by reportRange().
struct Output {
    int status = -1;
    std::string text;  // standard output and error together
};

// The redirection is added to the end of the command text, so in a chain such as "cd X && program"
// it covers the program and not the cd. A status of -1 means that the pipe could not be opened or
// that the shell did not exit normally, so it can't be mistaken for an exit code.
Output shell(const std::string& command)
{
    Output out;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    // The pipe is read to its end before pclose, because a child that fills the pipe would
    // otherwise block or be cut off. Appending by count keeps zero bytes in the text.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.text.append(buffer.data(), n);
    // pclose returns a wait status, not the exit code: on Linux an exit code of 1 arrives as 256,
    // and WEXITSTATUS turns it back into 1.
    const int status = ::pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Gives a string as one length byte followed by its characters: "SORVAN-EXTENSIONS" becomes a byte
// of 17 and then the 17 characters. The length has a single byte, so the text may have at most 255
// characters.
std::string item(const std::string& characters)
{
    return std::string(1, char(characters.size())) + characters;
}

class BatchGis : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name and the process number keep tests that run at the same time out of each
        // other's folders.
        m_dir = fs::temp_directory_path()
            / (std::string("sorvan-batchgis-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-"
               + std::to_string(::getpid()));
        // A folder left by an earlier process with the same number would upset the tests that
        // expect the folder to be empty or count its entries.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    static std::string example() { return std::string(SORVAN_EXAMPLES_DIR) + "/monitoring-wells.svp"; }

    // sorvan-batch run in the test's folder, so relative names land there.
    Output batch(const std::string& project, const std::string& args) const
    {
        // The single quotes let the paths contain spaces, but not a single quote. args goes in as
        // it stands so that it can carry several options, and a test must quote the paths within
        // it. DISPLAY is removed so that no run can lean on a display of the machine.
        return shell("cd '" + m_dir.string() + "' && env -u DISPLAY '" + std::string(SORVAN_BATCH_EXE) + "' '" + project
                     + "' " + args);
    }

    fs::path m_dir;
};

// The drawdown range of the report's grid block (its fifth line from "DSAA").
std::pair<double, double> reportRange(const std::string& reportFile)
{
    // A report that cannot be opened gives 0 and 0, since the reads fail and both values keep
    // their start.
    std::ifstream in(reportFile);
    std::string line;
    while (std::getline(in, line) && line.rfind("DSAA", 0) != 0) {
    }
    // The search stops with the "DSAA" line itself in hand, so four more reads reach the fifth
    // line: the counts, the x range, the y range and then the range of the values.
    for (int k = 0; k < 4; ++k)
        std::getline(in, line);
    std::istringstream values(line);
    double low = 0, high = 0;
    values >> low >> high;
    return {low, high};
}

// The modules and their libraries load only for the runs that use them (they took most of a
// short run's start): GDAL for GIS files, Ceres and Clp for the fit and the design, Qt and
// libUEMF for the pictures. A grid run maps none of them.
TEST_F(BatchGis, ModulesLoadOnlyForTheRunsThatUseThem)
{
    const std::string examples = SORVAN_EXAMPLES_DIR;
    // The name serves only the failure messages; the files decide the result. They are searched as
    // parts of the loader's output, so "libgdal" matches whatever version suffix follows it.
    struct Module {
        const char* name;
        std::vector<const char*> files;  // what LD_DEBUG=files names when it loads
    };
    const Module gis{"gis", {"libsorvan_gis.so", "libgdal"}};
    const Module solvers{"solvers", {"libsorvan_solvers.so", "libClp", "libglog"}};
    const Module pictures{"pictures", {"libsorvan_pictures.so", "libQt6Gui", "libQt6Core", "libuemf"}};
    // written is a file that the run must leave, which shows that it did its work and did not
    // merely start. loads points at the Module objects above, and an empty list means that none of
    // their libraries may appear.
    struct Case {
        std::string args, written;
        std::vector<const Module*> loads;
    };
    const std::vector<Case> cases{
        {"'" + example() + "' --recompute --grid g.grd --report r.rep --hydrographs h.csv", "g.grd", {}},
        {"'" + example() + "' --geotiff t.tif", "t.tif", {&gis}},
        {"'" + examples + "/pumping-test.svp' --observations '" + examples
             + "/pumping-test.csv' --fit transmissivity,storativity --fit-report f.json",
         "f.json", {&solvers}},
        {"'" + examples + "/building-pit.svp' --design --report d.rep", "d.rep", {&solvers}},
        {"'" + example() + "' --bmp m.bmp", "m.bmp", {&pictures}},
        {"'" + example() + "' --emf m.emf", "m.emf", {&pictures}},
    };
    for (const Case& c : cases) {
        // LD_DEBUG=files makes the dynamic loader report on standard error the objects it loads,
        // and shell() collects that with the rest. The command is built here because batch() has
        // no place for an extra environment variable.
        const Output run = shell("cd '" + m_dir.string() + "' && env -u DISPLAY LD_DEBUG=files '"
                                 + std::string(SORVAN_BATCH_EXE) + "' " + c.args);
        // Only the first 2000 characters are shown, as the loader's report is long.
        EXPECT_EQ(run.status, 0) << c.args << "\n" << run.text.substr(0, 2000);
        EXPECT_TRUE(fs::exists(path(c.written))) << c.args;
        // Each module is checked both ways, so a library loaded without need fails the test just
        // as a missing one does. The --geotiff run, for example, must name both GIS files and none
        // of the three solver or four picture files.
        for (const Module* module : {&gis, &solvers, &pictures}) {
            // The modules are compared by address, which works because the cases point at these
            // same three objects.
            const bool expected = std::find(c.loads.begin(), c.loads.end(), module) != c.loads.end();
            for (const char* file : module->files)
                EXPECT_EQ(run.text.find(file) != std::string::npos, expected)
                    << c.args << ": " << module->name << " " << file;
        }
    }
}

// A program without its modules beside it says which one is missing and exits with 1 for the
// runs that need it, before writing their files; the others run as always.
TEST_F(BatchGis, AProgramWithoutItsModulesRefusesOnlyTheRunsThatNeedThem)
{
    fs::create_directories(path("alone"));
    // Only the executable is copied, into a folder of its own, so the program finds no module
    // beside it.
    fs::copy_file(SORVAN_BATCH_EXE, path("alone/sorvan-batch"));
    const std::string examples = SORVAN_EXAMPLES_DIR, pit = examples + "/building-pit.svp";
    // Builds the part that the refusals share; the cases put in front what the run was about. A
    // GIS refusal has only the program's name there, a solver refusal adds the project and a
    // picture refusal adds the output file.
    const auto missing = [](const std::string& functions, const std::string& file) {
        return functions + " cannot be loaded: " + file + " is not installed beside the program\n";
    };
    // The cases share one folder, so each needs its own name in written: a file left by an earlier
    // case would otherwise count as written by a later one.
    struct Case {
        std::string args, written;
        int status;
        std::string message;
    };
    const std::vector<Case> cases{
        {"'" + example() + "' --recompute --grid g.grd --report r.rep", "g.grd", 0, ""},
        {"'" + example() + "' --geotiff t.tif", "t.tif", 1,
         "sorvan-batch: " + missing("the GIS functions", "libsorvan_gis.so")},
        {"'" + examples + "/pumping-test.svp' --observations '" + examples
             + "/pumping-test.csv' --fit transmissivity --save f.svp",
         "f.svp", 1, "sorvan-batch: " + examples + "/pumping-test.svp: " + missing("the solvers", "libsorvan_solvers.so")},
        {"'" + pit + "' --design --save d.svp", "d.svp", 1,
         "sorvan-batch: " + pit + ": " + missing("the solvers", "libsorvan_solvers.so")},
        // The report's design section solves the design too.
        {"'" + pit + "' --grid p.grd --report p.rep", "p.grd", 1,
         "sorvan-batch: " + pit + ": " + missing("the solvers", "libsorvan_solvers.so")},
        {"'" + example() + "' --bmp m.bmp", "m.bmp", 1,
         "sorvan-batch: m.bmp: " + missing("the pictures", "libsorvan_pictures.so")},
        {"'" + example() + "' --emf m.emf", "m.emf", 1,
         "sorvan-batch: m.emf: " + missing("the pictures", "libsorvan_pictures.so")},
    };
    for (const Case& c : cases) {
        const Output run = shell("cd '" + m_dir.string() + "' && env -u DISPLAY alone/sorvan-batch " + c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.text;
        // The whole text is compared, so a second line or a warning fails too, and the run that
        // needs no module must print nothing.
        EXPECT_EQ(run.text, c.message) << c.args;
        EXPECT_EQ(fs::exists(path(c.written)), c.status == 0) << c.args;
    }
}

// One run writes all the files, so the report's range and the raster's statistics describe the
// same computed drawdowns.
TEST_F(BatchGis, TheReadmeCommandWritesThreeFilesWithTheCrsExtentAndValues)
{
    const Output run = batch(example(), "--crs EPSG:32633 --geotiff d.tif --contours c.gpkg --wells w.gpkg --report r.rep");
    ASSERT_EQ(run.status, 0) << run.text;
    EXPECT_EQ(run.text, "");

    const Output tif = shell("gdalinfo -stats '" + path("d.tif") + "'");
    ASSERT_EQ(tif.status, 0) << tif.text;
    EXPECT_NE(tif.text.find("WGS 84 / UTM zone 33N"), std::string::npos) << tif.text;
    EXPECT_NE(tif.text.find("Description = drawdown"), std::string::npos);
    // The example's region is 0..1000 square on 50 intervals: pixels of 20 centred on the nodes.
    EXPECT_NE(tif.text.find("Size is 51, 51"), std::string::npos);
    // The nodes are 1000 / 50 = 20 apart and each pixel reaches half of that, 10, beyond its node.
    // The edges therefore lie at -10 and 1010, and 51 pixels of 20 fill the 1020 between them.
    EXPECT_NE(tif.text.find("Upper Left  (     -10.000,    1010.000)"), std::string::npos) << tif.text;
    EXPECT_NE(tif.text.find("Lower Right (    1010.000,     -10.000)"), std::string::npos);
    const auto [low, high] = reportRange(path("r.rep"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(tif.text, m, std::regex("Minimum=([-0-9.e+]+), Maximum=([-0-9.e+]+)"))) << tif.text;
    // gdalinfo prints these statistics with three decimals, so the tolerance is half a unit of the
    // last one.
    EXPECT_NEAR(std::stod(m[1]), low, 0.0005);
    EXPECT_NEAR(std::stod(m[2]), high, 0.0005);

    const Output lines = shell("ogrinfo -al -so '" + path("c.gpkg") + "'");
    EXPECT_NE(lines.text.find("Geometry: Line String"), std::string::npos) << lines.text;
    EXPECT_NE(lines.text.find("WGS 84 / UTM zone 33N"), std::string::npos);
    // The number of contour lines is left open; the layer only must not be empty.
    EXPECT_EQ(lines.text.find("Feature Count: 0"), std::string::npos);

    const Output wells = shell("ogrinfo -al -so '" + path("w.gpkg") + "'");
    EXPECT_NE(wells.text.find("Feature Count: 6"), std::string::npos) << wells.text;
    EXPECT_NE(wells.text.find("WGS 84 / UTM zone 33N"), std::string::npos);
    // The example's wells lie from (250, 250) to (800, 700).
    EXPECT_NE(wells.text.find("Extent: (250.000000, 250.000000) - (800.000000, 700.000000)"), std::string::npos)
        << wells.text;
}

TEST_F(BatchGis, AnUnknownCrsIsRefusedWithItsCodeAndNothingIsWritten)
{
    // The report is no GIS file, yet it must not appear either: the code has to be refused before
    // any output is written.
    const Output run = batch(example(), "--crs EPSG:99999 --geotiff d.tif --contours c.gpkg --wells w.gpkg --report r.rep");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.text, "sorvan-batch: unknown coordinate system \"EPSG:99999\"\n");
    EXPECT_TRUE(fs::is_empty(m_dir));
    // Also when the code is the only GIS option.
    EXPECT_EQ(batch(example(), "--crs nonsense").status, 1);
}

// "+init=FILE:utm" used to make PROJ read FILE, and the run succeeded with its system.
TEST_F(BatchGis, ACrsThatNamesAFileIsRefusedAndTheFileIsNeverOpened)
{
    // This file lies outside the test's folder, so TearDown does not remove it and the test does
    // so at its end. The folder must not hold it, as the name has to be an absolute path that both
    // runs can use.
    const fs::path file = fs::temp_directory_path() / ("sorvan-batch-init-" + std::to_string(::getpid()));
    // The content is a usable definition under the name "utm", so a program that did read the file
    // would succeed, and the refusal cannot be put down to a broken file.
    std::ofstream(file) << "<utm> +proj=utm +zone=33 +datum=WGS84 +units=m <>\n";
    // The watch starts after the test has written the file itself. That it works is asserted
    // first, since a watch that never started would also report no opening.
    test::OpenWatch watch(file.string());
    ASSERT_TRUE(watch.watching());
    const std::string code = "+init=" + file.string() + ":utm";
    const Output run = batch(example(), "--crs '" + code + "' --geotiff d.tif");
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 compares only the beginning, which leaves the rest of the message
    // open.
    EXPECT_EQ(run.text.rfind("sorvan-batch: the coordinate system \"" + code + "\" names a file or grid (+init=)", 0), 0u)
        << run.text;
    // The same text as the project's own key.
    std::ifstream in(example(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The code is put into the JSON without escaping, so the temporary path must hold no quotation
    // mark or backslash.
    bytes += item("SORVAN-EXTENSIONS") + item(R"({"version":1,"crs":")" + code + R"("})");
    std::ofstream(path("p.svp"), std::ios::binary) << bytes;
    const Output own = batch(path("p.svp"), "--geotiff d.tif");
    EXPECT_EQ(own.status, 1);
    EXPECT_NE(own.text.find("names a file or grid (+init=)"), std::string::npos) << own.text;
    // Asked after both runs, so it covers the option as well as the project's own key.
    EXPECT_FALSE(watch.opened());
    EXPECT_FALSE(fs::exists(path("d.tif")));
    fs::remove(file);
}

TEST_F(BatchGis, TheProjectsOwnCrsIsUsedUnlessCrsReplacesItForTheRun)
{
    // The example with a block naming its coordinate system.
    std::ifstream in(example(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The two items follow the project's unchanged bytes: first the key, then the JSON that
    // belongs to it.
    bytes += item("SORVAN-EXTENSIONS") + item(R"({"version":1,"crs":"EPSG:32633"})");
    std::ofstream(path("p.svp"), std::ios::binary) << bytes;

    ASSERT_EQ(batch(path("p.svp"), "--geotiff own.tif").status, 0);
    EXPECT_NE(shell("gdalinfo '" + path("own.tif") + "'").text.find("UTM zone 33N"), std::string::npos);
    // The override and the save share one run, because only then could the code from the command
    // line slip into the saved project.
    ASSERT_EQ(batch(path("p.svp"), "--crs EPSG:27700 --geotiff other.tif --save saved.svp").status, 0);
    const std::string other = shell("gdalinfo '" + path("other.tif") + "'").text;
    EXPECT_NE(other.find("British National Grid"), std::string::npos) << other;
    // The run's code does not become the project's.
    std::ifstream saved(path("saved.svp"), std::ios::binary);
    const std::string savedBytes{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    EXPECT_NE(savedBytes.find("\"crs\":\"EPSG:32633\""), std::string::npos);

    // Without any code the files have no coordinate system.
    ASSERT_EQ(batch(example(), "--geotiff none.tif --wells none.gpkg").status, 0);
    EXPECT_EQ(shell("gdalinfo '" + path("none.tif") + "'").text.find("Coordinate System is:\n"), std::string::npos);
    // GeoPackage's own mark for a layer without one.
    EXPECT_NE(shell("ogrinfo -al -so '" + path("none.gpkg") + "'").text.find("Undefined geographic SRS"),
              std::string::npos);

    // A project whose own code is unknown is refused once a GIS file is asked for, naming the project.
    bytes.replace(bytes.find("EPSG:32633"), 10, "EPSG:99999");
    // The new code has 10 characters like the old one, so the length byte that item() put before
    // the JSON still fits.
    std::ofstream(path("bad.svp"), std::ios::binary) << bytes;
    const Output bad = batch(path("bad.svp"), "--contours c.gpkg");
    EXPECT_EQ(bad.status, 1);
    // The project's path stands before the reason here, while a code given with --crs is refused
    // without a path.
    EXPECT_EQ(bad.text, "sorvan-batch: " + path("bad.svp") + ": unknown coordinate system \"EPSG:99999\"\n");
    EXPECT_EQ(batch(path("bad.svp"), "--report r.rep").status, 0) << "other outputs do not need it";
}

TEST_F(BatchGis, NodesBeyondABoundaryAreNodataAndOutsideTheStatistics)
{
    // The example with a no-flow line at x = 900: the nodes beyond it lie outside the aquifer.
    std::ifstream in(example(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Both ends have x = 900, and y runs from 0 to 1000, so the line crosses the whole region and
    // cuts off its right side.
    bytes += item("SORVAN-EXTENSIONS")
        + item(R"({"version":1,"boundaries":[{"kind":"no-flow","x1":900,"y1":0,"x2":900,"y2":1000}]})");
    std::ofstream(path("b.svp"), std::ios::binary) << bytes;
    ASSERT_EQ(batch(path("b.svp"), "--geotiff b.tif --report b.rep").status, 0);

    const Output info = shell("gdalinfo -stats '" + path("b.tif") + "'");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info.text, m, std::regex("Minimum=([-0-9.e+]+), Maximum=([-0-9.e+]+)"))) << info.text;
    const auto [low, high] = reportRange(path("b.rep"));
    // Had the blank value been counted as data, it would be the minimum and lie far from the
    // report's.
    EXPECT_NEAR(std::stod(m[1]), low, 0.0005);
    EXPECT_NEAR(std::stod(m[2]), high, 0.0005);
    // Columns x = 920 ... 1000 of 51: 5 x 51 of 2601 nodes are blank.
    ASSERT_TRUE(std::regex_search(info.text, m, std::regex("STATISTICS_VALID_PERCENT=([0-9.]+)"))) << info.text;
    // The column at 900 still counts as inside, which leaves columns 0 to 45, or 46 of 51: 2346 of
    // 2601 nodes, 90.196 percent. The tolerance leaves room for a printed 90.2, while one column
    // more or less would shift the value by 1.96.
    EXPECT_NEAR(std::stod(m[1]), 100.0 * 46 / 51, 0.06);
    const std::string beyond = shell("gdallocationinfo -valonly -geoloc '" + path("b.tif") + "' 1000 500").text;
    // The value comes back as decimal text, so it is narrowed to float, the type of the limit it
    // is compared with.
    EXPECT_EQ(float(std::stod(beyond)), std::numeric_limits<float>::lowest()) << beyond;
    // x = 880 is the last column before the line, so the blanking must not reach it.
    EXPECT_GT(std::stod(shell("gdallocationinfo -valonly -geoloc '" + path("b.tif") + "' 880 500").text), 0);
}

TEST_F(BatchGis, EveryFlagReportsAFileThatCannotBeWrittenInOneLineAndLeavesNothing)
{
    // The folder "missing" is never made, so each writer fails on the path.
    for (const char* option : {"--geotiff", "--contours", "--wells"}) {
        const std::string target = path("missing/out.gpkg");
        const Output run = batch(example(), std::string(option) + " '" + target + "'");
        EXPECT_EQ(run.status, 1) << option;
        EXPECT_EQ(run.text.rfind("sorvan-batch: " + target + ": ", 0), 0u) << run.text;
        // One line break means one line: no message of GDAL's own may stand beside the program's.
        EXPECT_EQ(std::count(run.text.begin(), run.text.end(), '\n'), 1) << run.text;
    }
    const Output typed = batch(example(), "--contours c.png");
    EXPECT_EQ(typed.status, 1);
    EXPECT_NE(typed.text.find("unknown file type .png"), std::string::npos) << typed.text;
    // Covers the four runs above; not even the missing folder may have been created.
    EXPECT_TRUE(fs::is_empty(m_dir));
    // Status 2 marks a command line that cannot be understood, 1 a run that was understood and
    // then refused.
    EXPECT_EQ(batch(example(), "--wells").status, 2) << "a flag without its file is a usage error";
}

TEST_F(BatchGis, WellsAsCsvStateTheUnits)
{
    ASSERT_EQ(batch(example(), "--wells w.csv").status, 0);
    std::ifstream in(path("w.csv"));
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "name,kind,x [ft],y [ft],rate [gpm],drawdown [ft]");
    std::string first;
    std::getline(in, first);
    // The line ends with a comma: the drawdown column is there, but empty in this run.
    EXPECT_EQ(first, "PW-1,pumping,400,500,180,");
}

// An existing file the user may not write is refused as every save refuses it, and kept;
// as root the run drops to an ordinary user, since root may write any file.
TEST_F(BatchGis, AFileTheUserMayNotWriteIsRefusedAndKept)
{
    std::string prefix;
    if (::geteuid() == 0) {
        // Runs the harmless command "true" first, to learn whether setpriv exists and may change
        // the user here.
        if (shell("setpriv --reuid=65534 --regid=65534 --clear-groups true").status != 0)
            GTEST_SKIP() << "running as root and setpriv cannot drop privileges";
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    // Everyone may create files in the folder, so the refusal can come only from the mode of the
    // target. A program that wrote a new file and renamed it over the old one would otherwise get
    // past that mode.
    fs::permissions(m_dir, fs::perms::all);
    // The project is copied here and made readable for all, since the ordinary user may have no
    // access to the examples folder.
    fs::copy_file(example(), path("in.svp"));
    fs::permissions(path("in.svp"), fs::perms(0644));
    for (const auto& [option, name] : {std::pair{"--geotiff", "d.tif"}, {"--contours", "c.gpkg"}, {"--contours", "c.shp"},
                                       {"--wells", "w.geojson"}, {"--wells", "w.csv"}}) {
        const std::string target = path(name);
        // The temporary stream closes at the end of this statement, so "old" is in the file before
        // it becomes read-only.
        std::ofstream(target) << "old";
        fs::permissions(target, fs::perms(0444));
        const Output run = shell(prefix + "'" + std::string(SORVAN_BATCH_EXE) + "' '" + path("in.svp") + "' " + option
                                 + " '" + target + "'");
        EXPECT_EQ(run.status, 1) << option << " " << name << ": " << run.text;
        EXPECT_EQ(run.text, "sorvan-batch: " + target + ": is not writable\n") << option;
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old") << name;
        fs::remove(target);
    }
    // Only in.svp may remain, so a temporary file or a companion of the shapefile raises the
    // count.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1) << "nothing left beside";
}

// A symbolic link gets the file it names and stays a link, also when it dangles; a loop
// is refused.
TEST_F(BatchGis, LinksAreFollowedAndALoopIsRefused)
{
    fs::create_directories(path("data"));
    // The link's target is relative to the link's own folder, and data/d.tif does not exist yet,
    // so this is the dangling case.
    fs::create_symlink("data/d.tif", path("d.tif"));
    fs::create_symlink("l2.gpkg", path("l1.gpkg"));
    fs::create_symlink("l1.gpkg", path("l2.gpkg"));
    ASSERT_EQ(batch(example(), "--geotiff d.tif").status, 0);
    // Writing a new file over the name would have turned the link into a plain file.
    EXPECT_TRUE(fs::is_symlink(path("d.tif")));
    EXPECT_NE(shell("gdalinfo '" + path("data/d.tif") + "'").text.find("Size is 51, 51"), std::string::npos);
    const Output loop = batch(example(), "--contours l1.gpkg");
    EXPECT_EQ(loop.status, 1);
    EXPECT_EQ(loop.text, "sorvan-batch: l1.gpkg: Too many levels of symbolic links\n");
    EXPECT_TRUE(fs::is_symlink(path("l1.gpkg")));
}

}  // namespace
}  // namespace sorvan
