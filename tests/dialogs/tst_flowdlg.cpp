// SPDX-License-Identifier: MIT
// The general input dialog driven through its widgets.
#include "dialogs/flowdlg.h"

#include "support/modaldriver.h"
#include "model/projectdata.h"

#include <QAbstractButton>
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

TEST_F(FlowDlgTest, TabFollowsTheTemplateOrder)
{
    dialog->activateWindow();
    field(CFlowDlg::kXMin)->setFocus();
    const int expected[] = {CFlowDlg::kXMax, CFlowDlg::kYMin, CFlowDlg::kYMax, CFlowDlg::kContinue,
                            CFlowDlg::kCancel, CFlowDlg::kNx, CFlowDlg::kNy, CFlowDlg::kJobTitle,
                            CFlowDlg::kPumpingTime, CFlowDlg::kXMin};
    for (int id : expected) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog->focusWidget(), dialog->control(id)) << id;
    }
}

}  // namespace
}  // namespace sorvan
