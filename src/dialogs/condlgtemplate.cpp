// SPDX-License-Identifier: MIT
// Template 102: transmissivity and storativity of a Theis-confined aquifer.
#include "dialogs/dialogtemplate.h"

namespace sorvan {
namespace {

using K = ControlKind;
// Lays out two labelled number fields with Cancel and Continue beneath, in dialog units that the
// builder scales to the font. The control ids must match the Id values of CConDlg, and the order
// of the list is also the Tab order.
constexpr unsigned kField = kBorder | kAutoHScroll | kTabStop;

DialogTemplate makeTemplate()
{
    DialogTemplate t;
    t.name = "102";
    t.title = "A Theis-confined Aquifer";
    t.x = 102, t.y = 28, t.width = 160, t.height = 100;
    t.font = {DialogFontFace::SansSerif, 8};
    t.controls = {
        {kNoId, K::Label, "Transmissivity", 17, 16, 52, 8, kGroup},
        {101, K::Edit, "", 75, 15, 39, 12, kField},
        {kNoId, K::Label, "Storativity", 20, 44, 45, 8, kGroup},
        {103, K::Edit, "", 74, 41, 39, 12, kField},
        {102, K::PushButton, "Cancel", 17, 75, 40, 14, kTabStop},
        {104, K::PushButton, "Continue", 78, 74, 40, 14, kTabStop},
    };
    return t;
}

}  // namespace

const DialogTemplate& conDlgTemplate()
{
    // Built on the first call and kept, because the built dialog's entries point into its
    // controls.
    static const DialogTemplate t = makeTemplate();
    return t;
}

}  // namespace sorvan
