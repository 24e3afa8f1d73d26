// SPDX-License-Identifier: MIT
// The map at another time than the pumping time: the Map time dialog, the Hydrographs
// window's time axis, the caption, the readout, Reset and Use as pumping time.
#include "desktopfixture.h"

#include "dialogs/maptimedlg.h"
#include "document/hydrographview.h"
#include "framework/commandids.h"
#include "model/units.h"
#include "render/hydrographplot.h"
#include "render/mapping.h"
#include "render/recordingcanvas.h"

#include <QFile>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>

namespace sorvan::test {
namespace {

class MapTime : public DesktopTest {
protected:
    // Minutes, two monitoring wells, a schedule: its hydrograph times are in minutes.
    CQuorlinDoc* openStepTest() { return openExample("step-test.svp"); }

    // The Map time dialog: the slider moved to time n, then the named buttons clicked in turn.
    static ModalDriver::Step slideAndClick(int n, std::vector<QString> buttons, QString* label = nullptr)
    {
        return [n, buttons, label](QWidget* w) {
            auto* dialog = qobject_cast<CMapTimeDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->slider()->setValue(n);
            if (label)
                *label = dialog->timeLabel()->text();
            for (const QString& name : buttons) {
                QPushButton* button = name == "show" ? dialog->showButton()
                                      : name == "use" ? dialog->useButton()
                                      : name == "reset" ? dialog->resetButton()
                                                        : nullptr;
                if (button)
                    click(button);
            }
            if (dialog->isVisible())
                dialog->reject();
        };
    }

    // The readout of the status bar with the pointer at a pixel of the map.
    QString readout(CQuorlinView* map, QPoint at)
    {
        moveTo(map, at);
        return m_host.statusBar()->GetPaneText(1);
    }

    static std::vector<std::string> texts(CQuorlinView* map)
    {
        RecordingCanvas canvas;
        map->OnDraw(canvas);
        std::vector<std::string> out;
        for (const CanvasOp& op : canvas.ops())
            if (op.kind == CanvasOp::TextOut)
                out.push_back(op.text);
        return out;
    }

    static bool hasText(const std::vector<std::string>& all, const std::string& text)
    {
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

// The time shown is that of the hydrographs: the map's monitoring values at it are the
// curves' values there (computed apart, by the hydrographs' own pass over all times), and
// the grid is the one the project gives once that time is made its pumping time.
TEST_F(MapTime, SliderShowsAHydrographTimeWithCaptionThenUseMakesItThePumpingTime)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* map = view(doc);
    CHydrographView* window = openHydrographs(doc);
    ASSERT_NE(window, nullptr);
    const HydrographPlot plot = window->plot();
    ASSERT_EQ(plot.times.size(), 68u);
    const std::size_t n = 40;
    const float t = plot.times[n];
    ASSERT_LT(t, plot.mapTime);
    const float pumpingTime = projectData().pumpingTime;
    const std::vector<float> pumpingGrid = projectData().drawdownGrid;
    const QImage atPumpingTime = paint(map);
    const QPoint at(600, 500);
    const QString pumpingReadout = readout(map, at);

    ASSERT_TRUE(state(map, cmd::MapTime).enabled());
    QString label;
    {
        ModalDriver driver;
        driver.then("map time", slideAndClick(int(n), { "show" }, &label));
        command(map, cmd::MapTime);
        EXPECT_TRUE(driver.finished());
    }
    const std::string shown = mapTimeText(t, "min");
    EXPECT_EQ(label, QString::fromStdString("t = " + shown));
    ASSERT_EQ(map->shownTime(), std::optional<float>(t));
    // The project is as it was: not its pumping time, not modified, its own grid.
    EXPECT_EQ(projectData().pumpingTime, pumpingTime);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(projectData().drawdownGrid, pumpingGrid);

    // Every surface draws through OnDraw: the caption is there, with the monitoring
    // values of that time in the wells' labels (drawn when the map shows them).
    const std::vector<std::string> drawn = texts(map);
    EXPECT_TRUE(hasText(drawn, "t = " + shown + " (not the pumping time)"));
    const QImage atShownTime = paint(map);
    if (qEnvironmentVariableIsSet("SORVAN_SHOT_DIR"))
        atShownTime.save(qEnvironmentVariable("SORVAN_SHOT_DIR") + QStringLiteral("/map-at-time.png"));
    EXPECT_NE(atShownTime, atPumpingTime);
    // The caption stands above the frame, where the pumping time's map has only white.
    int dark = 0;
    for (int y = 0; y < 1000 - 920; ++y)
        for (int x = 180; x < 700; ++x)
            dark += atShownTime.pixelColor(x, y).lightness() < 128 && atPumpingTime.pixelColor(x, y).lightness() >= 128;
    EXPECT_GT(dark, 20);
    // The files carry it too: the BMP's pixels, the EMF's text record (UTF-16).
    {
        ModalDriver bmp;
        bmp.then("save", chooseFile(path(QStringLiteral("at-time.bmp"))));
        ASSERT_TRUE(map->OnCmdMsg(cmd::ExportAsBmp, nullptr));
        EXPECT_TRUE(bmp.finished());
        const QImage image(path(QStringLiteral("at-time.bmp")));
        ASSERT_EQ(image.size(), atShownTime.size());
        int darkInFile = 0;
        for (int y = 0; y < 1000 - 920; ++y)
            for (int x = 180; x < 700; ++x)
                darkInFile += image.pixelColor(x, y).lightness() < 128;
        EXPECT_GT(darkInFile, 20);
        ModalDriver emf;
        emf.then("save", chooseFile(path(QStringLiteral("at-time.emf"))));
        ASSERT_TRUE(map->OnCmdMsg(cmd::ExportAsMetafile, nullptr));
        EXPECT_TRUE(emf.finished());
        QFile file(path(QStringLiteral("at-time.emf")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString caption = QStringLiteral("(not the pumping time)");
        const QByteArray utf16(reinterpret_cast<const char*>(caption.utf16()), caption.size() * 2);
        EXPECT_TRUE(file.readAll().contains(utf16));
    }
    // The Hydrographs window marks the map's time.
    EXPECT_EQ(window->plot().mapTime, t);

    const QString shownReadout = readout(map, at);
    EXPECT_NE(shownReadout, pumpingReadout);

    {
        ModalDriver driver;
        driver.then("map time", slideAndClick(int(n), { "use" }));
        command(map, cmd::MapTime);
        EXPECT_TRUE(driver.finished());
    }
    EXPECT_FALSE(map->shownTime());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(projectData().labelCount, 0);
    paint(map);
    ASSERT_EQ(projectData().resultsValid, 1);
    EXPECT_EQ(projectData().pumpingTime, t); // minutes: no conversion
    EXPECT_EQ(readout(map, at), shownReadout);
    EXPECT_EQ(projectData().monitorDrawdown[1], plot.curves[0].values[n]);
    EXPECT_EQ(projectData().monitorDrawdown[2], plot.curves[1].values[n]);
    EXPECT_FALSE(hasText(texts(map), "t = " + shown + " (not the pumping time)"));
    EXPECT_EQ(window->plot().mapTime, t);
}

TEST_F(MapTime, ResetAndAnyChangeOfTheProjectBringBackThePumpingTime)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* map = view(doc);
    const QImage atPumpingTime = paint(map);
    const QPoint at(600, 500);
    const QString pumpingReadout = readout(map, at);
    const std::vector<float> times = map->mapTimeChoices();
    ASSERT_FALSE(times.empty());

    // Show then Reset in the same dialog.
    {
        ModalDriver driver;
        driver.then("map time", slideAndClick(10, { "show", "reset" }));
        command(map, cmd::MapTime);
    }
    EXPECT_FALSE(map->shownTime());
    EXPECT_EQ(paint(map), atPumpingTime);
    EXPECT_EQ(readout(map, at), pumpingReadout);

    // A command that changes the input, through the document's one route.
    ASSERT_TRUE(map->showMapAtTime(times[10]));
    doc->MarkProjectChanged();
    EXPECT_FALSE(map->shownTime());
    // One that only drops the results (as the well functions' choice does).
    paint(map);
    ASSERT_TRUE(map->showMapAtTime(times[10]));
    projectData().resultsValid = 0;
    paint(map);
    EXPECT_FALSE(map->shownTime());
    EXPECT_EQ(projectData().resultsValid, 1);

    // Labels are the pumping time's: none is placed on another time's map.
    ASSERT_TRUE(map->showMapAtTime(times[10]));
    command(map, cmd::LabelDrawdownValues);
    QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(projectData().labelCount, 0);
    EXPECT_TRUE(map->shownTime());
}

// A left click on the time axis shows the time under it, read to three digits.
TEST_F(MapTime, ClickOnTheHydrographTimeAxisShowsThatTime)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* map = view(doc);
    CHydrographView* window = openHydrographs(doc);
    ASSERT_NE(window, nullptr);
    const HydrographPlot& plot = window->plot();
    int first = 0, last = 0;
    std::vector<float> span = plot.times;
    span.insert(span.end(), plot.changeTimes.begin(), plot.changeTimes.end());
    hydrographDecades(span, first, last);
    // The frame's right edge as the window draws it (a window wider than 6:5 widens it).
    RecordingCanvas drawn(window->viewport()->width(), window->viewport()->height());
    window->OnDraw(drawn);
    int right = kPlotRight;
    for (const CanvasOp* op : drawn.opsOf(CanvasOp::Polyline))
        if (op->points.size() == 5 && op->points[0] == LogicalPoint{kPlotLeft, kPlotBottom})
            right = op->points[1].x;
    // A quarter of a decade past 10^first + 2: log10 t = first + 2.25 on a 10^0.25 grid.
    const double decades = last - first;
    const int logicalX = kPlotLeft + int(std::lround((2.25 / decades) * (right - kPlotLeft)));
    const double expected = std::pow(10.0, first + (logicalX - kPlotLeft) * decades / (right - kPlotLeft));
    const IsotropicMapping mapping(window->viewport()->width(), window->viewport()->height());
    const QPoint pixel(int(std::lround(mapping.deviceX(logicalX))), int(std::lround(mapping.deviceY(kPlotBottom - 20))));
    // A click inside the plot, away from the axis, shows nothing.
    QTest::mouseClick(window->viewport(), Qt::LeftButton, {},
        QPoint(pixel.x(), int(std::lround(mapping.deviceY((kPlotBottom + kPlotTop) / 2)))));
    EXPECT_FALSE(map->shownTime());
    QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, pixel);
    ASSERT_TRUE(map->shownTime());
    // Three significant digits of the time under the pixel (within the pixel's width).
    EXPECT_NEAR(*map->shownTime(), expected, expected * 5e-3);
    const double power = std::pow(10.0, std::floor(std::log10(*map->shownTime())) - 2);
    EXPECT_NEAR(*map->shownTime() / power, std::round(*map->shownTime() / power), 1e-3);
    EXPECT_EQ(window->plot().mapTime, *map->shownTime());
    EXPECT_FALSE(doc->IsModified());

    // The right button offers both ways; "Show the pumping time" resets the map.
    QContextMenuEvent context(QContextMenuEvent::Mouse, pixel, window->viewport()->mapToGlobal(pixel));
    QApplication::sendEvent(window->viewport(), &context);
    auto* menu = window->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList offered;
    for (QAction* action : menu->actions()) {
        offered << action->text();
        if (action->text() == QStringLiteral("Show the pumping time") && action->isEnabled())
            action->trigger();
    }
    menu->close();
    EXPECT_EQ(offered, (QStringList { QStringLiteral("Show the map at this time"), QStringLiteral("Show the pumping time") }));
    EXPECT_FALSE(map->shownTime());
    EXPECT_EQ(window->plot().mapTime, projectData().pumpingTime); // minutes
}

// In days the field is held in minutes while computed: the time shown and the time used
// are the same time in the user's unit, whichever unit the fields are in.
TEST_F(MapTime, DaysAreShownAndUsedAsTheUserGivesThem)
{
    auto* doc = static_cast<CQuorlinDoc*>(
        m_template->OpenDocumentFile(QStringLiteral(SORVAN_EXAMPLES_DIR "/metres-days.svp")));
    ASSERT_NE(doc, nullptr);
    CQuorlinView* map = view(doc);
    sizeView(map);
    paint(map);
    ASSERT_EQ(projectData().resultsValid, 1);
    ASSERT_EQ(projectData().timeUnit, 2);
    const float before = convertTime(projectData(), projectData().pumpingTime, kToUserUnits);
    const float t = before / 4;
    const std::vector<QPoint> pixels { { 400, 400 }, { 600, 500 }, { 800, 700 } };
    std::vector<QString> atPumping, shown;
    for (QPoint p : pixels)
        atPumping.push_back(readout(map, p));
    ASSERT_TRUE(map->showMapAtTime(t));
    EXPECT_TRUE(hasText(texts(map), "t = " + mapTimeText(t, "d") + " (not the pumping time)"));
    for (QPoint p : pixels)
        shown.push_back(readout(map, p));
    EXPECT_NE(shown, atPumping);
    map->usePumpingTime(t);
    paint(map);
    ASSERT_EQ(projectData().resultsValid, 1);
    EXPECT_FLOAT_EQ(convertTime(projectData(), projectData().pumpingTime, kToUserUnits), t);
    for (std::size_t k = 0; k < pixels.size(); ++k)
        EXPECT_EQ(readout(map, pixels[k]), shown[k]);
}

TEST(MapTimeText, FourDigitsAndNoExponentForLargeTimes)
{
    EXPECT_EQ(mapTimeText(37.6f, "min"), "37.6 min");
    EXPECT_EQ(mapTimeText(0.5f, "d"), "0.5 d");
    EXPECT_EQ(mapTimeText(123.456f, "min"), "123.5 min");
    EXPECT_EQ(mapTimeText(250000.0f, "min"), "250000 min");
}

} // namespace
} // namespace sorvan::test
