// SPDX-License-Identifier: MIT
// The EMF canvas: record structure, header, mapping records, objects, text, and an independent reader.
#include "export/emfcanvas.h"

#include "support/emfrecords.h"
#include "support/sampleproject.h"
#include "support/sampledrawing.h"
#include "support/scratchfolder.h"
#include "render/mapview.h"
#include "render/mapreceptors.h"
#include "support/receptorproject.h"
#include "render/viewlayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace sorvan {
namespace {

using namespace sorvan::test;

// Records drawings with the EMF canvas and takes the bytes apart again to check what a metafile
// reader depends on. In most tests record() makes the bytes, recordsOf() splits them and reports
// malformed structure, and fields are then read at fixed offsets within a record. A record opens
// with four bytes of type and four of size, so its first own field is at offset 8. Later tests
// send the project's map view through the same recorder, and one hands the file to an outside
// converter.
const EmfDescription kSave{"VUVAVO", "save"};
const EmfDescription kCopy{"ImageName", "Copy"};

// Gives the bytes of one finished metafile. With exportFrame the frame comes from the client size,
// otherwise the canvas derives it from what was drawn. With draw off, the mapping is set and
// nothing else.
std::vector<std::uint8_t> record(int w, int h, const EmfDescription& d, bool exportFrame, bool draw = true)
{
    std::optional<EmfRect> frame;
    if (exportFrame)
        frame = emfFrameForClient(w, h, kDefaultReferenceDevice);
    EmfCanvas canvas(w, h, kDefaultReferenceDevice, d, frame);
    if (draw)
        drawSampleMap(canvas);
    else
        canvas.setMapMapping(w, h);
    std::string error;
    std::vector<std::uint8_t> bytes = canvas.finish(error);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and work only
    // in void functions.
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}

// A malformed file is reported here, but the records found are still returned, so callers check
// the number before they index.
std::vector<EmfRecord> recordsOf(const std::vector<std::uint8_t>& bytes)
{
    std::string problem;
    std::vector<EmfRecord> records = emfRecords(bytes, problem);
    EXPECT_TRUE(problem.empty()) << problem;
    return records;
}

TEST(EmfCanvas, RecordSizesAddUpAndTheEndRecordIsLast)
{
    const std::vector<std::uint8_t> bytes = record(800, 600, kSave, true);
    const std::vector<EmfRecord> records = recordsOf(bytes);
    ASSERT_GE(records.size(), 3u);
    std::size_t sum = 0;
    for (const EmfRecord& r : records) {
        // EMF records are padded to a multiple of four bytes.
        EXPECT_EQ(r.size % 4, 0u);
        sum += r.size;
    }
    // Equality means there are no bytes between the records or after the last one.
    EXPECT_EQ(sum, bytes.size());
    EXPECT_EQ(records.front().type, EmrHeader);
    EXPECT_EQ(records.back().type, EmrEof);
    for (std::size_t i = 1; i + 1 < records.size(); ++i)
        EXPECT_NE(records[i].type, EmrHeader);
    const EmfHeader h = emfHeader(bytes);
    EXPECT_EQ(h.signature, 0x464D4520u);  // " EMF"
    // Both totals are known only once the last record exists, so the header has to be completed at
    // the end.
    EXPECT_EQ(h.bytes, bytes.size());
    EXPECT_EQ(h.records, records.size());
}

// 800 x 600 on 320 x 240 mm, 1280 x 1024 pixels: 800*320*100/1280 = 20000 and
// 600*240*100/1024 = 14062.5, truncated.
TEST(EmfCanvas, ExportHeaderCarriesFrameDescriptionAndDevice)
{
    const EmfHeader h = emfHeader(record(800, 600, kSave, true));
    EXPECT_EQ(h.frame[0], 0);
    EXPECT_EQ(h.frame[1], 0);
    EXPECT_EQ(h.frame[2], 20000);
    EXPECT_EQ(h.frame[3], 14062);
    // Each part ends in a zero and one more closes the list: 6 + 1 + 4 + 1 + 1 = 13. The length
    // must be passed, or the string would stop at the first zero.
    EXPECT_EQ(h.description, std::u16string(u"VUVAVO\0save\0\0", 13));
    EXPECT_EQ(h.devicePixels[0], 1280);
    EXPECT_EQ(h.devicePixels[1], 1024);
    EXPECT_EQ(h.deviceMm[0], 320);
    EXPECT_EQ(h.deviceMm[1], 240);
    // Bounds: the drawing's device extent; the outline's corner (315, 220) lands at
    // (315 * 0.6, 600 - 220 * 0.6) = (189, 468) on the 0.6 scale of 800 x 600.
    EXPECT_LE(h.bounds[0], 189);
    EXPECT_GE(h.bounds[3], 468);
    // Logical (1015, 920) lands at 1015 * 0.6 = 609 and 600 - 920 * 0.6 = 48. These are
    // inequalities because the bounds may reach beyond those points.
    EXPECT_GE(h.bounds[2], 609);
    EXPECT_LE(h.bounds[1], 48);
}

TEST(EmfCanvas, FrameEdgesTruncateTowardZero)
{
    // 14062.5 is the telling case, as rounding half up would give 14063. The device of the second
    // case has different millimetres, so they cannot be fixed numbers in the formula. An empty
    // client area gives an empty frame.
    const struct { int w, h; EmfReferenceDevice device; EmfRect frame; } cases[] = {
        {800, 600, {320, 240, 1280, 1024}, {0, 0, 20000, 14062}},
        {301, 200, {338, 270, 1280, 1024}, {0, 0, 7948, 5273}},  // 3010*338/1280 = 7948.3, 20000*270/1024 = 5273.4
        {0, 0, {320, 240, 1280, 1024}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(emfFrameForClient(c.w, c.h, c.device), c.frame) << c.w << "x" << c.h;
}

TEST(EmfCanvas, CopyHeaderHasItsDescriptionAndAFrameFromTheDrawing)
{
    const std::vector<std::uint8_t> bytes = record(800, 600, kCopy, false);
    const EmfHeader h = emfHeader(bytes);
    EXPECT_EQ(h.description, std::u16string(u"ImageName\0Copy\0\0", 16));
    // The frame is the bounds in 0.01 mm (25 per pixel across, 23.4375 down).
    EXPECT_EQ(h.frame[0], h.bounds[0] * 25);
    // Bounds include their last pixel, so the frame's far edge lies one pixel further. At 25 units
    // a pixel, a right bound of 609 would give 610 * 25 = 15250.
    EXPECT_EQ(h.frame[2], (h.bounds[2] + 1) * 25);
    // The multiplication comes before the integer division to keep the fraction of 23.4375: pixel
    // row 48 gives 1125, where 48 * 23 would be 1104.
    EXPECT_EQ(h.frame[1], h.bounds[1] * 24000 / 1024);
    EXPECT_EQ(h.frame[3], (h.bounds[3] + 1) * 24000 / 1024);
    // 20000 would be the full 800 pixels of the client; a frame taken from the drawing is
    // narrower.
    EXPECT_LT(h.frame[2], 20000);
}

TEST(EmfCanvas, MappingRecordsComeFirstInOrder)
{
    const std::vector<std::uint8_t> bytes = record(800, 600, kSave, true);
    const std::vector<EmfRecord> r = recordsOf(bytes);
    // Record 8 is the highest one read below.
    ASSERT_GE(r.size(), 9u);
    EXPECT_EQ(r[1].type, EmrSetMapMode);
    EXPECT_EQ(emfU32(bytes, r[1].offset + 8), 7u);  // MM_ISOTROPIC
    EXPECT_EQ(r[2].type, EmrSetWindowExtEx);
    // The window is 1200 by 1000 logical units. 800 / 1200 is 0.667 and 600 / 1000 is 0.6;
    // isotropic mapping uses the smaller scale on both axes, here 0.6.
    EXPECT_EQ(emfI32(bytes, r[2].offset + 8), 1200);
    EXPECT_EQ(emfI32(bytes, r[2].offset + 12), 1000);
    EXPECT_EQ(r[3].type, EmrSetViewportExtEx);
    EXPECT_EQ(emfI32(bytes, r[3].offset + 8), 800);
    // The negative height together with the origin at y = 600 makes y grow upwards: logical 0
    // falls on the bottom edge, and logical 220 on 600 - 132 = 468.
    EXPECT_EQ(emfI32(bytes, r[3].offset + 12), -600);
    EXPECT_EQ(r[4].type, EmrSetViewportOrgEx);
    EXPECT_EQ(emfI32(bytes, r[4].offset + 8), 0);
    EXPECT_EQ(emfI32(bytes, r[4].offset + 12), 600);
    EXPECT_EQ(r[5].type, EmrSetTextColor);
    EXPECT_EQ(emfU32(bytes, r[5].offset + 8), 0u);  // black as COLORREF 0x00bbggrr
    EXPECT_EQ(r[6].type, EmrSetBkColor);
    EXPECT_EQ(emfU32(bytes, r[6].offset + 8), 0xFFFFFFu);
    EXPECT_EQ(r[8].type, EmrSetBkMode);
    EXPECT_EQ(emfU32(bytes, r[8].offset + 8), 1u);  // TRANSPARENT
}

TEST(EmfCanvas, WithoutAMapOnlyMappingIsRecorded)
{
    const std::vector<std::uint8_t> bytes = record(400, 300, kSave, true, false);
    const std::vector<EmfRecord> r = recordsOf(bytes);
    // The header, four mapping records and the end record. Colours, background mode and objects
    // come with the drawing, not with the mapping.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[1].type, EmrSetMapMode);
    EXPECT_EQ(r[4].type, EmrSetViewportOrgEx);
    EXPECT_EQ(r[5].type, EmrEof);
    const EmfHeader h = emfHeader(bytes);
    // Left greater than right is how the header says that nothing was drawn.
    EXPECT_GT(h.bounds[0], h.bounds[2]);  // empty bounds
    // The frame still comes from the client size, 400 * 320 * 100 / 1280 = 10000, and does not
    // collapse with the empty bounds.
    EXPECT_EQ(h.frame[2], 400 * 25);
}

// Every object is created once, selected while alive, and deleted before the end; the
// map font is fixed pitch, modern, 20 by 14 logical units; pens are one pixel wide.
TEST(EmfCanvas, ObjectsAreCreatedSelectedAndDeleted)
{
    const std::vector<std::uint8_t> bytes = record(800, 600, kSave, true);
    const std::vector<EmfRecord> records = recordsOf(bytes);
    // Handles created and not yet deleted. A number may be used again after its deletion, but not
    // while it is still in this set.
    std::set<std::uint32_t> alive;
    std::vector<std::uint32_t> penColors;
    int fonts = 0, deletions = 0;
    for (const EmfRecord& r : records) {
        // Read for every record, but a handle only in the object records handled below.
        const std::uint32_t handle = emfU32(bytes, r.offset + 8);
        switch (r.type) {
        case EmrCreatePen:
            EXPECT_TRUE(alive.insert(handle).second);
            // To GDI a width of 0 means one device pixel at any scale, while a width in logical
            // units would grow with the mapping.
            EXPECT_EQ(emfU32(bytes, r.offset + 16), 0u);  // width 0
            penColors.push_back(emfU32(bytes, r.offset + 24));
            break;
        case EmrCreateBrushIndirect:
            EXPECT_TRUE(alive.insert(handle).second);
            break;
        case EmrExtCreateFontIndirectW:
            EXPECT_TRUE(alive.insert(handle).second);
            ++fonts;
            // The font description starts at offset 12. A positive height is that of the whole
            // character cell; a negative one would leave out the internal leading.
            EXPECT_EQ(emfI32(bytes, r.offset + 12), 20);  // lfHeight
            EXPECT_EQ(emfI32(bytes, r.offset + 16), 14);  // lfWidth
            EXPECT_EQ(emfI32(bytes, r.offset + 28), 400);  // lfWeight
            // 0x31 joins fixed pitch (0x01) with the modern family (0x30); the byte is 27 into the
            // font description.
            EXPECT_EQ(bytes[r.offset + 12 + 27], 0x31);  // lfPitchAndFamily
            break;
        case EmrSelectObject:
            // The top bit marks a stock object, which exists without a create record and so is not
            // in the set.
            EXPECT_TRUE((handle & 0x80000000u) || alive.count(handle)) << "handle " << handle;
            break;
        case EmrDeleteObject:
            // Fails for a handle that was not created or is already deleted.
            EXPECT_EQ(alive.erase(handle), 1u);
            ++deletions;
            break;
        default:
            break;
        }
    }
    // A handle left here would be an object that stays allocated after the file is played.
    EXPECT_TRUE(alive.empty());
    EXPECT_EQ(fonts, 1);
    EXPECT_EQ(deletions, 5);  // red pen, blue pen, green brush, white brush, font
    EXPECT_EQ(penColors, (std::vector<std::uint32_t>{0x0000FFu, 0xFF0000u}));  // red, then blue as 0x00bbggrr
}

TEST(EmfCanvas, TextsKeepTheirCharactersAndPositions)
{
    const std::vector<std::uint8_t> bytes = record(800, 600, kSave, true);
    std::vector<EmfText> texts;
    for (const EmfRecord& r : recordsOf(bytes))
        if (r.type == EmrExtTextOutW)
            texts.push_back(emfText(bytes, r));
    // Texts appear in the order they were drawn, so the indexes below rely on this exact number.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "Y");
    EXPECT_EQ(texts[0].x, 177);
    EXPECT_EQ(texts[0].y, 570);
    EXPECT_EQ(texts[2].text, "* 2.50");
    // The label box is 96 wide; four characters of 14 units are centred: 700 + (96 - 56) / 2.
    EXPECT_EQ(texts[3].text, "1.23");
    EXPECT_EQ(texts[3].x, 720);
    EXPECT_EQ(texts[3].y, 412);
}

TEST(EmfCanvas, ALineIsMoveToThenLineToInTheRedPen)
{
    const std::vector<std::uint8_t> bytes = record(800, 600, kSave, true);
    const std::vector<EmfRecord> r = recordsOf(bytes);
    for (std::size_t i = 0; i + 1 < r.size(); ++i) {
        // The sample contour is found by its starting point. The index i - 1 below is valid
        // because record 0 is the header and cannot match.
        if (r[i].type == EmrMoveToEx && emfI32(bytes, r[i].offset + 8) == kSampleContourFrom.x &&
            emfI32(bytes, r[i].offset + 12) == kSampleContourFrom.y) {
            ASSERT_EQ(r[i + 1].type, EmrLineTo);
            EXPECT_EQ(emfI32(bytes, r[i + 1].offset + 8), kSampleContourTo.x);
            EXPECT_EQ(emfI32(bytes, r[i + 1].offset + 12), kSampleContourTo.y);
            // The select stands directly before the move, so nothing else is drawn between
            // choosing the object and this line.
            EXPECT_EQ(r[i - 1].type, EmrSelectObject);
            return;
        }
    }
    // Reached only when the loop found no matching move, since a match returns above.
    ADD_FAILURE() << "no contour segment recorded";
}

// The real map through OnDraw's core: the well's ellipse and the contour x = 250 (logical
// 489, see sampleproject.h) are recorded, and every object is deleted again.
TEST(EmfCanvas, TheMapIsRecordedThroughTheViewsDrawing)
{
    ProjectData data = sampleProject();
    ViewLayout layout;
    std::string error;
    const std::vector<std::uint8_t> bytes = recordMetafile(
        800, 600, kDefaultReferenceDevice, kEmfSaveDescription, true,
        [&](MapCanvas& canvas) {
            drawMapView(canvas, data, layout);
        },
        error);
    ASSERT_FALSE(bytes.empty()) << error;
    const std::vector<EmfRecord> r = recordsOf(bytes);
    bool well = false, contour = false;
    int created = 0, deleted = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::size_t at = r[i].offset + 8;
        // The box from (661, 566) to (667, 572) is 6 logical units across and centred on (664,
        // 569).
        if (r[i].type == EmrEllipse)
            well = well || (emfI32(bytes, at) == 661 && emfI32(bytes, at + 4) == 566 && emfI32(bytes, at + 8) == 667 &&
                            emfI32(bytes, at + 12) == 572);
        // The contour is vertical, so both ends must have x = 489; their y values are left open.
        if (r[i].type == EmrMoveToEx && i + 1 < r.size() && r[i + 1].type == EmrLineTo)
            contour = contour || (emfI32(bytes, at) == 489 && emfI32(bytes, r[i + 1].offset + 8) == 489);
        created += r[i].type == EmrCreatePen || r[i].type == EmrCreateBrushIndirect ||
                   r[i].type == EmrExtCreateFontIndirectW;
        deleted += r[i].type == EmrDeleteObject;
    }
    EXPECT_TRUE(well);
    EXPECT_TRUE(contour);
    EXPECT_GT(created, 0);
    EXPECT_EQ(created, deleted);
    // The client size of 800 pixels sets the frame here as well, at 25 units a pixel.
    EXPECT_EQ(emfHeader(bytes).frame[2], 20000);
    // A zero width gives no bytes. No drawing is supplied, as the refusal has to come without one.
    EXPECT_TRUE(recordMetafile(0, 600, kDefaultReferenceDevice, kEmfSaveDescription, true, {}, error).empty());
}

TEST(EmfCanvas, FinishTwiceFailsAndDrawingAfterwardsIsIgnored)
{
    EmfCanvas canvas(100, 100, kDefaultReferenceDevice, kSave, std::nullopt);
    drawSampleMap(canvas);
    std::string error;
    EXPECT_FALSE(canvas.finish(error).empty());
    // This call must have no effect, because the records have already been handed out by the first
    // finish().
    canvas.lineTo(5, 5);
    // The second call returns nothing and explains itself in the error text, rather than
    // delivering the file twice.
    EXPECT_TRUE(canvas.finish(error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(EmfCanvas, AnInvalidReferenceDeviceFallsBackToTheDefault)
{
    // The frame calculation divides by the pixel counts, so a device of zeros cannot be used as
    // given. The header must show the default 1280 pixels and 240 mm instead.
    EmfCanvas canvas(800, 600, EmfReferenceDevice{0, 0, 0, 0}, kSave, std::nullopt);
    drawSampleMap(canvas);
    std::string error;
    const EmfHeader h = emfHeader(canvas.finish(error));
    EXPECT_EQ(h.devicePixels[0], 1280);
    EXPECT_EQ(h.deviceMm[1], 240);
}

// emf2svg-conv (Debian emf2svg) is an independent reader: it must accept the file and
// draw the red contour, the green well and the texts.
// Positions are not compared: emf2svg 1.1 drops the sign of an isotropic viewport
// extent, so its y axis runs the other way from the one the mapping records ask for.
TEST(EmfCanvas, AnIndependentReaderDrawsTheMap)
{
    // The converter is an optional tool, so the test is skipped, not failed, on a machine without
    // it.
    if (std::system("command -v emf2svg-conv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    const ScratchFolder dir("sorvan-emf");
    const auto emf = dir.path() / "map.emf", svg = dir.path() / "map.svg";
    const std::vector<std::uint8_t> bytes = record(800, 600, kSave, true);
    {
        // The inner block closes the stream, so that the whole file is on disk before the
        // converter opens it.
        std::ofstream out(emf, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const std::string command = "emf2svg-conv -i '" + emf.string() + "' -o '" + svg.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(svg);
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // SVG writes red first, so the pen stored as 0x0000FF appears as #FF0000.
    EXPECT_NE(text.find("stroke=\"#FF0000\""), std::string::npos) << text;
    EXPECT_NE(text.find("fill=\"#00FF00\""), std::string::npos);
    EXPECT_NE(text.find("<![CDATA[* 2.50]]>"), std::string::npos);
    EXPECT_NE(text.find("<![CDATA[1.23]]>"), std::string::npos);
}

// Each ring is an ellipse drawn with a pen of its status colour and the null brush.
TEST(EmfCanvas, ReceptorRingsArePensOfTheirColours)
{
    ProjectData data = receptorProject();
    const ProjectExtensions extensions = receptorExtensions();
    ViewLayout layout;
    std::string error;
    const std::vector<std::uint8_t> bytes = recordMetafile(
        1200, 1000, kDefaultReferenceDevice, kEmfSaveDescription, true,
        [&](MapCanvas& canvas) { drawMapView(canvas, data, extensions, layout); }, error);
    ASSERT_FALSE(bytes.empty()) << error;
    const std::vector<EmfRecord> r = recordsOf(bytes);
    std::set<std::uint32_t> penColours; // COLORREF 0x00BBGGRR of the pens created
    for (const EmfRecord& record : r)
        if (record.type == EmrCreatePen)
            penColours.insert(std::uint32_t(emfI32(bytes, record.offset + 24)));
    // Red goes into the lowest byte, so (255, 0, 0) packs to 0x0000FF. The set merges pens of one
    // colour, so a count of 1 means at least one such pen.
    for (const Rgb& c : {kReceptorOkColor, kReceptorAtRiskColor, kReceptorExceededColor})
        EXPECT_EQ(penColours.count(std::uint32_t(c.r) | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16), 1u)
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
    const auto ellipses = std::count_if(r.begin(), r.end(), [](const EmfRecord& e) { return e.type == EmrEllipse; });
    // An exact total, so a ring left out or drawn twice fails the test.
    EXPECT_EQ(ellipses, 1 + 6 + 1); // the pumping well, six rings, the legend's well symbol
}

}  // namespace
}  // namespace sorvan
