// SPDX-License-Identifier: MIT
// The three aquifer parameter dialogs driven through their widgets.
#include "dialogs/condlg.h"
#include "dialogs/leakdlg.h"
#include "dialogs/uncondlg.h"

#include "support/modaldriver.h"
#include "model/projectdata.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace sorvan {
namespace {

using test::click;
using test::retype;

// Opens the dialogs on a fresh ProjectData record, types into their fields, ends them by button or
// key and then checks what reached the record. CConDlg and CLeakDlg read leniently: a leading
// number counts, and a field without one leaves the old value. CUnconDlg reads strictly: a bad
// field brings up a message box, the dialog stays open and the record is untouched. The expected
// values lean on the defaults of ProjectData, such as a transmissivity of 1000, and dialogContinue
// in the record tells how a dialog ended.
TEST(ConDlg, OpensFormattedAndContinueStoresTheShownValues)
{
    ProjectData data;
    data.storativity = 0.0001f;
    CConDlg dialog(data);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "A Theis-confined Aquifer");
    EXPECT_EQ(dialog.edit(CConDlg::kTransmissivity)->text(), "   1000.00");
    EXPECT_EQ(dialog.edit(CConDlg::kStorativity)->text(), "  0.000100");
    click(dialog.button(CConDlg::kContinue));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(data.dialogContinue, 1);
    EXPECT_EQ(data.storativity, 0.0001f);
    EXPECT_EQ(data.transmissivity, 1000.0f);
}

TEST(ConDlg, LenientFieldsAndTinyStorativity)
{
    ProjectData data;
    data.storativity = 4e-7f;  // shows as 0.000000, so Continue stores 0
    CConDlg dialog(data);
    dialog.show();
    // The number at the start is taken and the rest ignored, giving 12.5.
    retype(dialog.edit(CConDlg::kTransmissivity), "12.5xyz");
    click(dialog.button(CConDlg::kContinue));
    EXPECT_EQ(data.transmissivity, 12.5f);
    EXPECT_EQ(data.storativity, 0.0f);

    // A second dialog on the same record, which now holds 12.5 and 0. Neither entry contains a
    // number, so both values must stay; an empty field read as zero would show in the
    // transmissivity.
    CConDlg again(data);
    again.show();
    retype(again.edit(CConDlg::kTransmissivity), "");
    retype(again.edit(CConDlg::kStorativity), "abc");
    click(again.button(CConDlg::kContinue));
    EXPECT_EQ(data.transmissivity, 12.5f);
    EXPECT_EQ(data.storativity, 0.0f);
}

// Cancel, Esc and the close box end with dialogContinue 0 and read nothing; Enter reads
// nothing and keeps dialogContinue.
TEST(ConDlg, EndingsWithoutContinue)
{
    enum Ending { kCancelButton, kEscape, kCloseBox, kEnter };
    for (Ending ending : {kCancelButton, kEscape, kCloseBox, kEnter}) {
        SCOPED_TRACE(int(ending));
        ProjectData data;
        // Starts at 1 so that an ending that sets 0 can be told from one that leaves the value
        // alone.
        data.dialogContinue = 1;
        CConDlg dialog(data);
        dialog.show();
        // Differs from the 1000 in the record, so a field that was read by mistake would be
        // noticed.
        retype(dialog.edit(CConDlg::kTransmissivity), "5");
        switch (ending) {
        case kCancelButton: click(dialog.button(CConDlg::kCancel)); break;
        case kEscape: QTest::keyClick(dialog.edit(CConDlg::kTransmissivity), Qt::Key_Escape); break;
        case kCloseBox: dialog.close(); break;
        case kEnter: QTest::keyClick(dialog.edit(CConDlg::kTransmissivity), Qt::Key_Return); break;
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(data.transmissivity, 1000.0f);
        EXPECT_EQ(data.dialogContinue, ending == kEnter ? 1 : 0);
    }
}

TEST(LeakDlg, OpensFormattedReadsInIdOrderAndEnds)
{
    ProjectData data;
    CLeakDlg dialog(data);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "A Leaky-confined Aquifer");
    EXPECT_EQ(dialog.edit(CLeakDlg::kTransmissivity)->text(), "   1000.00");
    EXPECT_EQ(dialog.edit(CLeakDlg::kStorativity)->text(), "  0.000100");
    EXPECT_EQ(dialog.edit(CLeakDlg::kAquitardThickness)->text(), "  1.000000");
    EXPECT_EQ(dialog.edit(CLeakDlg::kAquitardK)->text(), "  0.010000");
    retype(dialog.edit(CLeakDlg::kStorativity), "2e-4");
    // Left empty, so the thickness keeps the 1.0 from the record.
    retype(dialog.edit(CLeakDlg::kAquitardThickness), "");
    // Smaller than the six decimals of the opening format can show. The typed text itself is read,
    // so 1e-7 arrives unrounded.
    retype(dialog.edit(CLeakDlg::kAquitardK), "0.0000001");
    click(dialog.button(CLeakDlg::kContinue));
    EXPECT_EQ(data.dialogContinue, 1);
    EXPECT_EQ(data.storativity, 2e-4f);
    EXPECT_EQ(data.aquitardThickness, 1.0f);
    EXPECT_EQ(data.aquitardK, 1e-7f);

    CLeakDlg cancelled(data);
    cancelled.show();
    retype(cancelled.edit(CLeakDlg::kTransmissivity), "1");
    click(cancelled.button(CLeakDlg::kCancel));
    EXPECT_EQ(data.dialogContinue, 0);
    EXPECT_EQ(data.transmissivity, 1000.0f);

    // The cancelled dialog left 0 here; back at 1, the value shows that Enter does not touch it.
    data.dialogContinue = 1;
    CLeakDlg entered(data);
    entered.show();
    retype(entered.edit(CLeakDlg::kTransmissivity), "1");
    // The Enter key of the keypad is a different Qt key from Key_Return, which the CConDlg test
    // uses.
    QTest::keyClick(entered.edit(CLeakDlg::kTransmissivity), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(entered.isVisible());
    EXPECT_EQ(data.dialogContinue, 1);
    EXPECT_EQ(data.transmissivity, 1000.0f);
}

TEST(UnconDlg, OpensWithSixSignificantDigits)
{
    ProjectData data;
    data.specificYield = 0.00001f;
    CUnconDlg dialog(data);
    EXPECT_EQ(dialog.m_accepted, 0);
    // Still 0 before show, although the record holds 50: the constructor has not loaded the value
    // into this member.
    EXPECT_EQ(dialog.m_horizontalK, 0.0f);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "An unconfined Aquifer with fully-penetrating wells");
    EXPECT_EQ(dialog.edit(CUnconDlg::kHorizontalK)->text(), "50");
    EXPECT_EQ(dialog.edit(CUnconDlg::kVerticalK)->text(), "0.001");
    EXPECT_EQ(dialog.edit(CUnconDlg::kStorativity)->text(), "0.0001");
    // The exponent has three digits, where printf on Linux would write 1e-05.
    EXPECT_EQ(dialog.edit(CUnconDlg::kSpecificYield)->text(), "1e-005");
    EXPECT_EQ(dialog.edit(CUnconDlg::kThickness)->text(), "20");
    // Read back unchanged, each value is the same float.
    click(dialog.button(kIdOk));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(data.verticalK, 0.001f);
    EXPECT_EQ(data.specificYield, 0.00001f);
    // Continue multiplies conductivity by thickness, and 50 x 20 gives the 1000 that was there
    // before.
    EXPECT_EQ(data.transmissivity, 1000.0f);
}

TEST(UnconDlg, ContinueSetsTransmissivityFromConductivityAndThickness)
{
    ProjectData data;
    CUnconDlg dialog(data);
    dialog.show();
    retype(dialog.edit(CUnconDlg::kHorizontalK), "12.5");
    // Strict reading still accepts blanks around the number.
    retype(dialog.edit(CUnconDlg::kThickness), " 8 ");
    // Enter is the OK command of this dialog.
    QTest::keyClick(dialog.edit(CUnconDlg::kThickness), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_accepted, 1);
    EXPECT_EQ(data.dialogContinue, 1);
    EXPECT_EQ(data.horizontalK, 12.5f);
    EXPECT_EQ(data.aquiferThickness, 8.0f);
    // 12.5 x 8 = 100, replacing the default of 1000.
    EXPECT_EQ(data.transmissivity, 100.0f);
}

TEST(UnconDlg, StrictReadingRefusesAndReportsTheFirstFailingField)
{
    // A signed zero is refused, while the plain zeros in ZeroPassesStrictReading are accepted.
    for (const char* bad : {"12.5xyz", "", "-0", "+0", "abc"}) {
        SCOPED_TRACE(bad);
        ProjectData data;
        CUnconDlg dialog(data);
        dialog.show();
        retype(dialog.edit(CUnconDlg::kSpecificYield), bad);
        // A second bad field, to show that reading stops at the first failure: one message appears
        // and the focus goes to the specific yield.
        retype(dialog.edit(CUnconDlg::kThickness), "also bad");
        retype(dialog.edit(CUnconDlg::kHorizontalK), "70");
        // Must be set up before the click, which does not return until the message box is closed;
        // a timer presses OK from inside the box's own event loop. The dialog is passed so that it
        // is not mistaken for the box, and the result must be kept, since letting go of it stops
        // the polling.
        auto seen = test::acceptNextMessage(&dialog);
        click(dialog.button(kIdOk));
        ASSERT_TRUE(seen->shown);
        EXPECT_EQ(seen->text, "Please enter a number.");
        EXPECT_EQ(seen->title, "Sorvan");
        EXPECT_EQ(seen->icon, QMessageBox::Warning);
        EXPECT_EQ(seen->buttonCount, 1);
        EXPECT_TRUE(dialog.isVisible());
        // 105 comes before 103 in the exchange order.
        QLineEdit* failing = dialog.edit(CUnconDlg::kSpecificYield);
        EXPECT_EQ(dialog.focusWidget(), failing);
        // The whole entry is selected, so typing replaces it.
        EXPECT_EQ(failing->selectedText(), failing->text());
        // 70 was typed and is valid, but a failure in another field keeps it out of the record.
        EXPECT_EQ(data.horizontalK, 50.0f);
        EXPECT_EQ(data.transmissivity, 1000.0f);

        retype(failing, "0.2");
        retype(dialog.edit(CUnconDlg::kThickness), "10");
        click(dialog.button(kIdOk));
        EXPECT_FALSE(dialog.isVisible());
        // The 70 from the first attempt was still in its field, so the second one stores it, and
        // the transmissivity becomes 70 x 10 = 700.
        EXPECT_EQ(data.horizontalK, 70.0f);
        EXPECT_EQ(data.specificYield, 0.2f);
        EXPECT_EQ(data.aquiferThickness, 10.0f);
        EXPECT_EQ(data.transmissivity, 700.0f);
    }
}

TEST(UnconDlg, ZeroPassesStrictReading)
{
    // Zero has several accepted spellings: with decimals and with blanks around it.
    for (const char* zero : {"0", "0.0", "  0  "}) {
        ProjectData data;
        CUnconDlg dialog(data);
        dialog.show();
        retype(dialog.edit(CUnconDlg::kVerticalK), zero);
        click(dialog.button(kIdOk));
        EXPECT_FALSE(dialog.isVisible()) << zero;
        EXPECT_EQ(data.verticalK, 0.0f);
    }
}

TEST(UnconDlg, CancelAfterAFailedContinueLeavesTheRecord)
{
    ProjectData data;
    CUnconDlg dialog(data);
    dialog.show();
    // A valid entry next to a bad one: it must not reach the record through the failed attempt,
    // nor through the cancel that follows.
    retype(dialog.edit(CUnconDlg::kHorizontalK), "80");
    retype(dialog.edit(CUnconDlg::kThickness), "");
    auto seen = test::acceptNextMessage(&dialog);
    click(dialog.button(kIdOk));
    EXPECT_TRUE(seen->shown);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // Neither the refused OK nor Esc counts as acceptance.
    EXPECT_EQ(dialog.m_accepted, 0);
    EXPECT_EQ(data.dialogContinue, 0);
    EXPECT_EQ(data.horizontalK, 50.0f);
    EXPECT_EQ(data.transmissivity, 1000.0f);
}

}  // namespace
}  // namespace sorvan
