// SPDX-License-Identifier: MIT
// The well functions dialog: the set shown, keys and clicks, Esc, and what it says for an unconfined project.
#include "dialogs/wellfunctionsdlg.h"

#include "model/projectdata.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sorvan {
namespace {

// Drives the well functions dialog directly, without a document or main window. The first test
// follows one WellFunctionSet variable through two dialogs in turn: Esc must leave it as it was,
// while OK must write the checked choice into it. The second only reads texts and buttons, which
// depend on the aquifer type and on whether a measuring callback was passed.
TEST(WellFunctionsDlg, ShowsTheSetAndStoresOnlyOnOk)
{
    WellFunctionSet set = WellFunctionSet::exact;
    {
        // The empty readout text is what hides the label, and leaving out the callback is what
        // leaves the button null.
        CWellFunctionsDlg dialog(set, kLeakyConfined, QString());
        dialog.show();
        EXPECT_TRUE(dialog.exactButton()->isChecked());
        EXPECT_FALSE(dialog.readoutLabel()->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.measureButton(), nullptr);  // nothing to measure with
        QTest::mouseClick(dialog.documentedButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.documentedButton()->isChecked());
        EXPECT_FALSE(dialog.exactButton()->isChecked());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // Read after the block has destroyed the dialog, so a store made while it closes would be
    // caught as well.
    EXPECT_EQ(set, WellFunctionSet::exact);
    {
        // Counts the callback's runs: one click must measure exactly once.
        int measured = 0;
        CWellFunctionsDlg dialog(set, kTheisConfined, QStringLiteral("Documented Theis function: up to 0 ft"), nullptr,
                                 [&] {
                                     ++measured;
                                     return QStringLiteral("Measured");
                                 });
        dialog.show();
        // The dialog adds the lead-in and the final full stop, so the text passed in carries
        // neither.
        EXPECT_EQ(dialog.readoutLabel()->text(), QStringLiteral("Latest computation: Documented Theis function: up to 0 ft."));
        ASSERT_NE(dialog.measureButton(), nullptr);
        QTest::mouseClick(dialog.measureButton(), Qt::LeftButton);
        EXPECT_EQ(measured, 1);
        // The measured text replaces the whole readout, lead-in included, and the dialog stays
        // open for a choice.
        EXPECT_EQ(dialog.readoutLabel()->text(), QStringLiteral("Measured."));
        EXPECT_TRUE(dialog.isVisible());
        // Space on the documented choice, as with the keyboard, then OK.
        QTest::keyClick(dialog.documentedButton(), Qt::Key_Space);
        EXPECT_TRUE(dialog.documentedButton()->isChecked());
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(set, WellFunctionSet::documented);
}

TEST(WellFunctionsDlg, SaysWhatTheChoiceChanges)
{
    // Both dialogs below share this variable; neither is shown or accepted, so only their wording
    // is under test.
    WellFunctionSet set = WellFunctionSet::documented;
    // The unconfined solution has an exact form too: the choice names it, and Measure compares.
    CWellFunctionsDlg unconfined(set, kUnconfined, QString(), nullptr, [] { return QStringLiteral("Measured"); });
    EXPECT_TRUE(unconfined.noteLabel()->text().startsWith(QStringLiteral("This project is unconfined.")));
    EXPECT_TRUE(unconfined.noteLabel()->text().contains(QStringLiteral("up to 2 % off at early time")));
    EXPECT_TRUE(unconfined.exactButton()->text().contains(QStringLiteral("unconfined series")));
    EXPECT_NE(unconfined.measureButton(), nullptr);
    // For a leaky project the note must say which part the choice leaves alone.
    CWellFunctionsDlg leaky(set, kLeakyConfined, QString());
    EXPECT_TRUE(leaky.noteLabel()->text().contains(QStringLiteral("aquitard storage has one form")));
}

}  // namespace
}  // namespace sorvan
