// SPDX-License-Identifier: MIT
// The map view widget: paint, the status readout, labels by click, its commands and the report.
#include "desktopfixture.h"

#include "framework/commandids.h"
#include "dialogs/condlg.h"
#include "dialogs/flowdlg.h"
#include "dialogs/welldlg.h"
#include "dialogs/mapoptionsdlg.h"
#include "dialogs/wellfunctionsdlg.h"
#include "export/emfcanvas.h"
#include "support/emfrecords.h"
#include "render/recordingcanvas.h"
#include "model/projectfile.h"

#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace sorvan::test {
namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

std::string printed(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

class MapViewTest : public DesktopTest {
protected:
    // Pixel of a logical point in the 1200 x 1000 client area.
    static QPoint pixel(int x, int y) { return {x, 1000 - y}; }

    static void clickAt(CQuorlinView* v, QPoint at) { QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at); }

    QString readout() const { return m_host.statusBar()->GetPaneText(1); }
};

TEST_F(MapViewTest, TheReadoutAtThePlotsLowerLeftCornerShowsTheFirstNode)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->viewport()->size(), QSize(1200, 1000));
    const ProjectData& data = projectData();
    ASSERT_EQ(data.resultsValid, 1);
    ASSERT_EQ(viewLayout().plotX0, 315);
    ASSERT_EQ(viewLayout().plotY0, 220);

    moveTo(v, pixel(315, 220));
    const std::string expected = "x=    0.00,y=    0.00,s=" + printed("%8.2f", data.node(0, 0));
    EXPECT_EQ(readout().toStdString(), expected);

    // Outside the plot the pane keeps its text; the upper and right edges are outside.
    moveTo(v, pixel(1015, 500));
    EXPECT_EQ(readout().toStdString(), expected);
    moveTo(v, pixel(600, 920));
    EXPECT_EQ(readout().toStdString(), expected);

    // The centre, where the well stands: x = (665 - 315) / 0.7 = 500 within float rounding.
    moveTo(v, pixel(665, 570));
    EXPECT_TRUE(readout().startsWith("x=  500.00,y=  500.00,s=")) << readout().toStdString();

    // Closing the window takes its readout with it.
    delete frameOf(v);
    EXPECT_TRUE(readout().isEmpty()) << readout().toStdString();
}

TEST_F(MapViewTest, TheReadoutUsesTheMappingOfTheClientAreaItWasDrawnIn)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    // Half the size: a logical unit is half a pixel, the logical window anchored low left.
    QWidget* frame = frameOf(v);
    frame->resize(frame->size() - QSize(600, 500));
    ASSERT_EQ(v->viewport()->size(), QSize(600, 500));
    paint(v);
    moveTo(v, QPoint(158, 500 - 110));  // logical (316, 220)
    EXPECT_TRUE(readout().startsWith("x=    1.43,y=    0.00,s=")) << readout().toStdString();
}

TEST_F(MapViewTest, BeforeTheFirstMapTheMouseDoesNothing)
{
    ModalDriver driver;
    driver.then("general", click(CFlowDlg::kCancel));
    CQuorlinDoc* doc = newDocument(driver);
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    // No project to compute, as after a file that ended early.
    projectData().docFlagA = 0;
    projectData().resultsValid = 0;
    viewLayout().mapDrawn = 0;
    paint(v);
    ASSERT_EQ(viewLayout().mapDrawn, 0);
    projectData().labelMode = 1;
    m_host.statusBar()->SetPaneText(1, QStringLiteral("before"));
    moveTo(v, pixel(600, 500));
    clickAt(v, pixel(600, 500));
    EXPECT_EQ(readout(), "before");
    EXPECT_EQ(projectData().labelCount, 0);
}

TEST_F(MapViewTest, FortyNineLabelsAndTheFiftiethIsRefused)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    ProjectData& data = projectData();
    CDocument* doc = v->GetDocument();
    data.docFlagB = 0;
    doc->SetModifiedFlag(false);

    // Label mode off: a click places nothing.
    clickAt(v, pixel(400, 300));
    EXPECT_EQ(data.labelCount, 0);

    EXPECT_FALSE(state(v, cmd::LabelDrawdownValues).checked());
    command(v, cmd::LabelDrawdownValues);
    EXPECT_TRUE(state(v, cmd::LabelDrawdownValues).checked());
    EXPECT_TRUE(state(v, cmd::LabelDrawdownValues).enabled());

    // The first label, at the first node: drawn at once, without waiting for a command.
    PaintCounter paints(v->viewport());
    const QImage before = paint(v);
    clickAt(v, pixel(315, 220));
    ASSERT_EQ(data.labelCount, 1);
    EXPECT_EQ(data.labelText[1], printed("%5.2f", data.node(0, 0)));
    EXPECT_FLOAT_EQ(data.labelX[1], 0);
    EXPECT_FLOAT_EQ(data.labelY[1], 0);
    EXPECT_EQ(data.docFlagB, 1);
    EXPECT_TRUE(doc->IsModified());
    const int paintsBefore = paints.count;
    QApplication::processEvents();
    EXPECT_GT(paints.count, paintsBefore);
    const QImage after = paint(v);
    EXPECT_NE(before.copy(QRect(pixel(315, 240), QSize(60, 40))), after.copy(QRect(pixel(315, 240), QSize(60, 40))));

    // A click outside the plot places nothing.
    clickAt(v, pixel(100, 100));
    EXPECT_EQ(data.labelCount, 1);

    for (int k = 2; k <= 49; ++k)
        clickAt(v, pixel(330 + 13 * k, 300 + 7 * k));
    ASSERT_EQ(data.labelCount, 49);

    data.docFlagB = 0;
    doc->SetModifiedFlag(false);
    const auto texts = data.labelText;
    clickAt(v, pixel(700, 700));
    EXPECT_EQ(data.labelCount, 49);
    EXPECT_EQ(data.labelText, texts);
    EXPECT_EQ(data.docFlagB, 0);
    EXPECT_FALSE(doc->IsModified());
    // The readout still works.
    moveTo(v, pixel(315, 220));
    EXPECT_TRUE(readout().startsWith("x=    0.00,y=    0.00")) << readout().toStdString();

    // Label mode off and on again keeps the labels.
    command(v, cmd::LabelDrawdownValues);
    EXPECT_FALSE(state(v, cmd::LabelDrawdownValues).checked());
    command(v, cmd::LabelDrawdownValues);
    EXPECT_EQ(data.labelCount, 49);
}

TEST_F(MapViewTest, UpdateRulesFollowTheFlags)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    ProjectData& data = projectData();
    struct Case {
        int resultsValid, docFlagB, hasFileName;
        bool save, saveAs, contours;
    };
    const Case cases[] = {
        {1, 1, 1, true, true, true},
        {1, 1, 0, false, true, true},
        {1, 0, 1, false, true, true},
        {0, 1, 1, true, false, false},
        {0, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        data.resultsValid = c.resultsValid;
        data.docFlagB = c.docFlagB;
        data.hasFileName = c.hasFileName;
        SCOPED_TRACE(::testing::Message() << c.resultsValid << c.docFlagB << c.hasFileName);
        EXPECT_EQ(state(v, cmd::FileSave).enabled(), c.save);
        EXPECT_EQ(state(v, cmd::FileSaveAs).enabled(), c.saveAs);
        EXPECT_EQ(state(v, cmd::ContourValues).enabled(), c.contours);
        EXPECT_TRUE(state(v, cmd::Report).enabled());
    }
}

TEST_F(MapViewTest, ContourValuesAreDrawnWithoutRecomputingThenReplacedByTheNextComputation)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    ProjectData& data = projectData();
    data.docFlagB = 0;
    data.labelCount = 1;
    const auto computedLevels = data.contourValues;
    // A value no computation gives, to see whether the grid is computed again.
    data.drawdownGrid[0] = 12345;

    ModalDriver cancelled;
    cancelled.then("contours", escape());
    command(v, cmd::ContourValues);
    EXPECT_TRUE(cancelled.finished());
    EXPECT_EQ(data.docFlagB, 0);
    EXPECT_EQ(data.contourValues, computedLevels);

    // The boxes left to right, top to bottom hold levels 0 to 9.
    const int ids[] = {101, 102, 103, 104, 105, 107, 108, 109, 110, 111};
    std::vector<std::pair<int, QString>> fields;
    for (int k = 0; k < 10; ++k)
        fields.push_back({ids[k], QString::number(0.01 * (k + 1))});
    ModalDriver accepted;
    accepted.then("contours", typeThenClick(fields, 1));
    command(v, cmd::ContourValues);
    EXPECT_TRUE(accepted.finished());
    EXPECT_EQ(data.docFlagB, 1);
    EXPECT_FLOAT_EQ(data.contourValues[0], 0.01f);
    EXPECT_FLOAT_EQ(data.contourValues[9], 0.1f);
    EXPECT_EQ(data.labelCount, 1);
    paint(v);
    EXPECT_EQ(data.resultsValid, 1);
    EXPECT_EQ(data.drawdownGrid[0], 12345);

    // A parameter command continued: the next paint computes levels of its own.
    ModalDriver aquifer;
    aquifer.then("aquifer", click(CConDlg::kContinue));
    command(v, cmd::AquiferProperties);
    paint(v);
    EXPECT_EQ(data.resultsValid, 1);
    EXPECT_NE(data.drawdownGrid[0], 12345);
    EXPECT_EQ(data.contourValues, computedLevels);
}

TEST_F(MapViewTest, TheReportIsWrittenThenOpenedOnce)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    command(v, cmd::Report);
    const QString report = QDir::current().absoluteFilePath("test.rep");
    ASSERT_TRUE(QFileInfo::exists(report));
    EXPECT_EQ(m_openedReports, QStringList{report});
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("         REPORT FOR THE CALCULATION OF DRAWDOWNS\r\n"));
    EXPECT_TRUE(text.contains("DSAA\r\n"));
    EXPECT_EQ(projectData().unitState, kUserUnits);

    // The write-only command opens nothing.
    command(v, cmd::WriteReport);
    EXPECT_EQ(m_openedReports.size(), 1);
}

TEST_F(MapViewTest, AReportNoProgramCanShowIsNamedInAMessage)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    CQuorlinView::reportOpener() = [](const QString&) { return false; };
    QString message;
    ModalDriver driver;
    driver.then("message", readAndAnswer(message));
    command(v, cmd::Report);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(message.contains(QDir::current().absoluteFilePath("test.rep"))) << message.toStdString();
}

TEST_F(MapViewTest, AReportThatCannotBeWrittenSaysSoAndOpensNothing)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    // A folder in the report's place.
    ASSERT_TRUE(QDir::current().mkdir("test.rep"));
    QString message;
    ModalDriver driver;
    driver.then("message", readAndAnswer(message));
    command(v, cmd::Report);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(message.contains("test.rep")) << message.toStdString();
    EXPECT_TRUE(m_openedReports.isEmpty());
    EXPECT_TRUE(QFileInfo("test.rep").isDir());
}

TEST_F(MapViewTest, InputThatCannotBeComputedIsRefusedOnceWithAMessage)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    ProjectData& data = projectData();
    ModalDriver driver;
    QString message;
    driver.then("aquifer", typeThenClick({{CConDlg::kTransmissivity, QStringLiteral("0")}}, CConDlg::kContinue))
        .then("message", readAndAnswer(message));
    command(v, cmd::AquiferProperties);
    paint(v);
    paint(v);
    QTest::qWait(100);
    EXPECT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(driver.seen().size(), 2) << "said once, however often it is painted";
    EXPECT_EQ(data.resultsValid, 0);
    EXPECT_EQ(data.docFlagA, 1);
    // The readout does not read the old grid against the new input.
    m_host.statusBar()->SetPaneText(1, QStringLiteral("before"));
    moveTo(v, pixel(600, 500));
    EXPECT_EQ(readout(), "before");
}

// File New starts another project: the pointer's readout of the previous map goes, and
// comes back only from the new map.
TEST_F(MapViewTest, FileNewClearsTheReadout)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    moveTo(v, pixel(600, 500));
    ASSERT_FALSE(readout().isEmpty());
    projectData().docFlagB = 0;  // nothing unsaved: no question first
    ModalDriver renew;
    QString duringDialog;
    renew.then("general", [&](QWidget* w) {
        duringDialog = readout();
        click(CFlowDlg::kCancel)(w);
    });
    command(v, cmd::FileNew);
    ASSERT_TRUE(renew.finished()) << renew.seen().join(", ").toStdString();
    EXPECT_EQ(duringDialog, "");
    EXPECT_EQ(readout(), "");
    paint(v);
    moveTo(v, pixel(600, 500));
    EXPECT_FALSE(readout().isEmpty());
}

// The report of input that cannot be computed would show the old grid as its result.
TEST_F(MapViewTest, TheReportOfInputThatCannotBeComputedIsRefused)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    {
        ModalDriver driver;
        driver.then("aquifer", typeThenClick({{CConDlg::kTransmissivity, QStringLiteral("0")}}, CConDlg::kContinue))
            .then("map message", answer(QMessageBox::Ok));
        command(v, cmd::AquiferProperties);
        paint(v);
        QTest::qWait(100);
        ASSERT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    }
    ModalDriver driver;
    QString message;
    driver.then("report message", readAndAnswer(message));
    command(v, cmd::Report);
    EXPECT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("The report cannot be written: Transmissivity"))) << message.toStdString();
    EXPECT_TRUE(m_openedReports.isEmpty());
    EXPECT_FALSE(QFileInfo::exists("test.rep"));
    EXPECT_EQ(projectData().resultsValid, 0);
}

// A storativity of 1e-39 passes the input check but makes the documented functions' single
// precision u 0 at the well: the computation is refused before anything is drawn, said once
// with the input named, not run again at every paint, and the report refuses it with the
// same words. (The exact functions take u in double and compute it.)
TEST_F(MapViewTest, ValuesThatAreNotFiniteAreRefusedBeforeDrawingWithTheInputNamed)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    ProjectData& data = projectData();
    projectExtensions().wellFunctions.set = WellFunctionSet::documented;
    ModalDriver driver;
    QString message;
    driver.then("aquifer", typeThenClick({{CConDlg::kStorativity, QStringLiteral("1e-39")}}, CConDlg::kContinue))
        .then("message", readAndAnswer(message));
    command(v, cmd::AquiferProperties);
    paint(v);
    data.drawdownGrid[0] = 42;  // a second computation would overwrite it
    paint(v);
    QTest::qWait(100);
    EXPECT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    EXPECT_EQ(driver.seen().size(), 2) << "said once, however often it is painted";
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "The map cannot be computed: Storativity is too small for this transmissivity and pumping time")))
        << message.toStdString();
    EXPECT_EQ(data.drawdownGrid[0], 42.0f);
    EXPECT_EQ(data.resultsValid, 0);
    m_host.statusBar()->SetPaneText(1, QStringLiteral("before"));
    moveTo(v, pixel(600, 500));
    EXPECT_EQ(readout(), "before");

    ModalDriver report;
    QString reportMessage;
    report.then("report message", readAndAnswer(reportMessage));
    command(v, cmd::Report);
    EXPECT_TRUE(report.finished()) << report.seen().join(", ").toStdString();
    EXPECT_TRUE(reportMessage.startsWith(QStringLiteral("The report cannot be written: Storativity is too small")))
        << reportMessage.toStdString();
    EXPECT_FALSE(QFileInfo::exists("test.rep"));
    EXPECT_TRUE(std::all_of(data.drawdownGrid.begin(), data.drawdownGrid.end(), [](float z) { return std::isfinite(z); }));
}

// The options chosen in their dialog from the View menu; OK or Cancel.
ModalDriver::Step chooseMapOptions(int levels, bool labels, bool legend, bool titles, bool accept = true)
{
    return [=](QWidget* w) {
        auto* dialog = qobject_cast<CMapOptionsDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->levelsBox()->setCurrentIndex(levels);
        dialog->lineLabelsBox()->setChecked(labels);
        dialog->legendBox()->setChecked(legend);
        dialog->axisTitlesBox()->setChecked(titles);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    };
}

// Every surface draws through OnDraw; the options reach each of them: the screen, a
// metafile and a print page (a recording canvas of the printer's page).
TEST_F(MapViewTest, MapOptionsFromTheViewMenuReachEverySurface)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    CDocument* doc = v->GetDocument();
    projectData().docFlagB = 0;
    doc->SetModifiedFlag(false);
    const QImage documented = paint(v);
    EXPECT_TRUE(state(v, cmd::MapOptions).enabled());

    {
        ModalDriver cancel;
        cancel.then("map options", chooseMapOptions(1, true, true, true, false));
        command(v, cmd::MapOptions);
        ASSERT_TRUE(cancel.finished());
    }
    EXPECT_EQ(projectExtensions().map, MapOptions{});
    EXPECT_EQ(projectData().docFlagB, 0);
    EXPECT_FALSE(doc->IsModified());

    ModalDriver choose;
    choose.then("map options", chooseMapOptions(1, true, true, true));
    command(v, cmd::MapOptions);
    ASSERT_TRUE(choose.finished()) << choose.seen().join(", ").toStdString();
    const MapOptions expected{MapLevels::nice, true, true, true, false, {}};
    EXPECT_EQ(projectExtensions().map, expected);
    EXPECT_EQ(projectData().docFlagB, 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(state(v, cmd::FileSaveAs).enabled());

    // The screen: the legend's box stands where the documented map is blank.
    const QImage shown = paint(v);
    EXPECT_NE(shown, documented);
    const std::string unit = projectData().lengthUnit == 2 ? "m" : "ft";
    const std::string title = "Drawdown (" + unit + ")";
    // A metafile of the same drawing holds the legend's title as UTF-16 text.
    std::string error;
    const std::vector<std::uint8_t> bytes = metafile(v, error);
    ASSERT_FALSE(bytes.empty()) << error;
    EXPECT_TRUE(emfHoldsText(bytes, title));
    // A printer's page: the same texts as the screen's recording.
    RecordingCanvas screen(1200, 1000), page(4000, 3000);
    v->OnDraw(screen);
    v->OnDraw(page);
    EXPECT_EQ(page.texts(), screen.texts());
    const std::vector<std::string> texts = screen.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), title), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "X (" + unit + ")"), texts.end());
}

// The choice in Options, Well functions...: clicked on the real radio buttons, OK or Cancel.
ModalDriver::Step chooseWellFunctions(bool exact, bool accept, QString* readout = nullptr)
{
    return [=](QWidget* w) {
        auto* dialog = qobject_cast<CWellFunctionsDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        if (readout) {
            auto* label = dialog->findChild<QLabel*>(QStringLiteral("readout"));
            *readout = label ? label->text() : QString();
        }
        QTest::mouseClick(exact ? dialog->exactButton() : dialog->documentedButton(), Qt::LeftButton);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    };
}

// The Measure button of Options, Well functions...: the full comparison, shown in the dialog.
ModalDriver::Step measureThenCancel(QString* shown)
{
    return [=](QWidget* w) {
        auto* dialog = qobject_cast<CWellFunctionsDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->measureButton(), nullptr);
        QTest::mouseClick(dialog->measureButton(), Qt::LeftButton);
        *shown = dialog->readoutLabel()->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    };
}

// A leaky project computed with the documented functions gets the sampled estimate in the
// status bar, in the warning pane when it is above 1 %, which menu prompts leave alone; the
// Measure button computes the full comparison; choosing the exact functions computes the
// map again with them, marks the project changed, and that computation clears the warning
// and measures nothing unasked.
TEST_F(MapViewTest, WellFunctionsFromTheOptionsMenuComputeAgainAndShowTheReadout)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    CDocument* doc = v->GetDocument();
    projectData().aquiferType = kLeakyConfined;
    projectExtensions().wellFunctions.set = WellFunctionSet::documented;
    projectData().resultsValid = 0;
    paint(v);
    QApplication::processEvents();
    ASSERT_EQ(projectData().resultsValid, 1);
    const AccuracyReadout estimate = projectExtensions().wellFunctions.readout;
    ASSERT_TRUE(estimate.measured);
    EXPECT_TRUE(estimate.sampled);
    // The node on the well and the approximation's middle rows: well above 1 %.
    EXPECT_GT(estimate.largestRelativeDifference, 0.01);
    const QString warning = m_host.statusBar()->warningText();
    EXPECT_TRUE(warning.startsWith(QStringLiteral("Documented leaky functions: up to "))) << warning.toStdString();
    EXPECT_TRUE(warning.endsWith(QStringLiteral("; estimated at a sample of the nodes"))) << warning.toStdString();
    EXPECT_TRUE(m_host.statusBar()->warningPane()->isVisibleTo(m_host.statusBar()));
    m_host.statusBar()->SetPaneText(0, QStringLiteral("Opens an existing project"));
    EXPECT_EQ(m_host.statusBar()->warningText(), warning);
    const std::vector<float> documentedGrid = projectData().drawdownGrid;
    projectData().docFlagB = 0;
    doc->SetModifiedFlag(false);

    {
        QString measured;
        ModalDriver measure;
        measure.then("well functions", measureThenCancel(&measured));
        command(v, cmd::WellFunctions);
        ASSERT_TRUE(measure.finished()) << measure.seen().join(", ").toStdString();
        EXPECT_TRUE(measured.startsWith(QStringLiteral("Documented leaky functions: up to "))) << measured.toStdString();
        EXPECT_FALSE(measured.contains(QStringLiteral("sample")));
        const AccuracyReadout& full = projectExtensions().wellFunctions.readout;
        EXPECT_FALSE(full.sampled);
        EXPECT_GE(full.largestDifference, estimate.largestDifference);
        EXPECT_GE(full.comparedValues, std::int64_t(projectData().gridNodeCount()));
    }
    EXPECT_EQ(projectExtensions().wellFunctions.set, WellFunctionSet::documented);
    EXPECT_EQ(projectData().resultsValid, 1);
    EXPECT_EQ(projectData().drawdownGrid, documentedGrid);
    EXPECT_FALSE(doc->IsModified());

    ModalDriver choose;
    choose.then("well functions", chooseWellFunctions(true, true));
    command(v, cmd::WellFunctions);
    ASSERT_TRUE(choose.finished()) << choose.seen().join(", ").toStdString();
    EXPECT_EQ(projectExtensions().wellFunctions.set, WellFunctionSet::exact);
    EXPECT_EQ(projectData().docFlagB, 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(projectData().resultsValid, 0);

    paint(v);
    QApplication::processEvents();
    ASSERT_EQ(projectData().resultsValid, 1);
    EXPECT_NE(projectData().drawdownGrid, documentedGrid);
    EXPECT_FALSE(projectExtensions().wellFunctions.readout.measured);
    EXPECT_EQ(m_host.statusBar()->warningText(), QString());
    EXPECT_FALSE(m_host.statusBar()->warningPane()->isVisibleTo(m_host.statusBar()));
}

// The unconfined solution has a documented form to measure against, and the report of an
// exact project carries what was measured; leaky with aquitard storage has one form, and
// its dialog offers no Measure button.
TEST_F(MapViewTest, MeasureIsOfferedForTheSolutionsWithTwoForms)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    projectData().aquiferType = kUnconfined;
    ASSERT_EQ(projectExtensions().wellFunctions.set, WellFunctionSet::exact);
    projectData().resultsValid = 0;
    paint(v);
    QApplication::processEvents();
    ASSERT_EQ(projectData().resultsValid, 1);
    const std::vector<float> grid = projectData().drawdownGrid;
    QString measured;
    ModalDriver measure;
    measure.then("well functions", measureThenCancel(&measured));
    command(v, cmd::WellFunctions);
    ASSERT_TRUE(measure.finished()) << measure.seen().join(", ").toStdString();
    EXPECT_TRUE(measured.startsWith(QStringLiteral("Exact unconfined solution: the documented one is up to ")))
        << measured.toStdString();
    const AccuracyReadout& full = projectExtensions().wellFunctions.readout;
    ASSERT_TRUE(full.measured);
    EXPECT_FALSE(full.sampled);
    EXPECT_GT(full.largestDifference, 0);
    EXPECT_EQ(full.comparedValues, std::int64_t(projectData().gridNodeCount()));
    EXPECT_EQ(projectData().drawdownGrid, grid);
    // The report of the same document carries the readout's line.
    command(v, cmd::Report);
    ASSERT_EQ(m_openedReports.size(), 1);
    QFile report(m_openedReports[0]);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(report.readAll()).contains(measured.chopped(1))) << measured.toStdString();

    CQuorlinDoc* storage = openExample("aquitard-storage.svp");
    ASSERT_NE(storage, nullptr);
    bool offered = true;
    ModalDriver none;
    none.then("well functions", [&](QWidget* w) {
        auto* dialog = qobject_cast<CWellFunctionsDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->measureButton() != nullptr;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    command(view(storage), cmd::WellFunctions);
    ASSERT_TRUE(none.finished()) << none.seen().join(", ").toStdString();
    EXPECT_FALSE(offered);
}

// Stored results that give no map, or a map without contours, are not left unexplained:
// a file's region without area is named in a message, a flat grid in the status bar.
TEST_F(MapViewTest, StoredResultsThatCannotBeDrawnAreExplained)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    const auto storeResults = [&](const QString& name, void (*change)(ProjectData&)) {
        ProjectData d;
        EXPECT_TRUE(initProjectData(d));
        d.wellRate[0] = 0;
        d.resultsValid = 1;
        d.monitorCount = 1;
        d.drawdownMin = d.drawdownMax = 0;
        change(d);
        EXPECT_TRUE(writeProjectFile(path(name).toStdString(), d, ProjectExtensions{}));
    };
    storeResults("flat.svp", [](ProjectData&) {});
    storeResults("line.svp", [](ProjectData& d) { d.xMax = d.xMin; });

    ModalDriver openFlat;
    openFlat.then("question", answer(QMessageBox::No)).then("open", chooseFile(path("flat.svp")));
    command(v, cmd::FileOpen);
    ASSERT_TRUE(openFlat.finished()) << openFlat.seen().join(", ").toStdString();
    paint(v);
    EXPECT_EQ(m_host.statusBar()->GetPaneText(0),
        QStringLiteral("Every node has the same drawdown (0.000): the map has no contour lines."));

    ModalDriver openLine;
    QString message;
    openLine.then("open", chooseFile(path("line.svp")))
        .then("message", readAndAnswer(message));
    command(v, cmd::FileOpen);
    paint(v);
    paint(v);
    QTest::qWait(100);
    EXPECT_TRUE(openLine.finished()) << openLine.seen().join(", ").toStdString();
    EXPECT_EQ(openLine.seen().size(), 2) << "said once";
    EXPECT_TRUE(message.startsWith(QStringLiteral("The map cannot be drawn: the region has no area")))
        << message.toStdString();
}

}  // namespace
}  // namespace sorvan::test
