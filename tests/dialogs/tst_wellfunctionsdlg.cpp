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

TEST(WellFunctionsDlg, ShowsTheSetAndStoresOnlyOnOk)
{
    WellFunctionSet set = WellFunctionSet::exact;
    {
        CWellFunctionsDlg dialog(set, kLeakyConfined, QString());
        dialog.show();
        EXPECT_TRUE(dialog.exactButton()->isChecked());
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("readout")), nullptr);
        QTest::mouseClick(dialog.documentedButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.documentedButton()->isChecked());
        EXPECT_FALSE(dialog.exactButton()->isChecked());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(set, WellFunctionSet::exact);
    {
        CWellFunctionsDlg dialog(set, kTheisConfined, QStringLiteral("Theis approximation: less than 0.001 %"));
        dialog.show();
        ASSERT_NE(dialog.findChild<QLabel*>(QStringLiteral("readout")), nullptr);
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
    WellFunctionSet set = WellFunctionSet::documented;
    CWellFunctionsDlg unconfined(set, kUnconfined, QString());
    EXPECT_TRUE(unconfined.noteLabel()->text().startsWith(QStringLiteral("This project is unconfined.")));
    EXPECT_TRUE(unconfined.noteLabel()->text().contains(QStringLiteral("up to 2 % off at early time")));
    CWellFunctionsDlg leaky(set, kLeakyConfined, QString());
    EXPECT_TRUE(leaky.noteLabel()->text().contains(QStringLiteral("aquitard storage has one form")));
}

}  // namespace
}  // namespace sorvan
