// SPDX-License-Identifier: MIT
// The main frame's status bar with its five panes, reachable by the views (g_statusBar).
#ifndef SORVAN_FRAMEWORK_STATUSBAR_H
#define SORVAN_FRAMEWORK_STATUSBAR_H

#include <QStatusBar>
#include <QPair>
#include <QString>
#include <QVector>

class QLabel;

namespace sorvan {

// Pane 0: menu prompts and the idle text; pane 1: 400 pixels, the view's readout;
// panes 2-4: the "CAP", "NUM" and "SCRL" indicators.
class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CStatusBar(QWidget* parent = nullptr);
    static constexpr int kPaneCount = 5;
    // Sets a pane's text and repaints it at once.
    bool SetPaneText(int pane, const QString& text);
    QString GetPaneText(int pane) const;
    QLabel* pane(int index) const;
    // Shows or greys one of the lock indicators (pane 2, 3 or 4).
    void setIndicator(int pane, bool on);

    // The warning pane, beside pane 0 and apart from the panes above: what the user must
    // see of the latest results (an accuracy estimate above 1 %, a failed check, a base map
    // that cannot be drawn). Each owner ("accuracy", "checks", ...) has one text, shown in
    // the order the owners first set one; an empty text removes the owner's. Menu prompts
    // never reach it; clearWarnings empties it.
    void setWarning(const QString& owner, const QString& text);
    void clearWarnings();
    QString warningText() const;
    QLabel* warningPane() const { return m_warning; }

private:
    void showWarnings();

    QVector<QLabel*> m_panes;
    QLabel* m_warning = nullptr;
    QVector<QPair<QString, QString>> m_warnings;
};

// The same on the process-wide status bar, doing nothing before there is one: each
// computation and each opened or new project calls clearStatusWarnings first.
void setStatusWarning(const QString& owner, const QString& text);
void clearStatusWarnings();

// The process-wide status bar; nullptr until the main frame has created it.
CStatusBar* g_statusBar();
void setGlobalStatusBar(CStatusBar* bar);

}  // namespace sorvan

#endif
