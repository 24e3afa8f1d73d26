// SPDX-License-Identifier: MIT
// Template WELLDLG: the list of wells with Add, Delete and Edit.
#include "dialogs/dialogtemplate.h"

namespace sorvan {
namespace {

using K = ControlKind;

DialogTemplate makeTemplate()
{
    DialogTemplate t;
    t.name = "WELLDLG";
    t.title = "Wells (No. of Wells <50)";
    t.x = 51, t.y = 28, t.width = 246, t.height = 182;
    t.font = {DialogFontFace::SansSerif, 8};
    t.controls = {
        {102, K::PushButton, "Add", 14, 116, 40, 14, kTabStop},
        {103, K::PushButton, "Delete", 85, 116, 48, 14, kTabStop},
        {104, K::PushButton, "Edit", 166, 116, 40, 14, kTabStop},
        {105, K::PushButton, "Cancel", 48, 147, 40, 14, kTabStop},
        {106, K::PushButton, "Continue", 139, 147, 42, 14, kTabStop},
        // A column header: the blanks place the captions over the list's columns.
        {kNoId, K::Label,
         "           Well No.          X              Y           Pumping Rate ", 4, 8, 240, 8,
         kGroup},
        {101, K::List, "", 29, 32, 177, 56, kBorder | kVScroll | kTabStop},
    };
    return t;
}

}  // namespace

const DialogTemplate& wellDlgTemplate()
{
    static const DialogTemplate t = makeTemplate();
    return t;
}

}  // namespace sorvan
