// SPDX-License-Identifier: MIT
// The "Pumping schedules..." dialog: a table of steps (well, start time, rate) in the user's units.
#ifndef SORVAN_DIALOGS_SCHEDULEDLG_H
#define SORVAN_DIALOGS_SCHEDULEDLG_H

#include "model/projectdata.h"
#include "model/schedules.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTableWidget;

namespace sorvan {

// One row per step, grouped by well in well order. OK checks every row (a number in each
// field, start times from 0 and increasing for each well, at most kMaxScheduleSteps steps a
// well) and says the first fault with its row; only then schedules() holds the result.
// The data gives the well names and units; it is in user or calculation units alike (the
// schedule is always in user units).
class CScheduleDlg : public QDialog {
    Q_OBJECT
public:
    CScheduleDlg(const ProjectData& data, const std::vector<WellSchedule>& schedules, QWidget* parent = nullptr);

    const std::vector<WellSchedule>& schedules() const { return m_schedules; }
    QTableWidget* table() const { return m_table; }

    // Appends a row for well (0-based), start time and rate as texts; the Add button adds
    // one for the first well with empty fields.
    void addRow(int well, const QString& time, const QString& rate);

    void accept() override;

private:
    const ProjectData& m_data;
    QTableWidget* m_table = nullptr;
    std::vector<WellSchedule> m_schedules;
};

}  // namespace sorvan

#endif
