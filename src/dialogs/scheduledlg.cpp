// SPDX-License-Identifier: MIT
// The schedule table: rows of steps, Add and Delete, and the checks on OK.
#include "dialogs/scheduledlg.h"

#include "core/numbertext.h"
#include "dialogs/dialogbuilder.h"
#include "dialogs/tablerows.h"
#include "framework/dialogs.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace sorvan {

namespace {

// Shows the pumping steps of the wells as one flat table and turns the rows back into one schedule
// per well. The constructor sorts the given schedules by well and adds a row per step through
// addRow(), which the Add button uses too. The well is held by a combo box in the cell, whose
// index is the 0-based well number; time and rate are plain text items. accept() checks the rows
// from the top, gathers them by well and replaces m_schedules after the last one passes.
constexpr int kWellColumn = 0, kTimeColumn = 1, kRateColumn = 2;

// Unit 2 is days; any other value reads as minutes.
const char* timeUnitName(int unit) { return unit == 2 ? "days" : "min"; }

// An unknown unit gives an empty name, so the column heading becomes "Rate []".
const char* rateUnitName(int unit)
{
    switch (unit) {
    case 1:
        return "gal/min";
    case 2:
        return "ft3/day";
    case 3:
        return "m3/day";
    default:
        return "";
    }
}

// The number shown is 1-based: well 0 named "North" becomes "1: North". The index goes straight
// into wellName, so it must be a valid one.
QString wellLabel(const ProjectData& data, int well)
{
    return QStringLiteral("%1: %2").arg(well + 1).arg(QString::fromLatin1(data.wellName[std::size_t(well)].c_str()).trimmed());
}

// The step texts as the program shows numbers: the shortest "%g" that gives the float back.
QString numberText(float value)
{
    return QString::fromStdString(shortestFloatText(value));
}

}  // namespace

// Keeps a reference to data, which must therefore outlive the dialog: addRow() and accept() go on
// reading well names and the well count from it. The schedules are copied, so schedules() returns
// the input until OK succeeds.
CScheduleDlg::CScheduleDlg(const ProjectData& data, const std::vector<WellSchedule>& schedules, QWidget* parent)
    : QDialog(parent), m_data(data), m_schedules(schedules)
{
    setWindowTitle(QStringLiteral("Pumping schedules"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("From each start time on, the well pumps at the rate of its row (0: "
                                           "switched off), whatever its rate in the well list, even 0. A well "
                                           "without rows pumps at its rate in the well list."),
        this);
    note->setObjectName(QStringLiteral("scheduleNote"));
    note->setWordWrap(true);
    layout->addWidget(note);

    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("scheduleTable"));
    m_table->setHorizontalHeaderLabels({ QStringLiteral("Well"),
        QStringLiteral("Start time [%1]").arg(QString::fromLatin1(timeUnitName(data.timeUnit))),
        QStringLiteral("Rate [%1]").arg(QString::fromLatin1(rateUnitName(data.rateUnit))) });
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setMinimumSize(560, 300);
    layout->addWidget(m_table);

    const auto [add, remove] = addRowButtons(this, layout, QStringLiteral("&Add step"), QStringLiteral("addStep"),
        QStringLiteral("&Delete step"), QStringLiteral("deleteStep"));
    connect(add, &QPushButton::clicked, this, [this] {
        // A new step belongs most likely to the well of the current row.
        int well = 0;
        // currentRow() is -1 when no cell is current, and the new step then goes to well 0.
        if (const int row = m_table->currentRow(); row >= 0)
            if (auto* combo = qobject_cast<QComboBox*>(m_table->cellWidget(row, kWellColumn)))
                well = combo->currentIndex();
        addRow(well, QString(), QString());
        // The well is already chosen, so the cursor goes on to the start time.
        m_table->setCurrentCell(m_table->rowCount() - 1, kTimeColumn);
    });
    connect(remove, &QPushButton::clicked, this, [this] { deleteSelectedRows(m_table); });

    // Pointers are sorted instead of the schedules, which are const here and costly to copy. The
    // stable sort keeps the given order between schedules of the same well.
    std::vector<const WellSchedule*> ordered;
    for (const WellSchedule& schedule : schedules)
        ordered.push_back(&schedule);
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->well < b->well; });
    for (const WellSchedule* schedule : ordered)
        if (schedule->well >= 0 && schedule->well < data.wellCount)
            for (const ScheduleStep& step : schedule->steps)
                addRow(schedule->well, numberText(step.time), numberText(step.rate));
}

void CScheduleDlg::addRow(int well, const QString& time, const QString& rate)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto* combo = new QComboBox(m_table);
    // Items are added in well order from 0, which is what lets the combo index serve as the well
    // number elsewhere in this class.
    for (int k = 0; k < std::clamp(m_data.wellCount, 0, kMaxWells); ++k)
        combo->addItem(wellLabel(m_data, k));
    // With no wells count() - 1 is -1; the inner max keeps the upper bound at 0, since std::clamp
    // needs its bounds in order. The empty combo then stays at index -1.
    combo->setCurrentIndex(std::clamp(well, 0, std::max(0, combo->count() - 1)));
    m_table->setCellWidget(row, kWellColumn, combo);
    m_table->setItem(row, kTimeColumn, new QTableWidgetItem(time));
    m_table->setItem(row, kRateColumn, new QTableWidgetItem(rate));
}

void CScheduleDlg::accept()
{
    const auto refuse = [this](int row, int column, const QString& message) {
        refuseCell(this, m_table, row, column, message);
    };
    // Without wells the combos are empty, so this message names the real cause before the loop
    // could ask for a well. An empty table passes and gives an empty result.
    if (m_data.wellCount < 1 && m_table->rowCount() > 0) {
        refuse(0, kWellColumn, QStringLiteral("the project has no wells."));
        return;
    }
    // Keyed by well, so rows of different wells may be mixed in the table and the result still
    // comes out in well order. The second map remembers the row of each well's latest step for the
    // message about start times.
    std::map<int, WellSchedule> byWell;
    std::map<int, int> lastRowOfWell;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const auto* combo = qobject_cast<QComboBox*>(m_table->cellWidget(row, kWellColumn));
        const int well = combo ? combo->currentIndex() : -1;
        if (well < 0) {
            refuse(row, kWellColumn, QStringLiteral("choose a well."));
            return;
        }
        ScheduleStep step;
        const QTableWidgetItem* time = m_table->item(row, kTimeColumn);
        const QTableWidgetItem* rate = m_table->item(row, kRateColumn);
        if (!time || !readStrictFloat(time->text().toStdString(), step.time)) {
            refuse(row, kTimeColumn, QStringLiteral("the start time is not a number."));
            return;
        }
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused too.
        if (!(step.time >= 0)) {
            refuse(row, kTimeColumn, QStringLiteral("the start time must be 0 or later."));
            return;
        }
        if (!rate || !readStrictFloat(rate->text().toStdString(), step.rate)) {
            refuse(row, kRateColumn, QStringLiteral("the rate is not a number."));
            return;
        }
        WellSchedule& schedule = byWell[well];
        schedule.well = well;
        // Compares with the previous step of the same well, not with the row above. With rows
        // (well 1, 0), (well 2, 50), (well 1, 10), the third is checked against 0 and passes; a
        // third time of 0 would be refused with a pointer to row 1. Equal times are refused as
        // well.
        if (!schedule.steps.empty() && !(step.time > schedule.steps.back().time)) {
            refuse(row, kTimeColumn,
                QStringLiteral("the start time must be later than that of row %1, the step before it for well %2.")
                    .arg(lastRowOfWell[well] + 1)
                    .arg(wellLabel(m_data, well)));
            return;
        }
        // Tested before the step is added, so a well can reach kMaxScheduleSteps but not pass it.
        if (schedule.steps.size() >= std::size_t(kMaxScheduleSteps)) {
            refuse(row, kWellColumn, QStringLiteral("a well has at most %1 steps.").arg(kMaxScheduleSteps));
            return;
        }
        schedule.steps.push_back(step);
        lastRowOfWell[well] = row;
    }
    // Reached after the last row has passed, so a refusal above leaves the earlier schedules
    // untouched. Wells without rows have no entry in the map and get no schedule.
    m_schedules.clear();
    for (auto& [well, schedule] : byWell)
        m_schedules.push_back(std::move(schedule));
    QDialog::accept();
}

}  // namespace sorvan
