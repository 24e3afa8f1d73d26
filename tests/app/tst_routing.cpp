// SPDX-License-Identifier: MIT
// Command routing and update handlers: active view, then its document, then the application.
#include "apptestsupport.h"

#include "framework/commandids.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>

#include <map>
#include <set>
#include <stdexcept>

namespace sorvan::test {
namespace {

// Who carried out which command, in order.
using Log = std::vector<std::pair<std::string, int>>;

// A target that handles the ids it is given and may disable some of them.
struct Handles {
    // Gates everything else: an id missing here makes answer() return false at once, even if it is
    // listed in one of the sets below.
    std::set<int> ids;
    // Read only when a command's state is asked for, as is checked.
    std::set<int> disabled;
    std::set<int> checked;
    // Read only when a command is run; a state query for the same id still succeeds.
    std::set<int> throws;
};

// Serves both passes of routing: a null ui means run the command, a non-null ui means fill in its
// state. True claims the id and false lets the next target be asked.
bool answer(const char* who, const Handles& handles, Log& log, int id, CCmdUI* ui)
{
    if (!handles.ids.count(id))
        return false;
    // Thrown before the log entry is made, so a failing command leaves no trace in the log.
    if (!ui && handles.throws.count(id))
        throw std::runtime_error("An attempt was made to access an unnamed file past its end.");
    if (ui) {
        if (handles.disabled.count(id))
            ui->Enable(false);
        if (handles.checked.count(id))
            ui->SetCheck(1);
    } else {
        log.emplace_back(who, id);
    }
    // A disabled id is still claimed, so a target further down the route cannot enable it again.
    return true;
}

// Keeps references to the fixture's sets, so a test can fill them after SetUp has already opened
// the window.
class StandInDoc : public CDocument {
public:
    StandInDoc(Handles& handles, Log& log) : m_handles(handles), m_log(log) {}
    bool OnCmdMsg(int id, CCmdUI* ui) override { return answer("doc", m_handles, m_log, id, ui); }

private:
    Handles& m_handles;
    Log& m_log;
};

class StandInView : public CView {
public:
    StandInView(CDocument* doc, Handles& handles, Log& log) : CView(doc), m_handles(handles), m_log(log) {}
    bool OnCmdMsg(int id, CCmdUI* ui) override { return answer("view", m_handles, m_log, id, ui); }

private:
    Handles& m_handles;
    Log& m_log;
};

class StandInApp : public CCmdTarget {
public:
    StandInApp(Handles& handles, Log& log) : m_handles(handles), m_log(log) {}
    bool OnCmdMsg(int id, CCmdUI* ui) override { return answer("app", m_handles, m_log, id, ui); }

private:
    Handles& m_handles;
    Log& m_log;
};

// A main frame with one stand-in document window.
class Routing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests close windows, and Qt would otherwise quit the application with the last one.
        QApplication::setQuitOnLastWindowClosed(false);
        frame = std::make_unique<CMainFrame>(&app);
        ASSERT_TRUE(frame->Create());
        docTemplate = std::make_unique<CDocTemplate>(
            QStringLiteral("\nStandIn\nStandIn\nStandIn Files (*.sti)\n.sti\nStandIn\nStandIn"),
            [this] { return new StandInDoc(docHandles, log); },
            [this](CDocument* doc) { return new StandInView(doc, viewHandles, log); });
        docTemplate->setFrameHost(frame.get());
        frame->setDocTemplate(docTemplate.get());
        // A fatal failure in SetUp keeps the test body from running, so tests can rely on an open
        // document.
        ASSERT_NE(docTemplate->OpenDocumentFile(QString()), nullptr);
    }
    void TearDown() override
    {
        // The frame goes while the template it points to still exists. Left to the destructors the
        // order would be reversed, since docTemplate is declared last.
        frame.reset();
        docTemplate.reset();
    }

    // Runs the frame's update on a throwaway action that carries the id as its data. A new QAction
    // starts enabled, so false means the update turned it off.
    bool enabled(int id)
    {
        QAction probe;
        probe.setData(id);
        frame->updateCommandUI(&probe);
        return probe.isEnabled();
    }

    Log log;
    Handles viewHandles, docHandles, appHandles;
    // Declared after appHandles and log because it binds references to them.
    StandInApp app{appHandles, log};
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CDocTemplate> docTemplate;
};

TEST_F(Routing, ViewBeatsDocumentAndDocumentBeatsApplication)
{
    viewHandles.ids = {cmd::FilePrint};
    docHandles.ids = {cmd::FilePrint, cmd::FileSave};
    appHandles.ids = {cmd::FilePrint, cmd::FileSave, cmd::AppAbout};

    EXPECT_TRUE(frame->route(cmd::FilePrint));
    EXPECT_TRUE(frame->route(cmd::FileSave));
    EXPECT_TRUE(frame->route(cmd::AppAbout));
    // FilePrint is in all three sets yet is logged once, so the search ends at the first target
    // that claims an id.
    EXPECT_EQ(log, (Log{{"view", cmd::FilePrint}, {"doc", cmd::FileSave}, {"app", cmd::AppAbout}}));
}

TEST_F(Routing, UpdateRulesDecideEnablingAndUnhandledCommandsAreDisabled)
{
    viewHandles.ids = {cmd::FileSave, cmd::LabelDrawdownValues};
    viewHandles.disabled = {cmd::FileSave};
    viewHandles.checked = {cmd::LabelDrawdownValues};
    docHandles.ids = {cmd::FileSave};  // a handler behind a disabling rule does not run

    EXPECT_FALSE(enabled(cmd::FileSave));
    // Running obeys the update rule too: the view would log the command and claim it if it were
    // called with a null ui.
    EXPECT_FALSE(frame->route(cmd::FileSave));
    EXPECT_FALSE(enabled(cmd::EditCut));
    EXPECT_FALSE(frame->route(cmd::EditCut));
    EXPECT_TRUE(log.empty());

    // The check mark reaches the menu item before the menu shows.
    QMenu* options = frame->menus(3).at(2);
    // Emitted by hand, which triggers the update without popping up a menu.
    emit options->aboutToShow();
    QAction* label = options->actions().at(0);
    ASSERT_EQ(label->data().toInt(), cmd::LabelDrawdownValues);
    EXPECT_TRUE(label->isEnabled());
    // Qt ignores a check on an action that is not checkable, so both properties matter.
    EXPECT_TRUE(label->isCheckable());
    EXPECT_TRUE(label->isChecked());
    QAction* contour = options->actions().at(1);
    EXPECT_FALSE(contour->isEnabled());
}

TEST_F(Routing, AcceleratorsRouteTheirCommands)
{
    // The view claims each accelerator's id, so every keystroke below should end there.
    for (QShortcut* shortcut : frame->accelerators())
        viewHandles.ids.insert(shortcut->property("commandId").toInt());
    // Qt delivers window shortcuts only to the active window.
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));

    struct Case { QKeyCombination keys; int id; };
    const Case cases[] = {
        {Qt::CTRL | Qt::Key_N, 57600}, {Qt::CTRL | Qt::Key_O, 57601}, {Qt::CTRL | Qt::Key_S, 57603},
        {Qt::CTRL | Qt::Key_P, 57607}, {Qt::CTRL | Qt::Key_Z, 57643}, {Qt::ALT | Qt::Key_Backspace, 57643},
        {Qt::CTRL | Qt::Key_X, 57635}, {Qt::SHIFT | Qt::Key_Delete, 57635}, {Qt::CTRL | Qt::Key_C, 57634},
        {Qt::CTRL | Qt::Key_Insert, 57634}, {Qt::CTRL | Qt::Key_V, 57637}, {Qt::SHIFT | Qt::Key_Insert, 57637},
        {QKeyCombination(Qt::Key_F6), 57680}, {Qt::SHIFT | Qt::Key_F6, 57681}, {Qt::SHIFT | Qt::Key_F1, 57669},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a key that fires twice, or not at all, fails the comparison.
        log.clear();
        QTest::keyClick(frame.get(), c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_EQ(log, (Log{{"view", c.id}})) << QKeySequence(c.keys).toString().toStdString();
    }
}

TEST_F(Routing, AFailingCommandIsReportedAndTheProgramGoesOn)
{
    ModalWatcher watcher;
    viewHandles.ids = {cmd::FileSave, cmd::FilePrint};
    viewHandles.throws = {cmd::FileSave};
    // A command that throws still counts as handled: the exception ends up as a message box and
    // does not leave route().
    EXPECT_TRUE(frame->route(cmd::FileSave));
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].text, QStringLiteral("An attempt was made to access an unnamed file past its end."));
    EXPECT_EQ(watcher.seen[0].title, QStringLiteral("Sorvan"));
    EXPECT_TRUE(frame->route(cmd::FilePrint));
    EXPECT_EQ(log, (Log{{"view", cmd::FilePrint}}));
}

TEST_F(Routing, FrameCommandsServeEveryDocument)
{
    // The frame's own Close works for a document that routes nothing itself.
    ASSERT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(enabled(cmd::FileClose));
    EXPECT_TRUE(frame->route(cmd::FileClose));
    // Closed windows are deleted later, and processEvents() alone does not carry out deferred
    // deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    // With the last document gone the frame falls back from menu 3 to menu 2.
    EXPECT_EQ(frame->currentMenuId(), 2);
    EXPECT_FALSE(enabled(cmd::FileClose));
}

}  // namespace
}  // namespace sorvan::test
