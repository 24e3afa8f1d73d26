// SPDX-License-Identifier: MIT
// The main frame: document area, menus 2 and 3, accelerators, tool bar, status bar, routing.
#ifndef SORVAN_APP_CMAINFRAME_H
#define SORVAN_APP_CMAINFRAME_H

#include "framework/cmdtarget.h"
#include "framework/document.h"

#include <QList>
#include <QMainWindow>
#include <QMap>

#include <vector>

class QAction;
class QMdiArea;
class QMenu;
class QShortcut;
class QTimer;
class QToolBar;

namespace sorvan {

class CStatusBar;
struct MenuEntry;

class CMainFrame : public QMainWindow, public CFrameHost, public CCmdTarget {
    Q_OBJECT
public:
    // application: the last target of the command route.
    explicit CMainFrame(CCmdTarget* application, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The frame's creation: tool bar, status bar, then shows itself. False when a bar
    // or its images cannot be made; the frame is then unusable.
    bool Create();
    void setDocTemplate(CDocTemplate* docTemplate) { m_template = docTemplate; }

    void addChildFrame(CMDIChildWnd* frame) override;
    QWidget* hostWidget() override { return this; }

    QMdiArea* mdiArea() const { return m_mdiArea; }
    CMDIChildWnd* activeChildFrame() const;
    CView* activeView() const;
    CDocument* activeDocument() const;

    // Asks the active view, its document, this frame and the application in turn; the
    // first that handles id wins. With ui the route gathers the command's state instead.
    bool routeCommand(int id, CCmdUI* ui);
    // Carries out id unless its update rule disables it; true when something ran it.
    bool route(int id);
    // Enables and checks one menu or tool bar action by asking the route.
    void updateCommandUI(QAction* action);
    void updateToolBar();

    // 2 while no document is active, else 3.
    int currentMenuId() const { return m_currentMenu; }
    QList<QMenu*> menus(int menuId) const { return m_menus.value(menuId); }
    QToolBar* toolBar() const { return m_toolBar; }
    CStatusBar* statusBarPanes() const { return m_statusBar; }
    // The accelerator shortcuts, each with its command id in property "commandId".
    const QList<QShortcut*>& accelerators() const { return m_accelerators; }

    bool OnCmdMsg(int id, CCmdUI* ui) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    QMenu* createPopupMenu() override { return nullptr; }

private:
    QAction* makeCommandAction(const QString& text, int id, QObject* owner);
    QMenu* buildPopup(const QString& title, const std::vector<MenuEntry>& items);
    void updateMenu(QMenu* menu);
    // The Window menu's list of open windows, the active one checked.
    void listWindows(QMenu* menu);
    void onActiveFrameChanged();
    void showMenu(int menuId);
    void updateTitle();
    void showIdleMessage();
    void updateLockIndicators();
    void enterContextHelp();

    CCmdTarget* m_application;
    CDocTemplate* m_template = nullptr;
    QMdiArea* m_mdiArea;
    QMap<int, QList<QMenu*>> m_menus;
    int m_currentMenu = 0;
    QToolBar* m_toolBar = nullptr;
    CStatusBar* m_statusBar = nullptr;
    QList<QShortcut*> m_accelerators;
    QList<QMenu*> m_windowMenus;
    QTimer* m_idleTimer;
    int m_childCount = 0;
    bool m_closing = false;
};

}  // namespace sorvan

#endif
