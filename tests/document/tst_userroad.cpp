// SPDX-License-Identifier: MIT
// A user's day through the desktop commands, one example after another: every command
// leaves the map, the Hydrographs window, the checks and the saved file agreeing.
#include "desktopfixture.h"

#include "dialogs/designdlg.h"
#include "dialogs/fitdlg.h"
#include "document/checkswindow.h"
#include "framework/commandids.h"
#include "model/projectfile.h"
#include "model/units.h"
#include "render/hydrographplot.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace sorvan::test {
namespace {

class UserRoad : public DesktopTest {
protected:
    static ModalDriver::Step fitAndApply()
    {
        return [](QWidget* w) {
            auto* dialog = qobject_cast<CFitDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            click(dialog->fitButton());
            ASSERT_TRUE(dialog->applyButton()->isEnabled());
            click(dialog->applyButton());
        };
    }

    CQuorlinDoc* reopen(const QString& file)
    {
        for (CDocument* doc : QList<CDocument*>(m_template->documents()))
            for (CView* v : QList<CView*>(doc->views()))
                delete frameOf(v);
        QApplication::processEvents();
        auto* doc = static_cast<CQuorlinDoc*>(m_template->OpenDocumentFile(file));
        if (doc) {
            sizeView(view(doc));
            paint(view(doc));
        }
        return doc;
    }
};

// Import, fit and apply with the Hydrographs and Checks windows open, then save, reopen and
// report: the fitted parameters and the observations come back, and the views agree.
TEST_F(UserRoad, AFitAppliedIsSavedReopenedAndReported)
{
    CQuorlinDoc* doc = openExample("pumping-test.svp");
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    command(v, cmd::Hydrographs);
    command(v, cmd::Checks);
    ASSERT_NE(hydrographView(doc), nullptr);
    ASSERT_NE(CChecksWindow::current(), nullptr);

    ModalDriver import;
    import.then("import", chooseFile(QStringLiteral(SORVAN_EXAMPLES_DIR "/pumping-test.csv")));
    command(v, cmd::ImportObservations);
    ASSERT_TRUE(import.finished()) << import.seen().join(", ").toStdString();
    const std::vector<ObservationSeries> observations = projectExtensions().observations;
    ASSERT_EQ(observations.size(), 2u);

    ModalDriver fit;
    fit.then("fit", fitAndApply());
    command(v, cmd::FitToObservations);
    ASSERT_TRUE(fit.finished()) << fit.seen().join(", ").toStdString();
    EXPECT_LT(residualRms(hydrographView(doc)->plot()), 0.03);
    paint(v);
    QApplication::processEvents();
    ASSERT_EQ(projectData().resultsValid, 1);
    EXPECT_TRUE(checksCurrent());
    const std::vector<float> grid = projectData().drawdownGrid;
    ProjectData fitted = projectData();
    useUserUnits(fitted);

    ModalDriver save;
    save.then("save as", chooseFile(path("fitted.svp")));
    command(v, cmd::FileSaveAs);
    ASSERT_TRUE(save.finished()) << save.seen().join(", ").toStdString();
    EXPECT_FALSE(doc->IsModified());

    doc = reopen(path("fitted.svp"));
    ASSERT_NE(doc, nullptr);
    v = view(doc);
    ProjectData reread = projectData();
    useUserUnits(reread);
    EXPECT_EQ(reread.transmissivity, fitted.transmissivity);
    EXPECT_EQ(reread.storativity, fitted.storativity);
    EXPECT_TRUE(projectExtensions().observations == observations);
    // The file's grid, to its four significant digits.
    ASSERT_EQ(projectData().resultsValid, 1);
    ASSERT_EQ(projectData().drawdownGrid.size(), grid.size());
    for (std::size_t n = 0; n < grid.size(); ++n)
        ASSERT_NEAR(projectData().drawdownGrid[n], grid[n], 5.01e-4 * std::max(1.0f, std::fabs(grid[n]))) << n;
    ASSERT_NE(openHydrographs(doc), nullptr);
    EXPECT_LT(residualRms(hydrographView(doc)->plot()), 0.03);

    m_openedReports.clear();
    command(v, cmd::Report);
    ASSERT_EQ(m_openedReports.size(), 1);
    QFile report(m_openedReports[0]);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(report.readAll());
    // The report's residuals are the fitted model's, at the noise.
    const QRegularExpressionMatch row =
        QRegularExpression(QStringLiteral("OW-1 +40 points +RMSE +([0-9.eE+-]+)")).match(text);
    ASSERT_TRUE(row.hasMatch()) << text.toStdString();
    EXPECT_LT(row.captured(1).toDouble(), 0.03);
}

// The design's rates applied with the Hydrographs window open: the monitoring well's curve
// ends at the map's value within its limit, and the rates and points come back from the file.
TEST_F(UserRoad, DesignRatesReachTheHydrographsAndTheFile)
{
    CQuorlinDoc* doc = openExample("building-pit.svp");
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    ASSERT_NE(openHydrographs(doc), nullptr);
    const HydrographPlot before = hydrographView(doc)->plot();
    ASSERT_EQ(before.curves.size(), 1u); // NB-1, the neighbour's well
    const DewateringDesign design = projectExtensions().design;

    ModalDriver driver;
    driver.then("design", [](QWidget* modal) {
        auto* dialog = qobject_cast<CDesignDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        click(dialog->findChild<QPushButton*>(QStringLiteral("solve")));
        click(dialog->findChild<QPushButton*>(QStringLiteral("apply")));
    });
    command(v, cmd::DewateringDesign);
    ASSERT_TRUE(driver.finished()) << driver.pending().join(", ").toStdString();
    paint(v);
    ASSERT_EQ(projectData().resultsValid, 1);
    const HydrographPlot after = hydrographView(doc)->plot();
    ASSERT_EQ(after.curves.size(), 1u);
    ASSERT_FALSE(after.curves[0].values.empty());
    EXPECT_NE(after.curves[0].values, before.curves[0].values);
    // At the pumping time, the last of the curve's times, the map's monitoring value.
    EXPECT_NEAR(after.curves[0].values.back(), projectData().monitorDrawdown[1], 1e-3);
    EXPECT_LE(after.curves[0].values.back(), 1.8f * (1 + 1e-4f));
    ProjectData rates = projectData();
    useUserUnits(rates);

    ModalDriver save;
    save.then("save as", chooseFile(path("designed.svp")));
    command(v, cmd::FileSaveAs);
    ASSERT_TRUE(save.finished()) << save.seen().join(", ").toStdString();
    doc = reopen(path("designed.svp"));
    ASSERT_NE(doc, nullptr);
    ProjectData reread = projectData();
    useUserUnits(reread);
    for (std::size_t w = 0; w < std::size_t(rates.wellCount); ++w)
        EXPECT_EQ(reread.wellRate[w], rates.wellRate[w]) << w;
    EXPECT_TRUE(projectExtensions().design == design);
}

// A specific storage typed with the Hydrographs window open: the monitoring wells' curves
// follow the map, less drawn down as the confining layer releases water.
TEST_F(UserRoad, AquitardStorageReachesTheHydrographs)
{
    CQuorlinDoc* doc = openExample("aquitard-storage.svp");
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    ASSERT_NE(openHydrographs(doc), nullptr);
    const HydrographPlot before = hydrographView(doc)->plot();
    ASSERT_EQ(before.curves.size(), 2u); // OW-1, OW-2

    ModalDriver driver;
    driver.then("aquitard storage", [](QWidget* w) {
        auto* field = w->findChild<QLineEdit*>(QStringLiteral("specificStorageEdit"));
        ASSERT_NE(field, nullptr);
        retype(field, QStringLiteral("1e-3"));
        click(w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    });
    command(v, cmd::AquitardStorage);
    ASSERT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    paint(v);
    ASSERT_EQ(projectData().resultsValid, 1);
    const HydrographPlot after = hydrographView(doc)->plot();
    ASSERT_EQ(after.curves.size(), 2u);
    for (std::size_t c = 0; c < 2; ++c) {
        ASSERT_FALSE(after.curves[c].values.empty());
        EXPECT_LT(after.curves[c].values.back(), before.curves[c].values.back()) << c;
        EXPECT_NEAR(after.curves[c].values.back(), projectData().monitorDrawdown[c + 1], 1e-3) << c;
    }
}

}  // namespace
}  // namespace sorvan::test
