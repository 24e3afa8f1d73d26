// SPDX-License-Identifier: MIT
// Template EDITWELL: name, coordinates and pumping rate of one well.
#include "dialogs/dialogtemplate.h"

namespace sorvan {
namespace {

using K = ControlKind;
// These fields do not scroll: typing stops at the visible width.
constexpr unsigned kField = kBorder | kTabStop;

DialogTemplate makeTemplate()
{
    DialogTemplate t;
    t.name = "EDITWELL";
    t.title = "EDIT WELLS";
    t.x = 40, t.y = 20, t.width = 190, t.height = 100;
    t.font = {DialogFontFace::System, 0};
    t.controls = {
        {300, K::Edit, "", 65, 10, 85, 12, kField},
        {301, K::Edit, "", 65, 25, 85, 12, kField},
        {302, K::Edit, "", 65, 40, 85, 12, kField},
        {303, K::Edit, "", 65, 60, 85, 12, kField},
        {kIdOk, K::DefaultPushButton, "OK", 50, 80, 40, 14, kTabStop | kGroup},
        {kIdCancel, K::PushButton, "Cancel", 120, 80, 40, 12, kTabStop},
        {200, K::Label, "Well No.:", 5, 11, 52, 14, kGroup},
        {201, K::Label, "X Coord.:", 5, 26, 52, 14, kGroup},
        {202, K::Label, "Y Coord.:", 5, 41, 52, 14, kGroup},
        {203, K::Label, "Pump-Rate:", 5, 60, 52, 14, kGroup},
    };
    return t;
}

}  // namespace

const DialogTemplate& editWellTemplate()
{
    static const DialogTemplate t = makeTemplate();
    return t;
}

}  // namespace sorvan
