// SPDX-License-Identifier: MIT
// The well editing dialog: formats one well slot and reads it back leniently.
#include "dialogs/editwelldlg.h"

#include "core/numbertext.h"
#include "framework/dialogs.h"
#include "model/projectdata.h"

#include <QLineEdit>

#include <algorithm>

namespace sorvan {

CEditWellDlg::CEditWellDlg(ProjectData& data, QWidget* parent)
    : CTemplateDialog(editWellTemplate(), parent), m_data(data)
{
}

bool CEditWellDlg::slotIsValid() const { return m_data.selectedWell >= 0 && m_data.selectedWell < kMaxWells; }

void CEditWellDlg::OnInitDialog()
{
    if (m_data.wellEditMode == 2 || !slotIsValid())
        return;
    const std::size_t k = std::size_t(m_data.selectedWell);
    setFieldText(kName, formatText("%8s", m_data.wellName[k].c_str()));
    setFieldText(kX, formatText("%13.4f", double(m_data.wellX[k])));
    setFieldText(kY, formatText("%13.4f", double(m_data.wellY[k])));
    setFieldText(kRate, formatText("%13.4f", double(m_data.wellRate[k])));
    m_shownName = edit(kName)->text();
}

std::string CEditWellDlg::typedName(const std::string& text, const std::string& current)
{
    // The padding blanks of the shown form mean nothing; a name of blanks only is no name.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return current;
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, std::min(last - first + 1, kNameChars));
}

void CEditWellDlg::OnOK()
{
    if (!slotIsValid()) {
        m_data.wellEditMode = 0;
        endCancel();
        return;
    }
    const std::size_t k = std::size_t(m_data.selectedWell);
    ProjectData edited = m_data;
    if (edit(kName)->text() != m_shownName)
        edited.wellName[k] = typedName(fieldText(kName), m_data.wellName[k]);
    readLenientFloat(fieldText(kX), edited.wellX[k], kFieldChars);
    readLenientFloat(fieldText(kY), edited.wellY[k], kFieldChars);
    readLenientFloat(fieldText(kRate), edited.wellRate[k], kFieldChars);
    if (wellsProblem) {
        // Said now rather than when the map is computed; a problem the wells had before
        // this edit does not hold the edit back.
        edited.wellCount = std::max(edited.wellCount, m_data.selectedWell + 1);
        const std::string problem = wellsProblem(edited);
        if (!problem.empty() && problem != wellsProblem(m_data)) {
            AfxMessageBox(this, QString::fromStdString(problem), QMessageBox::Warning);
            return;
        }
    }
    m_data.wellName[k] = edited.wellName[k];
    m_data.wellX[k] = edited.wellX[k];
    m_data.wellY[k] = edited.wellY[k];
    m_data.wellRate[k] = edited.wellRate[k];
    m_data.wellEditMode = 1;
    endOk();
}

void CEditWellDlg::OnCancel()
{
    m_data.wellEditMode = 0;
    endCancel();
}

}  // namespace sorvan
