// SPDX-License-Identifier: MIT
// The Theis-confined aquifer dialog: transmissivity and storativity.
#ifndef SORVAN_DIALOGS_CONDLG_H
#define SORVAN_DIALOGS_CONDLG_H

#include "dialogs/templatedialog.h"

namespace sorvan {

struct ProjectData;

// Run it with exec() and read data.dialogContinue: 1 after Continue, 0 after Cancel, Esc
// or the close box; Enter closes it reading nothing and leaves dialogContinue as it was.
class CConDlg : public CTemplateDialog {
    Q_OBJECT
public:
    enum Id { kTransmissivity = 101, kStorativity = 103, kCancel = 102, kContinue = 104 };

    explicit CConDlg(ProjectData& data, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;

private:
    ProjectData& m_data;
};

}  // namespace sorvan

#endif
