// SPDX-License-Identifier: MIT
// Key "aquitardStorage" and the "requires" rule: what a file must be understood to be computed.
#include "model/projectextensions.h"
#include "model/projectfile.h"
#include "support/projectbytes.h"

#include <gtest/gtest.h>

namespace sorvan {
namespace {

using test::archiveText;
using test::loadBytes;
using test::storedBytes;

ProjectData leakyProject()
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    data.aquiferType = kLeakyConfined;
    data.docFlagA = 1;
    return data;
}

std::string withBlock(const std::string& json)
{
    return storedBytes(leakyProject(), {}) + archiveText("SORVAN-EXTENSIONS") + archiveText(json);
}

TEST(AquitardStorageKey, IsRequiredWhenWrittenAndReadsBack)
{
    ProjectExtensions extensions;
    extensions.aquitardStorage.specificStorage = 2.5e-5f;
    const std::string bytes = storedBytes(leakyProject(), extensions);
    EXPECT_NE(bytes.find(R"({"version":1,"requires":["aquitardStorage"],"aquitardStorage":{"specificStorage":2.5e-05}})"),
              std::string::npos);
    ProjectData read = leakyProject();
    ProjectExtensions readExtensions;
    ASSERT_EQ(loadBytes(bytes, read, readExtensions), "");
    EXPECT_EQ(readExtensions.aquitardStorage.specificStorage, 2.5e-5f);
    // "requires" is derived from the keys, never kept as a key of its own.
    EXPECT_TRUE(readExtensions.unknownKeys.empty());
    EXPECT_EQ(storedBytes(read, readExtensions), bytes);

    // None (0) is not written, and neither is "requires".
    extensions.aquitardStorage.specificStorage = 0;
    EXPECT_FALSE(hasExtensionBlock(leakyProject(), extensions));
    ProjectExtensions zero;
    ASSERT_EQ(loadBytes(withBlock(R"({"version":1,"aquitardStorage":{"specificStorage":0}})"), read, zero), "");
    EXPECT_FALSE(zero.aquitardStorage.used());
}

TEST(RequiresRule, RefusesAFileNeedingAKeyItDoesNotKnow)
{
    const struct {
        const char* json;
        const char* reason; // empty: read
    } cases[] = {
        {R"({"version":1,"requires":["aquitardStorage"],"aquitardStorage":{"specificStorage":1e-5}})", ""},
        // A known key listed but absent changes nothing.
        {R"({"version":1,"requires":["crs"]})", ""},
        {R"({"version":1,"requires":["aquitardStorage","zoneStorage"],"zoneStorage":{}})",
         "the project needs \"zoneStorage\", which this program does not know"},
        // A crafted name reaches the message escaped, not as a raw line end.
        {R"({"version":1,"requires":["a\nb"]})", "the project needs \"a\\nb\", which"},
        {R"({"version":1,"requires":"aquitardStorage"})", "requires: is not a list"},
        {R"({"version":1,"requires":[3]})", "requires: is not a text"},
        {R"({"version":1,"aquitardStorage":{"specificStorage":-1e-5}})", "aquitardStorage: specificStorage: must be"},
        {R"({"version":1,"aquitardStorage":{}})", "aquitardStorage: has no \"specificStorage\""},
        {R"({"version":1,"aquitardStorage":1e-5})", "aquitardStorage: is not an object"},
    };
    for (const auto& c : cases) {
        ProjectData data = leakyProject();
        ProjectExtensions extensions;
        const std::string got = loadBytes(withBlock(c.json), data, extensions);
        if (*c.reason == 0)
            EXPECT_EQ(got, "") << c.json;
        else
            EXPECT_NE(got.find(c.reason), std::string::npos) << c.json << ": " << got;
    }
    // An unknown key that is not required is kept, as before.
    ProjectData data = leakyProject();
    ProjectExtensions extensions;
    ASSERT_EQ(loadBytes(withBlock(R"({"version":1,"zoneStorage":{"a":1}})"), data, extensions), "");
    ASSERT_EQ(extensions.unknownKeys.size(), 1u);
}

}  // namespace
}  // namespace sorvan
