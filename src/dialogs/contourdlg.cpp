// SPDX-License-Identifier: MIT
// The contour values dialog: working copies shown with six significant digits, read back strictly.
#include "dialogs/contourdlg.h"

#include "core/numbertext.h"
#include "model/projectdata.h"

namespace sorvan {

// Edits a working copy of the ten contour values, so the project changes only once every box has
// been read. The constructor fills the copy through kLevelOfBox, OnInitDialog shows it, and OnOK
// reads it back and stores it through the same table.
CContourDlg::CContourDlg(ProjectData& data, QWidget* parent)
    : CTemplateDialog(contourDlgTemplate(), parent), m_data(data)
{
    for (std::size_t b = 0; b < kBoxIds.size(); ++b)
        m_values[b] = m_data.contourValues[std::size_t(kLevelOfBox[b])];
}

void CContourDlg::OnInitDialog()
{
    for (std::size_t b = 0; b < kBoxIds.size(); ++b)
        setFieldText(kBoxIds[b], formatText("%.*g", 6, double(m_values[b])));
}

void CContourDlg::OnOK()
{
    m_accepted = 1;
    for (std::size_t b = 0; b < kBoxIds.size(); ++b) {
        if (!readStrictFloat(fieldText(kBoxIds[b]), m_values[b])) {
            reportNotANumber(kBoxIds[b]);
            return;
        }
    }
    // Reached only when all ten boxes were read; an earlier failure may have changed m_values but
    // not the project.
    for (std::size_t b = 0; b < kBoxIds.size(); ++b)
        m_data.contourValues[std::size_t(kLevelOfBox[b])] = m_values[b];
    endOk();
}

void CContourDlg::OnCancel()
{
    // An OK that failed on a bad number has left this at 1.
    m_accepted = 0;
    endCancel();
}

}  // namespace sorvan
