// SPDX-License-Identifier: MIT
// Boundaries through the desktop: the Editing command's dialog, the recomputed map, the readout beyond a line, a series refused.
#include "desktopfixture.h"

#include "dialogs/boundariesdlg.h"
#include "dialogs/condlg.h"
#include "dialogs/editwelldlg.h"
#include "dialogs/flowdlg.h"
#include "dialogs/welldlg.h"
#include "framework/commandids.h"
#include "hydraulics/imagewells.h"
#include "support/modaldriver.h"
#include "support/tablecell.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace sorvan::test {
namespace {

// Each test starts from the fixture's drawn view and reads the shared project through
// projectData() and projectExtensions(). The steps of a ModalDriver are queued before the command
// that opens the dialogs, since they run while the command is still in progress.
class BoundariesViewTest : public DesktopTest {};

TEST_F(BoundariesViewTest, ARiverAddedInTheDialogBlanksTheMapBeyondIt)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    // The check after the dialog that resultsValid has dropped to 0 means something only when it
    // starts from 1.
    ASSERT_EQ(projectData().resultsValid, 1);

    ModalDriver driver;
    driver.then("boundaries", [](QWidget* modal) {
        auto* dialog = qobject_cast<CBoundariesDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        click(dialog->addButton());
        // Only the two x cells are typed. The y values 0 and 1000 of the line expected below are
        // what the new row starts with.
        typeIntoCell(dialog->table(), 0, CBoundariesDlg::X1Column, QStringLiteral("700"));
        typeIntoCell(dialog->table(), 0, CBoundariesDlg::X2Column, QStringLiteral("700"));
        auto* kind = qobject_cast<QComboBox*>(dialog->table()->cellWidget(0, CBoundariesDlg::KindColumn));
        ASSERT_NE(kind, nullptr);
        kind->setFocus();
        // One step down in the list selects constantHead, as the stored line shows, so a new row
        // starts with another kind.
        QTest::keyClick(kind, Qt::Key_Down);
        EXPECT_EQ(dialog->arrangementText(), "Arrangement: one line");
        click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    });
    command(v, cmd::Boundaries);
    EXPECT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    ASSERT_EQ(projectExtensions().boundaries.lines.size(), 1u);
    EXPECT_EQ(projectExtensions().boundaries.lines[0],
              (Boundary{BoundaryKind::constantHead, 700, 0, 700, 1000}));
    // OK stores the line and drops the results but computes nothing; the paint below does that.
    EXPECT_EQ(projectData().resultsValid, 0);
    EXPECT_EQ(projectData().docFlagB, 1);

    paint(v);
    const ProjectData& data = projectData();
    ASSERT_EQ(data.resultsValid, 1);
    // The nodes lie 100 apart, so column 7 is x = 700 and column 8, at x = 800, is the first one
    // beyond the river.
    for (int j = 0; j <= 10; ++j) {
        EXPECT_NEAR(data.node(7, j), 0, 1e-6) << j;  // x = 700, the river
        EXPECT_TRUE(isBlankDrawdown(data.node(8, j))) << j;
    }
    // The readout: a drawdown inside the aquifer, none beyond the river.
    moveTo(v, QPoint(315 + 350, 1000 - 570));  // (500, 500)
    // The plot's left edge is at pixel 315 and a foot takes 0.7 pixels: 350 / 0.7 = 500. Only the
    // start of the text is compared, as the drawdown after it is a computed value.
    EXPECT_TRUE(m_host.statusBar()->GetPaneText(1).startsWith("x=  500.00,y=  500.00,s="));
    moveTo(v, QPoint(315 + 595, 1000 - 570));  // (850, 500)
    // 595 / 0.7 = 850, which is past the river at 700.
    EXPECT_EQ(m_host.statusBar()->GetPaneText(1), "x=  850.00,y=  500.00,s= outside the aquifer");
    // Labels: none beyond the river, one inside the aquifer.
    command(v, cmd::LabelDrawdownValues);
    // Without the mode switched on, the click beyond the river would add no label either, and the
    // count of 0 would prove nothing.
    ASSERT_EQ(projectData().labelMode, 1);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(315 + 595, 1000 - 570));
    EXPECT_EQ(projectData().labelCount, 0);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(315 + 280, 1000 - 570));  // (400, 500)
    EXPECT_EQ(projectData().labelCount, 1);
}

TEST_F(BoundariesViewTest, TheWellEditorRefusesAWellMovedBeyondALine)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    projectExtensions().boundaries.lines = {{BoundaryKind::noFlow, 100, 0, 100, 1000},
                                            {BoundaryKind::constantHead, 900, 0, 900, 1000}};
    // Kept to show that the refused edit leaves no trace in the project.
    const float before = projectData().wellX[0];
    QString refusal;
    ModalDriver driver;
    driver
        .then("wells",
              [](QWidget* modal) {
                  auto* wells = qobject_cast<CWellDlg*>(modal);
                  ASSERT_NE(wells, nullptr);
                  wells->m_wellList.SetCurSel(0);
                  click(wells->button(CWellDlg::kEdit));
              })
        .then("well editor",
              [](QWidget* modal) {
                  auto* editor = qobject_cast<CEditWellDlg*>(modal);
                  ASSERT_NE(editor, nullptr);
                  // The aquifer lies between x = 100 and x = 900, so 50 is outside the first line,
                  // which the message counts as boundary 1.
                  editor->edit(CEditWellDlg::kX)->setText(QStringLiteral("50"));
                  click(editor->button(kIdOk));
              })
        .then("refusal",
              [&](QWidget* modal) {
                  auto* box = qobject_cast<QMessageBox*>(modal);
                  ASSERT_NE(box, nullptr);
                  refusal = box->text();
                  // The refusal returns to the editor, so both the editor and the well list still
                  // have to be cancelled before the command ends.
                  box->accept();
              })
        .then("the editor again", [](QWidget* modal) { click(qobject_cast<CEditWellDlg*>(modal)->button(kIdCancel)); })
        .then("wells again", [](QWidget* modal) { click(qobject_cast<CWellDlg*>(modal)->button(CWellDlg::kCancel)); });
    command(v, cmd::Wells);
    EXPECT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    EXPECT_NE(refusal.indexOf("lies on boundary 1 or beyond it: a pumping well must lie inside the aquifer."), -1)
        << refusal.toStdString();
    EXPECT_EQ(projectData().wellX[0], before);
}

TEST_F(BoundariesViewTest, ASeriesThatCannotSettleIsRefusedWithItsArrangementAndTime)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    // A closed basin in a leaky aquifer of B far beyond its width, pumped for a long time:
    // no image budget reaches the drawdown's edge, and no map of a truncated series is drawn.
    projectExtensions().boundaries.lines = {{BoundaryKind::noFlow, 100, 0, 100, 1}, {BoundaryKind::noFlow, 900, 0, 900, 1},
                                            {BoundaryKind::noFlow, 0, 100, 1, 100}, {BoundaryKind::noFlow, 0, 900, 1, 900}};
    ProjectData& data = projectData();
    data.aquiferType = kLeakyConfined;
    data.aquitardK = 1e-9f;
    data.aquitardThickness = 10;
    data.pumpingTime = 1e7f;
    // Marks the map as out of date, so that the next paint computes it with the values above.
    data.resultsValid = 0;
    ModalDriver driver;
    QString message;
    driver.then("message", readAndAnswer(message));
    paint(v);
    // Keeps the event loop running for a moment, so that a message not shown directly by the paint
    // can still come up and be answered.
    QTest::qWait(100);
    EXPECT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    // The comparison stops after the pumping time, before the rest of the sentence.
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "The map cannot be computed: The image series of the rectangle does not settle to 1e-007 of the peak "
        "drawdown within 20000 images per pumping well at 1e+007 ")))
        << message.toStdString();
    EXPECT_EQ(data.resultsValid, 0);
    EXPECT_FALSE(projectExtensions().boundaries.imageLimitReached);
}

}  // namespace
}  // namespace sorvan::test
