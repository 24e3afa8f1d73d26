// SPDX-License-Identifier: MIT
// The "Map options" dialog: contour levels, line labels, legend, axis titles, maximising.
#ifndef SORVAN_DIALOGS_MAPOPTIONSDLG_H
#define SORVAN_DIALOGS_MAPOPTIONSDLG_H

#include "model/mapoptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace sorvan {

// Shows options and, on OK, writes the choices back into it; Cancel, Esc and the close box
// change nothing. Run it with exec(): Accepted after OK.
class CMapOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMapOptionsDlg(MapOptions& options, QWidget* parent = nullptr);

    QComboBox* levelsBox() const { return m_levels; }
    QCheckBox* lineLabelsBox() const { return m_lineLabels; }
    QCheckBox* legendBox() const { return m_legend; }
    QCheckBox* axisTitlesBox() const { return m_axisTitles; }
    QCheckBox* maximiseBox() const { return m_maximise; }

    void accept() override;

private:
    MapOptions& m_options;
    QComboBox* m_levels;
    QCheckBox* m_lineLabels;
    QCheckBox* m_legend;
    QCheckBox* m_axisTitles;
    QCheckBox* m_maximise;
    QCheckBox* m_titleBlock = nullptr;
    QCheckBox* m_wellNames = nullptr;
    QCheckBox* m_scaleBar = nullptr;
    QCheckBox* m_northArrow = nullptr;
};

}  // namespace sorvan

#endif
