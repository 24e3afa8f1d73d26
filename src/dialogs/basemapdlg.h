// SPDX-License-Identifier: MIT
// The "Base map" dialog: the picture under the map, its opacity, and a preview.
#ifndef SORVAN_DIALOGS_BASEMAPDLG_H
#define SORVAN_DIALOGS_BASEMAPDLG_H

#include "model/basemap.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QSlider;

namespace sorvan {

// Where the picture goes: the project's region and coordinate system, and the project
// file's folder (empty for a project not saved yet), which relative names start from.
struct BaseMapPlace {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string crs;
    std::string folder;
};

class CBaseMapDlg : public QDialog {
    Q_OBJECT
public:
    // Edits baseMap when OK is pressed: an empty file name means no base map.
    CBaseMapDlg(BaseMap& baseMap, BaseMapPlace place, QWidget* parent = nullptr);

    void accept() override;
    // The reason the current file cannot be used, empty when it can (or there is none).
    QString problem() const { return m_problem; }

private:
    void browse();
    void refresh();

    BaseMap& m_baseMap;
    BaseMapPlace m_place;
    QLineEdit* m_file = nullptr;
    QSlider* m_opacity = nullptr;
    QLabel* m_opacityText = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_message = nullptr;
    QString m_problem;
};

}  // namespace sorvan

#endif
