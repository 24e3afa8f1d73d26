// SPDX-License-Identifier: MIT
// Template LEAKDLG: the aquifer and its leaky confining layer.
#include "dialogs/dialogtemplate.h"

namespace sorvan {
namespace {

using K = ControlKind;
// At 42 units a field is 10.5 average characters wide, just over the ten that CLeakDlg formats, so
// longer values rely on scrolling.
constexpr unsigned kField = kBorder | kAutoHScroll | kTabStop;

DialogTemplate makeTemplate()
{
    DialogTemplate t;
    t.name = "LEAKDLG";
    t.title = "A Leaky-confined Aquifer";
    t.x = 53, t.y = 23, t.width = 215, t.height = 100;
    t.font = {DialogFontFace::SansSerif, 8};
    // The ids repeat those of CLeakDlg::Id and must change with them. Tab follows the rows, so it
    // goes through fields 101 to 104, then Cancel, then Continue.
    t.controls = {
        {kNoId, K::Label, "1. Aquifer", 6, 7, 40, 8, kGroup},
        {kNoId, K::Label, "Transmissivity", 6, 22, 49, 8, kGroup},
        {101, K::Edit, "", 56, 21, 42, 12, kField},
        {kNoId, K::Label, "Storativity", 104, 21, 49, 8, kGroup},
        {102, K::Edit, "", 166, 20, 42, 12, kField},
        {kNoId, K::Label, "2. Leaky confining layer (no storage)", 6, 38, 126, 8, kGroup},
        {kNoId, K::Label, "Thickness", 6, 53, 49, 8, kGroup},
        {103, K::Edit, "", 56, 52, 42, 12, kField},
        {kNoId, K::Label, "Vertical hydraulic conductivity", 104, 50, 60, 25, kGroup},
        {104, K::Edit, "", 166, 52, 42, 12, kField},
        {105, K::PushButton, "Cancel", 28, 74, 40, 14, kTabStop},
        {106, K::PushButton, "Continue", 118, 73, 40, 14, kTabStop},
    };
    return t;
}

}  // namespace

// One shared instance, built on first use and never destroyed before the program ends, so dialogs
// may keep pointers into it.
const DialogTemplate& leakDlgTemplate()
{
    static const DialogTemplate t = makeTemplate();
    return t;
}

}  // namespace sorvan
