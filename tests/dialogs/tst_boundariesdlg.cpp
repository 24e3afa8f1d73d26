// SPDX-License-Identifier: MIT
// The boundaries dialog driven through its table, buttons and OK: arrangement shown, checks, what is stored.
#include "dialogs/boundariesdlg.h"

#include "model/projectfile.h"
#include "support/modaldriver.h"
#include "support/tablecell.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace sorvan {
namespace {

// Works the boundaries dialog by keys and clicks and compares its table, arrangement text and
// preview, and after OK the lines stored in extensions. open() builds a new dialog from the
// current data and extensions, so a test that needs other input changes those first and opens
// again. A refusal appears as a modal message, so acceptNextMessage has to be called before the
// click on OK that may raise it.
class BoundariesDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(initProjectData(data));  // one well at (500, 500), region 0..1000
        // Two upright lines, at x = 100 and x = 900, with the well between them. Being parallel
        // they form the "strip" the tests start from.
        extensions.boundaries.lines = {{BoundaryKind::noFlow, 100, 0, 100, 1000},
                                       {BoundaryKind::constantHead, 900, 0, 900, 1000}};
        open();
    }
    void open()
    {
        // Replaces and destroys a dialog opened earlier, so pointers taken from it, such as
        // table() or okButton(), must be fetched again. m_accepted starts anew with it.
        dialog = std::make_unique<CBoundariesDlg>(data, extensions);
        dialog->show();
    }
    QTableWidget* table() { return dialog->table(); }
    // Types into a cell as a user does: select it, start editing, replace the text, Enter.
    void editCell(int row, int column, const QString& text)
    {
        test::typeIntoCell(table(), row, column, text);
        // A fatal failure in typeIntoCell returns from that helper alone; without this check the
        // test would go on to read a cell that may not exist.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(table()->item(row, column)->text(), text) << row << "," << column;
    }
    void chooseKind(int row, int index)
    {
        // The kind is a combo box set into the cell, so it is reached by cellWidget and not by
        // item().
        auto* kind = qobject_cast<QComboBox*>(table()->cellWidget(row, CBoundariesDlg::KindColumn));
        ASSERT_NE(kind, nullptr);
        kind->setFocus();
        // One key press moves one entry. The index must exist in the box: at the last entry Down
        // changes nothing, and the loop would not end.
        while (kind->currentIndex() < index)
            QTest::keyClick(kind, Qt::Key_Down);
        while (kind->currentIndex() > index)
            QTest::keyClick(kind, Qt::Key_Up);
    }
    QPushButton* okButton()
    {
        return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    }

    // Declared before the dialog and so destroyed after it, because the dialog stores its lines in
    // extensions.
    ProjectData data;
    ProjectExtensions extensions;
    std::unique_ptr<CBoundariesDlg> dialog;
    test::ModalWatcher unexpected;  // a message no step expects is closed, not waited for
};

TEST_F(BoundariesDlgTest, ShowsTheLinesInTheLengthUnitAndTheirArrangement)
{
    EXPECT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(table()->horizontalHeaderItem(1)->text(), "X1 [ft]");
    EXPECT_EQ(table()->item(1, CBoundariesDlg::X1Column)->text(), "900");
    EXPECT_EQ(dialog->arrangementText(), "Arrangement: strip");
    EXPECT_EQ(dialog->preview()->lines().size(), 2u);

    // The open dialog is not asked to follow the change; a new one is built with the unit.
    data.lengthUnit = 2;
    open();
    EXPECT_EQ(table()->horizontalHeaderItem(4)->text(), "Y2 [m]");
}

TEST_F(BoundariesDlgTest, AddEditAndOkStoreTheLines)
{
    test::click(dialog->addButton());
    ASSERT_EQ(table()->rowCount(), 3);
    // A third upright line would be refused, so the new one runs along the bottom edge.
    EXPECT_EQ(dialog->arrangementText(), "Arrangement: U");
    EXPECT_EQ(table()->item(2, CBoundariesDlg::Y1Column)->text(), "0");
    EXPECT_EQ(table()->item(2, CBoundariesDlg::Y2Column)->text(), "0");
    // Moves the proposed line from the bottom edge up to y = 50.5, from x = 0 to x = 1000. It
    // still meets both upright lines at right angles, so the arrangement stays a U.
    editCell(2, CBoundariesDlg::X1Column, "0");
    editCell(2, CBoundariesDlg::Y1Column, "50.5");
    editCell(2, CBoundariesDlg::X2Column, "1000");
    editCell(2, CBoundariesDlg::Y2Column, "50.5");
    chooseKind(2, 1);
    EXPECT_EQ(dialog->arrangementText(), "Arrangement: U");
    EXPECT_EQ(dialog->preview()->lines().size(), 3u);
    test::click(okButton());
    EXPECT_EQ(dialog->m_accepted, 1);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(extensions.boundaries.lines.size(), 3u);
    // Exact comparison works because 50.5 has an exact float value.
    EXPECT_EQ(extensions.boundaries.lines[2], (Boundary{BoundaryKind::constantHead, 0, 50.5f, 1000, 50.5f}));
}

TEST_F(BoundariesDlgTest, AddProposesALineThatOkAcceptsInEveryExample)
{
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(SORVAN_EXAMPLES_DIR)) {
        if (file.path().extension() != ".svp")
            continue;
        const std::string name = file.path().filename().string();
        ASSERT_EQ(readProjectFile(file.path().string(), data, extensions).kind, ProjectFileResult::kOk) << name;
        // Counted before OK, which changes extensions; the file just read decides how many lines
        // there are.
        const std::size_t before = extensions.boundaries.lines.size();
        open();
        test::click(dialog->addButton());
        // Set up although no message is expected: if OK is refused, the box is closed and its text
        // appears in the failure below.
        auto refused = test::acceptNextMessage(dialog.get());
        test::click(okButton());
        EXPECT_FALSE(refused->shown) << name << ": " << refused->text.toStdString();
        EXPECT_EQ(dialog->m_accepted, 1) << name;
        EXPECT_EQ(extensions.boundaries.lines.size(), before + 1) << name;
    }
}

TEST_F(BoundariesDlgTest, AddSkipsAnEdgeAPumpingWellStandsOn)
{
    extensions.boundaries.lines.clear();
    data.wellX[0] = data.xMin;  // on the left edge: a line there would be refused
    open();
    test::click(dialog->addButton());
    // With the left edge taken by the well, the proposal is the right edge: x = 1000 at both ends.
    EXPECT_EQ(table()->item(0, CBoundariesDlg::X1Column)->text(), "1000");
    EXPECT_EQ(table()->item(0, CBoundariesDlg::X2Column)->text(), "1000");
    test::click(okButton());
    EXPECT_EQ(dialog->m_accepted, 1);
    ASSERT_EQ(extensions.boundaries.lines.size(), 1u);
    EXPECT_EQ(extensions.boundaries.lines[0], (Boundary{BoundaryKind::noFlow, 1000, 0, 1000, 1000}));
}

TEST_F(BoundariesDlgTest, DeleteAndTheFourLineLimit)
{
    // Delete acts on the row of the current cell, whichever column that is in.
    table()->setCurrentCell(0, CBoundariesDlg::Y1Column);
    test::click(dialog->deleteButton());
    ASSERT_EQ(table()->rowCount(), 1);
    // The former second line has moved up to row 0.
    EXPECT_EQ(table()->item(0, CBoundariesDlg::X1Column)->text(), "900");
    EXPECT_EQ(dialog->arrangementText(), "Arrangement: one line");
    for (int n = 0; n < 3; ++n)
        test::click(dialog->addButton());
    EXPECT_EQ(table()->rowCount(), 4);
    EXPECT_FALSE(dialog->addButton()->isEnabled());
    // Row 0 is made current before each deletion, so the loop does not depend on which cell a
    // deletion leaves current.
    while (table()->rowCount() > 0) {
        table()->setCurrentCell(0, 1);
        test::click(dialog->deleteButton());
    }
    EXPECT_FALSE(dialog->deleteButton()->isEnabled());
    // No lines at all is a valid answer, which OK stores as an empty list.
    test::click(okButton());
    EXPECT_EQ(dialog->m_accepted, 1);
    EXPECT_TRUE(extensions.boundaries.empty());
}

TEST_F(BoundariesDlgTest, RefusalsNameTheProblemAndStoreNothing)
{
    // A copy, to compare with after each refusal.
    const std::vector<Boundary> before = extensions.boundaries.lines;
    const struct {
        const char* name;
        // Rows count from 0, the messages from 1: row 1 is "Boundary 2".
        int row, column;
        const char* text;
        const char* message;
    } cases[] = {
        {"not a number", 1, CBoundariesDlg::Y2Column, "12x", "Boundary 2, Y2: Please enter a number."},
        {"lines at 40 degrees", 1, CBoundariesDlg::X2Column, "1739.1",
         "Possible arrangements: one line; two parallel lines (a strip);"},
        {"the well beyond a line", 1, CBoundariesDlg::X1Column, "400", "lies on boundary 2 or beyond it"},
    };
    for (const auto& t : cases) {
        // Nothing was stored by the case before, so the new dialog shows the two original lines
        // again without the earlier edit.
        open();
        editCell(t.row, t.column, t.text);
        // Both ends have to move for the line to stay upright. The strip then runs from x = 100 to
        // x = 400 and the well at x = 500 lies outside it; with one end moved, the angle between
        // the lines would be wrong as well.
        if (std::string(t.name) == "the well beyond a line")
            editCell(t.row, CBoundariesDlg::X2Column, "400");
        // The second line now runs from (900, 0) to (1739.1, 1000): 839.1 across for 1000 up, and
        // 0.8391 is the tangent of 40 degrees, its angle to the upright first line.
        if (std::string(t.name) == "lines at 40 degrees") {
            EXPECT_NE(dialog->arrangementText().indexOf("neither parallel nor perpendicular"), -1) << t.name;
        }
        auto seen = test::acceptNextMessage(dialog.get());
        test::click(okButton());
        ASSERT_TRUE(seen->shown) << t.name;
        // The table holds a part of the message, so it is searched for and not compared whole.
        EXPECT_NE(seen->text.indexOf(t.message), -1) << t.name << ": " << seen->text.toStdString();
        EXPECT_EQ(seen->icon, QMessageBox::Warning);
        EXPECT_TRUE(dialog->isVisible()) << t.name;
        EXPECT_EQ(dialog->m_accepted, 0);
        EXPECT_EQ(extensions.boundaries.lines, before) << t.name;
    }
    // Cancel after an edit keeps the lines as they were.
    open();
    editCell(0, CBoundariesDlg::X1Column, "150");
    dialog->reject();
    EXPECT_EQ(dialog->m_accepted, 0);
    EXPECT_EQ(extensions.boundaries.lines, before);
}

}  // namespace
}  // namespace sorvan
