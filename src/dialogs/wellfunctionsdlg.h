// SPDX-License-Identifier: MIT
// The "Well functions" dialog: the documented approximations or the exact Theis, leaky and unconfined functions.
#ifndef SORVAN_DIALOGS_WELLFUNCTIONSDLG_H
#define SORVAN_DIALOGS_WELLFUNCTIONSDLG_H

#include "model/wellfunctionskey.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace sorvan {

// Shows set and, on OK, writes the choice back into it; Cancel, Esc and the close box
// change nothing. aquiferType chooses the note on what the choice changes; readoutText,
// when not empty, is the accuracy readout of the latest computation. measure, when given,
// is what the Measure button runs: the full comparison of the project's drawdowns, whose
// sentence the dialog then shows (without it, for a solution of one form, there is no
// button). Run it with exec(): Accepted after OK.
class CWellFunctionsDlg : public QDialog {
    Q_OBJECT
public:
    CWellFunctionsDlg(WellFunctionSet& set, int aquiferType, const QString& readoutText, QWidget* parent = nullptr,
                      std::function<QString()> measure = {});

    QRadioButton* documentedButton() const { return m_documented; }
    QRadioButton* exactButton() const { return m_exact; }
    QLabel* noteLabel() const { return m_note; }
    QLabel* readoutLabel() const { return m_readout; }
    QPushButton* measureButton() const { return m_measureButton; }

    void accept() override;

private:
    WellFunctionSet& m_set;
    QRadioButton* m_documented;
    QRadioButton* m_exact;
    QLabel* m_note;
    QLabel* m_readout;
    QPushButton* m_measureButton = nullptr;
    std::function<QString()> m_measure;
};

}  // namespace sorvan

#endif
