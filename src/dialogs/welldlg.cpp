// SPDX-License-Identifier: MIT
// The wells dialog: Add, Delete and Edit on the record's well arrays, with its two messages.
#include "dialogs/welldlg.h"

#include "dialogs/editwelldlg.h"
#include "framework/dialogs.h"
#include "model/projectdata.h"

#include <QLabel>

#include <algorithm>

namespace sorvan {

// Edits the record's wells directly: Add, Delete and Edit change the arrays, then the list is
// brought back in line by appending a row or refilling it. Row k stands for well k, so the list's
// selection serves as the array index. The fields selectedWell and wellEditMode tell the well
// editor what to work on, and after Add the mode tells whether the new well counts. OnCommand
// routes the buttons here.
CWellDlg::CWellDlg(ProjectData& data, QWidget* parent)
    : CTemplateDialog(wellDlgTemplate(), parent), m_wellList(data), m_data(data)
{
}

void CWellDlg::OnInitDialog()
{
    // The dialog's one label is the list's column heading.
    m_wellList.subclass(list(kList), findChild<QLabel*>());
    // The refill has to follow subclass(), because AddWell does nothing until a list is bound.
    refillList();
    m_data.wellEditMode = 0;
}

void CWellDlg::refillList()
{
    m_wellList.ResetContent();
    // The clamp keeps the row indices inside the arrays; a negative count gives an empty list.
    const int count = std::clamp(m_data.wellCount, 0, kMaxWells);
    for (int k = 0; k < count; ++k)
        m_wellList.AddWell(k);
}

void CWellDlg::OnCommand(int id)
{
    switch (id) {
    case kAdd: OnAdd(); break;
    case kDelete: OnDelete(); break;
    case kEdit: OnEdit(); break;
    case kCancel: OnCancel(); break;
    case kContinue:
        // The check is optional, and calling an empty std::function would throw. A non-empty
        // answer keeps the dialog open and leaves dialogContinue as it was.
        if (wellsProblem) {
            if (const std::string problem = wellsProblem(m_data); !problem.empty()) {
                AfxMessageBox(this, QString::fromStdString(problem), QMessageBox::Warning);
                break;
            }
        }
        m_data.dialogContinue = 1;
        endOk();
        break;
    default: break;
    }
}

void CWellDlg::OnCancel()
{
    m_data.dialogContinue = 0;
    endCancel();
}

void CWellDlg::OnAdd()
{
    if (m_data.wellCount >= kMaxWells) {
        AfxMessageBox(this, QStringLiteral("At most 50 wells are allowed."), QMessageBox::NoIcon);
        return;
    }
    m_data.wellEditMode = 2;
    // With 3 wells the editor gets slot 3. If it leaves mode 1, the count becomes 4 and row 3 is
    // appended; otherwise the count stays 3.
    m_data.selectedWell = std::max(m_data.wellCount, 0);
    CEditWellDlg editor(m_data, this);
    editor.wellsProblem = wellsProblem;
    editor.exec();
    if (m_data.wellEditMode == 1) {
        m_data.wellCount = m_data.selectedWell + 1;
        m_wellList.AddWell(m_data.wellCount - 1);
        m_data.wellEditMode = 0;
    }
}

void CWellDlg::OnDelete()
{
    const int s = m_wellList.GetCurSel();
    const int count = std::clamp(m_data.wellCount, 0, kMaxWells);
    if (s < 0 || s >= count) {
        AfxMessageBox(this, QStringLiteral("Select a well to delete first"), QMessageBox::NoIcon);
        return;
    }
    // The last well takes the deleted well's place.
    const std::size_t last = std::size_t(count - 1);
    const std::size_t slot = std::size_t(s);
    m_data.wellName[slot] = m_data.wellName[last];
    m_data.wellX[slot] = m_data.wellX[last];
    m_data.wellY[slot] = m_data.wellY[last];
    m_data.wellRate[slot] = m_data.wellRate[last];
    m_data.wellCount = count - 1;
    // Deleting well 1 of 4 reports (1, 3), after the record has changed. Deleting the last well
    // reports the same index twice.
    if (wellDeleted)
        wellDeleted(s, int(last));
    refillList();
    m_data.wellEditMode = 0;
}

void CWellDlg::OnEdit()
{
    m_data.selectedWell = m_wellList.GetCurSel();
    m_data.wellEditMode = 0;
    if (m_data.selectedWell < 0) {
        AfxMessageBox(this, QStringLiteral("Select a well to edit first"), QMessageBox::NoIcon);
        return;
    }
    CEditWellDlg editor(m_data, this);
    editor.wellsProblem = wellsProblem;
    editor.exec();
    refillList();
    m_data.wellEditMode = 0;
}

}  // namespace sorvan
