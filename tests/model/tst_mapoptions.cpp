// SPDX-License-Identifier: MIT
// Key "map": written only when an option is on, read back exactly, refused with a reason.
#include "model/mapoptions.h"
#include "model/projectextensions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sorvan {
namespace {

// Writes map options to the extension text, reads them back into a second set of extensions and
// compares the two. The written text is also compared literally, so that the form of existing
// files stays fixed. Other tests read hand-written JSON with absent, unknown or wrong members,
// where a refusal must leave the earlier options alone. The last test handles paths only and works
// out how the base map's file name changes when a project moves to another folder.
ProjectData project()
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    return data;
}

TEST(MapOptions, OffIsNotWrittenAndOnIsReadBackExactly)
{
    const ProjectData data = project();
    ProjectExtensions extensions;
    EXPECT_FALSE(hasExtensionBlock(data, extensions));

    extensions.map.levels = MapLevels::niceLog;
    extensions.map.legend = true;
    ASSERT_TRUE(hasExtensionBlock(data, extensions));
    const std::string text = extensionBlockText(data, extensions);
    // One option that is on brings all five basic members into the text, the false ones included.
    // The report options and the base map do not appear while unused.
    EXPECT_EQ(text, R"({"version":1,"map":{"levels":"nice-log","lineLabels":false,"legend":true,)"
                    R"("axisTitles":false,"maximise":false}})");
    ProjectData read = project();
    ProjectExtensions back;
    readExtensionBlockText(text, read, back);
    EXPECT_EQ(back.map, extensions.map);

    // With nice-log above, these two sets cover the three level kinds. Both are read into the same
    // "back", so the second also shows that line labels and axis titles turned on by the first are
    // turned off again.
    for (const MapOptions& options : {MapOptions{MapLevels::nice, true, false, true, true, {}},
                                      MapOptions{MapLevels::even, false, false, false, true, {}}}) {
        extensions.map = options;
        readExtensionBlockText(extensionBlockText(data, extensions), read, back);
        EXPECT_EQ(back.map, options);
    }
}

// The report options come after the first five and only when on: a file of the first
// five is written as before them.
TEST(MapOptions, ReportOptionsAreWrittenOnlyWhenOn)
{
    const ProjectData data = project();
    ProjectExtensions extensions;
    extensions.map.titleBlock = true;
    extensions.map.northArrow = true;
    const std::string text = extensionBlockText(data, extensions);
    EXPECT_EQ(text, R"({"version":1,"map":{"levels":"even","lineLabels":false,"legend":false,)"
                    R"("axisTitles":false,"maximise":false,"titleBlock":true,"northArrow":true}})");
    ProjectData read = project();
    ProjectExtensions back;
    readExtensionBlockText(text, read, back);
    EXPECT_EQ(back.map, extensions.map);
    // Starting afresh leaves the title block and north arrow off, while "back" still has them on
    // from the first read. The comparison below therefore fails if reading only adds options.
    extensions.map = MapOptions{};
    extensions.map.wellNames = true;
    extensions.map.scaleBar = true;
    readExtensionBlockText(extensionBlockText(data, extensions), read, back);
    EXPECT_EQ(back.map, extensions.map);
    // A text is not taken for a boolean, even one that reads like an agreement.
    EXPECT_THROW(readExtensionBlockText(R"({"version":1,"map":{"scaleBar":"yes"}})", read, back), ExtensionBlockError);
}

TEST(MapOptions, MissingMembersAreOffAndOthersIgnored)
{
    ProjectData data = project();
    ProjectExtensions read;
    readExtensionBlockText(R"({"version":1,"map":{"levels":"nice","lineLabels":true,"colour":"red"}})", data, read);
    EXPECT_EQ(read.map, (MapOptions{MapLevels::nice, true, false, false, false, {}}));
    // "read" still holds nice levels and line labels from the block before. An empty "map" object
    // must put them back to the defaults, not keep them.
    readExtensionBlockText(R"({"version":1,"map":{}})", data, read);
    EXPECT_EQ(read.map, MapOptions{});
}

TEST(MapOptions, RefusedValuesNameTheMember)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"version":1,"map":{"levels":"log"}})", "map: levels \"log\" is none of even, nice and nice-log"},
        {R"({"version":1,"map":{"levels":3}})", "map: levels"},
        {R"({"version":1,"map":{"legend":1}})", "map: legend is neither true nor false"},
        {R"({"version":1,"map":[true]})", "map"},
        {R"({"version":1,"map":{"baseMap":{"opacity":0.5}}})", "map: baseMap: has no \"file\""},
        {R"({"version":1,"map":{"baseMap":{"file":""}}})", "map: baseMap: the file name is empty"},
        {R"({"version":1,"map":{"baseMap":{"file":"a\u0000b.tif"}}})", "map: baseMap: the file name holds a control"},
        {R"({"version":1,"map":{"baseMap":{"file":"a\u0085b.tif"}}})", "map: baseMap: the file name holds a control"},
        {R"({"version":1,"map":{"baseMap":{"file":"site.tif","opacity":1.5}}})", "map: baseMap: the opacity must be"},
    };
    for (const Case& c : cases) {
        ProjectData data = project();
        ProjectExtensions read;
        // Set before reading as a marker: a reader that reset or filled the options before finding
        // the bad value would lose it, and the check after the catch would fail.
        read.map.legend = true;
        try {
            readExtensionBlockText(c.text, data, read);
            ADD_FAILURE() << c.text << " was taken";
        } catch (const ExtensionBlockError& error) {
            // The reason need only occur somewhere in the message, so short entries such as "map"
            // pin down the key and not the wording.
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        EXPECT_TRUE(read.map.legend) << "a refused block changes nothing: " << c.text;
    }
}

TEST(MapOptions, TheBaseMapIsWrittenOnlyWhenUsedAndReadBackExactly)
{
    const ProjectData data = project();
    ProjectExtensions extensions;
    extensions.map.legend = true;
    // Without a base map the key's text is as it always was.
    EXPECT_EQ(extensionBlockText(data, extensions).find("baseMap"), std::string::npos);
    extensions.map.baseMap.file = "plans/site.tif";
    // The float nearest 0.6 is about 0.6000000238, yet the text must say 0.6 and still read back
    // to the same float.
    extensions.map.baseMap.opacity = 0.6f;
    const std::string text = extensionBlockText(data, extensions);
    EXPECT_NE(text.find(R"("baseMap":{"file":"plans/site.tif","opacity":0.6})"), std::string::npos) << text;
    ProjectData read = project();
    ProjectExtensions back;
    readExtensionBlockText(text, read, back);
    EXPECT_EQ(back.map, extensions.map);
    // The base map alone writes the key.
    ProjectExtensions alone;
    alone.map.baseMap.file = "site.tif";
    // No other option is on here, so the file name by itself must count as use of the key.
    EXPECT_TRUE(hasExtensionBlock(data, alone));
}

TEST(MapOptions, SaveAsElsewhereKeepsTheBaseMapFileRelativeWhereItCan)
{
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* stored;
    };
    // A relative file is first taken from the old folder, then expressed from the new one:
    // plans/site.tif in /home/eng/job is /home/eng/job/plans/site.tif, which from /home/eng/other
    // is ../job/plans/site.tif. An absolute file does not depend on the old folder, and it too
    // becomes relative when it shares more than the root with the new one, as in the last case.
    const Case cases[] = {
        {"site.tif", "/home/eng/job", "/home/eng/job/copy", "../site.tif"},
        {"plans/site.tif", "/home/eng/job", "/home/eng/other", "../job/plans/site.tif"},
        {"site.tif", "/home/eng/job", "/home/eng/job", "site.tif"},
        // Only the root in common: the absolute path.
        {"site.tif", "/home/eng/job", "/tmp/x", "/home/eng/job/site.tif"},
        {"/data/maps/site.tif", "/home/eng/job", "/data/maps/jobs", "../site.tif"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rebaseBaseMapFile(c.file, c.from, c.to), c.stored) << c.file << " " << c.to;
}

}  // namespace
}  // namespace sorvan
