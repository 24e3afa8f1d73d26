// SPDX-License-Identifier: MIT
// The application's resources as data: strings, menus, accelerators, tool bar and prompts.
#ifndef SORVAN_APP_APPRESOURCES_H
#define SORVAN_APP_APPRESOURCES_H

#include <QKeySequence>
#include <QString>

#include <vector>

namespace sorvan {

// String resources the framework uses.
namespace res {
constexpr int MainFrame = 2;      // menu, accelerators, tool bar bitmap, title
constexpr int QuorlinType = 3;    // the document template and its menu
constexpr int AboutBox = 91;
QString mainFrameTitle();         // 2
QString docTemplateString();      // 3
QString idleMessage();            // 57345
QString contextHelpPrompt();      // 57346
}  // namespace res

// One menu item: a command (id != 0), a popup (items not empty) or a separator (neither).
struct MenuEntry {
    QString text;
    int id = 0;
    std::vector<MenuEntry> items;

    bool isSeparator() const { return id == 0 && items.empty(); }
    bool isPopup() const { return !items.empty(); }
};

// Menu 2, shown while no document is active, and menu 3, the document's.
const std::vector<MenuEntry>& menuResource(int id);

struct Accelerator {
    QKeySequence keys;
    int id;
};
const std::vector<Accelerator>& acceleratorTable();

// The tool bar's entries in order; 0 is a separator. Button images follow this order.
const std::vector<int>& toolBarButtons();

// The prompt shown in status bar pane 0 while the command is highlighted; empty if none.
QString commandPrompt(int id);

}  // namespace sorvan

#endif
