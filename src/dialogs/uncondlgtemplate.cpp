// SPDX-License-Identifier: MIT
// Template 122: the parameters of an unconfined aquifer with fully-penetrating wells.
#include "dialogs/dialogtemplate.h"

namespace sorvan {
namespace {

using K = ControlKind;
constexpr unsigned kField = kBorder | kAutoHScroll | kTabStop;

DialogTemplate makeTemplate()
{
    DialogTemplate t;
    t.name = "122";
    t.title = "An unconfined Aquifer with fully-penetrating wells";
    t.x = 102, t.y = 28, t.width = 183, t.height = 116;
    t.font = {DialogFontFace::SansSerif, 8};
    // The labels stand beside their edits on screen, not next to them in this order.
    t.controls = {
        {kNoId, K::Label, "Thickness", 10, 81, 36, 8, kGroup},
        {101, K::Edit, "", 121, 11, 39, 12, kField},
        {kNoId, K::Label, "Horizontal hydraulic conductivity", 10, 13, 99, 8, kGroup},
        {103, K::Edit, "", 121, 79, 39, 12, kField},
        {kIdCancel, K::PushButton, "Cancel", 29, 95, 40, 14, kTabStop},
        {kIdOk, K::PushButton, "Continue", 99, 96, 40, 14, kTabStop},
        {kNoId, K::Label, "Storativity", 10, 47, 41, 8, kGroup},
        {105, K::Edit, "", 121, 65, 39, 12, kField},
        {kNoId, K::Label, "Vertical hydraulic conductivity", 10, 30, 89, 8, kGroup},
        {112, K::Edit, "", 121, 31, 39, 12, kField},
        {kNoId, K::Label, "Specifc Yield", 10, 64, 41, 8, kGroup},
        {106, K::Edit, "", 121, 49, 39, 12, kField},
    };
    return t;
}

}  // namespace

const DialogTemplate& unconDlgTemplate()
{
    static const DialogTemplate t = makeTemplate();
    return t;
}

}  // namespace sorvan
