// SPDX-License-Identifier: MIT
// The map as an 8-bit bitmap: palette, exact map colours, where they land, and the file read back.
#include "render_qt/mapbitmap.h"

#include "support/sampleproject.h"
#include "support/scratchfolder.h"
#include "export/dibwriter.h"
#include "render/mapview.h"
#include "render_qt/maprender.h"
#include "render/viewlayout.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>


namespace sorvan {
namespace {

using namespace sorvan::test;

constexpr int kWhiteEntry = 0, kBlackEntry = 1, kRedEntry = 2, kBlueEntry = 3, kGreenEntry = 4;

std::function<void(MapCanvas&)> drawProject(ProjectData& data, ViewLayout& layout)
{
    return [&data, &layout](MapCanvas& canvas) {
        drawMapView(canvas, data, layout);
    };
}

std::uint8_t at(const IndexedPicture& p, int x, int y) { return p.pixels[std::size_t(y) * p.width + x]; }

bool anyNear(const IndexedPicture& p, int x0, int x1, int y0, int y1, int entry)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (at(p, x, y) == entry)
                return true;
    return false;
}

TEST(MapBitmap, PaletteStartsWithTheMapColours)
{
    const auto& palette = mapPalette();
    EXPECT_EQ(palette[kWhiteEntry], kWhite);
    EXPECT_EQ(palette[kBlackEntry], kBlack);
    EXPECT_EQ(palette[kRedEntry], kRed);
    EXPECT_EQ(palette[kBlueEntry], kBlue);
    EXPECT_EQ(palette[kGreenEntry], kGreen);
    EXPECT_EQ(palette[kWhiteEntry], kWindowColor);
    EXPECT_EQ(palette[kBlackEntry], kWindowTextColor);
}

// Exact colours keep their entries; in-between colours go to the nearest entry (a mid
// grey to a grey, a pink to a light red of the cube), never to an unrelated colour.
TEST(MapBitmap, ColoursMapToTheirNearestEntry)
{
    QImage image(6, 1, QImage::Format_RGB32);
    const QColor colours[] = {Qt::white, Qt::black, QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0),
                              QColor(128, 128, 128)};
    for (int x = 0; x < 6; ++x)
        image.setPixelColor(x, 0, colours[x]);
    const IndexedPicture p = reduceToMapPalette(image);
    ASSERT_EQ(p.pixels.size(), 6u);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(p.pixels[x], x);
    const Rgb grey = p.palette[p.pixels[5]];
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_NEAR(grey.r, 128, 4);
}

TEST(MapBitmap, NoMapGivesAWhitePictureOfTheClientSize)
{
    ProjectData data;  // no project: resultsValid and docFlagA are 0
    ViewLayout layout;
    const IndexedPicture p = reduceToMapPalette(renderMapImage(301, 200, drawProject(data, layout)));
    ASSERT_EQ(p.width, 301);
    ASSERT_EQ(p.height, 200);
    for (std::uint8_t index : p.pixels)
        ASSERT_EQ(p.palette[index], kWhite);
}

TEST(MapBitmap, MapColoursLandWhereTheMapDrawsThem)
{
    ProjectData data = sampleProject();
    ViewLayout layout;
    const QImage image = renderMapImage(800, 600, drawProject(data, layout));
    const IndexedPicture p = reduceToMapPalette(image);
    ASSERT_EQ(p.width, 800);

    // The contour is a vertical red line through the plot's height.
    for (int y : {100, 300, 450})
        EXPECT_TRUE(anyNear(p, kSampleContourDeviceX - 1, kSampleContourDeviceX + 1, y, y, kRedEntry)) << "row " << y;
    // The well is a green disc with a blue rim.
    EXPECT_EQ(at(p, kSampleWellDeviceX, kSampleWellDeviceY), kGreenEntry);
    EXPECT_TRUE(anyNear(p, kSampleWellDeviceX - 3, kSampleWellDeviceX + 3, kSampleWellDeviceY - 3,
                        kSampleWellDeviceY + 3, kBlueEntry));
    // The outline's lower edge is black (logical y 220: device 468) and the corner is white.
    EXPECT_TRUE(anyNear(p, 300, 300, 467, 469, kBlackEntry));
    EXPECT_EQ(at(p, 5, 5), kWhiteEntry);

    // Every pixel drawn in one of the map's own colours keeps it exactly.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFFu;
            const Rgb mapped = p.palette[at(p, x, y)];
            if (c == 0xFF0000u || c == 0x00FF00u || c == 0x0000FFu || c == 0u || c == 0xFFFFFFu) {
                ASSERT_EQ((QRgb(mapped.r) << 16 | QRgb(mapped.g) << 8 | mapped.b), c) << x << "," << y;
            }
        }
}

TEST(MapBitmap, TheFileReadsBackAsTheSamePicture)
{
    ProjectData data = sampleProject();
    ViewLayout layout;
    const QImage rendered = renderMapImage(301, 200, drawProject(data, layout));
    const IndexedPicture p = reduceToMapPalette(rendered);
    const ScratchFolder dir("sorvan-map");
    const std::string path = dir.file("map.bmp");
    std::string error;
    ASSERT_TRUE(writeDibFile(path, copyBitmapToDib(p), error)) << error;
    const QImage read(QString::fromStdString(path));
    ASSERT_FALSE(read.isNull());
    ASSERT_EQ(read.size(), QSize(301, 200));
    EXPECT_EQ(read.depth(), 8);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 301; ++x) {
            const Rgb e = p.palette[at(p, x, y)];
            ASSERT_EQ(read.pixel(x, y) & 0xFFFFFFu, QRgb(e.r) << 16 | QRgb(e.g) << 8 | e.b) << x << "," << y;
        }
}

TEST(MapBitmap, RenderedDibHasTheDocumentedLayout)
{
    ProjectData data = sampleProject();
    ViewLayout layout;
    const std::vector<std::uint8_t> dib = renderMapDib(301, 200, drawProject(data, layout));
    EXPECT_EQ(dib.size(), std::size_t(kDibPixelOffset + 304 * 200));
    EXPECT_TRUE(renderMapDib(0, 200, drawProject(data, layout)).empty());
}

}  // namespace
}  // namespace sorvan
