// SPDX-License-Identifier: MIT
// The leaky-confined aquifer dialog: the aquifer and its confining layer.
#ifndef SORVAN_DIALOGS_LEAKDLG_H
#define SORVAN_DIALOGS_LEAKDLG_H

#include "dialogs/templatedialog.h"

namespace sorvan {

struct ProjectData;

// Run it with exec() and read data.dialogContinue: 1 after Continue, 0 after Cancel, Esc
// or the close box; Enter closes it reading nothing and leaves dialogContinue as it was.
class CLeakDlg : public CTemplateDialog {
    Q_OBJECT
public:
    enum Id {
        kTransmissivity = 101, kStorativity = 102, kAquitardThickness = 103, kAquitardK = 104,
        kCancel = 105, kContinue = 106,
    };

    explicit CLeakDlg(ProjectData& data, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;

private:
    ProjectData& m_data;
};

}  // namespace sorvan

#endif
