// SPDX-License-Identifier: MIT
// Template 123: the small window that shows the node the grid computation has reached.
#include "dialogs/dialogtemplate.h"

namespace sorvan {
namespace {

using K = ControlKind;

DialogTemplate makeTemplate()
{
    DialogTemplate t;
    t.name = "123";
    t.title = "Progress indicator";
    t.width = 152, t.height = 69;
    t.centred = true;
    t.font = {DialogFontFace::Serif, 12};
    // Three lines: the message, the date and time, then the label with the indices beside it.
    t.controls = {
        {kNoId, K::Label, "The calculation is progressing!", 8, 6, 136, 12, kGroup},
        {115, K::Label, "", 8, 24, 136, 12, kGroup},
        {113, K::Label, "", 8, 44, 56, 12, kGroup},
        {114, K::Label, "", 64, 44, 84, 12, kGroup},
    };
    return t;
}

}  // namespace

const DialogTemplate& progressDlgTemplate()
{
    static const DialogTemplate t = makeTemplate();
    return t;
}

}  // namespace sorvan
