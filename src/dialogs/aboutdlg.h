// SPDX-License-Identifier: MIT
// The About box: the program's name and version.
#ifndef SORVAN_DIALOGS_ABOUTDLG_H
#define SORVAN_DIALOGS_ABOUTDLG_H

#include "dialogs/templatedialog.h"

namespace sorvan {

// Run it with exec(); OK, Enter, Esc and the close box close it.
class CAboutDlg : public CTemplateDialog {
    Q_OBJECT
public:
    enum Id { kName = 100, kPurpose = 101 };

    explicit CAboutDlg(QWidget* parent = nullptr);

    // "Sorvan Version <major.minor.patch>" of this build.
    static std::string versionText();

protected:
    void OnInitDialog() override;
};

}  // namespace sorvan

#endif
