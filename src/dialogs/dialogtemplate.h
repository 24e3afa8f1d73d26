// SPDX-License-Identifier: MIT
// Dialog templates as plain data: every control's id, kind, text, place and style (no toolkit).
#ifndef SORVAN_DIALOGS_DIALOGTEMPLATE_H
#define SORVAN_DIALOGS_DIALOGTEMPLATE_H

#include <string>
#include <vector>

namespace sorvan {

// Id of controls nobody addresses (labels, frames).
constexpr int kNoId = -1;
// The standard command ids that OK and Cancel buttons carry.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

enum class ControlKind {
    Label,              // left-aligned static text, wraps at word boundaries
    Edit,               // single-line edit field
    PushButton,
    DefaultPushButton,  // carries the dialog's Enter key
    Radio,              // checks itself when clicked; exclusive within its group
    BlackFrame,         // an empty black rectangle boxing other controls
    List,               // single-selection list, rows drawn by its owner
    Icon,               // the program's icon
};

// Style bits; a control without kTabStop is skipped by the Tab key.
enum ControlStyle : unsigned {
    kGroup = 1u << 0,         // starts a new group (radio buttons group up to the next start)
    kTabStop = 1u << 1,
    kBorder = 1u << 2,
    kAutoHScroll = 1u << 3,   // an edit whose text may grow past its visible width
    kVScroll = 1u << 4,
};

struct ControlTemplate {
    int id = kNoId;
    ControlKind kind = ControlKind::Label;
    std::string text;
    // Place and size in dialog units.
    int x = 0, y = 0, width = 0, height = 0;
    unsigned style = 0;
};

enum class DialogFontFace {
    SansSerif,  // the template's "MS Sans Serif", mapped to the platform's sans-serif
    Serif,      // "Times New Roman", mapped to the platform's serif
    System,     // the platform's general user-interface font
};

struct DialogFont {
    DialogFontFace face = DialogFontFace::SansSerif;
    int pointSize = 8;  // 0: the face's own size (the system font)
};

struct DialogTemplate {
    std::string name;   // resource name or number, for messages and tests
    std::string title;
    // Position relative to the owner's top-left corner, and client size, in dialog units.
    int x = 0, y = 0, width = 0, height = 0;
    bool centred = false;     // placed in the middle of the screen instead of at (x, y)
    bool closeBox = true;     // system menu with a close box
    DialogFont font;
    std::vector<ControlTemplate> controls;  // creation and tab order
    // Edits that hold a text of at most this many characters are made wide enough to
    // show every one of them, whatever the characters.
    struct FieldCapacity {
        int id = kNoId;
        int chars = 0;
    };
    std::vector<FieldCapacity> fieldCapacities;

    // The control with this id, or nullptr.
    const ControlTemplate* find(int id) const;
};

// The program's templates, one data file each.
const DialogTemplate& flowDlgTemplate();      // FLOWDLG, the general input dialog
const DialogTemplate& conDlgTemplate();       // 102, Theis-confined aquifer
const DialogTemplate& unconDlgTemplate();     // 122, unconfined aquifer
const DialogTemplate& leakDlgTemplate();      // LEAKDLG, leaky-confined aquifer
const DialogTemplate& wellDlgTemplate();      // WELLDLG, the list of wells
const DialogTemplate& editWellTemplate();     // EDITWELL, one well
const DialogTemplate& contourDlgTemplate();   // 121, contour values
const DialogTemplate& progressDlgTemplate();  // 123, progress of the grid computation
const DialogTemplate& aboutDlgTemplate();     // 91, the About box

}  // namespace sorvan

#endif
