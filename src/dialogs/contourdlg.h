// SPDX-License-Identifier: MIT
// The contour values dialog: the ten drawdown levels of the map's contour lines.
#ifndef SORVAN_DIALOGS_CONTOURDLG_H
#define SORVAN_DIALOGS_CONTOURDLG_H

#include "dialogs/templatedialog.h"

#include <array>

namespace sorvan {

struct ProjectData;

// Run it with exec() and read m_accepted: 1 after OK (and Enter), which stores all ten
// values into contourValues only when every box reads strictly as a number; 0 after
// Cancel, Esc or the close box, which store nothing.
class CContourDlg : public CTemplateDialog {
    Q_OBJECT
public:
    // The boxes in binding order, and the contourValues index each one holds.
    static constexpr std::array<int, 10> kBoxIds = {101, 111, 102, 103, 104, 105, 107, 108, 109, 110};
    static constexpr std::array<int, 10> kLevelOfBox = {0, 9, 1, 2, 3, 4, 5, 6, 7, 8};

    explicit CContourDlg(ProjectData& data, QWidget* parent = nullptr);

    int m_accepted = 0;
    std::array<float, 10> m_values{};

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    ProjectData& m_data;
};

}  // namespace sorvan

#endif
