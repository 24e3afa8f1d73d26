// SPDX-License-Identifier: MIT
// The map rendered through the QPainter canvas: colours, one-pixel lines, upright text cells, anchoring.
#include "render_qt/maprender.h"
#include "render_qt/qpaintercanvas.h"

#include "model/projectdata.h"
#include "render/mapdrawing.h"
#include "render/mapview.h"
#include "render/maplayout.h"
#include "render/maplegend.h"
#include "render/mapreceptors.h"
#include "support/receptorproject.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>

namespace sorvan {
namespace {

constexpr QRgb kRedPixel = 0xffff0000;
constexpr QRgb kGreenPixel = 0xff00ff00;
constexpr QRgb kBluePixel = 0xff0000ff;
constexpr QRgb kWhitePixel = 0xffffffff;

// A 2 x 2 grid over the default region, all nodes 0 and one level 0, so every cell side
// is a red line: x at logical 315, 664, 1014 and y at 220, 569, 919. One pumping well at
// (250, 250), logical (489, 394); one label at (500, 750), logical (664, 744).
ProjectData fixtureProject()
{
    ProjectData data;
    data.nx = 2;
    data.ny = 2;
    EXPECT_TRUE(resizeResultArrays(data));
    std::fill(data.drawdownGrid.begin(), data.drawdownGrid.end(), 0.0f);
    data.resultsValid = 1;
    data.contourLevelCount = 1;
    data.contourValues[0] = 0;
    data.wellCount = 1;
    data.wellX[0] = 250;
    data.wellY[0] = 250;
    data.wellRate[0] = 100;
    data.monitorCount = 0;
    data.labelCount = 1;
    data.labelX[1] = 500;
    data.labelY[1] = 750;
    data.labelText[1] = " 7.25";
    return data;
}

QImage renderFixture(int w, int h, ProjectData& data)
{
    ViewLayout layout;
    return renderMapImage(w, h, [&](MapCanvas& canvas) { drawMapView(canvas, data, layout); });
}

bool dark(QRgb p)
{
    return qRed(p) < 96 && qGreen(p) < 96 && qBlue(p) < 96;
}

int countPixels(const QImage& image, const QRect& area, bool (*match)(QRgb))
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += match(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Bounding box of the dark pixels in an area.
QRect darkBounds(const QImage& image, const QRect& area)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (dark(image.pixel(x, y)))
                bounds = bounds.united(QRect(x, y, 1, 1));
    return bounds;
}

TEST(MapRender, ContoursAreOnePixelRedLines)
{
    ProjectData data = fixtureProject();
    const QImage image = renderFixture(1200, 1000, data);
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    // The inner horizontal line at logical y 569 is device row 431, one pixel thick.
    for (int x : {400, 550, 800, 950}) {
        EXPECT_EQ(image.pixel(x, 431), kRedPixel) << x;
        EXPECT_EQ(image.pixel(x, 430), kWhitePixel) << x;
        EXPECT_EQ(image.pixel(x, 432), kWhitePixel) << x;
    }
    // The inner vertical line at logical x 664.
    EXPECT_EQ(image.pixel(664, 600), kRedPixel);
    EXPECT_EQ(image.pixel(663, 600), kWhitePixel);
    EXPECT_EQ(image.pixel(665, 600), kWhitePixel);
}

TEST(MapRender, PumpingWellIsAGreenDiscWithABlueOutline)
{
    ProjectData data = fixtureProject();
    const QImage image = renderFixture(1200, 1000, data);
    const QPoint centre(489, 1000 - 394);
    EXPECT_EQ(image.pixel(centre), kGreenPixel);
    const QRect around(centre.x() - 5, centre.y() - 5, 11, 11);
    EXPECT_GT(countPixels(image, around, [](QRgb p) { return p == kBluePixel; }), 8);
    // Nothing of it beyond the radius of 3 logical units plus the outline pixel.
    EXPECT_EQ(image.pixel(centre.x() - 5, centre.y()), kWhitePixel);
    EXPECT_EQ(image.pixel(centre.x(), centre.y() + 5), kWhitePixel);
}

TEST(MapRender, LabelBoxIsWhiteOverTheContoursWithItsText)
{
    ProjectData data = fixtureProject();
    const QImage image = renderFixture(1200, 1000, data);
    // Box (616, 756)-(712, 732) logical is device x 616..712, y 244..268; the red line
    // x = 664 runs through it but is hidden inside.
    EXPECT_EQ(image.pixel(664, 300), kRedPixel);
    EXPECT_EQ(image.pixel(664, 230), kRedPixel);
    const QRect box(617, 245, 95, 23);
    EXPECT_EQ(countPixels(image, box, [](QRgb p) { return p == kRedPixel; }), 0);
    // Text " 7.25" (5 cells, 70 units) centred: x 629..699, starting at the upper edge.
    const QRect text = darkBounds(image, box);
    ASSERT_FALSE(text.isNull());
    EXPECT_GE(text.left(), 629 + 14 - 1);  // the first cell is a blank
    EXPECT_LE(text.right(), 699);
    EXPECT_GE(text.top(), 244);
    EXPECT_LE(text.bottom(), 244 + 20);
}

TEST(MapRender, AxesTextIsBlackAndUprightInItsCell)
{
    ProjectData data = fixtureProject();
    const QImage image = renderFixture(1200, 1000, data);
    // "Y" has its cell's upper-left corner at logical (177, 570), device (177, 430).
    const QRect y = darkBounds(image, QRect(160, 410, 50, 60));
    ASSERT_FALSE(y.isNull());
    EXPECT_GE(y.left(), 177);
    EXPECT_LE(y.right(), 177 + 14);
    EXPECT_GE(y.top(), 430);
    EXPECT_LE(y.bottom(), 430 + 20);
    // Upright: the two arms of a Y are at the top of the cell, the stem below.
    EXPECT_GT(y.width(), 5);
    EXPECT_GT(y.height(), 8);
    // " 1000" of the y axis at device (218, 71): four digits in cells 2 to 5.
    const QRect label = darkBounds(image, QRect(200, 60, 100, 40));  // the tick starts at 306
    ASSERT_FALSE(label.isNull());
    EXPECT_GE(label.left(), 218 + 14);
    EXPECT_LE(label.right(), 218 + 70);
    EXPECT_GT(countPixels(image, label, [](QRgb p) { return qGray(p) < 40; }), 20);
}

TEST(MapRender, MapFontCellIs14By20LogicalUnits)
{
    for (int scaleTimes2 : {1, 2, 4}) {
        const int w = 600 * scaleTimes2, h = 500 * scaleTimes2;
        const double k = scaleTimes2 / 2.0;
        const QImage image = renderMapImage(w, h, [](MapCanvas& canvas) {
            canvas.setMapMapping(canvas.outputWidth(), canvas.outputHeight());
            canvas.selectFont(MapFont{20, 14, 400});
            canvas.setBackgroundMode(BackgroundMode::Transparent);
            canvas.textOut(100, 500, "MMMMMMMMMMMMMMMMMMMM");
        });
        const QRect text = darkBounds(image, image.rect());
        SCOPED_TRACE(k);
        ASSERT_FALSE(text.isNull());
        // Twenty cells of 14 units: 280 units, less the side bearings of the first and last M.
        EXPECT_NEAR(text.width(), 280 * k, 14 * k);
        EXPECT_NEAR(text.left(), 100 * k, 3 * k + 1);
        EXPECT_GE(text.top(), int((1000 - 500) * k) - 1);
        EXPECT_LE(text.bottom(), int((1000 - 500 + 20) * k) + 1);
    }
}

TEST(MapRender, OpaqueTextIsBackedWithTheBackgroundColour)
{
    const QImage image = renderMapImage(1200, 1000, [](MapCanvas& canvas) {
        canvas.setMapMapping(canvas.outputWidth(), canvas.outputHeight());
        canvas.fillRect(LogicalRect{0, 1000, 1200, 0}, Brush{Brush::Solid, kBlue});
        canvas.selectFont(MapFont{20, 14, 400});
        canvas.setBackgroundColor(kWhite);
        canvas.setBackgroundMode(BackgroundMode::Opaque);
        canvas.textOut(100, 500, " 1.00");
        canvas.setBackgroundMode(BackgroundMode::Transparent);
        canvas.textOut(100, 300, " 1.00");
    });
    // The opaque cell row: white except glyph pixels; the transparent one keeps the blue.
    EXPECT_EQ(image.pixel(103, 505), kWhitePixel);
    EXPECT_EQ(image.pixel(103, 705), kBluePixel);
    EXPECT_EQ(image.pixel(102, 519), kWhitePixel);
    EXPECT_EQ(image.pixel(171, 505), kBluePixel);  // just right of the five cells
}

TEST(MapRender, MapIsAnchoredAtTheLowerLeftOfTheImage)
{
    ProjectData data = fixtureProject();
    // A wide image keeps scale 1: the map fills the left 1200 columns.
    const QImage wide = renderFixture(2000, 1000, data);
    EXPECT_EQ(wide.pixel(664, 431), kRedPixel);
    EXPECT_EQ(countPixels(wide, QRect(1201, 0, 799, 1000), [](QRgb p) { return p != kWhitePixel; }), 0);
    // A tall one too: the map fills the bottom 1000 rows.
    const QImage tall = renderFixture(1200, 1600, data);
    EXPECT_EQ(tall.pixel(664, 431 + 600), kRedPixel);
    EXPECT_EQ(countPixels(tall, QRect(0, 0, 1200, 599), [](QRgb p) { return p != kWhitePixel; }), 0);
    // At half scale the inner line sits at logical 569 * 0.5 from the bottom.
    const QImage half = renderFixture(600, 500, data);
    EXPECT_EQ(half.pixel(400, 500 - 285), kRedPixel);
}

TEST(MapRender, EmptyOrImpossibleImagesAreNull)
{
    int calls = 0;
    EXPECT_TRUE(renderMapImage(0, 100, [&](MapCanvas&) { ++calls; }).isNull());
    EXPECT_TRUE(renderMapImage(100, -1, [&](MapCanvas&) { ++calls; }).isNull());
    EXPECT_EQ(calls, 0);
    const QImage white = renderMapImage(10, 10, [&](MapCanvas&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(white.pixel(5, 5), kWhitePixel);
}

TEST(MapRender, SegmentsAreFlushedBeforeOtherDrawingAndAtTheEnd)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        QPainterCanvas canvas(painter, 240, 200);  // scale 0.2
        canvas.selectPen(Pen{Pen::Solid, kRed, 0});
        canvas.moveTo(0, 500);
        canvas.lineTo(1200, 500);
        // The fill must cover the red line drawn before it.
        canvas.fillRect(LogicalRect{400, 600, 600, 400}, Brush{Brush::Solid, kWhite});
        canvas.moveTo(0, 250);
        canvas.lineTo(1200, 250);
    }
    painter.end();
    EXPECT_EQ(image.pixel(40, 100), kRedPixel);
    EXPECT_EQ(image.pixel(100, 100), kWhitePixel);
    EXPECT_EQ(image.pixel(100, 150), kRedPixel);
}

// Rings drawn by the painter in their exact colours, where the recording canvas puts them:
// around each monitoring symbol and beside the legend's three rows.
TEST(MapRender, ReceptorRingsInTheirColoursOnTheMapAndInTheLegend)
{
    ProjectData data = test::receptorProject();
    const ProjectExtensions extensions = test::receptorExtensions();
    ViewLayout layout;
    const QImage image = renderMapImage(1200, 1000, [&](MapCanvas& canvas) { drawMapView(canvas, data, extensions, layout); });
    ASSERT_FALSE(image.isNull());
    const MapFont font = mapFontFor(layout);
    const int radius = receptorRingRadius(font);
    const Rgb colours[] = {kReceptorOkColor, kReceptorAtRiskColor, kReceptorExceededColor};
    auto count = [&](const QRect& area, Rgb c) {
        int n = 0;
        const QRect r = area.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += image.pixel(x, y) == qRgb(c.r, c.g, c.b);
        return n;
    };
    for (std::size_t k = 0; k < 3; ++k) {
        const LogicalPoint p = worldToLogical(data, layout, data.monitorX[k + 1], data.monitorY[k + 1]);
        // At 1200 x 1000 a logical unit is a pixel, y measured from the bottom.
        const QRect around(p.x + font.width / 2 - radius - 3, 1000 - (p.y - font.height / 2) - radius - 3,
                           2 * radius + 7, 2 * radius + 7);
        EXPECT_GT(count(around, colours[k]), 2 * radius) << "ring " << k;
        for (std::size_t other = 0; other < 3; ++other) {
            if (other != k) {
                EXPECT_EQ(count(around, colours[other]), 0) << "ring " << k << " in colour " << other;
            }
        }
    }
    const QRect legend(layout.frameX1 - kLegendReserve, 1000 - layout.frameY1, kLegendReserve, 400);
    for (const Rgb& c : colours)
        EXPECT_GT(count(legend, c), 10);
}

}  // namespace
}  // namespace sorvan
