// SPDX-License-Identifier: MIT
// The main frame's status bar with its five panes.
#include "framework/statusbar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QStringList>

#include <algorithm>

namespace sorvan {

namespace {
// QPointer turns null by itself when the bar is destroyed, so callers then get nullptr and not a
// dangling pointer.
QPointer<CStatusBar>& globalBar()
{
    static QPointer<CStatusBar> bar;
    return bar;
}
}  // namespace

// The order of adding fixes the layout: pane 0 stretches at the left, the warning pane comes next,
// and panes 1 to 4 follow at the right. A pane's number is its index in m_panes.
CStatusBar::CStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    const char* indicators[] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < kPaneCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("pane%1").arg(i));
        label->setFrameStyle(i == 0 ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
        if (i >= 2) {
            label->setText(QString::fromLatin1(indicators[i - 2]));
            label->setAlignment(Qt::AlignCenter);
            // Room for the text plus 12 pixels. The label starts disabled, hence grey, until
            // setIndicator enables it.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 12);
            label->setEnabled(false);
        }
        m_panes.append(label);
    }
    m_panes[1]->setFixedWidth(400);
    // A long message is cut at the pane's edge, as a status line is; its width must not
    // make the main window wider.
    m_panes[0]->setSizePolicy(QSizePolicy::Ignored, m_panes[0]->sizePolicy().verticalPolicy());
    addWidget(m_panes[0], 1);
    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("warningPane"));
    m_warning->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_warning->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));
    // With its text's width ignored and the same stretch as pane 0, the warning shares the free
    // width with that pane while shown.
    m_warning->setSizePolicy(QSizePolicy::Ignored, m_warning->sizePolicy().verticalPolicy());
    m_warning->hide();
    // Permanent, so that no temporary message ever hides it.
    addPermanentWidget(m_warning, 1);
    for (int i = 1; i < kPaneCount; ++i)
        addPermanentWidget(m_panes[i]);
}

void CStatusBar::setWarning(const QString& owner, const QString& text)
{
    // A known owner's text is replaced in place and keeps its position; a new owner goes to the
    // end. With owners a and b, setting a again leaves it first, but removing and then setting it
    // puts it after b.
    auto found = std::find_if(m_warnings.begin(), m_warnings.end(), [&](const auto& w) { return w.first == owner; });
    if (text.isEmpty()) {
        if (found != m_warnings.end())
            m_warnings.erase(found);
    } else if (found != m_warnings.end()) {
        found->second = text;
    } else {
        m_warnings.append({owner, text});
    }
    showWarnings();
}

void CStatusBar::clearWarnings()
{
    m_warnings.clear();
    showWarnings();
}

QString CStatusBar::warningText() const
{
    return m_warning->text();
}

void CStatusBar::showWarnings()
{
    // The label is rebuilt from the whole list, so every change to m_warnings must be followed by
    // a call here. An empty list joins to an empty text, which hides the pane.
    QStringList texts;
    for (const auto& w : m_warnings)
        texts.append(w.second);
    const QString text = texts.join(QStringLiteral("  |  "));
    m_warning->setText(text);
    m_warning->setToolTip(text);
    m_warning->setVisible(!text.isEmpty());
    m_warning->repaint();
}

bool CStatusBar::SetPaneText(int pane, const QString& text)
{
    if (pane < 0 || pane >= m_panes.size())
        return false;
    m_panes[pane]->setText(text);
    // Pane 0 can be cut at its edge; the tooltip keeps the full text readable.
    if (pane == 0)
        m_panes[pane]->setToolTip(text);
    m_panes[pane]->repaint();
    return true;
}

QString CStatusBar::GetPaneText(int pane) const
{
    return pane >= 0 && pane < m_panes.size() ? m_panes[pane]->text() : QString();
}

QLabel* CStatusBar::pane(int index) const
{
    return index >= 0 && index < m_panes.size() ? m_panes[index] : nullptr;
}

void CStatusBar::setIndicator(int pane, bool on)
{
    if (pane >= 2 && pane < m_panes.size())
        m_panes[pane]->setEnabled(on);
}

CStatusBar* g_statusBar()
{
    return globalBar().data();
}

void setGlobalStatusBar(CStatusBar* bar)
{
    globalBar() = bar;
}

void setStatusWarning(const QString& owner, const QString& text)
{
    if (CStatusBar* bar = g_statusBar())
        bar->setWarning(owner, text);
}

void clearStatusWarnings()
{
    if (CStatusBar* bar = g_statusBar())
        bar->clearWarnings();
}

}  // namespace sorvan
