// SPDX-License-Identifier: MIT
// The "Map options" dialog: contour levels, line labels, legend, axis titles, maximising.
#ifndef SORVAN_DIALOGS_MAPOPTIONSDLG_H
#define SORVAN_DIALOGS_MAPOPTIONSDLG_H

#include "dialogs/basemapdlg.h"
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
    // The same with the Base map... button, for a project placed as place says.
    CMapOptionsDlg(MapOptions& options, BaseMapPlace place, QWidget* parent = nullptr);

    QComboBox* levelsBox() const { return m_levels; }
    QCheckBox* lineLabelsBox() const { return m_lineLabels; }
    QCheckBox* legendBox() const { return m_legend; }
    QCheckBox* axisTitlesBox() const { return m_axisTitles; }
    QCheckBox* maximiseBox() const { return m_maximise; }

    void accept() override;
    // The base map as chosen so far (written into the options on OK).
    const BaseMap& baseMap() const { return m_baseMap; }
    void editBaseMap();

private:
    MapOptions& m_options;
    BaseMap m_baseMap;
    BaseMapPlace m_place;
    class QLabel* m_baseMapText = nullptr;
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
