// SPDX-License-Identifier: MIT
// The general input dialog: job title, units, region, grid counts, aquifer type, pumping time.
#ifndef SORVAN_DIALOGS_FLOWDLG_H
#define SORVAN_DIALOGS_FLOWDLG_H

#include "dialogs/templatedialog.h"

namespace sorvan {

struct ProjectData;

// Run it with exec() and read data.dialogContinue: 1 after Continue, 0 after Cancel, Esc
// or the close box; Enter closes it reading nothing and leaves dialogContinue as it was.
class CFlowDlg : public CTemplateDialog {
    Q_OBJECT
public:
    enum Id {
        kFeet = 105, kMeters = 106, kMinutes = 107, kDays = 108, kFt2PerDay = 109, kM2PerDay = 110,
        kGallonsPerMinute = 111, kFt3PerDay = 112, kM3PerDay = 113, kFtPerDay = 204, kMPerDay = 205,
        kTheisConfined = 201, kUnconfined = 202, kLeakyConfined = 203,
        kXMin = 117, kXMax = 118, kYMin = 119, kYMax = 120, kNx = 101, kNy = 102, kJobTitle = 103,
        kPumpingTime = 207, kContinue = 122, kCancel = 121,
    };

    explicit CFlowDlg(ProjectData& data, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;

private:
    void OnContinue();

    ProjectData& m_data;
};

}  // namespace sorvan

#endif
