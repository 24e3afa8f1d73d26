// SPDX-License-Identifier: MIT
// The main frame: document area, menus 2 and 3, accelerators, tool bar, status bar, routing.
#include "app/cmainframe.h"

#include "app/appresources.h"
#include "framework/commandids.h"
#include "framework/dialogs.h"
#include "framework/statusbar.h"
#include "app/lockkeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>

#include <exception>
#include <functional>
#include <new>

// The images live in a static library, whose resources must be registered by hand.
static void initAppResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this wrapper sits outside
    // sorvan.
    Q_INIT_RESOURCE(sorvan);
}

namespace sorvan {

namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;
constexpr int kButtonImages = 9;
// The tool bar is refreshed this often, as the classic frame does in its idle time.
constexpr int kIdleUpdateMs = 250;
const char* const kCommandId = "commandId";
// The Window menu's entries for the open windows, made again each time it opens.
const char* const kWindowEntry = "windowEntry";

// Tool bar buttons show no tool tips, and letting go of one ends its prompt even when the
// pointer has left it first.
class ToolButtonFilter : public QObject {
public:
    // As a child of the tool bar the filter is deleted with it; one instance serves all the
    // buttons.
    ToolButtonFilter(QObject* parent, std::function<void()> released)
        : QObject(parent), m_released(std::move(released))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the tool tip event, so the button never gets to show one.
        if (event->type() == QEvent::ToolTip)
            return true;
        // The release is reported but not consumed: the button still receives it and can trigger
        // its action.
        if (event->type() == QEvent::MouseButtonRelease)
            m_released();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_released;
};

}  // namespace

// Builds what needs no bar: the document area, both menu sets, the shortcuts and the timer. The
// bars stay null until Create(), so the methods that use them test for null first.
CMainFrame::CMainFrame(CCmdTarget* application, QWidget* parent)
    : QMainWindow(parent), m_application(application), m_mdiArea(new QMdiArea(this)), m_idleTimer(new QTimer(this))
{
    // Must come before the first ":/sorvan/" path is used, here for the icon and later in Create()
    // for the button images.
    initAppResources();
    setWindowTitle(res::mainFrameTitle());
    setWindowIcon(QIcon(QStringLiteral(":/sorvan/sorvan.png")));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::onActiveFrameChanged);

    // Both menu sets are built once and kept for the life of the frame; showMenu() only changes
    // which set the menu bar holds.
    for (int menuId : {res::MainFrame, res::QuorlinType}) {
        QList<QMenu*> popups;
        for (const MenuEntry& entry : menuResource(menuId))
            popups.append(buildPopup(entry.text, entry.items));
        m_menus.insert(menuId, popups);
    }
    // m_currentMenu starts at 0, which matches neither set, so this first call does fill the bar.
    showMenu(res::MainFrame);

    // Shortcuts call route() directly instead of triggering a menu action, so they don't depend on
    // when a menu last refreshed its enabled state.
    for (const Accelerator& accel : acceleratorTable()) {
        auto* shortcut = new QShortcut(accel.keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setProperty(kCommandId, accel.id);
        const int id = accel.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { route(id); });
        m_accelerators.append(shortcut);
    }

    // F1 is the system's help key rather than an accelerator, as the idle text promises.
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    helpKey->setContext(Qt::WindowShortcut);
    connect(helpKey, &QShortcut::activated, this, [this] { route(cmd::Help); });

    // Only the interval is set here. Create() starts the timer once the bars exist; closeEvent()
    // and the destructor stop it.
    m_idleTimer->setInterval(kIdleUpdateMs);
    connect(m_idleTimer, &QTimer::timeout, this, [this] {
        updateToolBar();
        updateTitle();
        updateLockIndicators();
    });
}

CMainFrame::~CMainFrame()
{
    // The document area closes its windows after this object is gone: it must not call back.
    m_mdiArea->disconnect(this);
    m_idleTimer->stop();
    // Clears the global pointer only if it still refers to this frame's bar, so a bar registered
    // by another owner stays in place.
    if (g_statusBar() == m_statusBar)
        setGlobalStatusBar(nullptr);
}

// The id is stored in the action's data, where updateCommandUI() finds it again. The prompt serves
// both as status tip, which arrives in event(), and as the What's This text.
QAction* CMainFrame::makeCommandAction(const QString& text, int id, QObject* owner)
{
    auto* action = new QAction(text, owner);
    action->setData(id);
    const QString prompt = commandPrompt(id);
    action->setStatusTip(prompt);
    action->setWhatsThis(prompt);
    connect(action, &QAction::triggered, this, [this, id] { route(id); });
    return action;
}

// Calls itself for nested popups. A WindowList entry adds no action; it only marks the menu, and
// listWindows() then appends the open windows at the menu's end, wherever the entry stood.
QMenu* CMainFrame::buildPopup(const QString& title, const std::vector<MenuEntry>& items)
{
    auto* menu = new QMenu(title, this);
    for (const MenuEntry& entry : items) {
        if (entry.isSeparator())
            menu->addSeparator();
        else if (entry.isPopup())
            menu->addMenu(buildPopup(entry.text, entry.items));
        else if (entry.id == cmd::WindowList)
            m_windowMenus.append(menu);
        else
            menu->addAction(makeCommandAction(entry.text, entry.id, menu));
    }
    // States are worked out just before the menu opens, so a closed menu may hold outdated ones.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
    return menu;
}

// Checks the images before making anything, so on failure both bars are still null and the frame
// has not been shown.
bool CMainFrame::Create()
{
    const QPixmap strip(QStringLiteral(":/sorvan/toolbar.png"));
    // The strip must be at least 9 * 16 = 144 pixels wide and 15 high. An image that failed to
    // load has width 0 and is caught here too.
    if (strip.width() < kButtonImages * kButtonWidth || strip.height() < kButtonHeight)
        return false;

    m_toolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("toolbar59392"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(kButtonWidth, kButtonHeight));
    auto* buttonFilter = new ToolButtonFilter(m_toolBar, [this] { showIdleMessage(); });
    int image = 0;
    for (int id : toolBarButtons()) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = makeCommandAction(QString(), id, m_toolBar);
        // The image index advances for buttons only. For a button, a separator and a button, the
        // second button is cut from x = 16, not 32.
        action->setIcon(QIcon(strip.copy(image++ * kButtonWidth, 0, kButtonWidth, kButtonHeight)));
        // No fly-by help: the prompt shows while the button is held down, not on hover.
        action->setStatusTip(QString());
        m_toolBar->addAction(action);
        // The tool bar creates the button widget when the action is added, so this lookup has to
        // follow addAction().
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action))) {
            button->installEventFilter(buttonFilter);
            connect(button, &QToolButton::pressed, this, [this, id] {
                if (m_statusBar)
                    m_statusBar->SetPaneText(0, commandPrompt(id));
            });
            connect(button, &QToolButton::released, this, &CMainFrame::showIdleMessage);
        }
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    m_statusBar = new CStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusbar59393"));
    setStatusBar(m_statusBar);
    setGlobalStatusBar(m_statusBar);
    showIdleMessage();

    // The classic default placement: three quarters of the screen, centred.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // On a free area of 1920 x 1040 at the origin this gives 1440 x 780, moved to 240, 130.
        // The resize comes first because rect() must already have the new size.
        const QRect available = screen->availableGeometry();
        resize(available.width() * 3 / 4, available.height() * 3 / 4);
        move(available.center() - rect().center());
    }
    show();
    // Follows show() because the check state of the bar commands reads isVisible(), which is false
    // until the frame itself is shown.
    updateToolBar();
    m_idleTimer->start();
    return true;
}

// The frame must already have its view, since the view's document is connected here.
void CMainFrame::addChildFrame(CMDIChildWnd* frame)
{
    m_mdiArea->addSubWindow(frame);
    frame->setWindowIcon(windowIcon());
    // Cascade each new window a little, leaving the first one most of the area.
    const QSize area = m_mdiArea->viewport()->size();
    // The offset runs 0, 24, up to 168 for the eighth window, then returns to 0. The count never
    // goes down, so closing windows does not restart the cascade.
    const int offset = (m_childCount++ % 8) * 24;
    // Nine tenths of the area, but at least 320 x 240: a width of 1000 gives 900, while 300 would
    // give 270 and is raised to 320.
    const QSize size(std::max(320, area.width() * 9 / 10), std::max(240, area.height() * 9 / 10));
    frame->resize(size);
    frame->move(offset, offset);
    // Queued so that the update runs after the window's destructor has finished, not in the middle
    // of it.
    connect(frame, &QObject::destroyed, this, &CMainFrame::onActiveFrameChanged, Qt::QueuedConnection);
    connect(frame->view()->GetDocument(), &CDocument::titleChanged, this, &CMainFrame::updateTitle);
    // Queued: the document area retitles the frame itself when a window is maximised or restored.
    connect(frame, &QMdiSubWindow::windowStateChanged, this, &CMainFrame::updateTitle, Qt::QueuedConnection);
    m_mdiArea->setActiveSubWindow(frame);
    // Called directly so that menu, title and tool bar are up to date on return, without relying
    // on the area's activation signal.
    onActiveFrameChanged();
}

CMDIChildWnd* CMainFrame::activeChildFrame() const
{
    // The current window stays current while a modal dialog has the focus.
    return qobject_cast<CMDIChildWnd*>(m_mdiArea->currentSubWindow());
}

CView* CMainFrame::activeView() const
{
    CMDIChildWnd* frame = activeChildFrame();
    return frame ? frame->view() : nullptr;
}

CDocument* CMainFrame::activeDocument() const
{
    CView* view = activeView();
    return view ? view->GetDocument() : nullptr;
}

bool CMainFrame::routeCommand(int id, CCmdUI* ui)
{
    // Hold the targets: a command may close the window it came from.
    QPointer<CView> view = activeView();
    // If the view's handler deletes the document and still returns false, this pointer has become
    // null and the document is skipped.
    QPointer<CDocument> document = view ? view->GetDocument() : nullptr;
    if (view && view->OnCmdMsg(id, ui))
        return true;
    if (document && document->OnCmdMsg(id, ui))
        return true;
    if (OnCmdMsg(id, ui))
        return true;
    return m_application && m_application->OnCmdMsg(id, ui);
}

bool CMainFrame::route(int id)
{
    // Two passes: the first asks for the state with a CCmdUI, the second carries the command out
    // with a null one. A shortcut can fire for a command whose action is disabled, so the state is
    // asked afresh.
    CCmdUI ui(id);
    if (!routeCommand(id, &ui) || !ui.enabled())
        return false;
    // The boundary every command passes: a failure becomes a message, never a crash.
    try {
        routeCommand(id, nullptr);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(this, QStringLiteral("Out of memory."), QMessageBox::Critical);
    } catch (const std::exception& error) {
        AfxMessageBox(this, QString::fromLocal8Bit(error.what()), QMessageBox::Critical);
    } catch (...) {
        AfxMessageBox(this, QStringLiteral("The command could not be completed."), QMessageBox::Critical);
    }
    // After an exit command closeEvent() has already closed the documents, so there is nothing
    // left to refresh.
    if (!m_closing) {
        updateToolBar();
        updateTitle();
    }
    // Also reached after an exception: true means the command was accepted, not that it succeeded.
    return true;
}

void CMainFrame::updateCommandUI(QAction* action)
{
    const int id = action->data().toInt();
    // An action without stored data yields 0 and is left as it is.
    if (id == 0)
        return;
    CCmdUI ui(id);
    const bool handled = routeCommand(id, &ui);
    // A command that no target handles is greyed out.
    action->setEnabled(handled && ui.enabled());
    action->setCheckable(ui.checkSet());
    // setChecked() emits toggled, not triggered, so refreshing the mark does not run the command.
    action->setChecked(ui.checkSet() && ui.checked());
}

void CMainFrame::listWindows(QMenu* menu)
{
    // actions() returns a copy of the list, so deleting entries does not disturb the loop.
    for (QAction* action : menu->actions())
        if (action->property(kWindowEntry).toBool())
            delete action;
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    QAction* separator = menu->addSeparator();
    // The separator carries the mark too, so the next rebuild removes it along with the entries.
    separator->setProperty(kWindowEntry, true);
    const QMdiSubWindow* current = m_mdiArea->currentSubWindow();
    for (int n = 0; n < windows.size(); ++n) {
        QMdiSubWindow* window = windows[n];
        // The first nine are chosen by their digit, as the convention has it.
        const QString number = n < 9 ? QStringLiteral("&%1").arg(n + 1) : QString::number(n + 1);
        QString title = window->windowTitle();
        // A single & would become a mnemonic; "A&B" has to be passed as "A&&B" to show as written.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Both arguments are replaced in one pass, so a "%1" inside a window title stays as text.
        auto* action = new QAction(QStringLiteral("%1 %2").arg(number, title), menu);
        action->setProperty(kWindowEntry, true);
        action->setCheckable(true);
        action->setChecked(window == current);
        // Entries outlive the menu's closing, until its next opening, so the window may be gone by
        // then; the pointer is then null.
        QPointer<QMdiSubWindow> target(window);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target) {
                m_mdiArea->setActiveSubWindow(target);
                if (target->widget())
                    target->widget()->setFocus();
            }
        });
        menu->addAction(action);
    }
}

void CMainFrame::updateMenu(QMenu* menu)
{
    // Comes before the loop, which then skips the window entries, as they have no command id.
    if (m_windowMenus.contains(menu))
        listWindows(menu);
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && !action->menu() && !action->property(kWindowEntry).toBool())
            updateCommandUI(action);
}

void CMainFrame::updateToolBar()
{
    if (!m_toolBar)
        return;
    for (QAction* action : m_toolBar->actions())
        if (!action->isSeparator())
            updateCommandUI(action);
}

void CMainFrame::onActiveFrameChanged()
{
    showMenu(activeChildFrame() ? res::QuorlinType : res::MainFrame);
    updateTitle();
    updateToolBar();
}

void CMainFrame::showMenu(int menuId)
{
    if (menuId == m_currentMenu)
        return;
    m_currentMenu = menuId;
    // Clearing the bar does not delete the menus: the frame owns them, so the set can be shown
    // again later.
    menuBar()->clear();
    for (QMenu* menu : m_menus.value(menuId))
        menuBar()->addMenu(menu);
}

void CMainFrame::updateTitle()
{
    CDocument* document = activeDocument();
    if (!document) {
        if (windowTitle() != res::mainFrameTitle())
            setWindowTitle(res::mainFrameTitle());
        return;
    }
    // A maximised window adds " - [its title]" to the frame's own title; the frame then
    // shows only the program's name before it, as document areas have always done.
    CMDIChildWnd* child = activeChildFrame();
    const bool maximised = child && child->isMaximized();
    const QString wanted = maximised ? QStringLiteral("%1 - [%2]").arg(res::mainFrameTitle(), child->windowTitle())
                                     : QStringLiteral("%1 - %2").arg(res::mainFrameTitle(), document->GetTitle());
    // The timer calls this four times a second, so the title is set only when it differs. When
    // maximised, the comparison uses the full text with its suffix, but only the program's name is
    // set.
    if (windowTitle() != wanted)
        setWindowTitle(maximised ? res::mainFrameTitle() : wanted);
}

void CMainFrame::updateLockIndicators()
{
    if (!m_statusBar)
        return;
    // Without a reading the indicators keep their last state.
    if (const auto keys = queryLockKeys()) {
        m_statusBar->setIndicator(2, keys->caps);
        m_statusBar->setIndicator(3, keys->num);
        m_statusBar->setIndicator(4, keys->scroll);
    }
}

void CMainFrame::showIdleMessage()
{
    if (m_statusBar)
        m_statusBar->SetPaneText(0, res::idleMessage());
}

void CMainFrame::enterContextHelp()
{
    if (QWhatsThis::inWhatsThisMode())
        return;
    if (m_statusBar)
        m_statusBar->SetPaneText(0, res::contextHelpPrompt());
    QWhatsThis::enterWhatsThisMode();
}

// This frame's turn in the route. With ui a case only reports state; without it the case acts.
// Returning false passes the command on to the application.
bool CMainFrame::OnCmdMsg(int id, CCmdUI* ui)
{
    switch (id) {
    case cmd::ViewToolbar:
    case cmd::ViewStatusBar: {
        QWidget* bar = id == cmd::ViewToolbar ? static_cast<QWidget*>(m_toolBar) : m_statusBar;
        if (!bar)
            return false;
        if (ui)
            ui->SetCheck(bar->isVisible() ? 1 : 0);
        else
            bar->setVisible(!bar->isVisible());
        return true;
    }
    case cmd::NextPane:
    case cmd::PrevPane:
        if (ui)
            ui->Enable(!m_mdiArea->subWindowList().isEmpty());
        else if (id == cmd::NextPane)
            m_mdiArea->activateNextSubWindow();
        else
            m_mdiArea->activatePreviousSubWindow();
        return true;
    case cmd::WindowCascade:
    case cmd::WindowTile:
        if (ui)
            ui->Enable(!m_mdiArea->subWindowList().isEmpty());
        else if (id == cmd::WindowCascade)
            m_mdiArea->cascadeSubWindows();
        else
            m_mdiArea->tileSubWindows();
        return true;
    case cmd::ContextHelp:
        if (!ui)
            enterContextHelp();
        return true;
    case cmd::FileClose:
        // The documents' own Close comes first; this one serves a document that routes
        // none of the framework's commands.
        if (CDocument* document = activeDocument()) {
            // If SaveModified() returns false the document stays open, yet the command still
            // counts as handled.
            if (!ui && document->SaveModified())
                document->OnCloseDocument();
            return true;
        }
        return false;
    case cmd::AppExit:
        if (!ui)
            close();
        return true;
    default:
        return false;
    }
}

// All documents are offered for saving before the first one is closed, so a refusal leaves every
// window open.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    bool saved = true;
    try {
        saved = !m_template || m_template->SaveAllModified();
    } catch (const std::exception& error) {
        // A save that failed keeps the program, and the work, open.
        AfxMessageBox(this, QString::fromLocal8Bit(error.what()), QMessageBox::Critical);
        saved = false;
    }
    if (!saved) {
        event->ignore();
        return;
    }
    // Set before the documents close, so that a route() still running beneath this call skips its
    // refresh.
    m_closing = true;
    m_idleTimer->stop();
    if (m_template)
        m_template->CloseAllDocuments();
    QMainWindow::closeEvent(event);
}

bool CMainFrame::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        if (m_statusBar) {
            const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
            // An empty tip means the pointer has left an item. Pane 0 then returns to the help
            // prompt during What's This mode, otherwise to the idle text.
            if (tip.isEmpty() && QWhatsThis::inWhatsThisMode())
                m_statusBar->SetPaneText(0, res::contextHelpPrompt());
            else
                m_statusBar->SetPaneText(0, tip.isEmpty() ? res::idleMessage() : tip);
        }
        // Handled here in full, so QMainWindow does not also write the tip to the status bar in
        // its own way.
        return true;
    case QEvent::LeaveWhatsThisMode:
        showIdleMessage();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

}  // namespace sorvan
