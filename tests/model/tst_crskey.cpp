// SPDX-License-Identifier: MIT
// Key "crs": written only when set, read back as entered, odd values refused.
#include "model/projectextensions.h"
#include "model/projectfile.h"
#include "support/projectbytes.h"

#include <gtest/gtest.h>


namespace sorvan {
namespace {

using test::storedBytes;
using test::loadBytes;
using test::archiveText;

// The coordinate system text is stored with a project, found in the raw bytes, and loaded again
// through helpers that return an empty string on success and the reason on refusal. Refusals are
// provoked by appending a hand-made block to the bytes of a project that has none.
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
    const std::string bytes = storedBytes(data, extensions);
    EXPECT_NE(bytes.find(R"({"version":1,"crs":"EPSG:32633"})"), std::string::npos);
    ProjectData read = project();
    ProjectExtensions readExtensions;
    ASSERT_EQ(loadBytes(bytes, read, readExtensions), "");
    EXPECT_EQ(readExtensions.crs, "EPSG:32633");
    EXPECT_EQ(storedBytes(read, readExtensions), bytes);
}

TEST(CrsKey, OddValuesAreRefusedWithTheKeysName)
{
    // Empty extensions add no block, so the one appended below is the only one in the file.
    const std::string documented = storedBytes(project(), {});
    // The first value is a number without quotes. In the second, the JSON escape ends after four
    // digits: it is the character U+0001 followed by 32633.
    for (const auto& [json, reason] : std::vector<std::pair<std::string, std::string>>{
             {R"({"version":1,"crs":32633})", "crs: is not a text"},
             {R"({"version":1,"crs":"EPSG:\u000132633"})", "crs: the text holds a control character"}}) {
        ProjectData data = project();
        ProjectExtensions extensions;
        const std::string got = loadBytes(documented + archiveText("SORVAN-EXTENSIONS") + archiveText(json), data, extensions);
        EXPECT_NE(got.find(reason), std::string::npos) << json << ": " << got;
    }
}

}  // namespace
}  // namespace sorvan
