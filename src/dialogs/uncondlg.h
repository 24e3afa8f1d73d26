// SPDX-License-Identifier: MIT
// The unconfined aquifer dialog: conductivities, storativity, specific yield and thickness.
#ifndef SORVAN_DIALOGS_UNCONDLG_H
#define SORVAN_DIALOGS_UNCONDLG_H

#include "dialogs/templatedialog.h"

namespace sorvan {

struct ProjectData;

// Run it with exec() and read data.dialogContinue (or m_accepted). Continue and Enter
// store all five values, and transmissivity = horizontalK * aquiferThickness, only when
// every field reads strictly as a number; otherwise "Please enter a number." names the
// first failing field and the dialog stays open.
class CUnconDlg : public CTemplateDialog {
    Q_OBJECT
public:
    enum Id { kHorizontalK = 101, kVerticalK = 112, kStorativity = 106, kSpecificYield = 105, kThickness = 103 };

    explicit CUnconDlg(ProjectData& data, QWidget* parent = nullptr);

    int m_accepted = 0;
    float m_horizontalK = 0;
    float m_verticalK = 0;
    float m_storativity = 0;
    float m_specificYield = 0;
    float m_thickness = 0;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    ProjectData& m_data;
};

}  // namespace sorvan

#endif
