// SPDX-License-Identifier: MIT
// The contour values dialog driven through its widgets.
#include "dialogs/contourdlg.h"

#include "support/modaldriver.h"
#include "model/projectdata.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace sorvan {
namespace {

// Box ids left to right, top to bottom: the order of contourValues [0] to [9].
constexpr int kBoxesOnScreen[] = {101, 102, 103, 104, 105, 107, 108, 109, 110, 111};

// Drives the contour values dialog through its ten boxes, OK, Cancel and the keyboard, and
// compares the boxes with data.contourValues. SetUp fills the levels before open() builds the
// dialog, and tests that change levels directly open it again. Two orders matter here: the boxes'
// order on screen follows the level index, while checking follows the dialog's own binding order.
class ContourDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives 1.5, 3, 4.5 and so on up to 15. The levels all differ, so a box tied to the wrong
        // one shows, and they are exact as floats, so they can be compared for equality.
        for (std::size_t k = 0; k < 10; ++k)
            data.contourValues[k] = float(k + 1) * 1.5f;
        open();
    }
    void open()
    {
        dialog = std::make_unique<CContourDlg>(data);
        dialog->show();
    }
    void retype(int id, const QString& text) { test::retype(dialog->edit(id), text); }
    void pressOk() { test::click(dialog->button(kIdOk)); }

    ProjectData data;
    std::unique_ptr<CContourDlg> dialog;
};

TEST_F(ContourDlgTest, BoxesShowTheLevelsInScreenOrder)
{
    EXPECT_EQ(dialog->windowTitle(), "Contour values dialog");
    EXPECT_EQ(dialog->m_values[1], 15.0f);  // the second binding, box 111, holds level 9
    const char* shown[] = {"1.5", "3", "4.5", "6", "7.5", "9", "10.5", "12", "13.5", "15"};
    for (std::size_t k = 0; k < 10; ++k)
        EXPECT_EQ(dialog->edit(kBoxesOnScreen[k])->text(), shown[k]) << kBoxesOnScreen[k];
}

TEST_F(ContourDlgTest, OkStoresTheValuesAsShownAndTyped)
{
    // The boxes show six significant digits and OK reads them back, so even an untouched level is
    // rounded: 1.23456789 is shown and stored as 1.23457. Small values use an exponent of three
    // digits.
    data.contourValues[0] = 1.23456789f;
    data.contourValues[1] = 0.00001234f;
    open();
    EXPECT_EQ(dialog->edit(101)->text(), "1.23457");
    EXPECT_EQ(dialog->edit(102)->text(), "1.234e-005");
    retype(105, "20");
    retype(107, " 0.5 ");  // descending order is kept as typed
    pressOk();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->m_accepted, 1);
    EXPECT_EQ(data.contourValues[0], 1.23457f);
    EXPECT_EQ(data.contourValues[1], 1.234e-5f);
    EXPECT_EQ(data.contourValues[4], 20.0f);
    EXPECT_EQ(data.contourValues[5], 0.5f);
    EXPECT_EQ(data.contourValues[9], 15.0f);
}

TEST_F(ContourDlgTest, FirstFailingBoxInBindingOrderIsReported)
{
    // Box 102 comes first on screen, but box 111 is second in binding order and is reached before
    // it, so 111 gets the message and the focus.
    retype(102, "abc");
    retype(111, "12.5xyz");
    auto seen = test::acceptNextMessage(dialog.get());
    pressOk();
    ASSERT_TRUE(seen->shown);
    EXPECT_EQ(seen->text, "Please enter a number.");
    EXPECT_EQ(seen->title, "Sorvan");
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->focusWidget(), dialog->edit(111));
    EXPECT_EQ(dialog->edit(111)->selectedText(), "12.5xyz");
    EXPECT_EQ(data.contourValues[9], 15.0f);
    EXPECT_EQ(data.contourValues[1], 3.0f);
}

TEST_F(ContourDlgTest, StrictReadingTable)
{
    struct Case {
        const char* text;
        bool passes;
        float value;
    };
    // A plain zero passes, but a zero with a sign is refused, as are empty text and trailing
    // letters. Exponents are read: -2.5e1 gives -25.
    for (const Case& c : {Case{"0", true, 0.0f}, Case{"0.0", true, 0.0f}, Case{"-2.5e1", true, -25.0f},
                          Case{"", false, 0}, Case{"-0", false, 0}, Case{"+0", false, 0},
                          Case{"12.5xyz", false, 0}, Case{"1e3", true, 1000.0f}}) {
        SCOPED_TRACE(c.text);
        open();
        retype(104, c.text);
        auto seen = test::acceptNextMessage(dialog.get());
        pressOk();
        if (c.passes) {
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(data.contourValues[3], c.value);
        } else {
            EXPECT_TRUE(seen->shown);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->focusWidget(), dialog->edit(104));
        }
        // Puts level 3 back to SetUp's 4 * 1.5, so the next case does not open on a value stored
        // by this one.
        data.contourValues[3] = 6.0f;
    }
}

TEST_F(ContourDlgTest, EmptiedBoxThenCancelKeepsEveryValue)
{
    retype(103, "");
    // A valid entry beside the emptied box: the refused OK must not store the 99 either, so level
    // 0 is still 1.5 at the end.
    retype(101, "99");
    auto seen = test::acceptNextMessage(dialog.get());
    pressOk();
    EXPECT_TRUE(seen->shown);
    QTest::mouseClick(dialog->button(kIdCancel), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->m_accepted, 0);
    EXPECT_EQ(data.contourValues[0], 1.5f);
    EXPECT_EQ(data.contourValues[2], 4.5f);
}

TEST_F(ContourDlgTest, EnterIsOkEscapeIsCancel)
{
    retype(101, "2");
    QTest::keyClick(dialog->edit(101), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->m_accepted, 1);
    EXPECT_EQ(data.contourValues[0], 2.0f);

    // The new dialog opens on the stored 2, so the final check tells a dropped 3 from a stored
    // one.
    open();
    retype(101, "3");
    QTest::keyClick(dialog->edit(101), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->m_accepted, 0);
    EXPECT_EQ(data.contourValues[0], 2.0f);
}

}  // namespace
}  // namespace sorvan
