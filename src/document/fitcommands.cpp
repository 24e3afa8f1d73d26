// SPDX-License-Identifier: MIT
// The observation commands of the document: import, fit, apply.
#include "document/fitcommands.h"

#include "dialogs/fitdlg.h"
#include "document/cquorlindoc.h"
#include "framework/dialogs.h"
#include "hydraulics/aquiferfit.h"
#include "model/observationcsv.h"
#include "model/units.h"

#include <QFile>
#include <QFileInfo>

namespace sorvan {

namespace {

const QString kCsvFilter = QStringLiteral("CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||");

} // namespace

// Everything up to the last assignment works on copies, so a file that cannot be read or does not
// fit leaves the project's observations untouched.
void importObservations(CQuorlinDoc& document, QWidget* parent)
{
    FileDialogOptions options;
    options.open = true;
    options.filters = filtersFromResource(kCsvFilter);
    options.caption = QStringLiteral("Import observations");
    const auto chosen = promptFileName(parent, options);
    if (!chosen)
        return;
    ProjectData& data = projectData();
    ProjectExtensions& extensions = projectExtensions();
    // The reader is given a copy in user units; the project keeps its own unit state.
    ProjectData user = data;
    useUserUnits(user);
    std::vector<ObservationSeries> read;
    const std::string path = QFile::encodeName(QFileInfo(*chosen).absoluteFilePath()).toStdString();
    if (const std::string problem = readObservationCsvFile(path, user, observationSiteNames(user, extensions), read);
        !problem.empty()) {
        AfxMessageBox(parent, QString::fromStdString(problem), QMessageBox::Warning);
        return;
    }
    std::vector<ObservationSeries> merged = extensions.observations;
    mergeObservations(merged, read);
    // The merged set is checked as a whole, since series that read well may still not go together
    // with those already held.
    if (const std::string problem = observationsProblem(merged); !problem.empty()) {
        AfxMessageBox(parent, QString::fromStdString(problem), QMessageBox::Warning);
        return;
    }
    // Importing the same file twice can change nothing, and the project is then not marked
    // unsaved.
    if (merged == extensions.observations)
        return;
    extensions.observations = std::move(merged);
    // The markers and the report follow; the drawdowns stay.
    document.projectChanged(kUpdateMarks);
}

void fitToObservations(CQuorlinDoc& document, QWidget* parent)
{
    ProjectData& data = projectData();
    const ProjectExtensions& extensions = projectExtensions();
    if (extensions.observations.empty()) {
        AfxMessageBox(parent, QStringLiteral("The project holds no observations: import them first "
                                             "(File, Import observations...)."),
                      QMessageBox::Information);
        return;
    }
    CFitDlg dialog(data, extensions, parent);
    // Cancelling, having no result, or a fit that did not converge all leave the project as it
    // was.
    if (dialog.exec() != QDialog::Accepted || !dialog.result() || !dialog.result()->converged)
        return;
    // The fitted values are applied while the data is in user units, and only then is everything
    // converted back together. Applying them outside this pair of calls would mix units.
    useUserUnits(data);
    dialog.result()->fitted.applyTo(data);
    useCalculationUnits(data);
    // Unlike an import, new parameters change the drawdowns, so results and labels are dropped and
    // the next paint recomputes.
    document.MarkProjectChanged();
}

}  // namespace sorvan
