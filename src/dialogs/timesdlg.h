// SPDX-License-Identifier: MIT
// The "Hydrograph times..." dialog: the times the hydrographs are computed at, or the default.
#ifndef SORVAN_DIALOGS_TIMESDLG_H
#define SORVAN_DIALOGS_TIMESDLG_H

#include "model/projectdata.h"

#include <QDialog>

#include <vector>

class QLineEdit;

namespace sorvan {

// One field of times in the project's time unit, separated by commas or blanks; empty for
// the 60 times spread evenly in log time up to the pumping time. OK checks that each is a
// number above 0 and later than the one before it (the message names the time), at most
// kMaxOutputTimes of them; only then times() holds them.
class CTimesDlg : public QDialog {
    Q_OBJECT
public:
    CTimesDlg(const ProjectData& data, const std::vector<float>& times, QWidget* parent = nullptr);

    const std::vector<float>& times() const { return m_times; }
    QLineEdit* field() const { return m_field; }

    void accept() override;

private:
    QLineEdit* m_field = nullptr;
    std::vector<float> m_times;
};

}  // namespace sorvan

#endif
