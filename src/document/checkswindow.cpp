// SPDX-License-Identifier: MIT
// The latest findings of the checks, their window and their status-bar indicator.
#include "document/checkswindow.h"

#include "dialogs/dialogbuilder.h"
#include "framework/statusbar.h"
#include "model/units.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace sorvan {

namespace {

// The label is found again by this object name under the status bar, so no pointer to it is kept
// here and none can outlive the bar.
constexpr const char* kIndicatorName = "checksIndicator";

// An empty list alone is ambiguous: with current true the checks ran and found nothing, with
// current false there is nothing to report on. Findings are held only while current is true.
struct ChecksState {
    bool current = false;
    std::vector<CheckFinding> findings;
};

ChecksState& state()
{
    static ChecksState checks;
    return checks;
}

// The window deletes itself on closing, and QPointer then turns null, so a null here means that no
// window is open.
QPointer<CChecksWindow>& openWindow()
{
    static QPointer<CChecksWindow> open;
    return open;
}

void showIndicator()
{
    CStatusBar* bar = g_statusBar();
    if (!bar)
        return;
    QLabel* label = bar->findChild<QLabel*>(QLatin1String(kIndicatorName));
    const std::size_t count = state().findings.size();
    if (!label) {
        // The label is created at the first findings. Once it exists, a count of 0 goes on to hide
        // it below instead of removing it.
        if (count == 0)
            return;
        label = new QLabel(bar);
        label->setObjectName(QLatin1String(kIndicatorName));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addPermanentWidget(label);
    }
    // One finding gives "1 check", three give "3 checks".
    label->setText(count == 1 ? QStringLiteral("1 check") : QStringLiteral("%1 checks").arg(count));
    label->setToolTip(QStringLiteral("View, Checks lists what the checks found in the latest results"));
    label->setVisible(count > 0);
}

}  // namespace

// The reference is to the shared list itself, so its contents change with the next refresh or
// invalidation; copy it to keep a set of findings.
const std::vector<CheckFinding>& latestChecks()
{
    return state().findings;
}

bool checksCurrent()
{
    return state().current;
}

void invalidateChecks()
{
    // Repeated invalidations stop here, so only the first one after a run queues an update.
    if (!state().current)
        return;
    state() = ChecksState{};
    QTimer::singleShot(0, [] {
        // State is read when the timer fires, not when it was queued. If the checks ran again in
        // between, that run has queued its own update and this one does nothing.
        if (!state().current) {
            showIndicator();
            if (openWindow())
                openWindow()->refresh();
        }
    });
}

void refreshChecks(ProjectData& data, const ProjectExtensions& extensions)
{
    // The checks work in calculation units; the project keeps the state it is in.
    if (data.unitState == kCalculationUnits) {
        state().findings = projectChecks(data, extensions);
    } else {
        // Whatever happens to the units of this copy is dropped with it, so the caller's data
        // keeps its state.
        ProjectData copy = data;
        state().findings = projectChecks(copy, extensions);
    }
    state().current = true;
    QTimer::singleShot(0, [] {
        showIndicator();
        if (openWindow())
            openWindow()->refresh();
    });
}

// Null without a status bar too; after the first findings the label is returned even while hidden.
QLabel* checksIndicator()
{
    CStatusBar* bar = g_statusBar();
    return bar ? bar->findChild<QLabel*>(QLatin1String(kIndicatorName)) : nullptr;
}

CChecksWindow::CChecksWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Checks"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("checksTable"));
    m_table->setHorizontalHeaderLabels({ QStringLiteral("Check"), QStringLiteral("Finding") });
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(true);
    m_table->setMinimumSize(720, 200);
    layout->addWidget(m_table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role, so pressing it emits rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    // Filling the table here lets a window opened after a computation show its findings at once.
    refresh();
}

CChecksWindow* CChecksWindow::open(QWidget* parent)
{
    // The parent matters only when a window is created; one already open keeps its own and is just
    // brought to the front.
    if (!openWindow())
        openWindow() = new CChecksWindow(parent);
    openWindow()->show();
    openWindow()->raise();
    return openWindow();
}

CChecksWindow* CChecksWindow::current()
{
    return openWindow();
}

void CChecksWindow::refresh()
{
    const std::vector<CheckFinding>& findings = state().findings;
    if (!state().current)
        m_summary->setText(QStringLiteral("The checks run after each computation; the project has no results yet."));
    else if (findings.empty())
        m_summary->setText(QStringLiteral("The checks found nothing in the latest results."));
    else
        m_summary->setText(QStringLiteral("Where the latest results leave the range their solution holds in:"));
    // Surplus rows from a longer earlier list go here, and with no findings the table is emptied.
    m_table->setRowCount(int(findings.size()));
    for (std::size_t n = 0; n < findings.size(); ++n) {
        // The table owns its items and deletes the one that setItem replaces, so refreshing
        // repeatedly does not pile them up.
        m_table->setItem(int(n), 0, new QTableWidgetItem(QString::fromStdString(findings[n].code)));
        m_table->setItem(int(n), 1, new QTableWidgetItem(QString::fromStdString(findings[n].text)));
    }
    // Row heights depend on the wrapped text, so they are fitted after the cells are filled.
    m_table->resizeRowsToContents();
}

}  // namespace sorvan
