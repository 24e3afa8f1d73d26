// SPDX-License-Identifier: MIT
// Template 91: the About box with the program's name and version.
#include "dialogs/dialogtemplate.h"

namespace sorvan {
namespace {

using K = ControlKind;

DialogTemplate makeTemplate()
{
    DialogTemplate t;
    t.name = "91";
    t.title = "About Sorvan";
    t.x = 34, t.y = 22, t.width = 145, t.height = 71;
    t.font = {DialogFontFace::System, 8};
    // The version label's text is filled in by the dialog from the build's version.
    t.controls = {
        {kNoId, K::Icon, "", 10, 10, 20, 20, 0},
        {100, K::Label, "Sorvan", 40, 10, 100, 8, kGroup},
        {101, K::Label, "Drawdown of pumping wells", 40, 25, 100, 8, kGroup},
        {kIdOk, K::DefaultPushButton, "OK", 52, 48, 40, 14, kTabStop | kGroup},
    };
    return t;
}

}  // namespace

const DialogTemplate& aboutDlgTemplate()
{
    static const DialogTemplate t = makeTemplate();
    return t;
}

}  // namespace sorvan
