// SPDX-License-Identifier: MIT
// The dewatering design dialog driven through its tables and buttons: what OK keeps, the checks, Solve, Apply.
#include "dialogs/designdlg.h"

#include "support/modaldriver.h"
#include "support/pitdesign.h"
#include "support/tablecell.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace sorvan {
namespace {

// Each test starts from a pit project held in the fixture, edits cells or check boxes of a dialog
// built from it, clicks a button, then compares the dialog's design, result text or message with
// expected values. The dialog is shown without its own event loop, so the test keeps control
// between steps. Where a message is expected, its catcher must be armed before the click that
// raises it. Reopening builds a fresh dialog from the same project.
class DesignDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pit = test::pitProject();
        // A fifth well pumping nothing: a monitoring well the dialog offers as a limit.
        pit.data.wellCount = 5;
        // Index 4 is the fifth well. Its zero rate sets it apart from the pumping wells: it starts
        // unchosen in the well table and is the one entry of the monitoring list.
        pit.data.wellName[4] = "OB-1", pit.data.wellX[4] = 650, pit.data.wellY[4] = 440, pit.data.wellRate[4] = 0;
        open();
    }
    void open()
    {
        // Assigning a new dialog destroys the previous one with whatever was typed into it, so a
        // test can call this again for a clean start.
        dialog = std::make_unique<CDesignDlg>(pit.data, pit.extensions);
        dialog->show();
    }
    QPushButton* named(const char* name) { return dialog->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QPushButton* okButton() { return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok); }

    test::PitProject pit;
    std::unique_ptr<CDesignDlg> dialog;
    test::ModalWatcher unexpected;
};

TEST_F(DesignDlgTest, ShowsTheDesignInUserUnitsAndOkKeepsTheEdits)
{
    EXPECT_EQ(dialog->controlTable()->rowCount(), 4);
    EXPECT_EQ(dialog->controlTable()->horizontalHeaderItem(CDesignDlg::BoundColumn)->text(), "Minimum drawdown [m]");
    EXPECT_EQ(dialog->wellTable()->horizontalHeaderItem(CDesignDlg::MaxRateColumn)->text(), "Maximum rate [m3/day]");
    EXPECT_EQ(dialog->wellTable()->rowCount(), 5);
    EXPECT_EQ(dialog->wellTable()->item(4, CDesignDlg::ChosenColumn)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog->wellTable()->item(0, CDesignDlg::MaxRateColumn)->text(), "3000");
    // A hard stop, since the click on the add button below relies on OB-1 being the current entry.
    ASSERT_EQ(dialog->monitoringWells()->count(), 1);
    EXPECT_EQ(dialog->monitoringWells()->currentText(), "OB-1");

    // The monitoring well becomes a limit at its place; well 4 is no longer chosen; C2 needs 5 m.
    test::click(named("addMonitoring"));
    test::typeIntoCell(dialog->limitTable(), 0, CDesignDlg::BoundColumn, "3");
    dialog->wellTable()->item(3, CDesignDlg::ChosenColumn)->setCheckState(Qt::Unchecked);
    test::typeIntoCell(dialog->controlTable(), 1, CDesignDlg::BoundColumn, "5");
    test::click(okButton());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->applied());
    const DewateringDesign& design = dialog->design();
    // Name and coordinates come from the well picked in the list; just the bound of 3 was typed.
    EXPECT_EQ(design.limitPoints, (std::vector<DesignPoint>{ { "OB-1", 650, 440, 3 } }));
    EXPECT_EQ(design.controlPoints[1].drawdown, 5.0f);
    // Wells are kept by zero-based index. Unchecking row 3 drops index 3, and row 4 was never
    // checked, so 0, 1 and 2 remain with their 3000 limits.
    EXPECT_EQ(design.wells, (std::vector<DesignWell>{ { 0, 3000 }, { 1, 3000 }, { 2, 3000 } }));
}

TEST_F(DesignDlgTest, FaultsAreRefusedNamingTableRowAndField)
{
    // The member pointer lets each case name the table it edits. Rows here count from 0 but from 1
    // in the message, so row 1 is reported as "Row 2".
    const struct {
        QTableWidget* (CDesignDlg::*table)() const;
        int row, column;
        const char* text;
        const char* message;
    } cases[] = {
        { &CDesignDlg::controlTable, 1, CDesignDlg::BoundColumn, "4,5", "Row 2: Control points, minimum drawdown: Please enter a number." },
        { &CDesignDlg::controlTable, 0, CDesignDlg::BoundColumn, "0", "Row 1: Control points, minimum drawdown: must be greater than 0." },
        { &CDesignDlg::controlTable, 2, CDesignDlg::NameColumn, "C1", "Row 3: Control points, name: another point has this name." },
        { &CDesignDlg::wellTable, 2, CDesignDlg::MaxRateColumn, "lots", "Row 3: Wells, maximum rate: Please enter a number." },
        { &CDesignDlg::controlTable, 3, CDesignDlg::XColumn, "east", "Row 4: Control points, X: Please enter a number." },
    };
    for (const auto& t : cases) {
        // Without a new dialog the fault typed by the previous case would still be there and could
        // be reported instead.
        open();
        test::typeIntoCell((dialog.get()->*t.table)(), t.row, t.column, t.text);
        auto seen = test::acceptNextMessage(dialog.get());
        test::click(okButton());
        ASSERT_TRUE(seen->shown) << t.message;
        EXPECT_EQ(seen->text, t.message);
        EXPECT_TRUE(dialog->isVisible());
        // A refused OK must leave the design as it was passed in, with no part of the edits
        // stored.
        EXPECT_EQ(dialog->design(), pit.extensions.design);
    }
}

TEST_F(DesignDlgTest, SolveShowsTheRatesAndApplyRefusesAnImpossibleDesign)
{
    test::click(named("solve"));
    const QString text = dialog->resultText()->toPlainText();
    // design_reference.py: the open aquifer's optimum leaves PW-1 out, total 5273.004 m3/day.
    EXPECT_NE(text.indexOf("total rate 5273 m3/day"), -1) << text.toStdString();
    EXPECT_NE(text.indexOf("not needed"), -1);
    EXPECT_NE(text.indexOf("binding"), -1);
    EXPECT_TRUE(dialog->isVisible());

    // With the limit of 2.8 m at (650, 440) no rates reach every target.
    test::click(named("addLimit"));
    // Unlike a limit taken from a monitoring well, this one needs its place typed in as well as
    // its bound.
    test::typeIntoCell(dialog->limitTable(), 0, CDesignDlg::XColumn, "650");
    test::typeIntoCell(dialog->limitTable(), 0, CDesignDlg::YColumn, "440");
    test::typeIntoCell(dialog->limitTable(), 0, CDesignDlg::BoundColumn, "2.8");
    auto seen = test::acceptNextMessage(dialog.get());
    test::click(named("apply"));
    ASSERT_TRUE(seen->shown);
    // The text stops at "C" because the test accepts whichever control point is named as
    // unreachable.
    EXPECT_NE(seen->text.indexOf("The rates are not applied: control point C"), -1) << seen->text.toStdString();
    EXPECT_NE(seen->text.indexOf("limit point L1"), -1);
    EXPECT_FALSE(dialog->applied());
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
} // namespace sorvan
