// SPDX-License-Identifier: MIT
// The wells dialog, its list and the well editing dialog driven through their widgets.
#include "dialogs/editwelldlg.h"
#include "dialogs/welldlg.h"

#include "hydraulics/imagewells.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "support/modaldriver.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace sorvan {
namespace {

using test::click;

// Runs the wells dialog on a project with four known wells. Each test clicks through the real
// widgets and then checks the ProjectData the dialog works on, which it shares with the fixture by
// reference. Anything modal has to be prepared before the click that opens it, because that click
// does not return until the modal window is closed.
class WellDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-filled project.
        ASSERT_TRUE(initProjectData(data));
        const std::array<const char*, 4> names = {"A", "B", "C", "D"};
        for (std::size_t k = 0; k < names.size(); ++k) {
            data.wellName[k] = names[k];
            data.wellX[k] = float(10 * (k + 1));
            data.wellY[k] = float(100 * (k + 1));
            // The wells become A (10, 100) with rate 0 up to D (40, 400) with rate 3. The zero
            // rate makes A a monitoring well, which the boundary test relies on.
            data.wellRate[k] = float(k);
        }
        data.wellCount = 4;
        open();
    }

    void open()
    {
        // Tests that change the data call open() again so that a new dialog starts from it. The
        // new dialog is built before the assignment destroys the old one.
        dialog = std::make_unique<CWellDlg>(data);
        dialog->show();
    }

    QListWidget* list() { return dialog->list(CWellDlg::kList); }
    void selectRow(int row)
    {
        // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
        // coordinates, so both must be used together.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(row)).center());
    }
    // With one-letter names the joined string shows count and order at once: "ADC" means three
    // wells with D in slot 1.
    std::string names() const
    {
        std::string all;
        for (int k = 0; k < data.wellCount; ++k)
            all += data.wellName[std::size_t(k)];
        return all;
    }
    // Each row carries the index of its well under Qt::UserRole; reading these back shows that
    // rows and slots still match after a change.
    std::vector<int> rowWells()
    {
        std::vector<int> wells;
        for (int r = 0; r < list()->count(); ++r)
            wells.push_back(list()->item(r)->data(Qt::UserRole).toInt());
        return wells;
    }

    // Fills the editor once it is open (a null text leaves a field as it is) and presses
    // OK, or Cancel when accept is false.
    void whenEditorOpens(std::array<const char*, 4> texts, bool accept = true)
    {
        // The old driver goes before the new one is made; assignment alone would let both exist
        // for a moment.
        editorDriver.reset();
        editorDriver = std::make_unique<test::ModalDriver>(dialog.get());
        // The step runs later, inside the click that opens the editor, when this function has long
        // returned. That is why texts and accept are captured by value.
        editorDriver->then(QStringLiteral("well editor"), [this, texts, accept](QWidget* modal) {
            auto* editor = qobject_cast<CEditWellDlg*>(modal);
            // ASSERT leaves just this lambda, not the test, and needs a lambda returning void.
            ASSERT_NE(editor, nullptr);
            editorTexts.clear();
            const int ids[] = {CEditWellDlg::kName, CEditWellDlg::kX, CEditWellDlg::kY, CEditWellDlg::kRate};
            for (std::size_t f = 0; f < 4; ++f) {
                QLineEdit* field = editor->edit(ids[f]);
                // Recorded before any typing, so editorTexts holds what the editor showed on
                // opening.
                editorTexts.push_back(field->text());
                // An empty text is not the same as a null one: "" clears the field and types
                // nothing, which is how the tests reach the "emptied field" case.
                if (texts[f]) {
                    field->clear();
                    QTest::keyClicks(field, texts[f]);
                }
            }
            click(editor->button(accept ? kIdOk : kIdCancel));
        });
    }

    ProjectData data;
    std::unique_ptr<CWellDlg> dialog;
    std::unique_ptr<test::ModalDriver> editorDriver;  // after the dialog: it goes first
    std::vector<QString> editorTexts;
};

TEST_F(WellDlgTest, OpensWithOneRowPerWellAndNothingSelected)
{
    // Set to a nonzero mode first, so the 0 checked below must come from opening the dialog.
    data.wellEditMode = 1;
    open();
    EXPECT_EQ(dialog->windowTitle(), "Wells (No. of Wells <50)");
    EXPECT_EQ(rowWells(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(dialog->m_wellList.GetCurSel(), -1);
    EXPECT_EQ(data.wellEditMode, 0);
}

// Row texts worked out by hand from the formats: "%8s" pads on the left and never cuts,
// "%13.4f" of 100000000 has 14 characters of which the row keeps 13.
TEST(WellListBox, RowText)
{
    ProjectData data;
    // The default name is "#1" right-aligned to 27 characters, far wider than the 8 of the name
    // column, and it appears whole. The three numbers follow in 13 characters each.
    EXPECT_EQ(CWellListBox::rowText(data, 0),
              "                         #1     500.0000     500.0000     220.0000");
    data.wellName[1] = "W7";
    data.wellX[1] = 100000000.0f;
    data.wellY[1] = -12.34567f;
    data.wellRate[1] = 0.00003f;
    // The numbers are rounded, not cut, to four decimals: -12.34567 becomes -12.3457 and 0.00003
    // becomes 0.0000. The cut to 13 characters then costs the first number its last decimal.
    EXPECT_EQ(CWellListBox::rowText(data, 1), "      W7100000000.000     -12.3457       0.0000");
}

TEST_F(WellDlgTest, DeleteMovesTheLastWellIntoTheDeletedSlot)
{
    // Deleting B from A B C D moves D, the last, into slot 1 and leaves A D C. Its coordinates and
    // rate must come along with the name, hence the checks for 40 and 3.
    selectRow(1);
    click(dialog->button(CWellDlg::kDelete));
    EXPECT_EQ(names(), "ADC");
    EXPECT_EQ(data.wellX[1], 40.0f);
    EXPECT_EQ(data.wellRate[1], 3.0f);
    EXPECT_EQ(rowWells(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(dialog->m_wellList.GetCurSel(), -1);
    EXPECT_EQ(data.wellEditMode, 0);

    // Deleting the last well moves nothing, so A and D stay where they are.
    selectRow(2);  // the last, C
    click(dialog->button(CWellDlg::kDelete));
    EXPECT_EQ(names(), "AD");
    selectRow(0);
    click(dialog->button(CWellDlg::kDelete));
    // Row 0 is clicked again because a delete clears the selection; without it this second delete
    // would end in the "select first" message.
    selectRow(0);
    click(dialog->button(CWellDlg::kDelete));
    EXPECT_EQ(data.wellCount, 0);
    EXPECT_EQ(list()->count(), 0);
}

TEST_F(WellDlgTest, DeleteAndEditWithoutSelectionShowTheirMessages)
{
    // Armed before the click, since the message box blocks inside it. The result is filled in
    // while the box is up and read after the click returns.
    auto seen = test::acceptNextMessage(dialog.get());
    click(dialog->button(CWellDlg::kDelete));
    ASSERT_TRUE(seen->shown);
    EXPECT_EQ(seen->text, "Select a well to delete first");
    EXPECT_EQ(seen->title, "Sorvan");
    EXPECT_EQ(seen->icon, QMessageBox::NoIcon);
    EXPECT_EQ(data.wellCount, 4);

    // A leftover index from an earlier edit; Edit must replace it with -1 and not open well 2 when
    // no row is selected.
    data.selectedWell = 2;
    seen = test::acceptNextMessage(dialog.get());
    click(dialog->button(CWellDlg::kEdit));
    ASSERT_TRUE(seen->shown);
    EXPECT_EQ(seen->text, "Select a well to edit first");
    EXPECT_EQ(seen->icon, QMessageBox::NoIcon);
    EXPECT_EQ(data.selectedWell, -1);
    EXPECT_EQ(names(), "ABCD");
}

TEST_F(WellDlgTest, EditShowsTheWellAndStoresTheFields)
{
    data.wellRate[2] = 0.00003f;
    selectRow(2);
    // Covers three kinds of field in one go: name and rate are left as shown, X is retyped and Y
    // is emptied.
    whenEditorOpens({nullptr, "12.5", "", nullptr});
    click(dialog->button(CWellDlg::kEdit));
    // The editor uses the same widths as the list, 8 characters for the name and 13 with four
    // decimals for the numbers.
    EXPECT_EQ(editorTexts, (std::vector<QString>{"       C", "      30.0000", "     300.0000", "       0.0000"}));
    EXPECT_EQ(data.selectedWell, 2);
    EXPECT_EQ(data.wellName[2], "C");    // shown padded, left as shown: kept
    EXPECT_EQ(data.wellX[2], 12.5f);
    EXPECT_EQ(data.wellY[2], 300.0f);    // emptied: kept
    EXPECT_EQ(data.wellRate[2], 0.0f);   // 3e-5 shown with four decimals comes back 0
    EXPECT_EQ(data.wellEditMode, 0);
    EXPECT_EQ(rowWells().size(), 4u);
    // The list is filled again after an edit and the selection is not restored, so a second Edit
    // needs a new click.
    EXPECT_EQ(dialog->m_wellList.GetCurSel(), -1);
}

TEST_F(WellDlgTest, EditCancelledChangesNothing)
{
    selectRow(0);
    // All four fields are typed over before Cancel, so an editor that stored while typing would be
    // caught.
    whenEditorOpens({"Other", "1", "2", "3"}, false);
    click(dialog->button(CWellDlg::kEdit));
    EXPECT_EQ(names(), "ABCD");
    EXPECT_EQ(data.wellX[0], 10.0f);
    EXPECT_EQ(data.wellEditMode, 0);
}

TEST_F(WellDlgTest, AddAppendsAWellAndEmptyFieldsTakeTheSlotsOldValues)
{
    // Slot 4 still holds the defaults: "#5" right-aligned to 27 characters, X = Y = 200.
    whenEditorOpens({"", "", "", "7"});
    click(dialog->button(CWellDlg::kAdd));
    // Unlike Edit, Add opens with blank fields, although the slot it will fill already holds
    // values.
    EXPECT_EQ(editorTexts, (std::vector<QString>{"", "", "", ""}));
    ASSERT_EQ(data.wellCount, 5);
    EXPECT_EQ(data.wellName[4], std::string(25, ' ') + "#5");
    EXPECT_EQ(data.wellX[4], 200.0f);
    EXPECT_EQ(data.wellY[4], 200.0f);
    EXPECT_EQ(data.wellRate[4], 7.0f);
    EXPECT_EQ(rowWells(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(data.wellEditMode, 0);

    // A slot emptied by a Delete keeps the moved well's values for the next Add.
    selectRow(0);
    // Slot 4 is the last of five, so its well is copied into slot 0 and the count drops to 4. The
    // copy left behind in slot 4 is what the all-empty Add below picks up, including the rate of
    // 7.
    click(dialog->button(CWellDlg::kDelete));
    whenEditorOpens({"", "", "", ""});
    click(dialog->button(CWellDlg::kAdd));
    ASSERT_EQ(data.wellCount, 5);
    // Both slots now hold the same well: slot 0 by the delete, slot 4 by the Add that left the old
    // values alone.
    EXPECT_EQ(data.wellName[4], data.wellName[0]);
    EXPECT_EQ(data.wellRate[4], 7.0f);
}

TEST_F(WellDlgTest, AddCancelledAddsNothing)
{
    whenEditorOpens({"New", "1", "1", "1"}, false);
    click(dialog->button(CWellDlg::kAdd));
    EXPECT_EQ(data.wellCount, 4);
    // The count and the rows are checked separately, since a cancelled Add could leave a stray row
    // behind even with the count unchanged.
    EXPECT_EQ(list()->count(), 4);
    EXPECT_EQ(data.wellEditMode, 0);
}

TEST_F(WellDlgTest, AddAtFiftyWellsIsRefused)
{
    // Raising the count directly is enough, since the remaining slots hold their defaults. The
    // dialog is reopened so that its list has all the rows.
    data.wellCount = kMaxWells;
    open();
    // The refusal must come as a message in place of the editor, so no editor step is prepared
    // here.
    auto seen = test::acceptNextMessage(dialog.get());
    click(dialog->button(CWellDlg::kAdd));
    ASSERT_TRUE(seen->shown);
    EXPECT_EQ(seen->text, "At most 50 wells are allowed.");
    EXPECT_EQ(data.wellCount, kMaxWells);
    EXPECT_EQ(list()->count(), kMaxWells);
}

TEST_F(WellDlgTest, CancelKeepsAnAddedWellContinueAndEnter)
{
    whenEditorOpens({"E", "5", "5", "0"});
    click(dialog->button(CWellDlg::kAdd));
    // The well was stored when the editor was accepted. Cancel closes the dialog and clears
    // dialogContinue but does not take the added well back.
    click(dialog->button(CWellDlg::kCancel));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(data.dialogContinue, 0);
    EXPECT_EQ(names(), "ABCDE");

    open();
    click(dialog->button(CWellDlg::kContinue));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(data.dialogContinue, 1);

    // Enter closes the dialog without touching dialogContinue. Either starting value alone could
    // hide an assignment of that same value, so both are tried.
    for (int before : {0, 1}) {
        data.dialogContinue = before;
        open();
        QTest::keyClick(list(), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(data.dialogContinue, before);
    }
    open();
    // The loop above ended with dialogContinue at 1, so the 0 expected below shows that Escape
    // really clears it, as Cancel does.
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(data.dialogContinue, 0);
}

// A well moved beyond a boundary is refused by the editor's OK in the words the map's
// computation would use, and the editor stays open; a problem already there stops Continue.
TEST_F(WellDlgTest, AWellBeyondABoundaryIsRefusedAtOnce)
{
    ProjectExtensions extensions;
    // The line is x = 5 from y = 0 to y = 1000. The wells start on its right, so x = 2 is beyond
    // it, x = 5 on it and x = 6 inside.
    extensions.boundaries.lines = {{BoundaryKind::noFlow, 5, 0, 5, 1000}};  // wells at x = 10 .. 40
    // The check is handed in as a callback that refers to the local extensions, so both it and the
    // clicks that trigger it must stay within this test body.
    dialog->wellsProblem = [&](const ProjectData& d) { return boundaryInputProblem(d, extensions); };
    const struct {
        const char* name;
        bool add;
        std::array<const char*, 4> texts;
        const char* message;
    } cases[] = {
        {"monitoring well A moved beyond", false, {nullptr, "2", nullptr, nullptr},
         "Well A (a monitoring well) lies beyond boundary 1: monitoring wells must lie inside the aquifer."},
        {"pumping well added on the line", true, {"E", "5", "50", "4"},
         "Well E lies on boundary 1: a pumping well must lie inside the aquifer."},
    };
    // The two cases differ in kind as well as place: A has rate 0 and is named as a monitoring
    // well, while E with rate 4 is a pumping well and gets the other wording.
    for (const auto& c : cases) {
        if (!c.add)
            selectRow(0);
        QString message;
        bool reopened = false;
        editorDriver.reset();
        // whenEditorOpens handles a single modal window. Here one click leads through three in a
        // fixed order: the editor, the refusal, and the editor again.
        editorDriver = std::make_unique<test::ModalDriver>(dialog.get());
        editorDriver
            ->then(QStringLiteral("well editor"),
                   [&](QWidget* modal) {
                       auto* editor = qobject_cast<CEditWellDlg*>(modal);
                       ASSERT_NE(editor, nullptr);
                       const int ids[] = {CEditWellDlg::kName, CEditWellDlg::kX, CEditWellDlg::kY, CEditWellDlg::kRate};
                       for (std::size_t f = 0; f < 4; ++f)
                           if (c.texts[f]) {
                               editor->edit(ids[f])->clear();
                               QTest::keyClicks(editor->edit(ids[f]), c.texts[f]);
                           }
                       click(editor->button(kIdOk));
                   })
            .then(QStringLiteral("refusal"),
                  [&](QWidget* modal) {
                      auto* box = qobject_cast<QMessageBox*>(modal);
                      ASSERT_NE(box, nullptr);
                      message = box->text();
                      box->accept();
                  })
            .then(QStringLiteral("the editor, still open"), [&](QWidget* modal) {
                auto* editor = qobject_cast<CEditWellDlg*>(modal);
                ASSERT_NE(editor, nullptr);
                // Reached only if the editor is the active modal window once the refusal is
                // closed. Cancel then ends it, so that the outer click can return.
                reopened = true;
                click(editor->button(kIdCancel));
            });
        click(dialog->button(c.add ? CWellDlg::kAdd : CWellDlg::kEdit));
        EXPECT_EQ(message.toStdString(), c.message) << c.name;
        EXPECT_TRUE(reopened) << c.name;
        // For the Add case this shows that E was not counted, for the Edit case that no name
        // changed; the check of X below shows that the refused 2 was not left in the data.
        EXPECT_EQ(names(), "ABCD") << c.name;
        EXPECT_EQ(data.wellX[0], 10.0f) << c.name;
    }

    // A move that keeps every well inside is stored as before.
    selectRow(0);
    whenEditorOpens({nullptr, "6", nullptr, nullptr});
    click(dialog->button(CWellDlg::kEdit));
    EXPECT_EQ(data.wellX[0], 6.0f);

    // Continue with a well already beyond the line (moved by another road) says so and stays.
    data.wellX[0] = 1;
    // Cleared first, so that a refused Continue which still set the flag would show up below.
    data.dialogContinue = 0;
    auto seen = test::acceptNextMessage(dialog.get());
    click(dialog->button(CWellDlg::kContinue));
    ASSERT_TRUE(seen->shown);
    EXPECT_EQ(seen->text, "Well A (a monitoring well) lies beyond boundary 1: monitoring wells must lie inside the aquifer.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(data.dialogContinue, 0);
    // Same dialog, same button: once the well is back inside, Continue must work without
    // reopening.
    data.wellX[0] = 6;
    click(dialog->button(CWellDlg::kContinue));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(data.dialogContinue, 1);
}

// The selected row is framed in pure red; no row is filled with the selection colour.
TEST_F(WellDlgTest, SelectedRowHasARedFrameNotInvertedColours)
{
    // Takes a new picture on each call, so counts before and after a click can be compared. Only
    // exact red counts, not blended edges. The loops include bottom() and right(), which in a
    // QRect are the last pixels inside.
    const auto redPixels = [this](const QRect& area) {
        const QImage image = list()->viewport()->grab().toImage();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) == qRgb(255, 0, 0))
                    ++count;
        return count;
    };
    const QRect row1 = list()->visualItemRect(list()->item(1));
    const QRect row2 = list()->visualItemRect(list()->item(2));
    EXPECT_EQ(redPixels(row1), 0);
    selectRow(1);
    // The frame runs round the row: its four sides, one pixel wide.
    EXPECT_EQ(redPixels(row1), 2 * row1.width() + 2 * row1.height() - 4);
    EXPECT_EQ(redPixels(row2), 0);
    const QImage image = list()->viewport()->grab().toImage();
    const QColor highlight = list()->palette().color(QPalette::Highlight);
    // One pixel below the top side of the frame, where a filled row would show the highlight
    // colour.
    EXPECT_NE(QColor(image.pixel(row1.center().x(), row1.top() + 1)), highlight);
    // Two pixels in from the right edge lies inside the frame and clear of the text, so the plain
    // background must show.
    EXPECT_EQ(QColor(image.pixel(row1.right() - 2, row1.center().y())), list()->palette().color(QPalette::Base));

    // Selecting another row must also repaint the old one, or its frame would stay behind.
    selectRow(2);
    EXPECT_EQ(redPixels(row1), 0);
    EXPECT_GT(redPixels(row2), 0);
}

// How a typed text becomes the stored name.
TEST(EditWellDlg, TypedNames)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Surrounding blanks go first, then six characters are kept: "  Big Well 3" gives "Big We",
    // whereas cutting first would leave just "Big". A text of nothing but blanks, a tab included,
    // falls back to the old name.
    for (const Case& c : {Case{"North", "North"}, Case{"NorthWest", "NorthW"}, Case{"   W12   ", "W12"},
                          Case{"  Big Well 3", "Big We"}, Case{"     ", "old"}, Case{"\t", "old"}}) {
        EXPECT_EQ(CEditWellDlg::typedName(c.typed, "old"), c.stored) << c.typed;
    }
}

TEST(EditWellDlg, OkWithAnUntouchedDefaultNameKeepsTheName)
{
    ProjectData data;
    data.selectedWell = 0;
    // Starts at 0 so that the 1 found after OK is the editor's own doing; the wells dialog uses
    // this mode to tell OK from Cancel.
    data.wellEditMode = 0;
    CEditWellDlg editor(data);
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "EDIT WELLS");
    EXPECT_EQ(editor.edit(CEditWellDlg::kName)->text().toStdString(), data.wellName[0]);
    QTest::keyClick(editor.edit(CEditWellDlg::kX), Qt::Key_Return);  // Enter is OK here
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(data.wellEditMode, 1);
    // The default name has 27 characters. Left untouched, it is kept whole and not cut to six like
    // a typed one.
    EXPECT_EQ(data.wellName[0], std::string(25, ' ') + "#1");
    EXPECT_EQ(data.wellX[0], 500.0f);
}

TEST(EditWellDlg, TypedNameAndFortyNineCharacterFields)
{
    ProjectData data;
    data.selectedWell = 0;
    CEditWellDlg editor(data);
    editor.show();
    QLineEdit* name = editor.edit(CEditWellDlg::kName);
    name->clear();
    // Blanks at both ends and eleven letters between them: the stored name shows that trimming and
    // the six-character cut also apply on the way through OK.
    QTest::keyClicks(name, " Observation ");
    // Only the first 49 characters are read: 44 blanks and 12345 of the digits. The text
    // is set directly since it is wider than the field.
    editor.edit(CEditWellDlg::kY)->setText(QString(44, ' ') + "123456789");
    click(editor.button(kIdOk));
    EXPECT_EQ(data.wellName[0], "Observ");
    EXPECT_EQ(data.wellY[0], 12345.0f);
}

TEST(EditWellDlg, EscapeAndCloseBoxCancel)
{
    ProjectData data;
    data.selectedWell = 0;
    // A nonzero mode again, so that the 0 after cancelling is seen to be set.
    data.wellEditMode = 2;
    for (bool escape : {true, false}) {
        CEditWellDlg editor(data);
        editor.show();
        QTest::keyClicks(editor.edit(CEditWellDlg::kX), "9");
        if (escape)
            QTest::keyClick(editor.edit(CEditWellDlg::kX), Qt::Key_Escape);
        else
            editor.close();
        // Escape and the close box reach the dialog by different routes, so both must hide it,
        // reset the mode and drop the typed 9.
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(data.wellEditMode, 0);
        EXPECT_EQ(data.wellX[0], 500.0f);
        // The first pass has left the mode at 0; without this the second pass could not tell
        // whether closing resets it.
        data.wellEditMode = 2;
    }
}

// The fields do not scroll: typing stops once the text fills the visible width.
TEST(EditWellDlg, TypingStopsAtTheVisibleWidth)
{
    ProjectData data;
    data.wellEditMode = 2;
    data.selectedWell = 1;
    CEditWellDlg editor(data);
    editor.show();
    QLineEdit* x = editor.edit(CEditWellDlg::kX);
    // Far more digits than the field can show, so the typing has to be stopped by the width.
    QTest::keyClicks(x, QString(200, '8'));
    EXPECT_GT(x->text().size(), 3);
    EXPECT_LT(x->text().size(), 200);
    EXPECT_LE(x->fontMetrics().horizontalAdvance(x->text()), x->width());
    // Deleting still works, and the freed room takes new characters.
    const qsizetype full = x->text().size();
    // Two characters removed make room for two others. The length returns to its full value and
    // the new digits stand at the end, which shows that a full field is not locked.
    QTest::keyClick(x, Qt::Key_Backspace);
    QTest::keyClick(x, Qt::Key_Backspace);
    QTest::keyClicks(x, "12");
    EXPECT_EQ(x->text().size(), full);
    EXPECT_TRUE(x->text().endsWith("12"));
}

// The rows' pixels in one image, on white.
QImage rowImage(QListWidget* list, int row)
{
    // One common pixel format lets the images be compared directly with == and their pixels with
    // plain colours.
    return list->viewport()->grab(list->visualItemRect(list->item(row))).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(WellDlgTest, TheFocusedListShowsAFrameAndTheArrowKeysSelect)
{
    dialog->activateWindow();
    // Focus works only in the active window, so all the focus checks that follow depend on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    const QImage before = rowImage(list(), 0);
    // Tab from Continue, the tab stop before the list.
    dialog->button(CWellDlg::kContinue)->setFocus(Qt::OtherFocusReason);
    // The key goes to whichever widget has the focus, so the move to the list is made by the
    // dialog's own tab order.
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(dialog->focusWidget(), list());
    EXPECT_EQ(dialog->m_wellList.GetCurSel(), -1);  // focus alone selects nothing
    EXPECT_NE(rowImage(list(), 0), before) << "no focus frame on the first row";

    // With nothing selected, the first Down selects row 0 and not row 1; two more reach row 2, and
    // Up goes back to 1.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(dialog->m_wellList.GetCurSel(), 0);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(dialog->m_wellList.GetCurSel(), 2);
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(dialog->m_wellList.GetCurSel(), 1);
    // End and Down try the lower limit, Home and Up below the upper one: the selection stops at
    // rows 3 and 0 and does not wrap round.
    QTest::keyClick(list(), Qt::Key_End);
    QTest::keyClick(list(), Qt::Key_Down);  // stays on the last row
    EXPECT_EQ(dialog->m_wellList.GetCurSel(), 3);
    QTest::keyClick(list(), Qt::Key_Home);
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(dialog->m_wellList.GetCurSel(), 0);
    // Shift+Tab leaves the list backwards, Tab comes back.
    QTest::keyClick(list(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(dialog->focusWidget(), dialog->button(CWellDlg::kContinue));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dialog->focusWidget(), list());

    // A keyboard user's selection is what Edit works on: no "select a well first".
    QTest::keyClick(list(), Qt::Key_Down);
    // The selection stands on row 1 by now. It must survive the focus moving to the Edit button,
    // since Edit reads it when Space presses that button.
    whenEditorOpens({"Bee", nullptr, nullptr, nullptr});
    dialog->button(CWellDlg::kEdit)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(dialog->button(CWellDlg::kEdit), Qt::Key_Space);
    EXPECT_EQ(data.selectedWell, 1);
    EXPECT_EQ(data.wellName[1], "Bee");
}

TEST_F(WellDlgTest, AnEmptyFocusedListShowsItsFocusFrame)
{
    // The dialog is reopened because the list built in SetUp still has four rows.
    data.wellCount = 0;
    open();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    ASSERT_EQ(list()->count(), 0);
    // There is no row to look at, so the whole viewport is compared before and after the focus
    // arrives.
    const QImage unfocused = list()->viewport()->grab().toImage();
    dialog->button(CWellDlg::kContinue)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(dialog->focusWidget(), list());
    EXPECT_NE(list()->viewport()->grab().toImage(), unfocused);
    // Saves a picture for looking at when the variable names a directory; the outcome of the test
    // does not depend on it.
    if (qEnvironmentVariableIsSet("SORVAN_DIALOG_GRABS"))
        dialog->grab().save(qEnvironmentVariable("SORVAN_DIALOG_GRABS") + "/emptylist.png");
    QTest::keyClick(list(), Qt::Key_Down);  // nothing to select, nothing breaks
    EXPECT_EQ(dialog->m_wellList.GetCurSel(), -1);
}

// Ink runs across an image: [first, last] columns holding anything but the background,
// split where at least `gap` empty columns lie between.
std::vector<std::pair<int, int>> inkRuns(const QImage& image, QRgb background, int gap)
{
    std::vector<std::pair<int, int>> runs;
    // Starting at gap lets the first inked column open a run even at x = 0. With a gap of 4 and
    // ink in columns 0 to 2, 5 and 12, the two empty columns are bridged and the six are not,
    // giving [0, 5] and [12, 12].
    int empty = gap;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        // One inked pixel is enough, so the scan of a column stops at the first.
        for (int y = 0; y < image.height() && !ink; ++y)
            ink = image.pixel(x, y) != background;
        if (!ink) {
            ++empty;
            continue;
        }
        if (empty >= gap || runs.empty())
            runs.push_back({x, x});
        // Extends the current run to this column; for a run just opened it changes nothing.
        runs.back().second = x;
        empty = 0;
    }
    return runs;
}

TEST(WellListBox, ColumnsStandUnderTheirCaptionsInOneFont)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    // Ten-character values in every column; the second row differs only in its name.
    for (std::size_t k = 0; k < 2; ++k) {
        // All three values are exact in a float and print as ten characters with four decimals, so
        // the columns can be compared without rounding effects.
        data.wellX[k] = 12345.5f;
        data.wellY[k] = 67890.25f;
        data.wellRate[k] = 15000.0f;
    }
    data.wellCount = 2;
    CWellDlg dialog(data);
    dialog.show();
    QListWidget* list = dialog.list(CWellDlg::kList);
    // Takes the first label found in the dialog; the text check below makes sure that it is the
    // heading.
    auto* heading = dialog.findChild<QLabel*>();
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text().toStdString(),
              "           Well No.          X              Y           Pumping Rate ");

    // The heading's ink, in the list viewport's coordinates, against the first row's.
    const QImage captions = heading->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The corner pixel serves as the background colour, so the heading must have no ink there.
    const QRgb window = captions.pixel(0, 0);
    const int space = heading->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // Within a caption words are one blank apart; captions are further apart.
    const auto captionRuns = inkRuns(captions, window, 2 * space);
    // Exactly four runs are needed in heading and row, because the loop below pairs them by
    // position.
    ASSERT_EQ(captionRuns.size(), 4u);
    // Both widgets are mapped to the dialog, and the difference turns a heading x into a viewport
    // x: a heading at 12 and a viewport at 14 give -2.
    const int shift = heading->mapTo(&dialog, QPoint()).x() - list->viewport()->mapTo(&dialog, QPoint()).x();

    const QImage first = rowImage(list, 0);
    const QRgb base = list->palette().color(QPalette::Base).rgb();
    const auto cellRuns = inkRuns(first, base, 2 * space);
    ASSERT_EQ(cellRuns.size(), 4u);
    for (std::size_t c = 0; c < 4; ++c) {
        // Middles are compared, not edges, because a caption and the number under it differ in
        // width.
        const int caption = (captionRuns[c].first + captionRuns[c].second) / 2 + shift;
        const int cell = (cellRuns[c].first + cellRuns[c].second) / 2;
        EXPECT_NEAR(cell, caption, 3) << "column " << c;
    }

    // Row 2 is drawn like row 1: the same font and place, its numbers pixel for pixel.
    const QImage second = rowImage(list, 1);
    ASSERT_EQ(second.size(), first.size());
    // The second run starts the X column. Copying from there on leaves out the names, the one part
    // in which the rows differ.
    const int numbers = cellRuns[1].first;
    EXPECT_EQ(first.copy(numbers, 0, first.width() - numbers, first.height()),
              second.copy(numbers, 0, second.width() - numbers, second.height()));
    const QFontMetrics metrics = list->fontMetrics();
    // QFontInfo gives the size of the font really used, which can differ from the one asked for.
    EXPECT_EQ(QFontInfo(list->font()).pixelSize(), QFontInfo(dialog.font()).pixelSize());
    // Run ends are inclusive, hence the + 1. Ink is slightly narrower than the text's advance, so
    // two pixels are allowed.
    EXPECT_NEAR(cellRuns[1].second - cellRuns[1].first + 1, metrics.horizontalAdvance("12345.5000"), 2);
}

}  // namespace
}  // namespace sorvan
