// SPDX-License-Identifier: MIT
// The dialog builder: dialog units, names, radio groups, tab stops and the templates' data.
#include "dialogs/dialogbuilder.h"
#include "dialogs/flowdlg.h"
#include "dialogs/templatedialog.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace sorvan {
namespace {

// Builds dialog templates into plain QDialogs and checks what comes out: pixel geometry, lookup by
// id, radio groups, clicks through frames and focus policies. Most of these checks use the flow
// dialog's template, whose ids are written out as numbers. The DialogTemplates tests then compare
// the template data itself with fixed titles, sizes, fonts and texts. The dialogs are never shown,
// so the results come from build() alone.
TEST(DialogBuilder, ConvertsDialogUnitsWithTheDialogFontsMetrics)
{
    QDialog dialog;
    const DialogTemplate& t = flowDlgTemplate();
    const DialogControls controls = DialogBuilder::build(dialog, t);
    const QFontMetrics metrics(dialog.font());
    // Average of the 52 letters in whole pixels, rounded: (sum / 26 + 1) / 2.
    const int sum = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // A dialog unit is a quarter of the average letter width across and an eighth of the font
    // height down. The integer divisions do the rounding: a sum of 390 is 7.5 per letter, and (15
    // + 1) / 2 gives 8 pixels, hence 2 pixels per unit.
    const double across = ((sum / 26 + 1) / 2) / 4.0;
    const double down = metrics.height() / 8.0;
    ASSERT_GT(across, 0);
    EXPECT_EQ(dialog.height(), std::lround(183 * down));
    // Across, the dialog may be widened in proportion, in steps of 5 %, for texts this
    // platform's face draws wider than the template assumed; every control with it.
    int percent = 100;
    // Tries 100, 105 and so on up to 150. If no step matches the width, the loop leaves with 155
    // and the assertion below fails.
    while (percent <= 150 && dialog.width() != std::lround(287 * across * percent / 100.0))
        percent += 5;
    ASSERT_LE(percent, 150) << dialog.width();
    const double wide = across * percent / 100.0;
    // Edit 207 at (62, 147), 48 x 12 dialog units.
    const QRect pumping = controls.control(207)->geometry();
    // Position and size are rounded separately, and widening applies across but not down. At 1.75
    // pixels per unit without widening, x = 62 gives 108.5, rounded to 109, and the width of 48
    // gives 84.
    EXPECT_EQ(pumping, QRect(int(std::lround(62 * wide)), int(std::lround(147 * down)),
                             int(std::lround(48 * wide)), int(std::lround(12 * down))));
    EXPECT_EQ(dialog.font().pointSize(), 8);
    EXPECT_EQ(dialog.windowTitle(), "Input Menu For Sorvan");
}

TEST(DialogBuilder, ControlsAreFoundByIdAndNamed)
{
    QDialog dialog;
    const DialogControls controls = DialogBuilder::build(dialog, flowDlgTemplate());
    EXPECT_EQ(controls.entries().size(), 47u);
    QWidget* nx = controls.control(101);
    ASSERT_NE(nx, nullptr);
    EXPECT_EQ(nx->objectName(), "id101");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("id101"), nx);
    // An id that no control carries gives null, and so does kNoId, so neither lookup may return
    // some arbitrary control. The first control, checked below, is named by its position instead
    // of by an id.
    EXPECT_EQ(controls.control(999), nullptr);
    EXPECT_EQ(controls.control(kNoId), nullptr);
    EXPECT_EQ(controls.entries().front().widget->objectName(), "control0");
    EXPECT_NE(qobject_cast<QFrame*>(controls.control(206)), nullptr);
}

// The six radio groups that the labels of FLOWDLG make.
TEST(DialogBuilder, RadioGroupsRunFromGroupStartToGroupStart)
{
    QDialog dialog;
    const DialogControls controls = DialogBuilder::build(dialog, flowDlgTemplate());
    // The vector keeps the order of the groups, which must match the template's, while the sets
    // ignore the order of the buttons within a group.
    std::vector<std::set<int>> groups;
    for (QButtonGroup* group : controls.radioGroups()) {
        EXPECT_TRUE(group->exclusive());
        std::set<int> ids;
        for (QAbstractButton* b : group->buttons())
            ids.insert(group->id(b));
        groups.push_back(ids);
    }
    const std::vector<std::set<int>> expected = {{105, 106}, {107, 108}, {109, 110},
                                                 {111, 112, 113}, {201, 202, 203}, {204, 205}};
    EXPECT_EQ(groups, expected);
}

// The black frames lie over the radio buttons they box; a click must still reach them.
TEST(DialogBuilder, ClicksPassThroughBlackFrames)
{
    QDialog dialog;
    const DialogControls controls = DialogBuilder::build(dialog, flowDlgTemplate());
    for (int id : {105, 106, 107, 111, 113, 201, 203, 205}) {
        QWidget* radio = controls.control(id);
        // childAt() passes over widgets that are transparent to the mouse. A frame that took
        // clicks itself would be returned here in place of the radio button beneath it.
        EXPECT_EQ(dialog.childAt(radio->geometry().center()), radio) << id;
    }
}

TEST(DialogBuilder, OnlyTabStopsTakeTabFocus)
{
    QDialog dialog;
    const DialogControls controls = DialogBuilder::build(dialog, flowDlgTemplate());
    EXPECT_EQ(controls.control(101)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(controls.control(122)->focusPolicy(), Qt::StrongFocus);
    // A radio button takes the focus by a click but not by Tab, while the first control takes none
    // at all.
    EXPECT_EQ(controls.control(105)->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(controls.entries().front().widget->focusPolicy(), Qt::NoFocus);
}

TEST(DialogTemplates, TitlesSizesAndFonts)
{
    struct Case {
        // A reference, so the template functions must return objects that outlive the table.
        const DialogTemplate& t;
        const char* title;
        int width, height;
        DialogFontFace face;
        std::size_t controls;
    };
    // Widths and heights are in dialog units, not pixels; the last number counts the controls.
    const Case cases[] = {
        {flowDlgTemplate(), "Input Menu For Sorvan", 287, 183, DialogFontFace::SansSerif, 47},
        {conDlgTemplate(), "A Theis-confined Aquifer", 160, 100, DialogFontFace::SansSerif, 6},
        {leakDlgTemplate(), "A Leaky-confined Aquifer", 215, 100, DialogFontFace::SansSerif, 12},
        {unconDlgTemplate(), "An unconfined Aquifer with fully-penetrating wells", 183, 116,
         DialogFontFace::SansSerif, 12},
        {wellDlgTemplate(), "Wells (No. of Wells <50)", 246, 182, DialogFontFace::SansSerif, 7},
        {editWellTemplate(), "EDIT WELLS", 190, 100, DialogFontFace::System, 10},
        {contourDlgTemplate(), "Contour values dialog", 245, 97, DialogFontFace::SansSerif, 13},
        {progressDlgTemplate(), "Progress indicator", 152, 69, DialogFontFace::Serif, 4},
        {aboutDlgTemplate(), "About Sorvan", 145, 71, DialogFontFace::System, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t.name);
        EXPECT_EQ(c.t.title, c.title);
        EXPECT_EQ(c.t.width, c.width);
        EXPECT_EQ(c.t.height, c.height);
        EXPECT_EQ(c.t.font.face, c.face);
        EXPECT_EQ(c.t.controls.size(), c.controls);
    }
    EXPECT_EQ(progressDlgTemplate().font.pointSize, 12);
    EXPECT_TRUE(progressDlgTemplate().centred);
}

TEST(DialogTemplates, WellListHeaderAndContourBoxes)
{
    // The header is one text whose runs of spaces place the column titles, 69 characters in all
    // with the trailing space. A single space more or less shifts the titles after it.
    const std::string header = std::string(11, ' ') + "Well No." + std::string(10, ' ') + "X" +
                               std::string(14, ' ') + "Y" + std::string(11, ' ') + "Pumping Rate ";
    EXPECT_EQ(wellDlgTemplate().controls[5].text, header);
    // The box ids jump from 105 to 107, so code that walks them as an unbroken range would meet a
    // null here.
    EXPECT_EQ(contourDlgTemplate().find(106), nullptr);
    const ControlTemplate* box111 = contourDlgTemplate().find(111);
    ASSERT_NE(box111, nullptr);
    EXPECT_EQ(box111->x, 201);
    EXPECT_EQ(box111->y, 49);
}

TEST(DialogTemplates, EditsScrollExceptInTheWellEditor)
{
    for (const DialogTemplate* t : {&flowDlgTemplate(), &conDlgTemplate(), &leakDlgTemplate(),
                                    &unconDlgTemplate(), &contourDlgTemplate(), &editWellTemplate()}) {
        // Compares addresses, which works because editWellTemplate() returns the same object on
        // every call.
        const bool scrolls = t != &editWellTemplate();
        QDialog dialog;
        const DialogControls controls = DialogBuilder::build(dialog, *t);
        for (const DialogControls::Entry& e : controls.entries()) {
            if (e.control->kind != ControlKind::Edit)
                continue;
            // Both style bits must be set; masking first leaves any other style bits out of the
            // comparison.
            EXPECT_EQ((e.control->style & (kBorder | kTabStop)), unsigned(kBorder | kTabStop)) << t->name;
            auto* edit = qobject_cast<QLineEdit*>(e.widget);
            ASSERT_NE(edit, nullptr);
            // Checks both directions at once: edits in the well editor must have a validator, and
            // edits in the other five templates must have none.
            EXPECT_EQ(edit->validator() == nullptr, scrolls) << t->name << " " << e.control->id;
        }
    }
}

}  // namespace
}  // namespace sorvan
