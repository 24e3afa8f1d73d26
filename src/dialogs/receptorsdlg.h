// SPDX-License-Identifier: MIT
// The "Receptor wells..." dialog: which monitoring wells are neighbours' wells, what they can lose, and their status.
#ifndef SORVAN_DIALOGS_RECEPTORSDLG_H
#define SORVAN_DIALOGS_RECEPTORSDLG_H

#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "model/receptors.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace sorvan {

// One row per monitoring well: a check box (a receptor), its name, the drawdown and status
// of the latest computation, and the available drawdown in the length unit; below, the
// risk fraction. OK checks the fraction (above 0, at most 1) and the available drawdown of
// every checked row (a number above 0), saying the first fault; only then receptors()
// holds the result. Entries of wells that pump now are kept as they are.
class CReceptorsDlg : public QDialog {
    Q_OBJECT
public:
    CReceptorsDlg(const ProjectData& data, const ProjectExtensions& extensions, QWidget* parent = nullptr);

    const Receptors& receptors() const { return m_receptors; }
    QTableWidget* table() const { return m_table; }
    QLineEdit* riskFraction() const { return m_fraction; }

    void accept() override;

    static constexpr int kReceptorColumn = 0, kNameColumn = 1, kDrawdownColumn = 2, kAvailableColumn = 3,
                         kStatusColumn = 4;

private:
    Receptors m_receptors;
    std::vector<int> m_wells; // the well of each row
    QTableWidget* m_table = nullptr;
    QLineEdit* m_fraction = nullptr;
};

}  // namespace sorvan

#endif
