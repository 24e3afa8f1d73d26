// SPDX-License-Identifier: MIT
// The Theis-confined aquifer dialog: formats its two fields and reads them back leniently.
#include "dialogs/condlg.h"

#include "core/numbertext.h"
#include "model/projectdata.h"

namespace sorvan {

// Shows transmissivity and storativity as text and, on Continue, reads the fields straight back
// into the caller's project data. Continue and Cancel each set dialogContinue before ending the
// dialog, which is how the caller tells them apart.
CConDlg::CConDlg(ProjectData& data, QWidget* parent) : CTemplateDialog(conDlgTemplate(), parent), m_data(data) {}

void CConDlg::OnInitDialog()
{
    setFieldText(kTransmissivity, formatText("%10.2f", double(m_data.transmissivity)));
    // Continue reads back the shown text, so a storativity of 0.0000126 appears, and returns, as
    // 0.000013.
    setFieldText(kStorativity, formatText("%10.6f", double(m_data.storativity)));
}

void CConDlg::OnCommand(int id)
{
    if (id == kContinue) {
        m_data.dialogContinue = 1;
        readLenientFloat(fieldText(kTransmissivity), m_data.transmissivity);
        readLenientFloat(fieldText(kStorativity), m_data.storativity);
        endOk();
    } else if (id == kCancel) {
        OnCancel();
    }
}

void CConDlg::OnCancel()
{
    m_data.dialogContinue = 0;
    endCancel();
}

}  // namespace sorvan
