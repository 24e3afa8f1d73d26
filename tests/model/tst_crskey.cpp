// SPDX-License-Identifier: MIT
// Key "crs": written only when set, read back as entered, odd values refused.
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
    return data;
}

TEST(CrsKey, RoundTripsAsEnteredAndIsAbsentWhenEmpty)
{
    const ProjectData data = project();
    EXPECT_FALSE(hasExtensionBlock(data, {}));
    ProjectExtensions extensions;
    extensions.crs = "EPSG:32633";
    const std::string bytes = stored(data, extensions);
    EXPECT_NE(bytes.find(R"({"version":1,"crs":"EPSG:32633"})"), std::string::npos);
    ProjectData read = project();
    ProjectExtensions readExtensions;
    ASSERT_EQ(load(bytes, read, readExtensions), "");
    EXPECT_EQ(readExtensions.crs, "EPSG:32633");
    EXPECT_EQ(stored(read, readExtensions), bytes);
}

TEST(CrsKey, OddValuesAreRefusedWithTheKeysName)
{
    const std::string documented = stored(project(), {});
    for (const auto& [json, reason] : std::vector<std::pair<std::string, std::string>>{
             {R"({"version":1,"crs":32633})", "crs: is not a text"},
             {R"({"version":1,"crs":"EPSG:\u000132633"})", "crs: the text holds a control character"}}) {
        ProjectData data = project();
        ProjectExtensions extensions;
        const std::string got = load(documented + item("SORVAN-EXTENSIONS") + item(json), data, extensions);
        EXPECT_NE(got.find(reason), std::string::npos) << json << ": " << got;
    }
}

}  // namespace
}  // namespace sorvan
