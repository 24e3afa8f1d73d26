// SPDX-License-Identifier: MIT
// The pumping-test example on the desktop: import, the Hydrographs window's observations and
// views, the fit and its Apply seen by the map, the plot and the project.
#include "desktopfixture.h"

#include "dialogs/fitdlg.h"
#include "document/hydrographview.h"
#include "framework/commandids.h"
#include "model/units.h"
#include "render/hydrographplot.h"
#include "render/recordingcanvas.h"

#include <QFile>
#include <QPushButton>

#include <cmath>

namespace sorvan::test {
namespace {

class FitCommands : public DesktopTest {
protected:
    CQuorlinDoc* openPumpingTest() { return openExample("pumping-test.svp"); }

    // Squares of the observation markers: closed five-point polylines 12 units a side.
    static std::size_t markerCount(const RecordingCanvas& canvas)
    {
        std::size_t count = 0;
        for (const CanvasOp* op : canvas.opsOf(CanvasOp::Polyline))
            if (op->points.size() == 5 && op->points[1].x - op->points[0].x == 12
                && op->points[2].y - op->points[1].y == 12)
                ++count;
        return count;
    }
};

TEST_F(FitCommands, HydrographsShowTheObservationsInEveryView)
{
    CQuorlinDoc* doc = openPumpingTest();
    ASSERT_NE(doc, nullptr);
    CHydrographView* window = openHydrographs(doc);
    ASSERT_NE(window, nullptr);
    const HydrographPlot& plot = window->plot();
    ASSERT_EQ(plot.observations.size(), 2u);
    EXPECT_EQ(plot.observations[0].curve, 0u); // OW-1
    EXPECT_EQ(plot.observations[0].times.size(), 40u); // pumping-test.csv
    EXPECT_EQ(plot.observations[1].times.size(), 36u);
    RecordingCanvas semiLog;
    window->OnDraw(semiLog);
    EXPECT_EQ(markerCount(semiLog), 76u);

    // The views are the window's (the map has none); the menu checks the one shown.
    CCmdUI ui(cmd::HydrographLogLog);
    EXPECT_FALSE(view(doc)->OnCmdMsg(cmd::HydrographLogLog, &ui));
    ASSERT_TRUE(window->OnCmdMsg(cmd::HydrographLogLog, nullptr));
    ASSERT_TRUE(window->OnCmdMsg(cmd::HydrographLogLog, &ui));
    EXPECT_TRUE(ui.checked());
    EXPECT_EQ(window->plot().scale, HydrographScale::logLog);
    ASSERT_TRUE(window->OnCmdMsg(cmd::HydrographDerivative, nullptr));
    ASSERT_EQ(window->plot().curveDerivatives.size(), 2u);
    ASSERT_EQ(window->plot().observations[0].derivative.size(), 40u);
    RecordingCanvas logLog;
    window->OnDraw(logLog);
    // Drawdowns of a few hundredths at the first minutes of OW-2 lie below the four decades shown.
    EXPECT_GT(markerCount(logLog), 60u);
    EXPECT_LE(markerCount(logLog), 76u);
    // The derivative crosses: a horizontal and a vertical stroke of 12 per observation.
    std::size_t crosses = 0;
    for (const RecordedSegment& s : logLog.lineSegments())
        if (s.to.x - s.from.x == 12 && s.to.y == s.from.y)
            ++crosses;
    EXPECT_GT(crosses, 50u);

    ASSERT_TRUE(window->OnCmdMsg(cmd::HydrographResiduals, nullptr));
    EXPECT_EQ(window->plot().scale, HydrographScale::residuals);
    // The first guess (T = 400 ft2/day) is far from the data.
    EXPECT_GT(residualRms(window->plot()), 0.5);
}

TEST_F(FitCommands, ApplyWritesTheFitIntoTheProjectAndEveryViewFollows)
{
    CQuorlinDoc* doc = openPumpingTest();
    ASSERT_NE(doc, nullptr);
    CHydrographView* window = openHydrographs(doc);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->OnCmdMsg(cmd::HydrographResiduals, nullptr));
    ASSERT_EQ(projectData().resultsValid, 1);

    ModalDriver driver;
    driver.then("fit", [](QWidget* w) {
        auto* dialog = qobject_cast<CFitDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        click(dialog->fitButton());
        ASSERT_TRUE(dialog->applyButton()->isEnabled());
        click(dialog->applyButton());
    });
    command(view(doc), cmd::FitToObservations);
    EXPECT_TRUE(driver.finished());

    ProjectData user = projectData();
    useUserUnits(user);
    // The noisy test's truth, T = 1000 ft2/day and S = 1e-4, to the noise's few parts in 10^4.
    EXPECT_NEAR(user.transmissivity / 1000, 1, 1e-3);
    EXPECT_NEAR(user.storativity / 1e-4, 1, 3e-3);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(projectData().resultsValid, 0);
    // The Hydrographs window draws the new model: residuals at the noise (0.02 ft).
    EXPECT_LT(residualRms(window->plot()), 0.03);
    // The map recomputes with the fitted values on its next paint.
    paint(view(doc));
    EXPECT_EQ(projectData().resultsValid, 1);
}

TEST_F(FitCommands, ImportReplacesSeriesAndRefusesABadFileNamingTheCell)
{
    CQuorlinDoc* doc = openPumpingTest();
    ASSERT_NE(doc, nullptr);
    const std::vector<ObservationSeries> before = projectExtensions().observations;
    {
        QFile bad(path(QStringLiteral("bad.csv")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("time [min],OW-1 [ft]\n10,0.5\n20,x\n");
    }
    ModalDriver refused;
    refused.then("open", chooseFile(path(QStringLiteral("bad.csv")))).then("message", [](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().endsWith(QStringLiteral("bad.csv: line 3, column 2: \"x\" is not a number")))
            << box->text().toStdString();
        box->accept();
    });
    command(view(doc), cmd::ImportObservations);
    EXPECT_TRUE(refused.finished());
    EXPECT_EQ(projectExtensions().observations, before);
    EXPECT_FALSE(doc->IsModified());

    {
        QFile good(path(QStringLiteral("good.csv")));
        ASSERT_TRUE(good.open(QIODevice::WriteOnly));
        good.write("time [d],OW-2 [m]\n1,1\n");
    }
    ModalDriver taken;
    taken.then("open", chooseFile(path(QStringLiteral("good.csv"))));
    command(view(doc), cmd::ImportObservations);
    EXPECT_TRUE(taken.finished());
    ASSERT_EQ(projectExtensions().observations.size(), 2u);
    EXPECT_EQ(projectExtensions().observations[0], before[0]);
    // 1 d = 1440 min, 1 m = 3.281 ft: the project is in feet and minutes.
    EXPECT_EQ(projectExtensions().observations[1], (ObservationSeries{"OW-2", {{1440, 3.281f}}}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(projectData().resultsValid, 1); // observations change no drawdown
}

} // namespace
} // namespace sorvan::test
