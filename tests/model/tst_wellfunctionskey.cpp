// SPDX-License-Identifier: MIT
// Key "wellFunctions": exact written and read back, documented the unwritten default, other values refused.
#include "model/archive.h"
#include "model/projectextensions.h"
#include "model/projectfile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sorvan {
namespace {

std::string stored(const ProjectData& data, const ProjectExtensions& extensions)
{
    std::ostringstream out(std::ios::binary);
    Archive archive(out);
    ProjectData copy = data;
    ProjectExtensions extensionsCopy = extensions;
    serializeProject(archive, copy, extensionsCopy);
    return out.str();
}

// The reason of a refusal, empty when the bytes were taken.
std::string load(const std::string& bytes, ProjectData& data, ProjectExtensions& extensions)
{
    std::istringstream in(bytes);
    Archive archive(in);
    try {
        serializeProject(archive, data, extensions);
    } catch (const ProjectFileRefusedError& error) {
        return error.what();
    }
    return {};
}

std::string item(const std::string& characters)
{
    return std::string(1, char(characters.size())) + characters;
}

ProjectData project()
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    data.docFlagA = 1;
    data.aquiferType = kLeakyConfined;
    return data;
}

TEST(WellFunctionsKey, ExactRoundTripsAndDocumentedIsNotWritten)
{
    const ProjectData data = project();
    const std::string documented = stored(data, {});
    ProjectExtensions extensions;
    extensions.wellFunctions.set = WellFunctionSet::documented;
    extensions.wellFunctions.readout.measured = true;  // a result: never saved
    EXPECT_EQ(stored(data, extensions), documented);

    extensions.wellFunctions.set = WellFunctionSet::exact;
    const std::string bytes = stored(data, extensions);
    EXPECT_EQ(bytes, documented + item("SORVAN-EXTENSIONS") + item(R"({"version":1,"wellFunctions":"exact"})"));
    ProjectData read = project();
    ProjectExtensions readExtensions;
    ASSERT_EQ(load(bytes, read, readExtensions), "");
    EXPECT_EQ(readExtensions.wellFunctions.set, WellFunctionSet::exact);
    EXPECT_FALSE(readExtensions.wellFunctions.readout.measured);
    EXPECT_EQ(stored(read, readExtensions), bytes);

    // "documented" written by hand is taken, and a save drops the block again.
    readExtensions = {};
    ASSERT_EQ(load(documented + item("SORVAN-EXTENSIONS") + item(R"({"version":1,"wellFunctions":"documented"})"),
                   read, readExtensions),
              "");
    EXPECT_EQ(readExtensions.wellFunctions.set, WellFunctionSet::documented);
    EXPECT_EQ(stored(read, readExtensions), documented);
}

TEST(WellFunctionsKey, OtherValuesAreRefusedWithTheKeysName)
{
    const std::string documented = stored(project(), {});
    for (const auto& [json, reason] : std::vector<std::pair<std::string, std::string>>{
             {R"({"version":1,"wellFunctions":"Exact"})", R"(wellFunctions: "Exact" is neither "documented" nor "exact")"},
             {R"({"version":1,"wellFunctions":1})", "wellFunctions: is not a text"},
             {R"({"version":1,"wellFunctions":["exact"]})", "wellFunctions: is not a text"}}) {
        ProjectData data = project();
        ProjectExtensions extensions;
        const std::string got = load(documented + item("SORVAN-EXTENSIONS") + item(json), data, extensions);
        EXPECT_NE(got.find(reason), std::string::npos) << json << ": " << got;
    }
}

}  // namespace
}  // namespace sorvan
