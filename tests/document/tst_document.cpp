// SPDX-License-Identifier: MIT
// The document's dialog sequence, its own file commands, the framework's paths and the flags.
#include "desktopfixture.h"

#include "framework/commandids.h"
#include "dialogs/condlg.h"
#include "dialogs/flowdlg.h"
#include "dialogs/leakdlg.h"
#include "dialogs/welldlg.h"
#include "model/archive.h"
#include "model/projectfile.h"
#include "model/units.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QFileInfo>
#include <QRadioButton>

#include <sstream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace sorvan::test {
namespace {

// Continue buttons of the aquifer dialogs by aquifer type, and of the wells dialog.
int aquiferContinue(int aquiferType)
{
    // The result is the button to click in the aquifer dialog that follows the general one. The
    // leaky type is served by the default branch, so an unknown type would get the leaky dialog's
    // button as well.
    switch (aquiferType) {
    case kTheisConfined: return CConDlg::kContinue;
    case kUnconfined: return 1;
    default: return CLeakDlg::kContinue;
    }
}
constexpr int kWellsContinue = CWellDlg::kContinue;
constexpr int kWellsCancel = CWellDlg::kCancel;
// Indexed by the aquifer type itself; the empty entry at 0 saves a subtraction. The names have to
// equal those that ModalDriver::seen() reports.
const char* const kAquiferDialogClass[] = {"", "sorvan::CConDlg", "sorvan::CUnconDlg", "sorvan::CLeakDlg"};

// The general dialog with a small grid and the given aquifer type, then Continue.
ModalDriver::Step flowContinue(int aquiferType, int intervals = 10)
{
    // Captures by value, because the step runs only when the dialog opens, long after flowContinue
    // has returned.
    return [=](QWidget* dialog) {
        // The radio buttons are found by object name, 200 plus the type: type 1 is "id201".
        auto* radio = dialog->findChild<QRadioButton*>(QStringLiteral("id%1").arg(200 + aquiferType));
        ASSERT_NE(radio, nullptr);
        QTest::mouseClick(radio, Qt::LeftButton);
        // typeThenClick only builds a step, so it is called here at once with the open dialog. The
        // type has to be chosen before this, as Continue closes the dialog.
        typeThenClick({{CFlowDlg::kNx, QString::number(intervals)}, {CFlowDlg::kNy, QString::number(intervals)}},
            CFlowDlg::kContinue)(dialog);
    };
}

// The whole road through the three dialogs.
void defineProject(ModalDriver& driver, int aquiferType = kTheisConfined)
{
    // This only queues the steps; they run when newDocument or the New command opens the dialogs,
    // and their order must be the order in which the dialogs appear.
    driver.then("general", flowContinue(aquiferType))
        .then("aquifer", click(aquiferContinue(aquiferType)))
        .then("wells", click(kWellsContinue));
}

// Looks at the first count values at most and stops at the end of a shorter grid, so an empty grid
// gives false.
bool anyNonZero(const std::vector<float>& grid, std::size_t count)
{
    for (std::size_t k = 0; k < count && k < grid.size(); ++k)
        if (grid[k] != 0)
            return true;
    return false;
}

// A file that cannot be opened gives an empty array, the same as an empty file. Where the
// difference matters, check that the file exists first.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Many tests start from computedProject(): a project with valid results that has never been saved,
// so docFlagB is 1, hasFileName is 0 and the title is Untitled. A test that wants no question
// about unsaved data has to save first or clear docFlagB.
class DocumentTest : public DesktopTest {
protected:
    // A defined and computed Theis project in its window.
    CQuorlinDoc* computedProject()
    {
        ModalDriver driver;
        defineProject(driver);
        CQuorlinDoc* doc = newDocument(driver);
        // The paint is what computes the map; the dialogs only leave the input. Without a document
        // it is skipped, and the null goes back for the caller's own check to report.
        if (doc)
            paint(view(doc));
        return doc;
    }
};

// The parameter is the aquifer type. It selects the radio button, the Continue button and the
// class name of the second dialog.
class NewProjectRoad : public DocumentTest, public ::testing::WithParamInterface<int> {};

TEST_P(NewProjectRoad, DialogsInTurnThenTheMapIsComputed)
{
    const int type = GetParam();
    ModalDriver driver;
    defineProject(driver, type);
    CQuorlinDoc* doc = newDocument(driver);
    ASSERT_NE(doc, nullptr);
    // The dialog in the middle depends on the type, the other two do not. Comparing the whole list
    // also catches an extra message box.
    const QStringList expected{"sorvan::CFlowDlg", kAquiferDialogClass[type], "sorvan::CWellDlg"};
    EXPECT_EQ(driver.seen(), expected);

    ProjectData& data = projectData();
    EXPECT_EQ(data.aquiferType, type);
    EXPECT_EQ(data.nx, 10);
    // The dialogs show the user's units, but the sequence must leave the project in calculation
    // units.
    EXPECT_EQ(data.unitState, kCalculationUnits);
    EXPECT_EQ(doc->GetTitle(), "Untitled");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(data.docFlagA, 1);
    EXPECT_EQ(data.docFlagB, 1);
    // The results are still invalid after the last Continue. The paint below turns this to 1,
    // which shows that the computation belongs to the drawing.
    EXPECT_EQ(data.resultsValid, 0);

    paint(view(doc));
    EXPECT_EQ(data.resultsValid, 1);
    EXPECT_EQ(viewLayout().mapDrawn, 1);
    // Ten intervals make 11 nodes in each direction, 121 in all.
    EXPECT_TRUE(anyNonZero(data.drawdownGrid, 11 * 11));
}

INSTANTIATE_TEST_SUITE_P(EachAquiferType, NewProjectRoad,
    ::testing::Values(int(kTheisConfined), int(kUnconfined), int(kLeakyConfined)));

// Cancel at step k: the later dialogs do not show, the document is still created and
// marked changed, and the values already accepted stay.
TEST_F(DocumentTest, CancelAtEachStepEndsTheSequenceButCreatesTheDocument)
{
    // Step 0 cancels the general dialog, step 1 the aquifer dialog and step 2 the wells dialog;
    // the dialogs before the cancelled one are continued.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // The project is shared by the whole process, so without this reset the 12 intervals
        // accepted in one turn would still be there in the next.
        projectData() = ProjectData{};
        ASSERT_TRUE(initProjectData(projectData()));
        ModalDriver driver;
        if (step == 0)
            driver.then("general", click(CFlowDlg::kCancel));
        else
            driver.then("general", flowContinue(kTheisConfined, 12));
        if (step == 1)
            driver.then("aquifer", click(CConDlg::kCancel));
        else if (step > 1)
            driver.then("aquifer", click(CConDlg::kContinue));
        if (step == 2)
            driver.then("wells", click(kWellsCancel));
        CQuorlinDoc* doc = newDocument(driver);
        ASSERT_NE(doc, nullptr);
        // The cancelled dialog is itself seen: cancelling at step 0 shows one dialog, at step 2
        // all three.
        EXPECT_EQ(driver.seen().size(), step + 1);
        const ProjectData& data = projectData();
        // 50 is the count of the initial project and 12 the one typed, so the value tells whether
        // the general dialog was accepted. A later cancel does not take it back.
        EXPECT_EQ(data.nx, step == 0 ? 50 : 12);
        EXPECT_EQ(data.dialogContinue, 0);
        EXPECT_EQ(data.unitState, kCalculationUnits);
        EXPECT_EQ(data.docFlagA, 1);
        EXPECT_EQ(data.docFlagB, 1);
        EXPECT_EQ(data.resultsValid, 0);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->GetTitle(), "Untitled");
        // The initial or accepted project is drawn all the same.
        paint(view(doc));
        EXPECT_EQ(data.resultsValid, 1);
        // Closes the window of this turn by deleting its frame, with no question about unsaved
        // changes, so that the next turn opens its own.
        delete frameOf(view(doc));
    }
}

TEST_F(DocumentTest, GridCountsThatCannotBeHeldAreSaidAndCorrectedInPlace)
{
    ModalDriver driver;
    QString message;
    // The title is typed together with the count that will be refused, to see whether it outlives
    // the refusal.
    driver.then("general", typeThenClick({{CFlowDlg::kJobTitle, QStringLiteral("kept")}, {CFlowDlg::kNx, QStringLiteral("0")}},
                               CFlowDlg::kContinue))
        .then("message", readAndAnswer(message))
        .then("general again", flowContinue(kTheisConfined, 8))
        .then("aquifer", click(CConDlg::kContinue))
        .then("wells", click(kWellsContinue));
    CQuorlinDoc* doc = newDocument(driver);
    ASSERT_NE(doc, nullptr);
    // Only the presence of a message is checked here, not its wording.
    EXPECT_FALSE(message.isEmpty());
    // The second visit to the dialog types only the grid counts, so this title can come only from
    // the first one: the dialog came back with what had been typed.
    EXPECT_EQ(projectData().jobTitle, "kept");
    EXPECT_EQ(projectData().nx, 8);
    paint(view(doc));
    EXPECT_EQ(projectData().resultsValid, 1);
    // Eight intervals make 9 nodes in each direction, and 9 x 9 = 81.
    EXPECT_EQ(projectData().drawdownGrid.size(), 81u);
}

TEST_F(DocumentTest, EscapeInTheGeneralDialogCancelsLikeItsButton)
{
    ModalDriver driver;
    driver.then("general", escape());
    CQuorlinDoc* doc = newDocument(driver);
    ASSERT_NE(doc, nullptr);
    // A single dialog was seen: Escape ended the sequence as Cancel does, and the document was
    // created all the same.
    EXPECT_EQ(driver.seen().size(), 1);
    EXPECT_EQ(projectData().docFlagA, 1);
}

TEST_F(DocumentTest, SaveAsThenSaveWritesTheSamePathTheUserChose)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    ProjectData& data = projectData();
    // The project has unsaved changes but no file yet, so Save is disabled and only Save As is
    // offered.
    EXPECT_FALSE(state(v, cmd::FileSave).enabled());
    EXPECT_TRUE(state(v, cmd::FileSaveAs).enabled());

    // Save As proposes test.svp; a name typed without extension is used as typed.
    QString proposed;
    ModalDriver driver;
    driver.then("save as", [&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // The proposal has to be read before chooseFile puts its own path in its place.
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        // chooseFile returns a step, which is run here on the dialog already open.
        chooseFile(path("site"))(w);
    });
    command(v, cmd::FileSaveAs);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(proposed, "test.svp");
    ASSERT_TRUE(QFileInfo::exists(path("site")));
    EXPECT_EQ(doc->projectPath, path("site"));
    EXPECT_EQ(doc->GetTitle(), "site");
    EXPECT_EQ(doc->titleToolTip(), QDir::toNativeSeparators(path("site")));
    EXPECT_EQ(data.hasFileName, 1);
    EXPECT_EQ(data.docFlagB, 0);
    EXPECT_FALSE(doc->IsModified());
    // Saving leaves the project in the user's units, unlike the dialog sequence, so code that runs
    // after a save must look at unitState.
    EXPECT_EQ(data.unitState, kUserUnits);
    // Kept to show that the later Save really wrote the file again.
    const QByteArray first = fileBytes(path("site"));

    // A change, then Save: no dialog, the same file, now holding the change.
    data.docFlagB = 1;
    // The title is changed behind the commands' back, so docFlagB has to be set by hand as well;
    // it enables Save again.
    data.jobTitle = "changed";
    EXPECT_TRUE(state(v, cmd::FileSave).enabled());
    // A driver without steps just records, so a dialog that should not open shows up in seen().
    ModalDriver none;
    command(v, cmd::FileSave);
    EXPECT_TRUE(none.seen().isEmpty()) << none.seen().join(", ").toStdString();
    const QByteArray second = fileBytes(path("site"));
    EXPECT_NE(first, second);
    // The file begins with the title as a length byte and its characters, and "changed" has 7. The
    // literal is split because the c would otherwise be read as a further hexadecimal digit of the
    // escape.
    EXPECT_TRUE(second.startsWith(QByteArray("\x07" "changed")));
    EXPECT_EQ(data.docFlagB, 0);
    // Neither an added extension nor the proposed name may have led the save to another file.
    EXPECT_FALSE(QFileInfo::exists(path("site.svp")));
    EXPECT_FALSE(QFileInfo::exists(path("test.svp")));

    // Save As onto an existing file asks first; No leaves the file as it was.
    data.jobTitle = "third";
    data.docFlagB = 1;
    ModalDriver overwrite;
    // Answering No leads back to the file dialog, not out of the command, so a third step has to
    // cancel it.
    overwrite.then("save as", chooseFile(path("site")))
        .then("replace?", answer(QMessageBox::No))
        .then("save as again", cancelFileDialog());
    command(v, cmd::FileSaveAs);
    EXPECT_TRUE(overwrite.finished()) << overwrite.seen().join(", ").toStdString();
    ASSERT_EQ(overwrite.seen().size(), 3);
    EXPECT_TRUE(overwrite.seen().at(1).contains("already exists")) << overwrite.seen().at(1).toStdString();
    EXPECT_EQ(fileBytes(path("site")), second);
    // The cancelled save leaves the project marked as unsaved.
    EXPECT_EQ(data.docFlagB, 1);
}

TEST_F(DocumentTest, PathsLongerThan127CharactersAreWrittenAndReadExactly)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    // 150 letters and the four of ".svp" make 154 characters for the name alone, before the folder
    // is added.
    const QString longName = QString(150, QLatin1Char('p')) + QStringLiteral(".svp");
    const QString target = path(longName);
    ASSERT_GT(target.size(), 127);
    ModalDriver driver;
    driver.then("save as", chooseFile(target));
    command(view(doc), cmd::FileSaveAs);
    ASSERT_TRUE(QFileInfo::exists(target));
    // The only file in the folder has the full name, so nothing was cut off and no second file was
    // written.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{longName});

    // Differs from the saved title, so reading "test" back proves that the file was read. docFlagB
    // stays 0 after the save, and Open therefore asks nothing first.
    projectData().jobTitle = "other";
    ModalDriver open;
    open.then("open", chooseFile(target));
    command(view(doc), cmd::FileOpen);
    EXPECT_EQ(doc->loadSucceeded, 1);
    EXPECT_EQ(projectData().jobTitle, "test");
    EXPECT_EQ(doc->GetTitle(), QFileInfo(target).fileName());
    EXPECT_EQ(doc->titleToolTip(), QDir::toNativeSeparators(target));
}

TEST_F(DocumentTest, ASavedProjectReopensToTheSameMap)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    ModalDriver save;
    save.then("save as", chooseFile(path("map.svp")));
    command(view(doc), cmd::FileSaveAs);
    ASSERT_TRUE(QFileInfo::exists(path("map.svp")));
    // A copy, since the grid in memory is overwritten next.
    const std::vector<float> computed = projectData().drawdownGrid;

    // Wreck the results in memory, then reopen through the document's own Open.
    std::fill(projectData().drawdownGrid.begin(), projectData().drawdownGrid.end(), -1.0f);
    ModalDriver open;
    open.then("open", chooseFile(path("map.svp")));
    command(view(doc), cmd::FileOpen);
    EXPECT_TRUE(open.finished());
    // Only the file dialog opens: the save cleared docFlagB, and overwriting the grid directly did
    // not set it.
    EXPECT_EQ(open.seen(), QStringList{"QFileDialog"});
    ProjectData& data = projectData();
    EXPECT_EQ(doc->loadSucceeded, 1);
    EXPECT_EQ(data.docFlagA, 1);
    EXPECT_EQ(data.docFlagB, 1);  // as stored
    EXPECT_EQ(data.hasFileName, 1);
    // The results count as valid straight from the file, while mapDrawn stays 0 until the next
    // paint.
    EXPECT_EQ(data.resultsValid, 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), "map.svp");
    EXPECT_EQ(viewLayout().mapDrawn, 0);
    // Holds the rounded values of the file. A recomputation during the paint would bring back the
    // digits lost in rounding, and the exact comparison after it would fail.
    const std::vector<float> reopened = data.drawdownGrid;
    paint(view(doc));
    EXPECT_EQ(data.drawdownGrid, reopened) << "the stored map is drawn, not recomputed";
    EXPECT_EQ(viewLayout().mapDrawn, 1);
    // The file keeps four significant digits of every value.
    ASSERT_EQ(reopened.size(), computed.size());
    int far = 0;
    // Rounding to four digits is off by at most half a unit of the fourth: 1.2345 may come back as
    // 1.235, off by 0.0005, and 5e-4 of it allows 0.0006. A value of 0 has to come back as exactly
    // 0.
    for (std::size_t k = 0; k < computed.size(); ++k)
        far += std::fabs(reopened[k] - computed[k]) > 5e-4 * std::fabs(computed[k]);
    EXPECT_EQ(far, 0);

    // The framework's open path gives the same map in a window of its own.
    std::fill(projectData().drawdownGrid.begin(), projectData().drawdownGrid.end(), -1.0f);
    ModalDriver quiet;
    CDocument* second = m_template->OpenDocumentFile(path("map.svp"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(quiet.seen().isEmpty());
    EXPECT_EQ(projectData().drawdownGrid, reopened);
    EXPECT_EQ(second->GetTitle(), "map.svp");
    // The framework's open path fills the project and the title but leaves the document's own path
    // at its initial name. Save relies on this to know that nobody has chosen a path here.
    EXPECT_EQ(static_cast<CQuorlinDoc*>(second)->projectPath, "Untitled.svp");
}

TEST_F(DocumentTest, SaveAndBothOpenPathsCarryTheExtensions)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    ProjectData& data = projectData();
    // The value below is meant in feet per day, so the project goes to the user's units for the
    // assignment and back again before it is saved.
    convertUnits(data, kToUserUnits);
    data.aquiferType = kUnconfined;
    data.verticalK = 1; // ft/day; the documented items would lose it
    convertUnits(data, kToCalculationUnits);
    // A key this program does not know is kept as its raw text, so it stands here for extensions
    // written by another program.
    projectExtensions().unknownKeys = { { "later", "[1]" } };
    ModalDriver save;
    save.then("save as", chooseFile(path("ext.svp")));
    command(view(doc), cmd::FileSaveAs);
    ASSERT_TRUE(save.finished());

    // A fresh start's 0.001 in memory and no extensions: the file brings both back.
    data.verticalK = 0.001f;
    projectExtensions() = {};
    ModalDriver open;
    open.then("open", chooseFile(path("ext.svp")));
    command(view(doc), cmd::FileOpen);
    EXPECT_EQ(doc->loadSucceeded, 1);
    // Back to the user's units, in which the value was set, so that it can be compared with 1.
    convertUnits(data, kToUserUnits);
    EXPECT_EQ(data.verticalK, 1.0f);
    EXPECT_EQ(projectExtensions().unknownKeys.size(), 1u);

    // Cleared once more, so that the framework's open path has to bring the key back by itself.
    projectExtensions() = {};
    ModalDriver quiet;
    ASSERT_NE(m_template->OpenDocumentFile(path("ext.svp")), nullptr);
    EXPECT_EQ(projectExtensions().unknownKeys.size(), 1u);
}

// The map options are saved with the project; "maximise" opens its window maximised when
// the main window has room, by File Open and by the framework's open path alike.
TEST_F(DocumentTest, MapOptionsAreSavedAndMaximiseOpensTheMapMaximisedWhenThereIsRoom)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    const MapOptions chosen{MapLevels::niceLog, true, false, true, true, {}};
    // The options are set directly, so the window already open is not maximised by them; they act
    // when a file is opened.
    projectExtensions().map = chosen;
    ModalDriver save;
    save.then("save as", chooseFile(path("big.svp")));
    command(view(doc), cmd::FileSaveAs);
    ASSERT_TRUE(save.finished());
    // Goes from the document to its view and on to the window in the document area. The result is
    // null if that frame is not a QMdiSubWindow.
    const auto frameOfDoc = [](CDocument* d) { return qobject_cast<QMdiSubWindow*>(frameOf(view(d))); };
    ASSERT_NE(frameOfDoc(doc), nullptr);
    EXPECT_FALSE(frameOfDoc(doc)->isMaximized());

    // With the options gone from memory, the ones compared after opening can only come from the
    // file.
    projectExtensions() = {};
    projectData().docFlagB = 0;
    ModalDriver open;
    open.then("open", chooseFile(path("big.svp")));
    command(view(doc), cmd::FileOpen);
    ASSERT_EQ(doc->loadSucceeded, 1);
    EXPECT_EQ(projectExtensions().map, chosen);
    // The state of the window is read only after the pending events have been handled.
    QApplication::processEvents();
    EXPECT_TRUE(frameOfDoc(doc)->isMaximized());

    CDocument* second = m_template->OpenDocumentFile(path("big.svp"));
    ASSERT_NE(second, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(frameOfDoc(second)->isMaximized());

    // A main window too small for a maximised map leaves the window as it opens (the
    // document area maximises a new window while the active one is maximised: none is).
    frameOfDoc(doc)->showNormal();
    // Both windows go back to normal, so that the third cannot inherit a maximised state from the
    // active one.
    frameOfDoc(second)->showNormal();
    // Too small for a maximised map; the file is the same, so the size of the main window makes
    // the difference.
    m_host.window().resize(500, 400);
    QApplication::processEvents();
    CDocument* third = m_template->OpenDocumentFile(path("big.svp"));
    ASSERT_NE(third, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(frameOfDoc(third)->isMaximized());

    // Without the option nothing is maximised either.
    m_host.window().resize(1400, 1200);
    QApplication::processEvents();
    // Opening the third window brought the options back from the file. Only maximise is turned
    // off, and the main window has room again, so a maximised fourth window could not be explained
    // by either.
    projectExtensions().map.maximise = false;
    ModalDriver resave;
    resave.then("save as", chooseFile(path("plain.svp")));
    command(view(third), cmd::FileSaveAs);
    CDocument* fourth = m_template->OpenDocumentFile(path("plain.svp"));
    ASSERT_NE(fourth, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(frameOfDoc(fourth)->isMaximized());
}

TEST_F(DocumentTest, SaveExistingDataIsAskedExactlyWhenThereAreUnsavedChanges)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);

    // Unsaved: asked; No drops the flags, then the dialog sequence runs on this document.
    ModalDriver asked;
    // The question comes before the dialogs. Cancelling the first dialog is enough, as only the
    // question and the start of the sequence matter here.
    asked.then("question", answer(QMessageBox::No)).then("general", click(CFlowDlg::kCancel));
    command(v, cmd::FileNew);
    EXPECT_TRUE(asked.finished());
    ASSERT_FALSE(asked.seen().isEmpty());
    // A message box is recorded with its text after "message: ", a dialog with its class name.
    EXPECT_EQ(asked.seen().first(), "message: Save existing data?");
    // The document's own New works on the same document and opens no second window.
    EXPECT_EQ(m_template->documents().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("test.svp")));

    // Yes saves first (to the proposed test.svp), then the sequence runs.
    ModalDriver yes;
    // The New before this left docFlagB at 1 even though its dialog was cancelled, so the question
    // comes up again.
    yes.then("question", answer(QMessageBox::Yes))
        .then("save as", chooseFile(path("test.svp")))
        .then("general", click(CFlowDlg::kCancel));
    command(v, cmd::FileNew);
    EXPECT_TRUE(yes.finished()) << yes.pending().join(", ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("test.svp")));

    // Right after a save nothing is unsaved: New does not ask. (The new project's first
    // Save asks for its name.)
    paint(v);
    // The chosen name exists from the step before, hence the extra question about replacing it.
    ModalDriver saveNew;
    saveNew.then("save as", chooseFile(path("test.svp"))).then("replace?", answer(QMessageBox::Yes));
    command(v, cmd::FileSave);
    EXPECT_TRUE(saveNew.finished()) << saveNew.seen().join(", ").toStdString();
    // The next New can skip the question only if the save has really cleared the flag.
    ASSERT_EQ(projectData().docFlagB, 0);
    ModalDriver notAsked;
    notAsked.then("general", click(CFlowDlg::kCancel));
    command(v, cmd::FileNew);
    EXPECT_EQ(notAsked.seen(), QStringList{"sorvan::CFlowDlg"});

    // A file stores docFlagB as 1: New right after opening it asks.
    paint(v);
    ModalDriver saveAgain;
    saveAgain.then("save as", chooseFile(path("test.svp"))).then("replace?", answer(QMessageBox::Yes));
    command(v, cmd::FileSave);
    EXPECT_TRUE(saveAgain.finished()) << saveAgain.seen().join(", ").toStdString();
    ModalDriver open;
    open.then("open", chooseFile(path("test.svp")));
    command(v, cmd::FileOpen);
    ASSERT_EQ(doc->loadSucceeded, 1);
    // The same New as before, now after opening a file in place of saving one: the flag read from
    // the file brings the question back.
    ModalDriver afterOpen;
    afterOpen.then("question", answer(QMessageBox::No)).then("general", click(CFlowDlg::kCancel));
    command(v, cmd::FileNew);
    EXPECT_EQ(afterOpen.seen().value(0), "message: Save existing data?");
}

TEST_F(DocumentTest, SaveAnsweredButCancelledKeepsTheProject)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    // A value set by hand that a new project would not keep, so it shows whether the old one was
    // replaced.
    projectData().labelCount = 3;
    ModalDriver driver;
    driver.then("question", answer(QMessageBox::Yes)).then("save as", cancelFileDialog());
    command(view(doc), cmd::FileNew);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(driver.seen().size(), 2) << "no dialog sequence after a save that did not happen";
    // Answering Yes and then cancelling the file dialog gives up the whole command: neither the
    // labels nor the results are lost.
    EXPECT_EQ(projectData().labelCount, 3);
    EXPECT_EQ(projectData().resultsValid, 1);
}

TEST_F(DocumentTest, OpenAnsweredNoClearsOnlyTheUnsavedFlag)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    const QString title = doc->GetTitle();
    ModalDriver driver;
    driver.then("question", answer(QMessageBox::No)).then("open", cancelFileDialog());
    command(view(doc), cmd::FileOpen);
    EXPECT_TRUE(driver.finished());
    const ProjectData& data = projectData();
    // The answer No clears this flag before the file dialog opens, so it stays 0 although no file
    // was opened.
    EXPECT_EQ(data.docFlagB, 0);
    EXPECT_EQ(data.docFlagA, 1);
    EXPECT_EQ(data.hasFileName, 0);
    EXPECT_EQ(data.resultsValid, 1);
    EXPECT_EQ(doc->GetTitle(), title);
    EXPECT_EQ(doc->projectPath, "Untitled.svp");
    // The view is told to draw its map again even though the open was cancelled; the results
    // themselves stay valid.
    EXPECT_EQ(viewLayout().mapDrawn, 0);
}

TEST_F(DocumentTest, OpenFailuresReportAndSetTheDocumentedFlags)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    // Without unsaved changes Open goes straight to the file dialog, and the steps below need not
    // answer a question first.
    projectData().docFlagB = 0;

    // A file that cannot be opened: bound and titled, nothing read.
    const QString missing = path("missing.svp");
    ModalDriver cannotOpen;
    cannotOpen.then("open", [&](QWidget* w) {
        // The dialog insists on an existing file; pick one, then take it away.
        QFile(missing).open(QIODevice::WriteOnly);
        chooseFile(missing)(w);
        // The file has to go within this step: once the step is over, the command goes on to open
        // the chosen path.
        QFile::remove(missing);
    });
    cannotOpen.then("message", answer(QMessageBox::Ok));
    command(v, cmd::FileOpen);
    EXPECT_EQ(cannotOpen.seen().value(1), "message: Not able to open file.");
    // The document takes the name before it tries to read, so a failed open still leaves it bound
    // to the missing file. docFlagA stays 1, because the project in memory was not touched.
    EXPECT_EQ(projectData().hasFileName, 1);
    EXPECT_EQ(projectData().docFlagA, 1);
    EXPECT_EQ(doc->loadSucceeded, 0);
    EXPECT_EQ(doc->GetTitle(), "missing.svp");

    // A file that ends inside the well list: the end-of-file error with a stop icon.
    ModalDriver save;
    save.then("save as", chooseFile(path("whole.svp")));
    command(v, cmd::FileSaveAs);
    QByteArray bytes = fileBytes(path("whole.svp"));
    ASSERT_GT(bytes.size(), 140);
    QFile cut(path("cut.svp"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The well count is at byte 101, by the sum in ARefusedFileChangesNothing below, so a cut at
    // 140 comes shortly after it and leaves the header whole.
    cut.write(bytes.left(140));
    cut.close();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalDriver cutOpen;
    cutOpen.then("open", chooseFile(path("cut.svp"))).then("message", [&](QWidget* w) {
        icon = qobject_cast<QMessageBox*>(w)->icon();
        answer(QMessageBox::Ok)(w);
    });
    command(v, cmd::FileOpen);
    EXPECT_EQ(cutOpen.seen().value(1), "message: An attempt was made to access an unnamed file past its end.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    // Unlike the missing file, a partly read one has already overwritten the project. docFlagA is
    // therefore 0, and the paint below must compute nothing.
    EXPECT_EQ(projectData().docFlagA, 0);
    EXPECT_EQ(projectData().hasFileName, 1);
    EXPECT_EQ(doc->loadSucceeded, 0);
    // Nothing is computed for the partly read project.
    paint(v);
    EXPECT_EQ(projectData().resultsValid, 0);
}

TEST_F(DocumentTest, ARefusedFileChangesNothing)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    ModalDriver save;
    save.then("save as", chooseFile(path("mine.svp")));
    command(v, cmd::FileSaveAs);
    // Item 17, the well count, of the initial project's file: after the 5-byte title, 7
    // words and 6 numbers of 13 bytes, and the two grid counts.
    QByteArray bytes = fileBytes(path("mine.svp"));
    // The title "test" takes a length byte and 4 characters: 5 + 14 + 78 + 4 = 101.
    const int wellCountAt = 5 + 7 * 2 + 6 * 13 + 2 * 2;
    // Checks the offset before it is used: the initial project has one well, and the low byte of a
    // word comes first. If the layout of the file changes, the test stops here.
    ASSERT_EQ(bytes.at(wellCountAt), 1);
    // Only the count changes, and the reader has to refuse it before it touches the project in
    // memory.
    bytes[wellCountAt] = 60;
    QFile refused(path("sixty.svp"));
    ASSERT_TRUE(refused.open(QIODevice::WriteOnly));
    refused.write(bytes);
    refused.close();

    // A copy of the whole project, not a reference, since the open works on the same shared
    // object.
    const ProjectData before = projectData();
    const QString title = doc->GetTitle();
    ModalDriver open;
    QString message;
    open.then("open", chooseFile(path("sixty.svp"))).then("message", readAndAnswer(message));
    command(v, cmd::FileOpen);
    EXPECT_TRUE(open.finished());
    EXPECT_FALSE(message.isEmpty());
    // A refused file changes neither the path nor the title, whereas a file that is missing or
    // ends too early does bind the document.
    EXPECT_EQ(doc->projectPath, path("mine.svp"));
    EXPECT_EQ(doc->GetTitle(), title);
    EXPECT_EQ(projectData().wellCount, before.wellCount);
    EXPECT_EQ(projectData().drawdownGrid, before.drawdownGrid);
    EXPECT_EQ(projectData().docFlagA, before.docFlagA);

    // Save still writes the user's own file, not the refused one.
    projectData().docFlagB = 1;
    command(v, cmd::FileSave);
    // The flag was set to enable Save. Had the refused path been taken over, this save would have
    // changed the bytes of that file.
    EXPECT_EQ(fileBytes(path("sixty.svp")), bytes);
}

// A block nested far deeper than any key reads used to overflow the stack while its unknown
// key was kept; the desktop reads through the same reader as sorvan-batch.
TEST_F(DocumentTest, AnExtensionBlockNestedTooDeeplyIsRefusedWithItsReason)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    ModalDriver save;
    save.then("save as", chooseFile(path("mine.svp")));
    command(v, cmd::FileSaveAs);
    // The file is written from a copy, which keeps the project in memory as it is for the
    // comparison further down.
    ProjectData documented = projectData();
    std::ostringstream out(std::ios::binary);
    // The documented items come first and the extension block after them, introduced by its marker
    // text. It is put together by hand because it needs a nesting that no project in memory has.
    Archive archive(out);
    serializeProject(archive, documented);
    archive.writeText("SORVAN-EXTENSIONS");
    // One million opening brackets and as many closing ones: the text is balanced, so its depth is
    // the only reason to refuse it.
    archive.writeText(R"({"version":1,"later":)" + std::string(1'000'000, '[') + std::string(1'000'000, ']') + "}");
    QFile deep(path("deep.svp"));
    ASSERT_TRUE(deep.open(QIODevice::WriteOnly));
    deep.write(QByteArray::fromStdString(out.str()));
    deep.close();

    const ProjectData before = projectData();
    ModalDriver open;
    QString message;
    open.then("open", chooseFile(path("deep.svp"))).then("message", readAndAnswer(message));
    command(v, cmd::FileOpen);
    EXPECT_TRUE(open.finished());
    EXPECT_TRUE(message.contains(QStringLiteral("nested more than 100 levels deep"))) << message.toStdString();
    EXPECT_EQ(projectData().drawdownGrid, before.drawdownGrid);
    // Nothing of the block may be kept, not even the key that holds the nested value.
    EXPECT_TRUE(projectExtensions().unknownKeys.empty());
}

TEST_F(DocumentTest, AFileThatCannotBeCreatedKeepsTheUnsavedFlag)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    // A plain file where the folder should be.
    QFile(path("afile")).open(QIODevice::WriteOnly);
    // A plain file cannot be a folder, so creating x.svp below it fails for every user, root
    // included.
    const QString target = path("afile/x.svp");
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalDriver driver;
    driver.then("save as", chooseFile(target));
    driver.then("message", [&](QWidget* w) {
        icon = qobject_cast<QMessageBox*>(w)->icon();
        answer(QMessageBox::Ok)(w);
    });
    command(view(doc), cmd::FileSaveAs);
    EXPECT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    EXPECT_EQ(driver.seen().value(1), "message: Not able to create file.");
    // A file that cannot be created is shown with a warning, while the end-of-file error on
    // reading has the stop icon.
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(projectData().docFlagB, 1);
    // The document takes the chosen name although nothing was written; docFlagB stays 1, so the
    // project still counts as unsaved.
    EXPECT_EQ(projectData().hasFileName, 1);
    EXPECT_EQ(doc->GetTitle(), QFileInfo(target).fileName());
    EXPECT_EQ(doc->titleToolTip(), QDir::toNativeSeparators(target));
    EXPECT_TRUE(doc->IsModified());
}

// Makes the file at path one this process may not write: read-only for an ordinary user,
// immutable for root (whom permission bits do not stop). False when neither can be done.
bool makeUnwritable(const QString& path)
{
    if (::geteuid() != 0)
        return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Opening for reading is enough, since the attributes are changed through ioctl and not by
    // writing to the file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The present flags are read first, so that setting the immutable one keeps the others.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags |= FS_IMMUTABLE_FL;
        // This fails on a file system without such attributes or in a process without the right to
        // set them. The result is then false, and the test is skipped.
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

void makeWritableAgain(const QString& path)
{
    // Undoes both ways of makeUnwritable. The file can still be opened for reading in either case.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    int flags = 0;
    // If the flags cannot be read or the file is not immutable, only the permissions below are
    // restored.
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0)
        ::close(fd);
    // This must come after the flag is cleared, because the permissions of an immutable file
    // cannot be changed.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A file the user may not write is refused though its folder would let it be replaced, is
// named with the reason, and stays as it was.
TEST_F(DocumentTest, AFileThatIsNotWritableIsRefusedAndKept)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    ModalDriver saveAs;
    saveAs.then("save as", chooseFile(path("locked.svp")));
    command(view(doc), cmd::FileSaveAs);
    ASSERT_TRUE(saveAs.finished()) << saveAs.seen().join(", ").toStdString();
    QFile saved(path("locked.svp"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The bytes before the refused save, compared with what is left after it.
    const QByteArray before = saved.readAll();
    saved.close();
    if (!makeUnwritable(path("locked.svp")))
        GTEST_SKIP() << "cannot make a file unwritable for this user on this file system";

    // Save again, to the same file, without a dialog.
    doc->SetModifiedFlag(true);
    QString message;
    ModalDriver driver;
    driver.then("message", readAndAnswer(message));
    command(view(doc), cmd::FileSave);
    // The outcome and the bytes are collected first and the file is made writable again before
    // they are checked. An immutable file left behind could not be removed with the temporary
    // folder.
    const bool finished = driver.finished();
    QFile file(path("locked.svp"));
    const QByteArray left = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    makeWritableAgain(path("locked.svp"));
    EXPECT_TRUE(finished) << driver.seen().join(", ").toStdString();
    // The message names the full path and the reason after an empty line, which the plain "Not
    // able to create file." for a missing folder does not do.
    EXPECT_EQ(message, QStringLiteral("Not able to create file.\n\n%1: is not writable").arg(path("locked.svp")))
        << driver.seen().join(", ").toStdString();
    EXPECT_EQ(left, before);
}

// A target that is there but may not be replaced is named with the reason: a symbolic
// link loop here (the not-writable file needs an ordinary user; the writer's own tests
// and sorvan-batch's run that case). Nothing is written.
TEST_F(DocumentTest, ATargetThatMayNotBeReplacedIsNamedWithTheReason)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    // The first argument is the target and the second the link: a.svp points to b.svp and b.svp
    // back to a.svp. The targets are relative and are looked up in the folder of the links.
    ASSERT_TRUE(QFile::link(QStringLiteral("b.svp"), path("a.svp")));
    ASSERT_TRUE(QFile::link(QStringLiteral("a.svp"), path("b.svp")));
    QString message;
    ModalDriver driver;
    driver.then("save as", chooseFile(path("a.svp")));
    driver.then("message", readAndAnswer(message));
    command(view(doc), cmd::FileSaveAs);
    EXPECT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    EXPECT_EQ(message, QStringLiteral("Not able to create file.\n\n%1: Too many levels of symbolic links").arg(path("a.svp")));
    // Both are still links, so neither was replaced by a regular file.
    EXPECT_TRUE(QFileInfo(path("a.svp")).isSymLink() && QFileInfo(path("b.svp")).isSymLink());
    EXPECT_EQ(projectData().docFlagB, 1);
}

TEST_F(DocumentTest, ParameterCommandsMarkTheProjectOnlyWhenContinued)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    ProjectData& data = projectData();
    // Values other than 0, so that it can be seen whether a command keeps the labels and the label
    // mode or resets them.
    data.labelCount = 2;
    data.labelMode = 1;
    data.docFlagB = 0;
    // The project's own flag and the framework's are separate, and both have to start cleared for
    // the checks below.
    doc->SetModifiedFlag(false);
    const float transmissivity = data.transmissivity;

    // Both commands have to leave the project alone when their dialog is cancelled. This includes
    // the units, which are converted for the dialog and have to be converted back.
    for (int id : {cmd::AquiferProperties, cmd::Wells}) {
        SCOPED_TRACE(id);
        ModalDriver cancelled;
        cancelled.then("dialog", escape());
        command(v, id);
        EXPECT_TRUE(cancelled.finished());
        EXPECT_EQ(data.labelCount, 2);
        EXPECT_EQ(data.labelMode, 1);
        EXPECT_EQ(data.resultsValid, 1);
        EXPECT_EQ(data.docFlagB, 0);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(data.unitState, kCalculationUnits);
        EXPECT_FLOAT_EQ(data.transmissivity, transmissivity);
    }

    ModalDriver aquifer;
    // Continue without a change to any value still counts as a change: the labels go, the results
    // become invalid and the project is marked as unsaved.
    aquifer.then("aquifer", click(CConDlg::kContinue));
    command(v, cmd::AquiferProperties);
    EXPECT_EQ(aquifer.seen(), QStringList{"sorvan::CConDlg"});
    EXPECT_EQ(data.labelCount, 0);
    EXPECT_EQ(data.labelMode, 0);
    EXPECT_EQ(data.resultsValid, 0);
    EXPECT_EQ(data.docFlagA, 1);
    EXPECT_EQ(data.docFlagB, 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(data.unitState, kCalculationUnits);
    // The dialog showed and took back the user's units: one round trip changes nothing.
    EXPECT_FLOAT_EQ(data.transmissivity, transmissivity);

    // Makes the results valid again, so that the 0 after the wells dialog can come only from that
    // command.
    paint(v);
    ModalDriver wells;
    wells.then("wells", click(kWellsContinue));
    command(v, cmd::Wells);
    EXPECT_EQ(wells.seen(), QStringList{"sorvan::CWellDlg"});
    EXPECT_EQ(data.resultsValid, 0);
}

TEST_F(DocumentTest, TheFrameworksOpenPathAcceptsEmptyFilesAndRefusesBrokenOnes)
{
    // Opening for writing creates the file with no bytes, and the temporary object closes it at
    // once.
    QFile(path("empty.svp")).open(QIODevice::WriteOnly);
    ModalDriver quiet;
    CDocument* empty = m_template->OpenDocumentFile(path("empty.svp"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(quiet.seen().isEmpty());
    EXPECT_EQ(empty->GetTitle(), "empty.svp");
    EXPECT_FALSE(empty->IsModified());
    // Removes the window, so that the broken file is opened with no other document around.
    delete frameOf(view(empty));
    QApplication::processEvents();

    QFile broken(path("broken.svp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The length is given because the literal holds zero bytes, at the first of which a C string
    // would end. The file stops long before the items of a project are complete.
    broken.write("\x04test\xc8\x00\x01\x00", 9);
    broken.close();
    projectData().jobTitle = "kept";
    ModalDriver driver;
    driver.then("message", answer(QMessageBox::Ok));
    // A file that cannot be read gives no document at all, and the title set above shows that the
    // project in memory was not changed.
    EXPECT_EQ(m_template->OpenDocumentFile(path("broken.svp")), nullptr);
    EXPECT_EQ(driver.seen(), QStringList{"message: Unexpected file format."});
    EXPECT_EQ(projectData().jobTitle, "kept");
}

TEST_F(DocumentTest, TheFrameworksSaveTouchesNeitherTheUnsavedFlagNorTheBinding)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    // Called directly, as the framework does, and not through the Save command. Only the
    // document's own commands clear docFlagB and set hasFileName.
    ASSERT_TRUE(doc->OnSaveDocument(path("framework.svp")));
    EXPECT_TRUE(QFileInfo::exists(path("framework.svp")));
    EXPECT_EQ(projectData().docFlagB, 1);
    EXPECT_EQ(projectData().hasFileName, 0);
}

TEST_F(DocumentTest, SaveNeverWritesAPathNobodyChoseInThisDocument)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    ModalDriver save;
    save.then("save as", chooseFile(path("first.svp")));
    command(view(doc), cmd::FileSaveAs);
    ASSERT_EQ(projectData().hasFileName, 1);

    // A second window opened by the framework keeps hasFileName, but its own path is only
    // the initial name: Save asks rather than writing Untitled.svp.
    CDocument* second = m_template->OpenDocumentFile(path("first.svp"));
    ASSERT_NE(second, nullptr);
    CQuorlinView* v = view(second);
    paint(v);
    // Save is enabled through hasFileName, left over from the first window, and through docFlagB,
    // which the file stores as 1.
    EXPECT_TRUE(state(v, cmd::FileSave).enabled());
    ModalDriver asked;
    asked.then("save as", chooseFile(path("second.svp")));
    command(v, cmd::FileSave);
    EXPECT_EQ(asked.seen(), QStringList{"QFileDialog"});
    EXPECT_TRUE(QFileInfo::exists(path("second.svp")));
    // The initial name is no choice of the user's and must not turn into a file.
    EXPECT_FALSE(QFileInfo::exists(path("Untitled.svp")));
}

// New keeps the document bound to the saved file (hasFileName stays 1, so Save stays
// enabled), but the new project's first Save asks for a name rather than writing over
// the previous project's file.
TEST_F(DocumentTest, SaveAfterNewAsksBeforeWritingOverThePreviousProject)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    ModalDriver save;
    save.then("save as", chooseFile(path("first.svp")));
    command(v, cmd::FileSaveAs);
    ASSERT_TRUE(save.finished());
    // The bytes of the previous project's file, which must be the same at the end.
    const QByteArray first = fileBytes(path("first.svp"));

    ModalDriver renew;
    // No question has to be answered first, since the save has just cleared docFlagB.
    renew.then("general", click(CFlowDlg::kCancel));
    command(v, cmd::FileNew);
    ASSERT_TRUE(renew.finished()) << renew.seen().join(", ").toStdString();
    EXPECT_EQ(doc->GetTitle(), "Untitled");
    // Makes the new project differ from the saved one, so that writing over first.svp would show
    // in its bytes.
    projectData().jobTitle = "another";
    EXPECT_TRUE(state(v, cmd::FileSave).enabled());

    QString proposed;
    ModalDriver asked;
    asked.then("save as", [&](QWidget* w) {
        // Read before the path is chosen. If the field is not found, the text stays empty and the
        // check on the proposal fails instead of the program.
        if (auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            proposed = edit->text();
        return chooseFile(path("second.svp"))(w);
    });
    command(v, cmd::FileSave);
    EXPECT_EQ(asked.seen(), QStringList{"QFileDialog"});
    // The proposal is the fixed name again, not that of the previous project's file.
    EXPECT_EQ(proposed, "test.svp");
    EXPECT_EQ(fileBytes(path("first.svp")), first);
    EXPECT_TRUE(QFileInfo::exists(path("second.svp")));
}

// New keeps the documented fields as the dialogs' starting values, the unconfined ones
// included, but none of the previous project's extensions, which no dialog of New shows.
TEST_F(DocumentTest, NewStartsWithoutThePreviousProjectsExtensions)
{
    ModalDriver first;
    defineProject(first, kUnconfined);
    CQuorlinDoc* doc = newDocument(first);
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    ProjectData& data = projectData();
    data.verticalK = 0.5f;
    data.specificYield = 0.2f;
    // The two values were set directly, so the results have to be marked out of date, or the paint
    // would draw the old map.
    doc->MarkProjectChanged();
    paint(v);
    ASSERT_EQ(data.resultsValid, 1);
    const std::vector<float> documented = data.drawdownGrid;

    ProjectExtensions& extensions = projectExtensions();
    extensions.schedules = {{0, {{0, 100}, {0.01f, 0}}}};
    extensions.hydrographPoints = {{"P", 10, 10}};
    // The line lies a million units away from the origin, far from the plot. Here it only matters
    // that the list is not empty.
    extensions.boundaries.lines = {{BoundaryKind::constantHead, -1e6f, -1e6f, 1e6f, -1e6f}};
    extensions.crs = "EPSG:32633";
    extensions.wellFunctions.set = WellFunctionSet::exact;
    extensions.map.legend = true;
    extensions.unknownKeys = {{"later", "[1]"}};
    // New must not stop at the question about unsaved data.
    data.docFlagB = 0;

    ModalDriver renew;
    defineProject(renew, kUnconfined);
    command(v, cmd::FileNew);
    ASSERT_TRUE(renew.finished()) << renew.pending().join(", ").toStdString();
    // A new project computes with the exact functions, and has nothing else of the old one.
    ProjectExtensions fresh;
    fresh.wellFunctions.set = WellFunctionSet::exact;
    // Compares the whole set with a fresh one, so any member that New forgets to reset makes this
    // fail.
    EXPECT_EQ(projectExtensions(), fresh);
    EXPECT_TRUE(projectExtensions().outputTimes.empty());
    EXPECT_EQ(data.verticalK, 0.5f);
    EXPECT_EQ(data.specificYield, 0.2f);
    paint(v);
    ASSERT_EQ(data.resultsValid, 1);
    // Both maps are computed from the same input with the same functions, so they have to agree
    // exactly, not just within a tolerance.
    EXPECT_EQ(data.drawdownGrid, documented);
}

TEST_F(DocumentTest, NewAndOpenEndTheHydrographPointMode)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    ModalDriver save;
    save.then("save as", chooseFile(path("points.svp")));
    command(v, cmd::FileSaveAs);
    ASSERT_TRUE(save.finished());

    const ViewLayout& layout = viewLayout();
    // The middle of the plot. The layout counts y upwards and the client area downwards on a
    // height of 1000, so logical 570 becomes pixel 430.
    const QPoint inside((layout.plotX0 + layout.plotX1) / 2, 1000 - (layout.plotY0 + layout.plotY1) / 2);
    // The map is painted first, because a click on a map that is not computed would show nothing
    // about the mode. A failed ASSERT leaves only this lambda, not the test.
    const auto clickAddsNoPoint = [&] {
        paint(v);
        ASSERT_EQ(projectData().resultsValid, 1);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, inside);
        EXPECT_TRUE(projectExtensions().hydrographPoints.empty());
    };

    command(v, cmd::HydrographPointMode);
    // The mode has to be on before the command, or finding it off afterwards would prove nothing.
    ASSERT_TRUE(state(v, cmd::HydrographPointMode).checked());
    ModalDriver open;
    open.then("open", chooseFile(path("points.svp")));
    command(v, cmd::FileOpen);
    ASSERT_EQ(doc->loadSucceeded, 1);
    EXPECT_FALSE(state(v, cmd::HydrographPointMode).checked());
    clickAddsNoPoint();

    command(v, cmd::HydrographPointMode);
    ASSERT_TRUE(state(v, cmd::HydrographPointMode).checked());
    // The open has set this to 1 from the file; cleared, it lets New go on without asking.
    projectData().docFlagB = 0;
    ModalDriver renew;
    defineProject(renew);
    command(v, cmd::FileNew);
    ASSERT_TRUE(renew.finished()) << renew.pending().join(", ").toStdString();
    EXPECT_FALSE(state(v, cmd::HydrographPointMode).checked());
    clickAddsNoPoint();
}

TEST_F(DocumentTest, ClosingAModifiedWindowAsksToSaveChangesToUntitled)
{
    CQuorlinDoc* doc = computedProject();
    ASSERT_NE(doc, nullptr);
    ModalDriver driver;
    driver.then("question", answer(QMessageBox::Cancel));
    frameOf(view(doc))->close();
    // This is the framework's question on closing a window, with another text than the one the
    // document's own New and Open ask.
    EXPECT_EQ(driver.seen(), QStringList{"message: Save changes to Untitled?"});
    EXPECT_EQ(m_template->documents().size(), 1);

    ModalDriver no;
    no.then("question", answer(QMessageBox::No));
    frameOf(view(doc))->close();
    // The frame goes first, then the document with its last view.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_template->documents().isEmpty());
    const ProjectData& data = projectData();
    // Once the last document is gone, the shared project is reset, so that nothing of it carries
    // over to the next one.
    EXPECT_EQ(data.resultsValid, 0);
    EXPECT_EQ(data.docFlagA, 0);
    EXPECT_EQ(data.docFlagB, 0);
}

}  // namespace
}  // namespace sorvan::test
