// SPDX-License-Identifier: MIT
// Template FLOWDLG: job title, units, region, grid counts, aquifer type and pumping time.
#include "dialogs/dialogtemplate.h"

#include "model/projectdata.h"

namespace sorvan {
namespace {

using K = ControlKind;
// The group start also ends the run of radio buttons before it. The "K" label parts 203 from 204;
// without its bit, checking "Ft/day" would uncheck the aquifer type.
constexpr unsigned kLabel = kGroup;  // every label here starts a group
// Scrolling matters for the region fields: 32 units are eight average characters wide, while
// CFlowDlg pads their values to at least ten.
constexpr unsigned kField = kBorder | kAutoHScroll | kTabStop;
// Both buttons are of the plain PushButton kind, so no control here carries the Enter key.
constexpr unsigned kButton = kTabStop;

DialogTemplate makeTemplate()
{
    DialogTemplate t;
    t.name = "FLOWDLG";
    t.title = "Input Menu For Sorvan";
    // Dialog units scale with the font set below: 287 across is 71.75 average character widths,
    // and 183 down is 22.875 character heights.
    t.x = 28, t.y = 17, t.width = 287, t.height = 183;
    t.font = {DialogFontFace::SansSerif, 8};
    // The numbers must equal those in CFlowDlg::Id, which is how the dialog finds its controls.
    // Row order counts as well: the arrow keys go from Meters (106) to Feet (105) because Meters
    // is listed first, and Tab reaches Continue and Cancel before the two grid counts. A radio
    // button has to stay in the run after its own group's label.
    t.controls = {
        {kNoId, K::Label, "1. Unit Parameters", 2, 23, 65, 8, kLabel},
        {kNoId, K::Label, "Length ", 5, 41, 24, 8, kLabel},
        {106, K::Radio, "Meters", 34, 47, 36, 10, 0},
        {105, K::Radio, "Feet", 35, 36, 30, 10, 0},
        {kNoId, K::Label, "Time", 74, 42, 18, 8, kLabel},
        {107, K::Radio, "Minutes", 92, 36, 41, 10, 0},
        {108, K::Radio, "Days", 92, 46, 36, 10, 0},
        {kNoId, K::Label, "T", 132, 42, 10, 8, kLabel},
        {109, K::Radio, "Ft2/day", 138, 36, 41, 10, 0},
        {110, K::Radio, "M2/day", 138, 47, 36, 10, 0},
        {kNoId, K::Label, "Q", 236, 38, 10, 9, kLabel},
        {111, K::Radio, "Gal./Min", 243, 25, 44, 10, 0},
        {112, K::Radio, "Ft3/day", 243, 37, 36, 10, 0},
        {113, K::Radio, "M3/day", 243, 50, 39, 10, 0},
        {kNoId, K::Label, "2. Region Dimension", 0, 61, 83, 8, kLabel},
        {kNoId, K::Label, "Xmin", 18, 76, 20, 8, kLabel},
        {117, K::Edit, "", 37, 76, 32, 12, kField},
        {kNoId, K::Label, "Xmax", 73, 78, 20, 8, kLabel},
        {118, K::Edit, "", 99, 78, 32, 12, kField},
        {kNoId, K::Label, "Ymin", 139, 78, 20, 8, kLabel},
        {119, K::Edit, "", 159, 78, 32, 12, kField},
        {kNoId, K::Label, "Ymax", 199, 78, 20, 8, kLabel},
        {120, K::Edit, "", 222, 78, 32, 12, kField},
        {122, K::PushButton, "Continue", 216, 152, 63, 14, kButton},
        {121, K::PushButton, "Cancel", 129, 153, 63, 14, kButton},
        {kNoId, K::Label, "No. of Calculation Points in X direction", 10, 95, 61, 20, kLabel},
        {101, K::Edit, "", 79, 98, 43, 12, kField},
        {kNoId, K::Label, "No. of Calculation Points in Y Direction ", 138, 96, 65, 21, kLabel},
        {102, K::Edit, "", 208, 97, 44, 12, kField},
        {kNoId, K::Label, "JOB_TITLE", 78, 7, 40, 10, kLabel},
        {103, K::Edit, "", 121, 4, 32, 12, kField},
        {kNoId, K::Label, "3. Aquifer Types", 3, 124, 61, 8, kLabel},
        {201, K::Radio, "Theis-confined", 66, 124, 64, 10, 0},
        {202, K::Radio, "Unconfined", 131, 124, 71, 10, 0},
        {203, K::Radio, "Leaky-confined", 214, 124, 64, 10, 0},
        {kNoId, K::Label, "K", 185, 41, 10, 8, kLabel},
        {204, K::Radio, "Ft/day", 193, 37, 37, 10, 0},
        {205, K::Radio, "M/day", 193, 47, 36, 10, 0},
        {kNoId, K::BlackFrame, "", 4, 35, 64, 24, 0},     // length
        {kNoId, K::BlackFrame, "", 73, 35, 56, 24, 0},    // time
        {kNoId, K::BlackFrame, "", 131, 35, 45, 24, 0},   // transmissivity
        {kNoId, K::BlackFrame, "", 181, 35, 49, 25, 0},   // conductivity
        {kNoId, K::BlackFrame, "", 235, 23, 49, 40, 0},   // pumping rate
        {kNoId, K::BlackFrame, "", 2, 70, 266, 49, 0},    // region and grid counts
        {206, K::BlackFrame, "", 59, 123, 220, 15, 0},    // aquifer types
        {kNoId, K::Label, "4. Pumping-time", 5, 147, 61, 8, kLabel},
        {207, K::Edit, "", 62, 147, 48, 12, kField},
    };
    // The title field is drawn only 32 units wide, so this entry has the layout make room for the
    // longest title. It refers to the field by id, so 103 must change here and in the list
    // together.
    t.fieldCapacities = {{103, int(kMaxTitleLength)}};
    return t;
}

}  // namespace

// The template is built on the first call and lives until the program ends, as the builder needs,
// since its entries point at these controls.
const DialogTemplate& flowDlgTemplate()
{
    static const DialogTemplate t = makeTemplate();
    return t;
}

}  // namespace sorvan
