// SPDX-License-Identifier: MIT
// The "Fit to observations..." dialog: free parameters and starting values, the fit, its table, Apply.
#ifndef SORVAN_DIALOGS_FITDLG_H
#define SORVAN_DIALOGS_FITDLG_H

#include "hydraulics/aquiferfit.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace sorvan {

// A row per parameter of the project's aquifer type (free or fixed, starting value in user
// units, unit), the residuals, the time window (empty ends: every time) and the series to
// use. Fit checks the fields (a message names the one refused), runs the fit with the
// progress window and shows the table with the correlations; Apply, offered after a fit
// that converged, closes the dialog accepted with result() to be applied.
class CFitDlg : public QDialog {
    Q_OBJECT
public:
    CFitDlg(const ProjectData& data, const ProjectExtensions& extensions, QWidget* parent = nullptr);

    QTableWidget* parameterTable() const { return m_table; }
    QComboBox* residualsBox() const { return m_residuals; }
    QLineEdit* fromField() const { return m_from; }
    QLineEdit* toField() const { return m_to; }
    QListWidget* seriesList() const { return m_series; }
    QPushButton* fitButton() const { return m_fit; }
    QPushButton* applyButton() const { return m_apply; }
    QPlainTextEdit* resultText() const { return m_text; }

    // The latest fit run in the dialog.
    const std::optional<FitResult>& result() const { return m_result; }
    // The request the fields describe, or empty after a message about the field refused.
    std::optional<FitRequest> request();
    void runFit();

private:
    const ProjectData& m_data;
    const ProjectExtensions& m_extensions;
    ProjectData m_user;
    QTableWidget* m_table = nullptr;
    QComboBox* m_residuals = nullptr;
    QLineEdit *m_from = nullptr, *m_to = nullptr;
    QListWidget* m_series = nullptr;
    QPushButton *m_fit = nullptr, *m_apply = nullptr;
    QPlainTextEdit* m_text = nullptr;
    std::optional<FitResult> m_result;
};

// The fit's table as the dialog shows it: fitTableText, then the correlation matrix.
std::string fitResultText(const FitResult& fit);

}  // namespace sorvan

#endif
