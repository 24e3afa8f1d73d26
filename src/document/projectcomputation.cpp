// SPDX-License-Identifier: MIT
// The project computed with a progress window, and the status bar's notes on the results.
#include "document/projectcomputation.h"

#include "dialogs/progressdlg.h"
#include "framework/statusbar.h"
#include "hydraulics/accuracymeasure.h"
#include "hydraulics/ensureresults.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/solution.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "model/units.h"
#include "report/accuracyline.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace sorvan {
namespace {

// Above this the estimate is a warning, not a remark.
constexpr double kWarningRelativeDifference = 0.01;

void noteResults(QWidget* parent)
{
    ProjectData& data = projectData();
    ProjectExtensions& extensions = projectExtensions();
    QString note, warning;
    if (extensions.boundaries.imageLimitReached) {
        note = QString::fromStdString(imageLimitMessage());
    } else if (data.aquiferType == kLeakyConfined && extensions.wellFunctions.set == WellFunctionSet::documented) {
        // Only the documented leaky functions are far enough off to be worth a word unasked.
        // The unconfined sample would cost several times its grid (the exact series is some
        // fifty documented values a value, bench_batchgrid), so it waits for Measure.
        extensions.wellFunctions.readout = estimateAccuracy(data, extensions);
        const AccuracyReadout& readout = extensions.wellFunctions.readout;
        const QString text = QString::fromStdString(accuracyReadoutText(readout, data));
        (readout.largestRelativeDifference > kWarningRelativeDifference ? warning : note) = text;
    }
    if (note.isEmpty() && warning.isEmpty())
        return;
    // A pane repaints at once, which must not happen inside a paint.
    QObject* context = parent ? static_cast<QObject*>(parent) : static_cast<QObject*>(g_statusBar());
    if (!context)
        return;
    QTimer::singleShot(0, context, [note, warning] {
        CStatusBar* bar = g_statusBar();
        if (!bar)
            return;
        if (!note.isEmpty())
            bar->SetPaneText(0, note);
        if (!warning.isEmpty())
            bar->setWarning(kAccuracyWarningOwner, warning);
    });
}

}  // namespace

void showBaseMapWarning()
{
    const std::string& problem = projectExtensions().map.baseMap.problem;
    setStatusWarning(QStringLiteral("baseMap"),
                     problem.empty() ? QString() : QString::fromStdString(problem + " (the map is drawn without it)"));
}

std::string computeProjectResults(QWidget* parent)
{
    ProjectData& data = projectData();
    if (!resultsDue(data))
        return {};
    clearStatusWarnings();
    showBaseMapWarning();
    CProgressDlg progress(parent);
    std::string problem = ensureResults(data, projectExtensions(), progress);
    if (problem.empty())
        noteResults(parent);
    return problem;
}

QString measureProjectAccuracy(QWidget* parent)
{
    if (const std::string problem = computeProjectResults(parent); !problem.empty())
        return QStringLiteral("The results cannot be computed: %1").arg(QString::fromStdString(problem));
    ProjectData& data = projectData();
    ProjectExtensions& extensions = projectExtensions();
    const Solution* solution = solutionFor(data, extensions);
    if (solution && !solution->otherForm)
        return QStringLiteral("This project's solution (%1) has one form: there is nothing to compare.")
            .arg(QString::fromUtf8(solution->name));
    useCalculationUnits(data);
    CProgressDlg progress(parent);
    extensions.wellFunctions.readout = measureAccuracy(data, extensions, progress);
    const std::string text = accuracyReadoutText(extensions.wellFunctions.readout, data);
    return text.empty() ? QStringLiteral("There are no results to compare.") : QString::fromStdString(text);
}

}  // namespace sorvan
