// SPDX-License-Identifier: MIT
// The "Aquitard storage..." dialog: the specific storage of a leaky project's confining layer.
#ifndef SORVAN_DIALOGS_AQUITARDSTORAGEDLG_H
#define SORVAN_DIALOGS_AQUITARDSTORAGEDLG_H

#include <QDialog>

class QLineEdit;

namespace sorvan {

class CAquitardStorageDlg : public QDialog {
public:
    // specificStorage: the project's (per length unit, 0 for none); lengthUnit 1 feet, 2 metres.
    CAquitardStorageDlg(float specificStorage, int lengthUnit, QWidget* parent = nullptr);

    // The accepted value; 0 (or an empty field) is none.
    float specificStorage() const { return m_specificStorage; }

    void accept() override;

private:
    QLineEdit* m_edit = nullptr;
    float m_specificStorage = 0;
};

}  // namespace sorvan

#endif
