// SPDX-License-Identifier: MIT
// Template 121: the ten drawdown values at which contour lines are drawn.
#include "dialogs/dialogtemplate.h"

namespace sorvan {
namespace {

using K = ControlKind;
// Lays out ten number fields in two rows of five, with OK and Cancel beneath. Dialog code reaches
// each field by its id, so the ids must agree with kBoxIds in CContourDlg.
constexpr unsigned kField = kBorder | kAutoHScroll | kTabStop;

// Fields stand 48 units apart, at x = 9, 57, 105, 153 and 201. Read row by row they hold levels 0
// to 9, so 105 ends the first row with level 4 and 111 ends the second with level 9. OK and Cancel
// are listed first and therefore precede the fields in Tab order.
DialogTemplate makeTemplate()
{
    DialogTemplate t;
    t.name = "121";
    t.title = "Contour values dialog";
    t.x = 0, t.y = 0, t.width = 245, t.height = 97;
    t.font = {DialogFontFace::SansSerif, 8};
    // There is no control 106: the second row starts at 107.
    t.controls = {
        {kIdOk, K::DefaultPushButton, "OK", 134, 75, 50, 14, kTabStop | kGroup},
        {kIdCancel, K::PushButton, "Cancel", 44, 74, 50, 14, kTabStop},
        {kNoId, K::Label, "Contour values for drawdown (10 values are allowed)", 10, 8, 163, 8, kGroup},
        {101, K::Edit, "", 9, 29, 40, 13, kField},
        {102, K::Edit, "", 57, 29, 40, 13, kField},
        {103, K::Edit, "", 105, 29, 40, 13, kField},
        {104, K::Edit, "", 153, 29, 40, 13, kField},
        {105, K::Edit, "", 201, 29, 40, 13, kField},
        {107, K::Edit, "", 9, 49, 40, 13, kField},
        {108, K::Edit, "", 57, 49, 40, 13, kField},
        {109, K::Edit, "", 105, 49, 40, 13, kField},
        {110, K::Edit, "", 153, 49, 40, 13, kField},
        {111, K::Edit, "", 201, 49, 40, 13, kField},
    };
    return t;
}

}  // namespace

const DialogTemplate& contourDlgTemplate()
{
    static const DialogTemplate t = makeTemplate();
    return t;
}

}  // namespace sorvan
