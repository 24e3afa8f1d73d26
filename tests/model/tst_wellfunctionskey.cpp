// SPDX-License-Identifier: MIT
// Key "wellFunctions": exact written and read back, documented the unwritten default, other values refused.
#include "model/projectextensions.h"
#include "model/projectfile.h"
#include "support/projectbytes.h"

#include <gtest/gtest.h>


namespace sorvan {
namespace {

using test::storedBytes;
using test::loadBytes;
using test::archiveText;

// Serves both as the project to save and as the target to load into. The check inside is an EXPECT
// because a fatal ASSERT cannot be used in a function that returns a value.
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
    // Bytes saved with default extensions are the baseline: the later checks either match them or
    // add a block to their end.
    const std::string documented = storedBytes(data, {});
    ProjectExtensions extensions;
    extensions.wellFunctions.set = WellFunctionSet::documented;
    extensions.wellFunctions.readout.measured = true;  // a result: never saved
    EXPECT_EQ(storedBytes(data, extensions), documented);

    extensions.wellFunctions.set = WellFunctionSet::exact;
    const std::string bytes = storedBytes(data, extensions);
    // The extension block follows the unchanged project bytes as two archive texts, first the
    // marker and then the JSON, so the part before it stays identical.
    EXPECT_EQ(bytes, documented + archiveText("SORVAN-EXTENSIONS") + archiveText(R"({"version":1,"wellFunctions":"exact"})"));
    ProjectData read = project();
    ProjectExtensions readExtensions;
    // An empty string from loadBytes means success. ASSERT stops here on failure, since the checks
    // below would otherwise look at values that were never loaded.
    ASSERT_EQ(loadBytes(bytes, read, readExtensions), "");
    EXPECT_EQ(readExtensions.wellFunctions.set, WellFunctionSet::exact);
    // The flag was true in the extensions that were saved, so false here shows that the readout
    // did not travel with the file.
    EXPECT_FALSE(readExtensions.wellFunctions.readout.measured);
    EXPECT_EQ(storedBytes(read, readExtensions), bytes);

    // "documented" written by hand is taken, and a save drops the block again.
    readExtensions = {};
    ASSERT_EQ(loadBytes(documented + archiveText("SORVAN-EXTENSIONS") + archiveText(R"({"version":1,"wellFunctions":"documented"})"),
                   read, readExtensions),
              "");
    EXPECT_EQ(readExtensions.wellFunctions.set, WellFunctionSet::documented);
    EXPECT_EQ(storedBytes(read, readExtensions), documented);
}

TEST(WellFunctionsKey, OtherValuesAreRefusedWithTheKeysName)
{
    const std::string documented = storedBytes(project(), {});
    // The match is case-sensitive, and a value that is not a JSON text is refused by type: an
    // array holding "exact" is not unwrapped.
    for (const auto& [json, reason] : std::vector<std::pair<std::string, std::string>>{
             {R"({"version":1,"wellFunctions":"Exact"})", R"(wellFunctions: "Exact" is neither "documented" nor "exact")"},
             {R"({"version":1,"wellFunctions":1})", "wellFunctions: is not a text"},
             {R"({"version":1,"wellFunctions":["exact"]})", "wellFunctions: is not a text"}}) {
        // Each case loads into a new project and new extensions, so a refused load cannot
        // influence the next one.
        ProjectData data = project();
        ProjectExtensions extensions;
        const std::string got = loadBytes(documented + archiveText("SORVAN-EXTENSIONS") + archiveText(json), data, extensions);
        // Searches for the reason within the message, so other text around it does not break the
        // test.
        EXPECT_NE(got.find(reason), std::string::npos) << json << ": " << got;
    }
}

}  // namespace
}  // namespace sorvan
