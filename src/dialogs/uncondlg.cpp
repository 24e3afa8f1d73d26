// SPDX-License-Identifier: MIT
// The unconfined aquifer dialog: shows working copies with six significant digits, reads them strictly.
#include "dialogs/uncondlg.h"

#include "core/numbertext.h"
#include "model/projectdata.h"

namespace sorvan {

CUnconDlg::CUnconDlg(ProjectData& data, QWidget* parent)
    : CTemplateDialog(unconDlgTemplate(), parent), m_data(data)
{
}

void CUnconDlg::OnInitDialog()
{
    m_horizontalK = m_data.horizontalK;
    m_verticalK = m_data.verticalK;
    m_storativity = m_data.storativity;
    m_specificYield = m_data.specificYield;
    m_thickness = m_data.aquiferThickness;
    const auto show = [this](int id, float value) { setFieldText(id, formatText("%.*g", 6, double(value))); };
    show(kHorizontalK, m_horizontalK);
    show(kVerticalK, m_verticalK);
    show(kStorativity, m_storativity);
    show(kSpecificYield, m_specificYield);
    show(kThickness, m_thickness);
}

void CUnconDlg::OnOK()
{
    m_accepted = 1;
    m_data.dialogContinue = 1;
    // The exchange stops at the first field that fails; members read so far keep their
    // new values, the record is untouched.
    const std::pair<int, float*> order[] = {
        {kHorizontalK, &m_horizontalK}, {kVerticalK, &m_verticalK}, {kStorativity, &m_storativity},
        {kSpecificYield, &m_specificYield}, {kThickness, &m_thickness},
    };
    for (const auto& [id, member] : order) {
        if (!readStrictFloat(fieldText(id), *member)) {
            reportNotANumber(id);
            return;
        }
    }
    m_data.horizontalK = m_horizontalK;
    m_data.verticalK = m_verticalK;
    m_data.storativity = m_storativity;
    m_data.specificYield = m_specificYield;
    m_data.aquiferThickness = m_thickness;
    m_data.transmissivity = m_data.horizontalK * m_data.aquiferThickness;
    endOk();
}

void CUnconDlg::OnCancel()
{
    m_accepted = 0;
    m_data.dialogContinue = 0;
    endCancel();
}

}  // namespace sorvan
