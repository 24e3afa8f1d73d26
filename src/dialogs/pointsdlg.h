// SPDX-License-Identifier: MIT
// The "Hydrograph points..." dialog: the points' names and coordinates as a table.
#ifndef SORVAN_DIALOGS_POINTSDLG_H
#define SORVAN_DIALOGS_POINTSDLG_H

#include "model/hydrographpoints.h"
#include "model/projectdata.h"

#include <QDialog>

#include <vector>

class QTableWidget;

namespace sorvan {

// One row per point: name, X and Y in the length unit. OK checks every row (a name of 1 to
// kMaxPointNameLength characters not used by another row, numbers for X and Y, at most
// kMaxHydrographPoints rows) and says the first fault with its row; only then points()
// holds the result.
class CPointsDlg : public QDialog {
    Q_OBJECT
public:
    CPointsDlg(const ProjectData& data, const std::vector<HydrographPoint>& points, QWidget* parent = nullptr);

    const std::vector<HydrographPoint>& points() const { return m_points; }
    QTableWidget* table() const { return m_table; }

    void accept() override;

private:
    QTableWidget* m_table = nullptr;
    std::vector<HydrographPoint> m_points;
};

}  // namespace sorvan

#endif
