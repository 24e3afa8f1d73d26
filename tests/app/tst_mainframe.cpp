// SPDX-License-Identifier: MIT
// The main frame as the user meets it: menus, tool bar, status bar, prompts, About, closing.
#include "apptestsupport.h"

#include "framework/commandids.h"
#include "framework/statusbar.h"
#include "model/projectdata.h"

#include <QAction>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QWhatsThis>

namespace sorvan::test {
namespace {

// "Title: item=id; ...; -; [Popup: ...]" with "-" for a separator, read from the widgets.
QString dumpMenu(QMenu* menu)
{
    // A popup's own dump becomes one element in square brackets, so nesting survives in the flat
    // string. File's graphics popup, for instance, comes out as "[Export graphics as: BMP=32785;
    // Metafile=32786]".
    QStringList parts;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            parts << QStringLiteral("-");
        else if (action->menu())
            parts << QStringLiteral("[%1]").arg(dumpMenu(action->menu()));
        else
            parts << QStringLiteral("%1=%2").arg(action->text(), action->data().toString());
    }
    // The two-string arg() fills both places in a single pass, so a percent sign inside a title or
    // an item text is not taken for a placeholder.
    return QStringLiteral("%1: %2").arg(menu->title(), parts.join(QStringLiteral("; ")));
}

// One string per menu, in the order of the bar; entries of the bar that open no menu are left out.
// The result compares directly with kMenu2 and kMenu3.
QStringList dumpMenuBar(QMenuBar* bar)
{
    QStringList menus;
    for (QAction* action : bar->actions())
        if (action->menu())
            menus << dumpMenu(action->menu());
    return menus;
}

// Searches the actions owned by each top-level menu and, since findChildren is recursive, by its
// child objects. findInMenu below follows the displayed entries instead. The first match wins and
// nullptr means none. Data that is no number reads as 0, so id must be a real command id.
QAction* findAction(QMenuBar* bar, int id)
{
    for (QAction* top : bar->actions())
        if (top->menu())
            for (QAction* action : top->menu()->findChildren<QAction*>())
                if (!action->isSeparator() && !action->menu() && action->data().toInt() == id)
                    return action;
    return nullptr;
}

// The action of id anywhere in the menu, its popups included.
QAction* findInMenu(QMenu* menu, int id)
{
    // Depth first in displayed order: a popup is searched completely before the entry after it.
    // The popup's own action is never returned, only the commands inside it.
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            if (QAction* found = findInMenu(action->menu(), id))
                return found;
        } else if (!action->isSeparator() && action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// Returns nullptr when no button has the id. Several callers below use the result without a check,
// so they may ask only for ids that are on the bar.
QAction* toolBarAction(QToolBar* bar, int id)
{
    for (QAction* action : bar->actions())
        if (!action->isSeparator() && action->data().toInt() == id)
            return action;
    return nullptr;
}

void closeAllWindows(StartedApp& started)
{
    // The order matters: closing may leave windows waiting for deleteLater(), and processEvents()
    // alone does not deliver such deletions. They are sent explicitly for all objects, so that
    // window counts and titles read afterwards no longer include the closed windows.
    started.app->docTemplate()->CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The menu texts and ids as the program's documents list them.
const QStringList kMenu2 = {
    "&File: &New\tCtrl+N=57600; &Open...\tCtrl+O=57601; -; -; -; E&xit=57665",
    "&View: &Toolbar=59392; &Status Bar=59393",
    "&Help: &Index=57666; &Using Help=57668; -; &About SORVAN...=57664",
};
// Neighbouring literals without a comma join into one string, so each menu is one list element
// however many source lines it takes. The comparison is exact: order, ampersands, the tab before a
// key name, each separator and letter case all count, the last also in the About entry, which is
// spelled differently from kMenu2's.
const QStringList kMenu3 = {
    "&File: &New\tCtrl+N=57600; &Open...\tCtrl+O=57601; &Close=57602; &Save\tCtrl+S=57603; "
    "Save &As...=57604; [Export graphics as: BMP=32785; Metafile=32786]; "
    "Export &hydrographs as CSV...=32903; Import o&bservations...=33100; "
    "[Export results: Drawdown &grid (GeoTIFF)...=32961; &Contour lines...=32962; &Wells...=32963]; -; "
    "&Print...\tCtrl+P=57607; "
    "Print Pre&view=57609; P&rint Setup...=57606; -; -; E&xit=57665",
    "&Editing: A&quifer-properties=32771; &Wells=32772; &Boundaries...=32790; &Pumping schedules...=32900; &Receptor wells...=32990; "
    "Aquitard &storage...=33010; "
    "[Copy graphics as: BMP=32782; Metafile=32783]",
    "&Options: &Label-drawdown-values=32768; Con&tour-values=32779; &Coordinate system...=32960; "
    "&Hydrograph point=32901; Hydrograph p&oints...=32904; Hydrograph t&imes...=32905; &Well functions...=32970",
    "&Analysis: &Dewatering design...=32980; &Control point=32981; -; &Fit to observations...=33101; -; "
    "Hydrographs &semi-log=33102; Hydrographs &log-log=33103; Hydrographs &residuals=33104; "
    "Hydrographs &derivative=33105",
    "&View: &Toolbar=59392; &Status Bar=59393; -; &Report=32780; &Map options...=32800; Map &time...=32996; &Hydrographs=32902; &Checks=32991",
    "&Window: &Cascade=57650; &Tile=57651",
    "&Help: &Index=57666; &Using Help=57668; -; &About Sorvan...=57664",
};

// Starting without a file already opens a document, hence menu 3 before anything is done. Closing
// the documents must switch the bar of the same frame to menu 2.
TEST(MainFrame, MenuThreeWhileADocumentIsActiveAndMenuTwoWithout)
{
    StartedApp started;
    ASSERT_TRUE(started.started);
    CMainFrame* frame = started.frame();
    EXPECT_EQ(frame->currentMenuId(), 3);
    EXPECT_EQ(dumpMenuBar(frame->menuBar()), kMenu3);

    closeAllWindows(started);
    EXPECT_EQ(started.windowCount(), 0);
    EXPECT_EQ(frame->currentMenuId(), 2);
    EXPECT_EQ(dumpMenuBar(frame->menuBar()), kMenu2);
    // No recent-file entries in either, and no Window menu without a window.
    for (QMenu* menu : frame->menus(2))
        EXPECT_NE(menu->title(), QStringLiteral("&Window"));
}

// Every command the README names, by its menu path there; each must be in a menu of the
// document's menu bar, enabled or not.
TEST(MainFrame, EveryCommandOfTheReadmeIsInAMenu)
{
    StartedApp started;
    ASSERT_TRUE(started.started);
    // The text is only a label for the failure message; the search goes by the id alone. Renaming
    // a menu item therefore does not fail this test, but the exact lists above do.
    const std::vector<std::pair<const char*, int>> readme = {
        {"Editing, Aquifer-properties", 32771}, {"Editing, Wells", 32772}, {"Editing, Boundaries...", 32790},
        {"Editing, Pumping schedules...", 32900}, {"Editing, Receptor wells...", 32990},
        {"Editing, Aquitard storage...", 33010},
        {"Options, Label-drawdown-values", 32768}, {"Options, Contour-values", 32779},
        {"Options, Coordinate system...", 32960}, {"Options, Hydrograph point", 32901},
        {"Options, Hydrograph points...", 32904}, {"Options, Hydrograph times...", 32905},
        {"Options, Well functions...", 32970}, {"Analysis, Dewatering design...", 32980},
        {"Analysis, Control point", 32981}, {"View, Report", 32780}, {"View, Map options...", 32800},
        {"View, Map time...", 32996}, {"View, Hydrographs", 32902}, {"View, Checks", 32991}, {"File, Export hydrographs as CSV...", 32903},
        {"File, Export results, Drawdown grid", 32961}, {"File, Export results, Contour lines", 32962},
        {"File, Export results, Wells", 32963}, {"File, Export graphics as, BMP", 32785},
        {"File, Export graphics as, Metafile", 32786}, {"File, Print", 57607}, {"File, Print Preview", 57609},
    };
    // findInMenu descends into popups, so 32785 is found below File although it sits in the
    // graphics popup. Once found is set, the remaining menus are skipped. EXPECT rather than
    // ASSERT lets one run report every missing command.
    for (const auto& [where, id] : readme) {
        QAction* found = nullptr;
        for (QAction* top : started.frame()->menuBar()->actions())
            if (top->menu() && !found)
                found = findInMenu(top->menu(), id);
        EXPECT_NE(found, nullptr) << where;
    }
}

// Every command of the document's menus says in the status bar what it does.
TEST(MainFrame, EveryMenuCommandHasAPrompt)
{
    StartedApp started;
    ASSERT_TRUE(started.started);
    for (QAction* top : started.frame()->menuBar()->actions())
        if (top->menu())
            for (QAction* action : top->menu()->findChildren<QAction*>()) {
                // An action without data gives 0 here and is skipped with the separators and popup
                // titles, since none of these is a command with a prompt. cmd::WindowList is
                // exempt as well.
                const int id = action->data().toInt();
                if (action->isSeparator() || action->menu() || id <= 0 || id == cmd::WindowList)
                    continue;
                EXPECT_FALSE(action->statusTip().isEmpty()) << action->text().toStdString() << " " << id;
            }
}

// With the Hydrographs window active, the menus' commands on the document stay enabled;
// the map's click modes are the map's alone.
TEST(MainFrame, OptionsOfTheDocumentAreEnabledInTheHydrographsWindow)
{
    // The examples directory is a string macro that the compiler joins with the file name, so the
    // build must define it as a quoted literal. The project is opened through the arguments, as
    // from a command line.
    StartedApp started({QStringLiteral("sorvan"), QStringLiteral(SORVAN_EXAMPLES_DIR "/step-test.svp")});
    ASSERT_TRUE(started.started);
    CMainFrame* frame = started.frame();
    // The map computes when first drawn.
    frame->activeView()->viewport()->grab();
    // A precondition for the steps below, hence ASSERT: without valid results the rest of the test
    // would say nothing about the menus.
    ASSERT_EQ(projectData().resultsValid, 1);
    ASSERT_TRUE(frame->route(cmd::Hydrographs));
    ASSERT_EQ(started.windowCount(), 2);
    // className() returns a C string; the std::string on the other side makes this a comparison of
    // text instead of addresses.
    ASSERT_EQ(frame->activeView()->metaObject()->className(), std::string("sorvan::CHydrographView"));
    // Finds the item in the current menu bar and brings its state up to date through
    // updateCommandUI before reading it, because isEnabled() alone would show the state of the
    // last refresh. An id without an item reports false.
    const auto enabled = [&](int id) {
        QAction* action = nullptr;
        for (QAction* top : frame->menuBar()->actions())
            if (top->menu() && !action)
                action = findInMenu(top->menu(), id);
        if (!action)
            return false;
        frame->updateCommandUI(action);
        return action->isEnabled();
    };
    for (int id : {cmd::WellFunctions, cmd::CoordinateSystem, cmd::ContourValues, cmd::HydrographPoints,
                   cmd::HydrographTimes, cmd::MapOptions, cmd::AquiferProperties, cmd::WindowCascade, cmd::WindowTile})
        EXPECT_TRUE(enabled(id)) << id;
    // These two act on clicks in the map, so they must be off while the hydrographs window is the
    // active view.
    for (int id : {cmd::LabelDrawdownValues, cmd::HydrographPointMode})
        EXPECT_FALSE(enabled(id)) << id;
}

// The Window menu arranges the windows and lists them, the active one checked; choosing
// one makes it active.
TEST(MainFrame, WindowMenuCascadesTilesAndListsTheWindows)
{
    StartedApp started;
    CMainFrame* frame = started.frame();
    CDocument* first = frame->activeDocument();
    // An empty file name asks for a new document. It becomes the active one, which is why the
    // second entry is expected to carry the check mark below.
    CDocument* second = started.app->docTemplate()->OpenDocumentFile(QString());
    ASSERT_NE(second, nullptr);
    QMenu* window = nullptr;
    for (QMenu* menu : frame->menus(3))
        if (menu->title() == QStringLiteral("&Window"))
            window = menu;
    ASSERT_NE(window, nullptr);
    // Emitting the signal by hand makes the frame fill in the window list without the menu popping
    // up on the screen.
    emit window->aboutToShow();
    QStringList listed;
    QAction* firstEntry = nullptr;
    // Window entries are told from the menu's commands by their missing data: Cascade and Tile
    // carry ids, the listed windows do not. Whoever gives the entries data must change this test
    // too, here and in the count below.
    for (QAction* action : window->actions())
        if (!action->isSeparator() && action->data().isNull()) {
            // A checked entry gets " *" at its end, so number, order and check mark can all be
            // tested on plain strings.
            listed << QStringLiteral("%1%2").arg(action->text(), action->isChecked() ? QStringLiteral(" *") : QString());
            if (!firstEntry)
                firstEntry = action;
        }
    ASSERT_EQ(listed.size(), 2) << listed.join(QStringLiteral(" | ")).toStdString();
    // Entries are numbered from 1 with the digit as mnemonic. The first document comes first and
    // unchecked, the second is checked because it was opened last.
    EXPECT_TRUE(listed[0].startsWith(QStringLiteral("&1 ")) && !listed[0].endsWith(QStringLiteral(" *")));
    EXPECT_TRUE(listed[1].startsWith(QStringLiteral("&2 ")) && listed[1].endsWith(QStringLiteral(" *")));
    firstEntry->trigger();
    EXPECT_EQ(frame->activeDocument(), first);
    // Shown again, the list is made anew: still two entries.
    emit window->aboutToShow();
    int entries = 0;
    // Each action adds 1 or 0. A list appended to the old one instead of replacing it would give
    // 4.
    for (QAction* action : window->actions())
        entries += !action->isSeparator() && action->data().isNull();
    EXPECT_EQ(entries, 2);

    EXPECT_TRUE(frame->route(cmd::WindowTile));
    const QList<QMdiSubWindow*> windows = frame->mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    // Tiled: side by side, no overlap.
    EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));
    // Cascaded windows must overlap, but two windows in exactly the same place would overlap too;
    // the differing top left corners rule that out.
    EXPECT_TRUE(frame->route(cmd::WindowCascade));
    EXPECT_TRUE(windows[0]->geometry().intersects(windows[1]->geometry()));
    EXPECT_NE(windows[0]->geometry().topLeft(), windows[1]->geometry().topLeft());
}

// Keys work through the frame's QShortcut objects. The text behind the tab is only displayed by
// the menu, and the action itself must have no shortcut: the same key registered twice can be
// ambiguous to Qt, which then triggers neither.
TEST(MainFrame, ShortcutTextIsShownButTheAcceleratorTableCarriesTheKeys)
{
    StartedApp started;
    QAction* save = findAction(started.frame()->menuBar(), cmd::FileSave);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->text().endsWith(QStringLiteral("\tCtrl+S")));
    EXPECT_TRUE(save->shortcut().isEmpty());

    // Independent copy of the accelerator table.
    const std::vector<std::pair<QKeySequence, int>> expected = {
        {QKeySequence(QStringLiteral("Ctrl+N")), 57600}, {QKeySequence(QStringLiteral("Ctrl+O")), 57601},
        {QKeySequence(QStringLiteral("Ctrl+S")), 57603}, {QKeySequence(QStringLiteral("Ctrl+P")), 57607},
        {QKeySequence(QStringLiteral("Ctrl+Z")), 57643}, {QKeySequence(QStringLiteral("Alt+Backspace")), 57643},
        {QKeySequence(QStringLiteral("Ctrl+X")), 57635}, {QKeySequence(QStringLiteral("Shift+Del")), 57635},
        {QKeySequence(QStringLiteral("Ctrl+C")), 57634}, {QKeySequence(QStringLiteral("Ctrl+Ins")), 57634},
        {QKeySequence(QStringLiteral("Ctrl+V")), 57637}, {QKeySequence(QStringLiteral("Shift+Ins")), 57637},
        {QKeySequence(QStringLiteral("F6")), 57680}, {QKeySequence(QStringLiteral("Shift+F6")), 57681},
        {QKeySequence(QStringLiteral("Shift+F1")), 57669},
    };
    // Vectors compare element by element, so the order of the accelerators counts as well as their
    // content. Two keys may share a command, as Ctrl+Z and Alt+Backspace do with 57643.
    std::vector<std::pair<QKeySequence, int>> actual;
    for (QShortcut* shortcut : started.frame()->accelerators())
        actual.emplace_back(shortcut->key(), shortcut->property("commandId").toInt());
    EXPECT_EQ(actual, expected);
}

TEST(MainFrame, CtrlNWithoutADocumentOpensANewWindow)
{
    StartedApp started;
    closeAllWindows(started);
    ASSERT_EQ(started.windowCount(), 0);
    // Shortcuts are matched against the active window, so the frame has to be active before the
    // key is sent. With no document left, the frame's own accelerator must do the work, and menu 3
    // returns with the new window.
    QApplication::setActiveWindow(started.frame());
    QTest::keyClick(started.frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(started.windowCount(), 1);
    EXPECT_EQ(started.frame()->currentMenuId(), 3);
}

TEST(MainFrame, ToolBarHasElevenEntriesWithNineImagesAndClipboardButtonsDisabled)
{
    StartedApp started;
    QToolBar* bar = started.frame()->toolBar();
    ASSERT_NE(bar, nullptr);
    QList<int> ids;
    int images = 0;
    for (QAction* action : bar->actions()) {
        // Separators are recorded as 0, so the list checks the grouping too: nine buttons and two
        // separators make the eleven entries.
        ids << (action->isSeparator() ? 0 : action->data().toInt());
        if (!action->isSeparator()) {
            // An action without an icon yields a null image of size 0 by 0, so the size check also
            // catches a missing picture.
            const QImage image = action->icon().pixmap(16, 15).toImage();
            EXPECT_EQ(image.size(), QSize(16, 15)) << action->data().toInt();
            ++images;
        }
    }
    EXPECT_EQ(ids, (QList<int>{57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664, 57669}));
    EXPECT_EQ(images, 9);
    EXPECT_FALSE(bar->isMovable());
    EXPECT_FALSE(bar->isFloatable());

    // The enabled states are set by this refresh, so it has to come before they are read.
    started.frame()->updateToolBar();
    for (int id : {cmd::EditCut, cmd::EditCopy, cmd::EditPaste})
        EXPECT_FALSE(toolBarAction(bar, id)->isEnabled()) << id;
    for (int id : {cmd::FileNew, cmd::FileOpen, cmd::AppAbout, cmd::ContextHelp})
        EXPECT_TRUE(toolBarAction(bar, id)->isEnabled()) << id;

    // The buttons show no tool tips, even for an action that has one.
    toolBarAction(bar, cmd::FileNew)->setToolTip(QStringLiteral("New"));
    QWidget* button = bar->widgetForAction(toolBarAction(bar, cmd::FileNew));
    // The event is sent straight to the button, which avoids waiting for the hover delay; a tip
    // would be up by the time isVisible() is asked.
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(button, &help);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(MainFrame, ToolBarSaveFollowsTheViewsRule)
{
    StartedApp started;
    ProjectData& data = projectData();
    // projectData() is shared by the whole process, so both flags are put back at the end for the
    // tests that follow. The loop uses EXPECT only, so a failing case still reaches the restoring
    // lines.
    const int keepChanged = data.docFlagB, keepNamed = data.hasFileName;
    QAction* save = toolBarAction(started.frame()->toolBar(), cmd::FileSave);
    struct Case { int docFlagB; int hasFileName; bool enabled; };
    // Save needs both flags: 1 and 1 enable it, while clearing either one alone disables it.
    // updateToolBar() must run after each change, since the button does not follow the record by
    // itself.
    for (const Case& c : {Case{1, 1, true}, Case{1, 0, false}, Case{0, 1, false}}) {
        data.docFlagB = c.docFlagB;
        data.hasFileName = c.hasFileName;
        started.frame()->updateToolBar();
        EXPECT_EQ(save->isEnabled(), c.enabled) << c.docFlagB << c.hasFileName;
    }
    data.docFlagB = keepChanged;
    data.hasFileName = keepNamed;
    // Read from the last refresh in the loop, made with docFlagB 0 and hasFileName 1: Print stays
    // enabled where Save is not.
    EXPECT_TRUE(toolBarAction(started.frame()->toolBar(), cmd::FilePrint)->isEnabled());
}

TEST(MainFrame, StatusBarHasFivePanesWithTheIdleText)
{
    StartedApp started;
    CStatusBar* bar = g_statusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, started.frame()->statusBarPanes());
    // Counts the labels named "pane" plus exactly one digit; the anchors keep other labels of the
    // status bar out of the count.
    EXPECT_EQ(bar->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^pane\\d$"))).size(), 5);
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("For Help, press F1"));
    EXPECT_EQ(bar->GetPaneText(1), QString());
    EXPECT_EQ(bar->pane(1)->width(), 400);
    EXPECT_EQ(bar->GetPaneText(2), QStringLiteral("CAP"));
    EXPECT_EQ(bar->GetPaneText(3), QStringLiteral("NUM"));
    EXPECT_EQ(bar->GetPaneText(4), QStringLiteral("SCRL"));
}

// A long message in pane 0 (a readout of the computation, say) is cut at the pane's edge:
// the main window keeps its width.
TEST(MainFrame, ALongMessageDoesNotWidenTheMainWindow)
{
    StartedApp started;
    CMainFrame* frame = started.frame();
    frame->resize(700, 500);
    // The layout has to settle after the resize before the width is taken as reference, and again
    // after the text is set, or a later widening would go unnoticed.
    QApplication::processEvents();
    const int width = frame->width();
    CStatusBar* bar = frame->statusBarPanes();
    // The sentence has 63 characters with its trailing blank, so four copies make 252, far too
    // many for a window 700 pixels wide. Only the display is cut: GetPaneText and the tool tip
    // must still give the whole text.
    const QString text = QStringLiteral("Leaky approximation: less than 0.001 % from the exact function ").repeated(4);
    bar->SetPaneText(0, text);
    QApplication::processEvents();
    EXPECT_EQ(frame->width(), width);
    EXPECT_EQ(bar->GetPaneText(0), text);
    EXPECT_EQ(bar->pane(0)->toolTip(), text);
}

TEST(MainFrame, HighlightedItemShowsItsPromptInPaneZero)
{
    StartedApp started;
    CMainFrame* frame = started.frame();
    CStatusBar* bar = frame->statusBarPanes();
    QMenu* fileMenu = frame->menus(3).at(0);

    // Opens the File menu as a user would. It may appear only after further events, hence the
    // wait; highlighting an item makes sense only once the popup is visible.
    frame->menuBar()->setActiveAction(fileMenu->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileMenu->isVisible(); }));
    struct Case { int id; const char* prompt; };
    const Case cases[] = {
        {cmd::FileNew, "Create a new document"},
        {cmd::FileClose, "Close the active document"},
        {cmd::AppExit, "Quit the application; prompts to save documents"},
    };
    for (const Case& c : cases) {
        // setActiveAction highlights the item without running it, so even Close and Exit can be
        // tried here.
        fileMenu->setActiveAction(findAction(frame->menuBar(), c.id));
        EXPECT_EQ(bar->GetPaneText(0), QString::fromLatin1(c.prompt)) << c.id;
    }
    // The idle text is looked at only after the pending events have run, since hiding the menu
    // need not restore it at once.
    fileMenu->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("For Help, press F1"));

    // A tool bar button has no fly-by help: hovering shows nothing, holding it down shows
    // its prompt, and letting go elsewhere (so nothing runs) restores the idle text.
    QWidget* button = frame->toolBar()->widgetForAction(toolBarAction(frame->toolBar(), cmd::AppAbout));
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("For Help, press F1"));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("Display program information, and version number "));
    // Emptied just before the release, so the check at the end proves that letting go 20 pixels
    // outside the button opened no About box.
    started.watcher.seen.clear();
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("For Help, press F1"));
    EXPECT_TRUE(started.watcher.seen.empty());
}

TEST(MainFrame, AboutBoxOpensFromTheHelpMenu)
{
    StartedApp started;
    QAction* about = findAction(started.frame()->menuBar(), cmd::AppAbout);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), QStringLiteral("&About Sorvan..."));
    // Drops the dialogs recorded during start-up, so index 0 below is the About box. The watcher
    // answers it while trigger() is running.
    started.watcher.seen.clear();
    about->trigger();
    ASSERT_EQ(started.watcher.seen.size(), 1u);
    EXPECT_EQ(started.watcher.seen[0].title, QStringLiteral("About Sorvan"));
}

TEST(MainFrame, ViewMenuTogglesAndChecksTheBars)
{
    StartedApp started;
    CMainFrame* frame = started.frame();
    QAction* toolbarItem = findAction(frame->menuBar(), cmd::ViewToolbar);
    QAction* statusItem = findAction(frame->menuBar(), cmd::ViewStatusBar);
    // The check mark is brought up to date only by updateCommandUI, so each reading of isChecked()
    // below comes after such a call.
    frame->updateCommandUI(toolbarItem);
    EXPECT_TRUE(toolbarItem->isChecked());

    toolbarItem->trigger();
    EXPECT_FALSE(frame->toolBar()->isVisible());
    frame->updateCommandUI(toolbarItem);
    EXPECT_TRUE(toolbarItem->isCheckable());
    EXPECT_FALSE(toolbarItem->isChecked());

    statusItem->trigger();
    EXPECT_FALSE(frame->statusBarPanes()->isVisible());
    frame->updateCommandUI(statusItem);
    EXPECT_FALSE(statusItem->isChecked());

    // The second trigger of each item brings its bar back, which shows that the commands toggle
    // and do not merely hide.
    toolbarItem->trigger();
    statusItem->trigger();
    EXPECT_TRUE(frame->toolBar()->isVisible());
    EXPECT_TRUE(frame->statusBarPanes()->isVisible());
}

TEST(MainFrame, TitleNamesTheActiveDocument)
{
    StartedApp started;
    CDocument* doc = started.frame()->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(started.frame()->windowTitle(), QStringLiteral("Sorvan - ") + doc->GetTitle());
    doc->SetTitle(QStringLiteral("site.svp"));
    EXPECT_EQ(started.frame()->windowTitle(), QStringLiteral("Sorvan - site.svp"));

    // A maximised window's title stands in brackets, once.
    QMdiSubWindow* window = started.frame()->mdiArea()->currentSubWindow();
    // The frame has to avoid doubling the name here, because Qt itself can add a maximised child's
    // title in brackets to the main window's title. The events are processed first so that both
    // have had their turn.
    window->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(started.frame()->windowTitle(), QStringLiteral("Sorvan - [site.svp]"));
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(started.frame()->windowTitle(), QStringLiteral("Sorvan - site.svp"));

    closeAllWindows(started);
    EXPECT_EQ(started.frame()->windowTitle(), QStringLiteral("Sorvan"));
}

TEST(MainFrame, ClosingAsksToSaveAndCancelKeepsTheProgramOpen)
{
    StartedApp started;
    CMainFrame* frame = started.frame();
    CDocument* doc = frame->activeDocument();
    ASSERT_NE(doc, nullptr);
    // Only a modified document brings up the question. With Cancel as the watcher's answer,
    // close() must leave the frame visible and the window open.
    doc->SetModifiedFlag(true);
    started.watcher.answerFor = [](const QString&) { return QMessageBox::Cancel; };
    started.watcher.seen.clear();

    frame->close();
    ASSERT_EQ(started.watcher.seen.size(), 1u);
    EXPECT_EQ(started.watcher.seen[0].text, QStringLiteral("Save changes to %1?").arg(doc->GetTitle()));
    EXPECT_EQ(started.watcher.seen[0].title, QStringLiteral("Sorvan"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(started.windowCount(), 1);

    // Exit asks the same; No closes the program without saving.
    started.watcher.answerFor = [](const QString&) { return QMessageBox::No; };
    EXPECT_TRUE(frame->route(cmd::AppExit));
    // The list was not emptied after the first attempt, so 2 means one question for close() and
    // one for Exit.
    EXPECT_EQ(started.watcher.seen.size(), 2u);
    EXPECT_FALSE(frame->isVisible());
}

TEST(MainFrame, ContextHelpShowsItsPromptUntilTheModeEnds)
{
    StartedApp started;
    CMainFrame* frame = started.frame();
    QApplication::setActiveWindow(frame);
    QTest::keyClick(frame, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    EXPECT_EQ(frame->statusBarPanes()->GetPaneText(0), QStringLiteral("Select an object on which to get Help"));
    // What's This mode belongs to the application, not to the frame, so leaving it also keeps it
    // out of later tests. The idle text returns once the pending events have run.
    QWhatsThis::leaveWhatsThisMode();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->statusBarPanes()->GetPaneText(0), QStringLiteral("For Help, press F1"));
}

TEST(MainFrame, HelpCommandsSayThatNoHelpIsInstalled)
{
    StartedApp started;
    CMainFrame* frame = started.frame();
    QApplication::setActiveWindow(frame);
    started.watcher.seen.clear();
    // The F1 key and the two Help menu items each open one message, so exactly three dialogs with
    // the same text are expected. The frame is made active first for the key to reach its
    // accelerator.
    QTest::keyClick(frame, Qt::Key_F1);
    findAction(frame->menuBar(), cmd::HelpIndex)->trigger();
    findAction(frame->menuBar(), cmd::HelpUsing)->trigger();
    ASSERT_EQ(started.watcher.seen.size(), 3u);
    for (const SeenDialog& seen : started.watcher.seen)
        EXPECT_EQ(seen.text, QStringLiteral("No help file is installed with this copy of Sorvan."));
}

TEST(MainFrame, F6CyclesTheDocumentWindows)
{
    StartedApp started;
    CMainFrame* frame = started.frame();
    CDocument* first = frame->activeDocument();
    CDocument* second = started.app->docTemplate()->OpenDocumentFile(QString());
    ASSERT_NE(second, nullptr);
    // The document opened last is active. From there the next window wraps round to the first, and
    // going back returns to the second.
    EXPECT_EQ(frame->activeDocument(), second);
    EXPECT_TRUE(frame->route(cmd::NextPane));
    EXPECT_EQ(frame->activeDocument(), first);
    EXPECT_TRUE(frame->route(cmd::PrevPane));
    EXPECT_EQ(frame->activeDocument(), second);
}

}  // namespace
}  // namespace sorvan::test
