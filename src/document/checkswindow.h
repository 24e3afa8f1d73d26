// SPDX-License-Identifier: MIT
// The desktop's checks: run after every computation, listed in the Checks window, counted in the status bar.
#ifndef SORVAN_DOCUMENT_CHECKSWINDOW_H
#define SORVAN_DOCUMENT_CHECKSWINDOW_H

#include "hydraulics/projectchecks.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <QDialog>

#include <vector>

class QLabel;
class QTableWidget;

namespace sorvan {

// The findings of the project's latest results; empty, and not current, until they are run.
const std::vector<CheckFinding>& latestChecks();
bool checksCurrent();
// The project or its results changed: the findings no longer describe them (the indicator
// and the window follow after the current event).
void invalidateChecks();
// Runs the checks on the project's results (valid ones; data in either unit state, left as
// it is), then shows them in an open Checks window and in the status bar's indicator, which
// is shown only while there are findings (after the current event, so never inside a paint).
void refreshChecks(ProjectData& data, const ProjectExtensions& extensions);

// The status bar's indicator ("Checks: 2"), or null before the first findings.
QLabel* checksIndicator();

// View, Checks: one row a finding (code and text) of the latest results. One window at a
// time, not modal; it follows every later computation.
class CChecksWindow : public QDialog {
    Q_OBJECT
public:
    static CChecksWindow* open(QWidget* parent);
    static CChecksWindow* current();

    QTableWidget* table() const { return m_table; }
    QLabel* summary() const { return m_summary; }
    void refresh();

private:
    explicit CChecksWindow(QWidget* parent);
    QLabel* m_summary = nullptr;
    QTableWidget* m_table = nullptr;
};

}  // namespace sorvan

#endif
