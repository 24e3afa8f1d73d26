// SPDX-License-Identifier: MIT
// Receptor wells and checks through the desktop: the dialog, the rings on the map, the report, the Checks window and its indicator.
#include "desktopfixture.h"

#include "dialogs/receptorsdlg.h"
#include "document/checkswindow.h"
#include "framework/commandids.h"
#include "render/maplayout.h"
#include "render/mapreceptors.h"
#include "support/tablecell.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace sorvan::test {
namespace {

// Drives the receptor dialog, the map, the report and the Checks window of a real desktop view,
// and compares what they show with the project data. The two receptor tests start from a project
// with two non-pumping wells, script the modal dialogs through a ModalDriver and then issue the
// menu command. Results are recomputed by clearing resultsValid and painting, so a test that edits
// the project data directly must do both before it reads drawdowns or findings. Ring colours are
// checked by counting pixels of the painted image.
class ReceptorsViewTest : public DesktopTest {
protected:
    // The initial project with two monitoring wells east of its pumping well, computed.
    CQuorlinView* monitoredView()
    {
        CQuorlinView* v = newProject();
        if (!v)
            return nullptr;
        ProjectData& data = projectData();
        data.wellCount = 3;
        // Index 0 keeps the project's own well. A rate of 0 makes entries 1 and 2 observers, which
        // the first test confirms by expecting a monitorCount of 2.
        for (std::size_t k : {1u, 2u}) {
            data.wellName[k] = k == 1 ? "OW-1" : "OW-2";
            data.wellX[k] = k == 1 ? 600.0f : 800.0f;
            data.wellY[k] = 500;
            data.wellRate[k] = 0;
        }
        // The wells were written straight into the data, so the old results must be marked stale
        // for the paint to compute new ones. The pending events are then handled before a test
        // looks at the view.
        data.resultsValid = 0;
        paint(v);
        QApplication::processEvents();
        return v;
    }

    // The dialog must contain a QDialogButtonBox with an Ok button, as neither lookup is checked
    // for null.
    static void clickOk(QDialog* dialog)
    {
        click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    }

    // Counts the pixels that have exactly the given colour in a square around one monitor's
    // symbol; blended edge pixels don't count. monitorEntry indexes the monitor arrays, where the
    // tests use 1 for OW-1 and 2 for OW-2.
    int ringPixels(CQuorlinView* v, int monitorEntry, Rgb colour)
    {
        const QImage image = paint(v);
        const ProjectData& data = projectData();
        const MapFont font = mapFontFor(viewLayout());
        const LogicalPoint p = worldToLogical(data, viewLayout(), data.monitorX[std::size_t(monitorEntry)],
                                              data.monitorY[std::size_t(monitorEntry)]);
        // The margin of 3 keeps the whole ring stroke inside the square, which is 2r + 1 pixels
        // wide.
        const int r = receptorRingRadius(font) + 3;
        // The ring is centred on the character cell, half a font width and height from the logical
        // point. Logical y grows upwards and image y downwards, hence the subtraction from 1000.
        const QPoint centre(p.x + font.width / 2, 1000 - (p.y - font.height / 2));
        int n = 0;
        for (int y = centre.y() - r; y <= centre.y() + r; ++y)
            for (int x = centre.x() - r; x <= centre.x() + r; ++x)
                n += image.pixel(x, y) == qRgb(colour.r, colour.g, colour.b);
        return n;
    }
};

TEST_F(ReceptorsViewTest, TheDialogMakesReceptorsThatTheMapAndTheReportShow)
{
    CQuorlinView* v = monitoredView();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(projectData().monitorCount, 2);
    // OW-1 lies nearer the pumping well, so its drawdown must be the larger. Both must be above 0,
    // because the available drawdowns typed below are derived from them.
    const float near = projectData().monitorDrawdown[1], far = projectData().monitorDrawdown[2];
    ASSERT_GT(near, far);
    ASSERT_GT(far, 0);

    ModalDriver driver;
    // The steps are set up before the command, since they act on a modal dialog that is open while
    // the command runs.
    driver.then("receptor wells", [&](QWidget* modal) {
        auto* dialog = qobject_cast<CReceptorsDlg*>(modal);
        // A failed ASSERT here leaves only the lambda, not the test.
        ASSERT_NE(dialog, nullptr);
        QTableWidget* table = dialog->table();
        ASSERT_EQ(table->rowCount(), 2);
        EXPECT_EQ(table->item(0, CReceptorsDlg::kNameColumn)->text(), "OW-1");
        EXPECT_EQ(table->item(1, CReceptorsDlg::kNameColumn)->text(), "OW-2");
        EXPECT_EQ(table->item(0, CReceptorsDlg::kStatusColumn)->text(), "");
        for (int row : {0, 1}) {
            // The space key acts on the current cell, so the receptor cell must be made current
            // before it is ticked.
            table->setCurrentCell(row, CReceptorsDlg::kReceptorColumn);
            QTest::keyClick(table, Qt::Key_Space);
        }
        // Less than OW-1's drawdown: exceeded; a hundred times OW-2's: ok.
        typeIntoCell(table, 0, CReceptorsDlg::kAvailableColumn, QString::number(double(near) / 2));
        // The share used is drawdown / available: near / (near / 2) gives 200 %, and far / (far *
        // 100) gives 1 %, well below the 30 % risk limit.
        typeIntoCell(table, 1, CReceptorsDlg::kAvailableColumn, QString::number(double(far) * 100));
        clickOk(dialog);
    });
    command(v, cmd::ReceptorWells);
    EXPECT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    const Receptors& receptors = projectExtensions().receptors;
    ASSERT_EQ(receptors.wells.size(), 2u);
    // A receptor refers to its well by index in the project's well arrays, so OW-1 is 1 although
    // it is row 0 of the table.
    EXPECT_EQ(receptors.wells[0].well, 1);
    EXPECT_EQ(receptors.wells[1].well, 2);
    EXPECT_EQ(projectData().docFlagB, 1);
    EXPECT_EQ(projectData().resultsValid, 1) << "receptors change no result";

    // The map: a red ring at OW-1, a green one at OW-2.
    EXPECT_GT(ringPixels(v, 1, kReceptorExceededColor), 20);
    // Finding no green here shows that the colour follows each well's own status.
    EXPECT_EQ(ringPixels(v, 1, kReceptorOkColor), 0);
    EXPECT_GT(ringPixels(v, 2, kReceptorOkColor), 20);

    // The report of the same document lists them.
    command(v, cmd::Report);
    ASSERT_EQ(m_openedReports.size(), 1);
    QFile report(m_openedReports[0]);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(report.readAll());
    EXPECT_TRUE(text.contains("Receptor wells: at risk from 30.0 % of the available drawdown")) << text.toStdString();
    // The patterns leave the computed drawdowns open and fix only the percentage and the status,
    // which follow from the typed values.
    EXPECT_TRUE(text.contains(QRegularExpression("OW-1 +[0-9.]+ +[0-9.]+ +200.0  exceeded")));
    EXPECT_TRUE(text.contains(QRegularExpression("OW-2 +[0-9.]+ +[0-9.]+ +1.0  ok")));

    // Opened again, the dialog shows the statuses of the latest computation.
    ModalDriver again;
    again.then("receptor wells", [](QWidget* modal) {
        auto* dialog = qobject_cast<CReceptorsDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->table()->item(0, CReceptorsDlg::kStatusColumn)->text(), "exceeded (200.0 %)");
        EXPECT_EQ(dialog->table()->item(1, CReceptorsDlg::kStatusColumn)->text(), "ok (1.0 %)");
        // Rejecting closes the dialog without another edit, so the command can return.
        dialog->reject();
    });
    command(v, cmd::ReceptorWells);
    EXPECT_TRUE(again.finished());
}

TEST_F(ReceptorsViewTest, TheDialogRefusesAMissingAvailableDrawdownAndABadFraction)
{
    CQuorlinView* v = monitoredView();
    ASSERT_NE(v, nullptr);
    QStringList refusals;
    ModalDriver driver;
    // The steps run in order, one per modal. After each refusal the receptor dialog comes back
    // with its entries, so the next step can correct them.
    driver
        .then("receptor wells",
              [](QWidget* modal) {
                  auto* dialog = qobject_cast<CReceptorsDlg*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  // Only the first row is ticked, and its available drawdown stays blank.
                  dialog->table()->setCurrentCell(0, CReceptorsDlg::kReceptorColumn);
                  QTest::keyClick(dialog->table(), Qt::Key_Space);
                  clickOk(dialog);
              })
        .then("no available drawdown",
              [&](QWidget* modal) {
                  auto* box = qobject_cast<QMessageBox*>(modal);
                  ASSERT_NE(box, nullptr);
                  refusals << box->text();
                  box->accept();
              })
        .then("the dialog again",
              [](QWidget* modal) {
                  auto* dialog = qobject_cast<CReceptorsDlg*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  typeIntoCell(dialog->table(), 0, CReceptorsDlg::kAvailableColumn, QStringLiteral("5"));
                  // The field takes a fraction, not a percentage: 30 is refused, while the 30.0 %
                  // of the report corresponds to 0.3.
                  dialog->riskFraction()->setText(QStringLiteral("30"));
                  clickOk(dialog);
              })
        .then("a fraction above 1",
              [&](QWidget* modal) {
                  auto* box = qobject_cast<QMessageBox*>(modal);
                  ASSERT_NE(box, nullptr);
                  refusals << box->text();
                  box->accept();
              })
        .then("cancelled", [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    command(v, cmd::ReceptorWells);
    EXPECT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    ASSERT_EQ(refusals.size(), 2);
    // The message counts rows from 1, so table row 0 is reported as Row 1.
    EXPECT_TRUE(refusals[0].contains("Row 1: the available drawdown must be a number greater than 0.")) << refusals[0].toStdString();
    EXPECT_TRUE(refusals[1].contains("Risk fraction")) << refusals[1].toStdString();
    // The first row was valid by the end, yet cancelling must store nothing.
    EXPECT_TRUE(projectExtensions().receptors.empty());
}

TEST_F(ReceptorsViewTest, ChecksWindowAndIndicatorFollowEachComputation)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    QApplication::processEvents();
    // The initial project gives no finding, and no indicator.
    EXPECT_TRUE(checksCurrent());
    EXPECT_TRUE(latestChecks().empty());
    // The indicator may not exist before there is a finding, so null counts as hidden.
    EXPECT_TRUE(!checksIndicator() || !checksIndicator()->isVisible());
    command(v, cmd::Checks);
    // The window stays open through the rest of the test, which shows that it refreshes itself
    // after each computation.
    CChecksWindow* window = CChecksWindow::current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->table()->rowCount(), 0);
    EXPECT_EQ(window->summary()->text(), "The checks found nothing in the latest results.");

    // A storativity typed as a specific yield.
    projectData().storativity = 0.2f;
    projectData().resultsValid = 0;
    v->GetDocument()->UpdateAllViews();
    paint(v);
    QApplication::processEvents();
    // Confirms that the paint recomputed; otherwise the findings below could be those of the
    // earlier results.
    ASSERT_EQ(projectData().resultsValid, 1);
    ASSERT_NE(checksIndicator(), nullptr);
    EXPECT_TRUE(checksIndicator()->isVisible());
    EXPECT_EQ(checksIndicator()->text(), "1 check");
    ASSERT_EQ(window->table()->rowCount(), 1);
    EXPECT_EQ(window->table()->item(0, 0)->text(), "implausible-parameter");
    EXPECT_TRUE(window->table()->item(0, 1)->text().startsWith("the storativity 0.2 is outside"));

    // A plausible value again: the finding must disappear from the open window, and the existing
    // indicator must be hidden.
    projectData().storativity = 1e-4f;
    projectData().resultsValid = 0;
    v->GetDocument()->UpdateAllViews();
    paint(v);
    QApplication::processEvents();
    EXPECT_FALSE(checksIndicator()->isVisible());
    EXPECT_EQ(window->table()->rowCount(), 0);
    window->close();
}

}  // namespace
}  // namespace sorvan::test
