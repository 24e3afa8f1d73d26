// SPDX-License-Identifier: MIT
// Shared steps of the GIS tests: a computed example project, a scratch folder, the GDAL readers run as commands.
#ifndef SORVAN_TESTS_EXPORT_GISFIXTURE_H
#define SORVAN_TESTS_EXPORT_GISFIXTURE_H

#include "model/projectdata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sorvan::test {

// What a command printed on standard output and its exit status.
struct CommandResult {
    int status = -1;
    std::string output;
};
CommandResult runCommand(const std::string& command);
// A path quoted for the shell.
std::string quote(const std::string& path);

// An example project from examples/, read and computed as sorvan-batch does it.
ProjectData computedExample(const std::string& fileName);

// Every file the folder holds, by name.
std::vector<std::string> filesIn(const std::filesystem::path& folder);

class GisTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    std::filesystem::path m_dir;
};

}  // namespace sorvan::test

#endif
