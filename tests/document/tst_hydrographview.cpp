// SPDX-License-Identifier: MIT
// The step-test example on the desktop: the schedule table, the Hydrographs window, its CSV, print and export, points.
#include "desktopfixture.h"

#include "dialogs/pointsdlg.h"
#include "dialogs/scheduledlg.h"
#include "dialogs/timesdlg.h"
#include "dialogs/welldlg.h"
#include "document/hydrographview.h"
#include "document/mapprinting.h"
#include "framework/commandids.h"
#include "model/projectfile.h"
#include "render/hydrographplot.h"
#include "report/hydrographcsv.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTableWidget>

namespace sorvan::test {
namespace {

// Drives the step-test example through the real desktop windows and checks what reaches the
// project, the screen and the exported files. Each test opens the example, issues commands through
// the map's view or the Hydrographs window, then reads the shared projectData() and
// projectExtensions() or the window's plot(). Commands that open dialogs do not return until the
// dialogs are closed, so a ModalDriver must be given its steps before the command is issued;
// finished() afterwards tells whether they all ran. Changes made in the dialogs land in the shared
// project state, and the Hydrographs window is expected to follow it while open.
class HydrographWindow : public DesktopTest {
protected:
    CQuorlinDoc* openStepTest() { return openExample("step-test.svp"); }

    // Gives an empty array when the file cannot be opened, so a missing export shows up as a
    // failed content check in the calling test.
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(HydrographWindow, ShowsTheCurvesOfTheMonitoringWellsEndingAtTheMapsValues)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    // The curve ends are compared with the map's monitoring values below, and those mean something
    // only once the map has been computed.
    ASSERT_EQ(projectData().resultsValid, 1);
    CHydrographView* window = openHydrographs(doc);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(doc->views().size(), 2);
    // A second View > Hydrographs brings the same window back.
    command(view(doc), cmd::Hydrographs);
    EXPECT_EQ(doc->views().size(), 2);

    const HydrographPlot& plot = window->plot();
    EXPECT_EQ(window->problem(), "");
    ASSERT_EQ(plot.curves.size(), 2u);
    EXPECT_EQ(plot.curves[0].name, "OW-1");
    EXPECT_EQ(plot.curves[1].name, "OW-2");
    // 60 log-spaced times, and the end of each step at 120, 240, 360 and 480 min and a
    // time just after it.
    ASSERT_EQ(plot.times.size(), 68u);
    // Index 0 of monitorDrawdown belongs to the pumping well, so curve 0 pairs with entry 1 and
    // curve 1 with entry 2. The comparison is exact: the last output time must be the map's own
    // time and both computations must give the same float.
    EXPECT_EQ(plot.curves[0].values.back(), projectData().monitorDrawdown[1]);
    EXPECT_EQ(plot.curves[1].values.back(), projectData().monitorDrawdown[2]);
    // Five entries for four pumping steps: the start at 0, three rate changes and the shut-down at
    // 480.
    EXPECT_EQ(plot.changeTimes, (std::vector<float> { 0, 120, 240, 360, 480 }));
    EXPECT_EQ(plot.timeUnit, "min");
    // Rise, steps and recovery: the near well peaks before the shut-down and falls after.
    const std::vector<float>& near = plot.curves[0].values;
    // Times and values run in parallel, so the index of the largest drawdown also finds its time.
    // With equal maxima, max_element gives the first.
    const auto peak = std::max_element(near.begin(), near.end()) - near.begin();
    // Exact equality holds because the end of each step is put into the times as a value of its
    // own; the log-spaced times alone need not hit 480.
    EXPECT_EQ(plot.times[std::size_t(peak)], 480.0f);
    EXPECT_LT(near.back(), 0.5f * near[std::size_t(peak)]);

    // The window shows the plot: its curves' colours are on the screen.
    const QImage shown = window->viewport()->grab().toImage();
    // Saving a picture is optional and has no part in the checks; it happens only when the
    // variable names a folder.
    if (qEnvironmentVariableIsSet("SORVAN_SHOT_DIR"))
        shown.save(qEnvironmentVariable("SORVAN_SHOT_DIR") + QStringLiteral("/hydrographs.png"));
    // Counts pixels of exactly pure blue. Pixels blended with the background by smoothing do not
    // count, so the threshold is a modest number and not the length of the curve.
    int blue = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            blue += shown.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_GT(blue, 50);
}

TEST_F(HydrographWindow, OpensWithinTheDocumentAreaOfASmallMainWindow)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    // The main window must shrink before the Hydrographs window opens, since the test is about the
    // size chosen at opening. Processing events lets the document area take its new size first.
    m_host.window().resize(950, 700);
    QApplication::processEvents();
    CHydrographView* window = openHydrographs(doc);
    ASSERT_NE(window, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(frameOf(window));
    ASSERT_NE(frame, nullptr);
    // A subwindow's geometry is given in the coordinates of the area's viewport, so the two
    // rectangles can be compared without mapping.
    const QRect area = frame->mdiArea()->viewport()->rect();
    ASSERT_LT(area.height(), 750);
    EXPECT_TRUE(area.contains(frame->geometry())) << frame->geometry().height() << " in " << area.height();
    // Fitting inside is not enough: a window squeezed to a sliver would pass the check above, so
    // it must also fill more than half the height.
    EXPECT_GT(frame->height(), area.height() / 2);
}

TEST_F(HydrographWindow, TitleTellsTheWindowFromTheMapOfTheSameFile)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    CHydrographView* window = openHydrographs(doc);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(frameOf(view(doc))->windowTitle(), "step-test.svp");
    EXPECT_EQ(frameOf(window)->windowTitle(), "step-test.svp - Hydrographs");
    ModalDriver save;
    save.then("save as", chooseFile(path(QStringLiteral("renamed.svp"))));
    // The command goes to the map's view only, yet both frames must take the new name, because the
    // title comes from the document they share.
    command(view(doc), cmd::FileSaveAs);
    ASSERT_TRUE(save.finished());
    EXPECT_EQ(frameOf(view(doc))->windowTitle(), "renamed.svp");
    EXPECT_EQ(frameOf(window)->windowTitle(), "renamed.svp - Hydrographs");
}

TEST_F(HydrographWindow, ExportsTheCsvAndPrintsAndExportsThePlot)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    CHydrographView* window = openHydrographs(doc);
    ASSERT_NE(window, nullptr);

    ModalDriver csv;
    // The name is given without an extension and read back as curves.csv, so the export has to add
    // it.
    csv.then("save", chooseFile(path(QStringLiteral("curves"))));
    ASSERT_TRUE(window->OnCmdMsg(cmd::ExportHydrographsCsv, nullptr));
    EXPECT_TRUE(csv.finished());
    const QByteArray text = fileBytes(path(QStringLiteral("curves.csv")));
    EXPECT_TRUE(text.startsWith("time [min],OW-1 [ft],OW-2 [ft]\n")) << text.left(60).toStdString();
    // One header line and 68 times make 69 lines, the last one also ended by a newline.
    EXPECT_EQ(text.count('\n'), 69);
    EXPECT_TRUE(text.contains("\n480,")) << text.toStdString();

    ModalDriver bmp;
    bmp.then("save", chooseFile(path(QStringLiteral("plot.bmp"))));
    ASSERT_TRUE(window->OnCmdMsg(cmd::ExportAsBmp, nullptr));
    EXPECT_TRUE(bmp.finished());
    const QImage image(path(QStringLiteral("plot.bmp")));
    EXPECT_FALSE(image.isNull());

    QPrinter printer(QPrinter::HighResolution);
    // PDF output goes to a file, so the test needs no printer on the machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("plot.pdf")));
    // The page is drawn by the same OnDraw that serves the window, here on the printer's canvas.
    ASSERT_TRUE(printMapPage(printer, [window](MapCanvas& canvas) { window->OnDraw(canvas); }));
    EXPECT_TRUE(fileBytes(path(QStringLiteral("plot.pdf"))).startsWith("%PDF"));
}

TEST_F(HydrographWindow, ScheduleTableRefusesBadRowsByNumberAndTakesGoodOnes)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    // A copy, not a reference: accepting the dialog changes the live schedules, and the first
    // well's must be compared with its earlier state.
    const std::vector<WellSchedule> before = projectExtensions().schedules;
    ModalDriver driver;
    driver
        .then("schedules",
            [](QWidget* w) {
                auto* dialog = qobject_cast<CScheduleDlg*>(w);
                ASSERT_NE(dialog, nullptr);
                QTableWidget* table = dialog->table();
                // The list rate does not count for a scheduled well, and the note says so in full.
                const auto* note = dialog->findChild<QLabel*>(QStringLiteral("scheduleNote"));
                ASSERT_NE(note, nullptr);
                EXPECT_TRUE(note->text().contains(QStringLiteral("whatever its rate in the well list, even 0")));
                // The label is at least as high as its wrapped text needs at this width, so no
                // line of the note is cut off.
                EXPECT_GE(note->height(), note->heightForWidth(note->width()));
                EXPECT_EQ(table->rowCount(), 5);
                EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Start time [min]");
                EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Rate [gal/min]");
                // Row 6: a step of OW-1 at 10, then row 7 before it.
                click(dialog->findChild<QPushButton*>(QStringLiteral("addStep")));
                // Table rows count from 0 and messages from 1: index 5 is row 6. Entry 1 of the
                // box is well 1, OW-1.
                qobject_cast<QComboBox*>(table->cellWidget(5, 0))->setCurrentIndex(1);
                table->item(5, 1)->setText(QStringLiteral("10"));
                table->item(5, 2)->setText(QStringLiteral("50"));
                // Adds row 7 for the same well with start 5 and rate 0. As 5 is before row 6's 10,
                // accepting must be refused.
                dialog->addRow(1, QStringLiteral("5"), QStringLiteral("0"));
                dialog->accept();
            })
        .then("message", [](QWidget* w) {
            EXPECT_TRUE(qobject_cast<QMessageBox*>(w)->text().startsWith(QStringLiteral("Row 7: the start time must be later than that of row 6")))
                << qobject_cast<QMessageBox*>(w)->text().toStdString();
            qobject_cast<QMessageBox*>(w)->accept();
        })
        .then("schedules again", [](QWidget* w) {
            auto* dialog = qobject_cast<CScheduleDlg*>(w);
            QTableWidget* table = dialog->table();
            // Only the start time is corrected; 60 is later than 10, so the table passes. The well
            // and rates are not typed again, which shows that the refused dialog kept its rows.
            table->item(6, 1)->setText(QStringLiteral("60"));
            dialog->accept();
        });
    command(view(doc), cmd::PumpingSchedules);
    EXPECT_TRUE(driver.finished()) << driver.pending().join(", ").toStdString();
    const std::vector<WellSchedule>& after = projectExtensions().schedules;
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1].well, 1);
    // A schedule may begin later than 0: the first step of OW-1 starts at 10 and is kept as typed.
    EXPECT_EQ(after[1].steps, (std::vector<ScheduleStep> { { 10, 50 }, { 60, 0 } }));
    // Accepting only drops the results. They are computed again at the next paint, which is why
    // the monitoring count is read after paint() below.
    EXPECT_EQ(projectData().resultsValid, 0);
    EXPECT_TRUE(doc->IsModified());
    // OW-1 pumps now: the map has one monitoring well left.
    paint(view(doc));
    EXPECT_EQ(projectData().monitorCount, 1);
}

TEST_F(HydrographWindow, AClickInPointModeAddsAPointWithItsOwnCurve)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* map = view(doc);
    CHydrographView* window = openHydrographs(doc);
    ASSERT_EQ(window->plot().curves.size(), 2u);
    command(map, cmd::HydrographPointMode);
    EXPECT_TRUE(state(map, cmd::HydrographPointMode).checked());
    const ViewLayout& layout = viewLayout();
    // The middle of the plot as a pixel. Logical y grows upwards and pixel y downwards in a view
    // 1000 pixels high, so logical 570 would be pixel row 430.
    const QPoint inside((layout.plotX0 + layout.plotX1) / 2, 1000 - (layout.plotY0 + layout.plotY1) / 2);
    QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(projectExtensions().hydrographPoints.size(), 1u);
    EXPECT_EQ(projectExtensions().hydrographPoints[0].name, "P1");
    // The tolerance allows for the click landing on a whole pixel.
    EXPECT_NEAR(projectExtensions().hydrographPoints[0].x, 500, 20);
    // In point mode the click must not also place a drawdown label.
    EXPECT_EQ(projectData().labelCount, 0);
    EXPECT_TRUE(doc->IsModified());
    // The window was open before the click and is not opened again, so it must pick up the new
    // point by itself.
    ASSERT_EQ(window->plot().curves.size(), 3u);
    EXPECT_EQ(window->plot().curves[2].name, "P1");
    // The point is drawn on the map: its cross in the points' green.
    const QImage shown = paint(map);
    if (qEnvironmentVariableIsSet("SORVAN_SHOT_DIR"))
        shown.save(qEnvironmentVariable("SORVAN_SHOT_DIR") + QStringLiteral("/map-with-point.png"));
    int green = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            green += shown.pixelColor(x, y) == QColor(0, 110, 0);
    EXPECT_GT(green, 10);
}

TEST_F(HydrographWindow, PointsTableNamesPlacesAndDeletesPointsKeepingTheMap)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    // Written straight into the project without marking the document changed, so the modified flag
    // checked at the end can be credited to the dialog.
    projectExtensions().hydrographPoints = { { "P1", 100, 100 }, { "P2", 900, 900 } };
    ModalDriver driver;
    driver
        .then("points",
            [](QWidget* w) {
                auto* dialog = qobject_cast<CPointsDlg*>(w);
                ASSERT_NE(dialog, nullptr);
                QTableWidget* table = dialog->table();
                ASSERT_EQ(table->rowCount(), 2);
                EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "X [ft]");
                table->selectRow(0);
                // Deleting P1 moves P2 up to row 0, so the point added next is at index 1.
                click(dialog->findChild<QPushButton*>(QStringLiteral("deletePoint")));
                click(dialog->findChild<QPushButton*>(QStringLiteral("addPoint")));
                // Repeats the name of row 0 on purpose, to bring up the refusal of duplicate
                // names.
                table->item(1, 0)->setText(QStringLiteral("P2"));
                table->item(1, 1)->setText(QStringLiteral("250.5"));
                table->item(1, 2)->setText(QStringLiteral("-40"));
                dialog->accept();
            })
        .then("message", [](QWidget* w) {
            EXPECT_EQ(qobject_cast<QMessageBox*>(w)->text(), "Row 2: another point has this name.");
            qobject_cast<QMessageBox*>(w)->accept();
        })
        .then("points again", [](QWidget* w) {
            auto* dialog = qobject_cast<CPointsDlg*>(w);
            // Only the name is replaced; the coordinates typed before the refusal must still be
            // there, as the comparison after the command shows.
            dialog->table()->item(1, 0)->setText(QStringLiteral("Spring"));
            dialog->accept();
        });
    command(view(doc), cmd::HydrographPoints);
    EXPECT_TRUE(driver.finished()) << driver.pending().join(", ").toStdString();
    EXPECT_EQ(projectExtensions().hydrographPoints,
        (std::vector<HydrographPoint> { { "P2", 900, 900 }, { "Spring", 250.5f, -40 } }));
    // Points only choose where curves are computed, so editing them must leave the map's results
    // valid.
    EXPECT_EQ(projectData().resultsValid, 1);
    EXPECT_TRUE(doc->IsModified());
    command(view(doc), cmd::Hydrographs);
    ASSERT_NE(hydrographView(doc), nullptr);
    // Two monitoring wells come first, then the two points, so the second point is curve 3.
    ASSERT_EQ(hydrographView(doc)->plot().curves.size(), 4u);
    EXPECT_EQ(hydrographView(doc)->plot().curves[3].name, "Spring");
}

// Add after a deletion takes a number no row carries: the points keep distinct names in the
// table, the records and the saved file.
TEST_F(HydrographWindow, PointsAddedAfterADeletionTakeNamesNoOtherPointCarries)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    projectExtensions().hydrographPoints = { { "P1", 100, 100 }, { "P2", 900, 900 } };
    ModalDriver driver;
    driver.then("points", [](QWidget* w) {
        auto* dialog = qobject_cast<CPointsDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        QTableWidget* table = dialog->table();
        QPushButton* add = dialog->findChild<QPushButton*>(QStringLiteral("addPoint"));
        // Adds P3, then P1 is deleted and Add is clicked again with P2 and P3 left. A number taken
        // from the row count would be 2 + 1 and repeat P3; the expected name is P4, and the freed
        // P1 is not reused.
        click(add);
        table->selectRow(0);
        click(dialog->findChild<QPushButton*>(QStringLiteral("deletePoint")));
        click(add);
        QStringList names;
        for (int row = 0; row < table->rowCount(); ++row) {
            names << table->item(row, 0)->text();
            // Gives each row its own x, 0, 10 and 20, so a mix-up of rows would show in the
            // comparison.
            table->item(row, 1)->setText(QString::number(10 * row));
            table->item(row, 2)->setText(QStringLiteral("5"));
        }
        EXPECT_EQ(names, (QStringList{ "P2", "P3", "P4" }));
        dialog->accept();
    });
    command(view(doc), cmd::HydrographPoints);
    ASSERT_TRUE(driver.finished()) << driver.pending().join(", ").toStdString();
    const std::vector<HydrographPoint> expected{ { "P2", 0, 5 }, { "P3", 10, 5 }, { "P4", 20, 5 } };
    EXPECT_EQ(projectExtensions().hydrographPoints, expected);

    ASSERT_TRUE(doc->OnSaveDocument(path("points.svp")));
    // The file is read into fresh structures, so the names compared come from the disk and not
    // from the project in memory.
    ProjectData read;
    ASSERT_TRUE(initProjectData(read));
    ProjectExtensions readExtensions;
    ASSERT_TRUE(readProjectFile(path("points.svp").toStdString(), read, readExtensions));
    EXPECT_EQ(readExtensions.hydrographPoints, expected);
}

TEST_F(HydrographWindow, TimesDialogSetsTheOutputTimesAndEmptyGivesTheDefault)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    // Builds a dialog step for a given text. The inner lambda holds its own copy, because it runs
    // later, when the argument no longer exists.
    const auto type = [](const QString& text) {
        return [text](QWidget* w) {
            auto* dialog = qobject_cast<CTimesDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->field()->setText(text);
            dialog->accept();
        };
    };
    ModalDriver driver;
    // The third time equals the second: times must strictly increase, so equality is refused too.
    driver.then("times", type(QStringLiteral("1, 10, 10")))
        .then("message", [](QWidget* w) {
            EXPECT_EQ(qobject_cast<QMessageBox*>(w)->text(), "Time 3: must be later than the time before.");
            qobject_cast<QMessageBox*>(w)->accept();
        })
        .then("times again", type(QStringLiteral("1, 10 100;1440")));
    command(view(doc), cmd::HydrographTimes);
    EXPECT_TRUE(driver.finished()) << driver.pending().join(", ").toStdString();
    EXPECT_EQ(projectExtensions().outputTimes, (std::vector<float> { 1, 10, 100, 1440 }));
    command(view(doc), cmd::Hydrographs);
    // Times given by the user replace the default list entirely: four, with no step ends added.
    ASSERT_EQ(hydrographView(doc)->plot().times.size(), 4u);
    // The last is the map time: the curve ends at the map's value.
    EXPECT_EQ(hydrographView(doc)->plot().curves[0].values.back(), projectData().monitorDrawdown[1]);

    ModalDriver clear;
    clear.then("times", type(QString()));
    command(view(doc), cmd::HydrographTimes);
    EXPECT_TRUE(projectExtensions().outputTimes.empty());
    // The open window goes from 4 times back to the default 68 once the list is empty.
    EXPECT_EQ(hydrographView(doc)->plot().times.size(), 68u);
}

// The wells dialog moves the last well into a deleted well's slot; the schedule follows.
TEST_F(HydrographWindow, DeletingAWellInTheWellsDialogKeepsTheScheduleWithItsWell)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    // Give OW-2 (the last well) a schedule, then delete OW-1 (index 1): OW-2 moves to 1.
    projectExtensions().schedules.push_back({ 2, { { 0, 25 } } });
    ModalDriver driver;
    driver.then("wells", [](QWidget* w) {
        auto* dialog = qobject_cast<CWellDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        QListWidget* list = dialog->list(CWellDlg::kList);
        // The item's rectangle is in the viewport's coordinates, so the click has to be sent to
        // the viewport and not to the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        click(dialog->button(CWellDlg::kDelete));
        click(dialog->button(CWellDlg::kContinue));
    });
    command(view(doc), cmd::Wells);
    EXPECT_TRUE(driver.finished()) << driver.pending().join(", ").toStdString();
    ASSERT_EQ(projectData().wellCount, 2);
    EXPECT_EQ(projectData().wellName[1], "OW-2");
    ASSERT_EQ(projectExtensions().schedules.size(), 2u);
    EXPECT_EQ(projectExtensions().schedules[0].well, 0);
    // The steps are unchanged and the index went from 2 to 1. Left at 2 it would point past the
    // two remaining wells, 0 and 1.
    EXPECT_EQ(projectExtensions().schedules[1], (WellSchedule { 1, { { 0, 25 } } }));
}

} // namespace
} // namespace sorvan::test
