// SPDX-License-Identifier: MIT
// The GIS tests' shared steps: popen for the readers, the example read and computed, a folder per test.
#include "export/gisfixture.h"

#include "hydraulics/gridcomputation.h"
#include "hydraulics/progress.h"
#include "model/projectextensions.h"
#include "model/projectfile.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace sorvan::test {

namespace fs = std::filesystem;

CommandResult runCommand(const std::string& command)
{
    CommandResult result;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    // The status is still -1 here, so a pipe that cannot be opened does not look like a command
    // that succeeded.
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit code of 1 arrives as 256
    // and WEXITSTATUS turns it back into 1. A shell ended by a signal has no exit code and gives
    // -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quote(const std::string& path)
{
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
    // quote added and the string reopened: it's becomes 'it'\''s'.
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

ProjectData computedExample(const std::string& fileName)
{
    ProjectData data;
    // The function returns a value, so the fatal ASSERT macros cannot be used; after a failure it
    // carries on and still returns the data.
    EXPECT_TRUE(initProjectData(data));
    data.docFlagA = 0;
    ProjectExtensions extensions;
    const ProjectFileResult read = readProjectFile(std::string(SORVAN_EXAMPLES_DIR) + "/" + fileName, data, extensions);
    EXPECT_TRUE(read.ok()) << read.message;
    data.docFlagA = 1;
    // Whatever the read left here is dropped, so the results come from the computation below.
    data.resultsValid = 0;
    NullProgress progress;
    EXPECT_TRUE(computeDrawdownGrid(data, progress));
    return data;
}

std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The directory iterator promises no order; sorting lets tests compare the result with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

void GisTest::SetUp()
{
    // The process id keeps builds of other checkouts, running the same cases at the same
    // time, out of this folder.
    m_dir = fs::temp_directory_path()
        / (std::string("sorvan-gis-") + ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-"
           + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid()));
    // Process ids are reused, so a run that ended before TearDown may have left files in a folder
    // of this name.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
}

void GisTest::TearDown()
{
    fs::remove_all(m_dir);
}

}  // namespace sorvan::test
