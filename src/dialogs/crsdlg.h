// SPDX-License-Identifier: MIT
// The "Coordinate system..." dialog: the project's CRS as a code or text, with the name it resolves to.
#ifndef SORVAN_DIALOGS_CRSDLG_H
#define SORVAN_DIALOGS_CRSDLG_H

#include <QDialog>

class QLabel;
class QLineEdit;

namespace sorvan {

class CCrsDlg : public QDialog {
public:
    // text: the project's CRS as entered before (empty for none); lengthUnit: the
    // project's (1 feet, 2 metres), to point out a system whose coordinates are in another.
    CCrsDlg(const QString& text, int lengthUnit, QWidget* parent = nullptr);

    // The accepted text, trimmed; empty for none.
    QString text() const { return m_text; }

    void accept() override;

private:
    void showResolved();

    QLineEdit* m_edit = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_units = nullptr;
    int m_lengthUnit = 1;
    QString m_text;
};

}  // namespace sorvan

#endif
