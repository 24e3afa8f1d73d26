// SPDX-License-Identifier: MIT
// The general input dialog driven through its widgets.
#include "dialogs/flowdlg.h"

#include "support/modaldriver.h"
#include "model/projectdata.h"

#include "dialogs/dialogbuilder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontInfo>
#include <QImage>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace sorvan {
namespace {

class FlowDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(initProjectData(data));
        dialog = std::make_unique<CFlowDlg>(data);
        dialog->show();
    }

    QLineEdit* field(int id) { return dialog->edit(id); }
    void retype(int id, const QString& text) { test::retype(field(id), text); }
    void pressContinue() { test::click(dialog->button(CFlowDlg::kContinue)); }

    ProjectData data;
    std::unique_ptr<CFlowDlg> dialog;
};

TEST_F(FlowDlgTest, OpensWithTheRecordFormatted)
{
    EXPECT_EQ(dialog->windowTitle(), "Input Menu For Sorvan");
    EXPECT_EQ(field(CFlowDlg::kJobTitle)->text(), "test");
    EXPECT_EQ(field(CFlowDlg::kNx)->text(), "    50");
    EXPECT_EQ(field(CFlowDlg::kNy)->text(), "    50");
    EXPECT_EQ(field(CFlowDlg::kXMax)->text(), "   1000.00");
    EXPECT_EQ(field(CFlowDlg::kPumpingTime)->text(), "    220.00");
    EXPECT_TRUE(dialog->button(CFlowDlg::kFeet)->isChecked());
    EXPECT_FALSE(dialog->button(CFlowDlg::kMeters)->isChecked());
    EXPECT_TRUE(dialog->button(CFlowDlg::kGallonsPerMinute)->isChecked());
    EXPECT_TRUE(dialog->button(CFlowDlg::kTheisConfined)->isChecked());
    EXPECT_TRUE(dialog->button(CFlowDlg::kFtPerDay)->isChecked());
}

TEST(FlowDlg, UnitOutsideItsChoicesLeavesTheGroupUncheckedAndUnchanged)
{
    ProjectData data;
    ASSERT_TRUE(initProjectData(data));
    data.rateUnit = 7;
    CFlowDlg dialog(data);
    dialog.show();
    for (int id : {CFlowDlg::kGallonsPerMinute, CFlowDlg::kFt3PerDay, CFlowDlg::kM3PerDay})
        EXPECT_FALSE(dialog.button(id)->isChecked());
    QTest::mouseClick(dialog.button(CFlowDlg::kContinue), Qt::LeftButton);
    EXPECT_EQ(data.rateUnit, 7);
    EXPECT_EQ(data.dialogContinue, 1);
}

TEST_F(FlowDlgTest, ContinueWithoutChangesRoundsToTwoDecimals)
{
    data.xMin = 1.234f;
    data.pumpingTime = 220.456f;
    dialog = std::make_unique<CFlowDlg>(data);
    dialog->show();
    pressContinue();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(data.dialogContinue, 1);
    EXPECT_EQ(data.xMin, 1.23f);
    EXPECT_EQ(data.pumpingTime, 220.46f);
    EXPECT_EQ(data.nx, 50);
    EXPECT_EQ(data.jobTitle, "test");
}

// The lenient reading rule, with the expected values worked out by hand.
TEST_F(FlowDlgTest, LenientReadingOfRealAndIntegerFields)
{
    data.xMin = 5;
    retype(CFlowDlg::kXMin, "");            // empty keeps 5
    retype(CFlowDlg::kXMax, "abc");         // no number: 0
    retype(CFlowDlg::kYMin, "12.5xyz");     // leading number only
    retype(CFlowDlg::kYMax, "1e3");         // exponent form
    retype(CFlowDlg::kNx, "12.9");          // integer part only
    // 35 digits: only the first 29 are read, 1 followed by 28 zeros.
    retype(CFlowDlg::kPumpingTime, "10000000000000000000000000000000000");
    pressContinue();
    EXPECT_EQ(data.xMin, 5.0f);
    EXPECT_EQ(data.xMax, 0.0f);
    EXPECT_EQ(data.yMin, 12.5f);
    EXPECT_EQ(data.yMax, 1000.0f);
    EXPECT_EQ(data.nx, 12);
    EXPECT_EQ(data.pumpingTime, 1e28f);
}

TEST_F(FlowDlgTest, RadioGroupsAreExclusiveAndStoredOnContinue)
{
    QTest::mouseClick(dialog->button(CFlowDlg::kMeters), Qt::LeftButton);
    QTest::mouseClick(dialog->button(CFlowDlg::kDays), Qt::LeftButton);
    QTest::mouseClick(dialog->button(CFlowDlg::kM2PerDay), Qt::LeftButton);
    QTest::mouseClick(dialog->button(CFlowDlg::kM3PerDay), Qt::LeftButton);
    QTest::mouseClick(dialog->button(CFlowDlg::kLeakyConfined), Qt::LeftButton);
    QTest::mouseClick(dialog->button(CFlowDlg::kMPerDay), Qt::LeftButton);
    EXPECT_FALSE(dialog->button(CFlowDlg::kFeet)->isChecked());
    EXPECT_FALSE(dialog->button(CFlowDlg::kGallonsPerMinute)->isChecked());
    // A click in one group leaves the others alone.
    EXPECT_TRUE(dialog->button(CFlowDlg::kDays)->isChecked());
    pressContinue();
    EXPECT_EQ(data.lengthUnit, 2);
    EXPECT_EQ(data.timeUnit, 2);
    EXPECT_EQ(data.transUnit, 2);
    EXPECT_EQ(data.rateUnit, 3);
    EXPECT_EQ(data.aquiferType, 3);
    EXPECT_EQ(data.condUnit, 2);
}

TEST_F(FlowDlgTest, ContinueResizesTheGridCancelDoesNot)
{
    retype(CFlowDlg::kNx, "100");
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(data.dialogContinue, 0);
    EXPECT_EQ(data.nx, 50);
    EXPECT_EQ(data.drawdownGrid.size(), 51u * 51u);

    dialog = std::make_unique<CFlowDlg>(data);
    dialog->show();
    retype(CFlowDlg::kNx, "100");
    pressContinue();
    EXPECT_EQ(data.nx, 100);
    EXPECT_EQ(data.drawdownGrid.size(), 101u * 51u);
    EXPECT_EQ(data.monitorDrawdown.size(), std::size_t(kMaxMonitorWells) + 1);
}

TEST_F(FlowDlgTest, CancelButtonAndCloseBoxReadNothing)
{
    data.dialogContinue = 1;
    retype(CFlowDlg::kJobTitle, "changed");
    QTest::mouseClick(dialog->button(CFlowDlg::kCancel), Qt::LeftButton);
    EXPECT_EQ(data.dialogContinue, 0);
    EXPECT_EQ(data.jobTitle, "test");

    data.dialogContinue = 1;
    dialog = std::make_unique<CFlowDlg>(data);
    dialog->show();
    retype(CFlowDlg::kJobTitle, "changed");
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(data.dialogContinue, 0);
    EXPECT_EQ(data.jobTitle, "test");
}

TEST_F(FlowDlgTest, EnterClosesReadingNothingAndKeepsDialogContinue)
{
    for (int before : {0, 1}) {
        data.dialogContinue = before;
        dialog = std::make_unique<CFlowDlg>(data);
        dialog->show();
        retype(CFlowDlg::kNx, "100");
        QTest::keyClick(field(CFlowDlg::kNx), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(data.dialogContinue, before);
        EXPECT_EQ(data.nx, 50);
        EXPECT_EQ(data.drawdownGrid.size(), 51u * 51u);
    }
}

TEST_F(FlowDlgTest, LongJobTitleKeepsItsFirstNineteenCharacters)
{
    retype(CFlowDlg::kJobTitle, "Wellfield north 2026 trial");
    pressContinue();
    EXPECT_EQ(data.jobTitle, "Wellfield north 202");
}

// Counts the arrays cannot take are refused with a message; nothing is stored and the
// user's other entries stay in the fields.
TEST_F(FlowDlgTest, UnusableGridCountsAreRefusedAndTheDialogStaysOpen)
{
    struct Case {
        const char* nx;
        const char* ny;
        int focused;
    };
    for (const Case& c : {Case{"0", "50", CFlowDlg::kNx}, Case{"50", "-3", CFlowDlg::kNy},
                          Case{"abc", "50", CFlowDlg::kNx}, Case{"100000", "100000", CFlowDlg::kNx}}) {
        SCOPED_TRACE(c.nx);
        retype(CFlowDlg::kJobTitle, "kept");
        retype(CFlowDlg::kNx, c.nx);
        retype(CFlowDlg::kNy, c.ny);
        auto seen = test::acceptNextMessage(dialog.get());
        pressContinue();
        EXPECT_TRUE(seen->shown);
        EXPECT_EQ(seen->title, "Sorvan");
        EXPECT_EQ(seen->text.toStdString(), gridCountProblem(std::atoi(c.nx), std::atoi(c.ny)));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->focusWidget(), field(c.focused));
        EXPECT_EQ(field(c.focused)->selectedText(), field(c.focused)->text());
        EXPECT_EQ(field(CFlowDlg::kJobTitle)->text(), "kept");
        EXPECT_EQ(data.jobTitle, "test");
        EXPECT_EQ(data.nx, 50);
        EXPECT_EQ(data.ny, 50);
        EXPECT_EQ(data.drawdownGrid.size(), 51u * 51u);
        EXPECT_EQ(data.dialogContinue, 0);
    }
    retype(CFlowDlg::kNx, "20");
    retype(CFlowDlg::kNy, "10");
    pressContinue();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(data.jobTitle, "kept");
    EXPECT_EQ(data.drawdownGrid.size(), 21u * 11u);
}

// Tab and Shift+Tab from the focused control; the widget that has the focus afterwards.
QWidget* tab(QDialog& dialog, bool back = false)
{
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return dialog.focusWidget();
}

// Each radio group is one Tab stop, its checked button, placed where the group stands in
// the template: length, time, T and Q after the pumping time (wrapping round), aquifer type
// and K between the job title and the pumping time.
TEST_F(FlowDlgTest, TabFollowsTheTemplateOrderWithOneStopPerRadioGroup)
{
    dialog->activateWindow();
    field(CFlowDlg::kXMin)->setFocus();
    const int expected[] = {CFlowDlg::kXMax, CFlowDlg::kYMin, CFlowDlg::kYMax, CFlowDlg::kContinue,
                            CFlowDlg::kCancel, CFlowDlg::kNx, CFlowDlg::kNy, CFlowDlg::kJobTitle,
                            CFlowDlg::kTheisConfined, CFlowDlg::kFtPerDay, CFlowDlg::kPumpingTime,
                            CFlowDlg::kFeet, CFlowDlg::kMinutes, CFlowDlg::kFt2PerDay,
                            CFlowDlg::kGallonsPerMinute, CFlowDlg::kXMin};
    for (int id : expected)
        EXPECT_EQ(tab(*dialog), dialog->control(id)) << id;
    // Backwards the same road.
    for (int k = int(std::size(expected)) - 2; k >= 0; --k)
        EXPECT_EQ(tab(*dialog, true), dialog->control(expected[k])) << expected[k];

    // Clicked buttons do not join the Tab order one by one: the group's stop moves to the
    // newly checked button, and its neighbours stay out.
    QTest::mouseClick(dialog->button(CFlowDlg::kUnconfined), Qt::LeftButton);
    QTest::mouseClick(dialog->button(CFlowDlg::kDays), Qt::LeftButton);
    field(CFlowDlg::kPumpingTime)->setFocus();
    EXPECT_EQ(tab(*dialog), dialog->control(CFlowDlg::kFeet));
    EXPECT_EQ(tab(*dialog), dialog->control(CFlowDlg::kDays));
    EXPECT_EQ(tab(*dialog), dialog->control(CFlowDlg::kFt2PerDay));
    field(CFlowDlg::kJobTitle)->setFocus();
    EXPECT_EQ(tab(*dialog), dialog->control(CFlowDlg::kUnconfined));
    EXPECT_EQ(tab(*dialog), dialog->control(CFlowDlg::kFtPerDay));
}

// A keyboard-only user: Tab to the aquifer types, arrows to the wanted one (wrapping round
// the group), Tab on to Continue, Space. Each type ends up stored.
TEST(FlowDlg, KeyboardOnlyChoosesEachAquiferType)
{
    struct Case {
        Qt::Key arrow;
        int presses;
        int expectedButton;
        int expectedType;
    };
    const Case cases[] = {
        {Qt::Key_Right, 1, CFlowDlg::kUnconfined, 2},
        {Qt::Key_Down, 2, CFlowDlg::kLeakyConfined, 3},
        {Qt::Key_Left, 1, CFlowDlg::kLeakyConfined, 3},  // wraps back from the first
        {Qt::Key_Up, 3, CFlowDlg::kTheisConfined, 1},   // all the way round
    };
    for (const Case& c : cases) {
        ProjectData data;
        ASSERT_TRUE(initProjectData(data));
        CFlowDlg dialog(data);
        dialog.show();
        dialog.activateWindow();
        dialog.edit(CFlowDlg::kJobTitle)->setFocus();
        ASSERT_EQ(tab(dialog), dialog.control(CFlowDlg::kTheisConfined));
        for (int k = 0; k < c.presses; ++k)
            QTest::keyClick(dialog.focusWidget(), c.arrow);
        EXPECT_EQ(dialog.focusWidget(), dialog.control(c.expectedButton)) << c.expectedType;
        EXPECT_TRUE(dialog.button(c.expectedButton)->isChecked());
        EXPECT_EQ(dialog.findChild<QButtonGroup*>() ? 1 : 0, 1);
        // Meters too, by the arrow keys in the length group (Feet, the checked one, is last).
        dialog.edit(CFlowDlg::kPumpingTime)->setFocus();
        ASSERT_EQ(tab(dialog), dialog.control(CFlowDlg::kFeet));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
        EXPECT_TRUE(dialog.button(CFlowDlg::kMeters)->isChecked());
        EXPECT_FALSE(dialog.button(CFlowDlg::kFeet)->isChecked());
        // Shift+Tab back to the pumping time, then forward to Continue.
        EXPECT_EQ(tab(dialog, true), dialog.control(CFlowDlg::kPumpingTime));
        QWidget* focus = nullptr;
        for (int k = 0; k < 20 && focus != dialog.control(CFlowDlg::kContinue); ++k)
            focus = tab(dialog);
        ASSERT_EQ(focus, dialog.control(CFlowDlg::kContinue));
        QTest::keyClick(focus, Qt::Key_Space);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(data.dialogContinue, 1);
        EXPECT_EQ(data.aquiferType, c.expectedType);
        EXPECT_EQ(data.lengthUnit, 2);
    }
}

TEST_F(FlowDlgTest, AFocusedRadioButtonShowsItsFocusRectangle)
{
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QWidget* theis = dialog->control(CFlowDlg::kTheisConfined);
    const QImage unfocused = theis->grab().toImage();
    field(CFlowDlg::kJobTitle)->setFocus();
    ASSERT_EQ(tab(*dialog), theis);
    EXPECT_NE(theis->grab().toImage(), unfocused);
    // Reached by an arrow key, the next one shows it too.
    QWidget* unconfined = dialog->control(CFlowDlg::kUnconfined);
    const QImage before = unconfined->grab().toImage();
    QTest::keyClick(theis, Qt::Key_Right);
    ASSERT_EQ(dialog->focusWidget(), unconfined);
    QTest::mouseClick(dialog->button(CFlowDlg::kUnconfined), Qt::LeftButton);  // checked either way
    const QImage checkedOnly = [&] {
        CFlowDlg other(data);
        other.show();
        other.button(CFlowDlg::kUnconfined)->setChecked(true);
        return other.control(CFlowDlg::kUnconfined)->grab().toImage();
    }();
    EXPECT_NE(unconfined->grab().toImage(), checkedOnly);
    EXPECT_NE(unconfined->grab().toImage(), before);
}

// The title's field shows all 19 characters the title can hold, whichever they are.
TEST_F(FlowDlgTest, JobTitleFieldShowsNineteenCharacters)
{
    for (const QString& title : {QStringLiteral("Pump test at site 4"), QString(19, QLatin1Char('W')),
                                 QString(19, QLatin1Char('M')), QStringLiteral("0123456789012345678")}) {
        retype(CFlowDlg::kJobTitle, title);
        QLineEdit* edit = field(CFlowDlg::kJobTitle);
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(title), contents.width() - 4) << title.toStdString();
        EXPECT_EQ(edit->font(), dialog->font());
    }
}

// Every control of the general dialog is drawn in the dialog's one font, the unit choices
// and the region's values included.
TEST_F(FlowDlgTest, OneFontSizeForTheWholeDialog)
{
    const int size = QFontInfo(dialog->font()).pixelSize();
    EXPECT_GE(size * 5, QFontInfo(DialogBuilder::dialogFont(flowDlgTemplate().font)).pixelSize() * 4);
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        EXPECT_FALSE(widget->testAttribute(Qt::WA_SetFont)) << widget->objectName().toStdString();
        EXPECT_EQ(QFontInfo(widget->font()).pixelSize(), size) << widget->objectName().toStdString();
    }
    // A value typed later keeps the font too: a long one scrolls instead of shrinking.
    retype(CFlowDlg::kXMax, "123456789012345678901234567");
    EXPECT_EQ(QFontInfo(field(CFlowDlg::kXMax)->font()).pixelSize(), size);
}

}  // namespace
}  // namespace sorvan
