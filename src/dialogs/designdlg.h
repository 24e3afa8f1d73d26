// SPDX-License-Identifier: MIT
// Analysis, "Dewatering design...": control points, limit points and the chosen wells as tables; Solve and Apply.
#ifndef SORVAN_DIALOGS_DESIGNDLG_H
#define SORVAN_DIALOGS_DESIGNDLG_H

#include "hydraulics/designsolver.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace sorvan {

// The tables show the design in user units; every well of the list has a row with a
// "chosen" box and its maximum rate (a scheduled well cannot be chosen). Solve checks the
// tables, solves and shows the rates, the drawdowns and the binding constraints; Apply
// does the same and, when every target is met, closes the dialog with applied() true so
// the caller writes the rates into the wells. OK keeps the design without applying it.
// Every check names its table, row and field; design() holds the result only after OK or Apply.
class CDesignDlg : public QDialog {
    Q_OBJECT
public:
    enum Column { NameColumn = 0, XColumn = 1, YColumn = 2, BoundColumn = 3 };
    enum WellColumn { WellNameColumn = 0, RateColumn = 1, ChosenColumn = 2, MaxRateColumn = 3 };

    CDesignDlg(const ProjectData& data, const ProjectExtensions& extensions, QWidget* parent = nullptr);

    const DewateringDesign& design() const { return m_extensions.design; }
    const DesignSolution& solution() const { return m_solution; }
    bool applied() const { return m_applied; }

    QTableWidget* controlTable() const { return m_controls; }
    QTableWidget* limitTable() const { return m_limits; }
    QTableWidget* wellTable() const { return m_wells; }
    QPlainTextEdit* resultText() const { return m_result; }
    QComboBox* monitoringWells() const { return m_monitoring; }

    // Solve: false (after saying why) when the tables hold a fault or the design is refused.
    bool solve();
    void apply();
    void accept() override;

private:
    QTableWidget* pointTable(const QString& objectName, const QString& bound);
    void addPointRow(QTableWidget* table, const DesignPoint& point);
    bool readTables(DewateringDesign& design);

    ProjectData m_data;
    ProjectExtensions m_extensions;
    DesignSolution m_solution;
    bool m_applied = false;
    QTableWidget* m_controls = nullptr;
    QTableWidget* m_limits = nullptr;
    QTableWidget* m_wells = nullptr;
    QPlainTextEdit* m_result = nullptr;
    QComboBox* m_monitoring = nullptr;
};

} // namespace sorvan

#endif
