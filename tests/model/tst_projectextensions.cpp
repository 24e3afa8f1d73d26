// SPDX-License-Identifier: MIT
// The extension block: absent without extensions, exact round trips, the documented reader, refusals.
#include "model/extensionkey.h"
#include "model/projectextensions.h"
#include "model/projectfile.h"
#include "model/units.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace sorvan {
namespace {

ProjectData unconfinedProject()
{
    ProjectData d;
    EXPECT_TRUE(initProjectData(d));
    d.aquiferType = kUnconfined;
    d.lengthUnit = 2;
    d.condUnit = 2;
    d.horizontalK = 30;
    d.aquiferThickness = 50;
    d.transmissivity = 1500;
    d.wellCount = 2;
    d.wellRate[1] = 0;
    d.docFlagA = d.docFlagB = 1;
    return d;
}

std::string storedBytes(ProjectData data, ProjectExtensions extensions)
{
    std::ostringstream out(std::ios::binary);
    Archive archive(out);
    serializeProject(archive, data, extensions);
    return out.str();
}

std::string documentedBytes(ProjectData data)
{
    std::ostringstream out(std::ios::binary);
    Archive archive(out);
    serializeProject(archive, data);
    return out.str();
}

// Loads bytes; returns the refusal's reason, empty when the file was taken.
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

std::string text(const std::string& characters)
{
    EXPECT_LT(characters.size(), 255u);
    return std::string(1, char(characters.size())) + characters;
}

std::string block(const std::string& json) { return text("SORVAN-EXTENSIONS") + text(json); }

TEST(ProjectExtensions, WithoutExtensionsTheFileIsTheDocumentedOne)
{
    // Unconfined at the initial Kv and Sy is no reason for a block either.
    for (int type : { int(kTheisConfined), int(kUnconfined), int(kLeakyConfined) }) {
        ProjectData d = unconfinedProject();
        d.aquiferType = type;
        EXPECT_FALSE(hasExtensionBlock(d, {}));
        EXPECT_EQ(storedBytes(d, {}), documentedBytes(d)) << "type " << type;
    }
    // A changed Kv of a confined project belongs to no computation and is not written.
    ProjectData confined = unconfinedProject();
    confined.aquiferType = kTheisConfined;
    confined.verticalK = 1;
    EXPECT_EQ(storedBytes(confined, {}), documentedBytes(confined));
}

TEST(ProjectExtensions, UnconfinedValuesSurviveAReopenWithFullPrecision)
{
    ProjectData saved = unconfinedProject();
    saved.verticalK = 0.1234567f; // more digits than a NUM item keeps
    saved.specificYield = 0.2f;
    ProjectExtensions extensions;
    extensions.unknownKeys = { { "zNewer", R"({"a":[1,2.5,"x"]})" } };
    const std::string bytes = storedBytes(saved, extensions);
    EXPECT_NE(bytes.find(R"({"version":1,"unconfined":{"verticalK":0.1234567,"specificYield":0.2},"zNewer":{"a":[1,2.5,"x"]}})"),
        std::string::npos);

    // A fresh start holds the initial 0.001 and 0.1: the file's values replace them, and
    // the program holds exactly what it held when the dialog accepted them.
    ProjectData read;
    ASSERT_TRUE(initProjectData(read));
    ProjectExtensions readExtensions;
    ASSERT_EQ(load(bytes, read, readExtensions), "");
    ProjectData accepted = unconfinedProject();
    accepted.verticalK = 0.1234567f;
    accepted.specificYield = 0.2f;
    convertUnits(accepted, kToCalculationUnits);
    EXPECT_EQ(read.unitState, kCalculationUnits);
    EXPECT_EQ(read.verticalK, accepted.verticalK);
    EXPECT_EQ(read.specificYield, 0.2f);
    EXPECT_EQ(readExtensions, extensions);
}

TEST(ProjectExtensions, DocumentedReaderStopsBeforeTheBlockAndReadsTheSameProject)
{
    ProjectData saved = unconfinedProject();
    saved.verticalK = 1;
    const std::string bytes = storedBytes(saved, {});
    const std::string documented = documentedBytes(saved);
    ASSERT_GT(bytes.size(), documented.size());
    EXPECT_EQ(bytes.compare(0, documented.size(), documented), 0);

    ProjectData plain = unconfinedProject();
    std::istringstream in(bytes);
    Archive archive(in);
    serializeProject(archive, plain);
    EXPECT_EQ(archive.position(), documented.size());

    ProjectData extended = unconfinedProject();
    ProjectExtensions extensions;
    ASSERT_EQ(load(bytes, extended, extensions), "");
    // Every documented item agrees; only the mended values differ.
    extended.verticalK = plain.verticalK;
    EXPECT_EQ(documentedBytes(extended), documentedBytes(plain));
}

TEST(ProjectExtensions, FileWithoutTheKeyKeepsTheValuesInMemoryAndDropsOldExtensions)
{
    const std::string bytes = documentedBytes(unconfinedProject()) + "\x03xyz"; // foreign trailing bytes
    ProjectData d = unconfinedProject();
    d.verticalK = 5;
    ProjectExtensions extensions;
    extensions.unknownKeys = { { "left", "1" } };
    ASSERT_EQ(load(bytes, d, extensions), "");
    convertUnits(d, kToUserUnits);
    EXPECT_EQ(d.verticalK, 5.0f);
    EXPECT_EQ(extensions, ProjectExtensions {});
}

TEST(ProjectExtensions, DamagedBlocksAreRefusedWithAReasonAndChangeNothing)
{
    const std::string documented = documentedBytes(unconfinedProject());
    const std::string good = block(R"({"version":1,"unconfined":{"verticalK":1,"specificYield":0.2}})");
    struct Case {
        const char* name;
        std::string tail;
        const char* reason;
    } cases[] = {
        { "cut inside the marker", good.substr(0, 9), "ends inside the extension block" },
        { "cut inside the JSON", good.substr(0, good.size() - 5), "ends inside the extension block" },
        { "marker without JSON", text("SORVAN-EXTENSIONS"), "ends inside the extension block" },
        { "not JSON", block("{version: 1"), "not valid JSON" },
        { "not an object", block("[1, 2]"), "not a JSON object" },
        { "no version", block(R"({"unconfined":{}})"), "has no version" },
        { "newer version", block(R"({"version":2})"), "of version 2" },
        { "wrong type", block(R"({"version":1,"unconfined":{"verticalK":"1","specificYield":0.2}})"),
            "unconfined: verticalK: is not a number" },
        { "missing member", block(R"({"version":1,"unconfined":{"verticalK":1}})"),
            "unconfined: has no \"specificYield\"" },
        { "beyond a float", block(R"({"version":1,"unconfined":{"verticalK":1e300,"specificYield":0.2}})"),
            "unconfined: verticalK: is not a finite number" },
        { "not an object key", block(R"({"version":1,"unconfined":[1,0.2]})"), "unconfined: is not an object" },
    };
    for (const Case& c : cases) {
        ProjectData d = unconfinedProject();
        d.verticalK = 7;
        d.jobTitle = "before";
        ProjectExtensions extensions;
        extensions.unknownKeys = { { "kept", "true" } };
        const ProjectData before = d;
        const ProjectExtensions extensionsBefore = extensions;
        ProjectData scratch = d;
        ProjectExtensions scratchExtensions = extensions;
        const std::string reason = load(documented + c.tail, scratch, scratchExtensions);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_EQ(scratchExtensions, extensionsBefore) << c.name;
        // The whole-file reader keeps both records exactly as they were.
        const test::ScratchFolder folder("sorvan-extensions");
        const std::string file = folder.file("damaged.svp");
        {
            std::ofstream(file, std::ios::binary) << documented + c.tail;
        }
        const ProjectFileResult result = readProjectFile(file, d, extensions);
        EXPECT_EQ(result.kind, ProjectFileResult::kRefused) << c.name;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.name << ": " << result.reason;
        EXPECT_EQ(extensions, extensionsBefore) << c.name;
        EXPECT_EQ(d.jobTitle, "before") << c.name;
        EXPECT_EQ(d.verticalK, 7.0f) << c.name;
        EXPECT_EQ(documentedBytes(d), documentedBytes(before)) << c.name;
    }
}

TEST(ProjectExtensions, NumbersAreWrittenShortAndReadBackExactly)
{
    for (float value : { 0.0f, 500.0f, -3.0f, 0.001f, 0.1f, 1.0f / 3.0f, 1e-30f, 3.0e38f, 16777217.0f, 123456.78f }) {
        const ExtensionJson number = jsonNumber(value);
        EXPECT_EQ(jsonFloat(ExtensionJson::parse(number.dump()), "v"), value) << number.dump();
    }
    EXPECT_EQ(jsonNumber(500.0f).dump(), "500");
    EXPECT_EQ(jsonNumber(0.001f).dump(), "0.001");
}

} // namespace
} // namespace sorvan
