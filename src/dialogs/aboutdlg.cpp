// SPDX-License-Identifier: MIT
// The About box: puts the build's version beside the program's name.
#include "dialogs/aboutdlg.h"

#include <QLabel>

#ifndef SORVAN_VERSION
#define SORVAN_VERSION "0.0.0"
#endif

namespace sorvan {

CAboutDlg::CAboutDlg(QWidget* parent) : CTemplateDialog(aboutDlgTemplate(), parent) {}

std::string CAboutDlg::versionText() { return std::string("Sorvan Version ") + SORVAN_VERSION; }

void CAboutDlg::OnInitDialog()
{
    if (QLabel* name = label(kName))
        name->setText(QString::fromLatin1(versionText().c_str()));
}

}  // namespace sorvan
