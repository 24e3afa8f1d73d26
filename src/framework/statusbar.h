// SPDX-License-Identifier: MIT
// The main frame's status bar with its five panes, reachable by the views (g_statusBar).
#ifndef SORVAN_FRAMEWORK_STATUSBAR_H
#define SORVAN_FRAMEWORK_STATUSBAR_H

#include <QStatusBar>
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

private:
    QVector<QLabel*> m_panes;
};

// The process-wide status bar; nullptr until the main frame has created it.
CStatusBar* g_statusBar();
void setGlobalStatusBar(CStatusBar* bar);

}  // namespace sorvan

#endif
