// SPDX-License-Identifier: MIT
// Start-up as main() runs it: the project clock, the profile, the command line.
#include "apptestsupport.h"

#include "framework/commandids.h"
#include "framework/recentfilelist.h"
#include "model/projectdata.h"
#include "document/mapprinting.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QSettings>

#include <ctime>

namespace sorvan::test {
namespace {

TEST(StartUp, WithoutArgumentsCreatesANewDocument)
{
    // Zeroed first, so a time left by an earlier start cannot pass the range check below.
    projectData().startTime = projectData().endTime = 0;
    const auto before = static_cast<std::int32_t>(std::time(nullptr));
    StartedApp started;
    // Start-up may cross a second boundary, so the clock is read on both sides: with readings of
    // 100 and 102, a start time of 100, 101 or 102 passes.
    const auto after = static_cast<std::int32_t>(std::time(nullptr));
    EXPECT_GE(projectData().startTime, before);
    EXPECT_LE(projectData().startTime, after);
    EXPECT_EQ(projectData().endTime, projectData().startTime);

    ASSERT_TRUE(started.started);
    // The new document's dialog sequence opens at once; cancelling it still leaves the
    // new window with the initial project.
    ASSERT_FALSE(started.watcher.seen.empty());
    // The assertion above guards this index; an empty list would be read out of range.
    EXPECT_EQ(started.watcher.seen[0].className, QStringLiteral("sorvan::CFlowDlg"));
    ASSERT_NE(started.frame(), nullptr);
    ASSERT_NE(started.frame()->activeDocument(), nullptr);
    EXPECT_EQ(started.frame()->windowTitle(), QStringLiteral("Sorvan - Untitled"));
    EXPECT_TRUE(started.frame()->isVisible());
    EXPECT_EQ(started.windowCount(), 1);
    EXPECT_EQ(started.app->docTemplate()->documents().size(), 1);
    EXPECT_EQ(started.frame()->currentMenuId(), 3);
}

TEST(StartUp, WithAProjectFileOpensItWithoutTheNewProjectDialogs)
{
    // The directory macro must expand to a string literal, since it is joined to the file name at
    // compile time.
    const QString path = QStringLiteral(SORVAN_EXAMPLES_DIR "/theis-confined.svp");
    StartedApp started({QStringLiteral("sorvan"), path});
    ASSERT_TRUE(started.started);
    EXPECT_TRUE(started.watcher.seen.empty());
    EXPECT_EQ(started.windowCount(), 1);
    EXPECT_EQ(started.frame()->windowTitle(), QStringLiteral("Sorvan - theis-confined.svp"));
    // The framework's open path remembers the file.
    ASSERT_FALSE(started.app->recentFiles()->paths().isEmpty());
    // The list holds absolute paths, so the expected path is made absolute before comparing.
    EXPECT_EQ(started.app->recentFiles()->paths().first(), QFileInfo(path).absoluteFilePath());
}

TEST(StartUp, OpenWithoutADocumentOffersTheTemplatesFilterAndOpensTheChoice)
{
    StartedApp started;
    // Starting without arguments has opened a new document; it is closed and its deferred deletion
    // flushed so the test begins with no window.
    started.app->docTemplate()->CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(started.windowCount(), 0);

    const QString path = QStringLiteral(SORVAN_EXAMPLES_DIR "/unconfined.svp");
    QStringList filters;
    // The step is queued before the command is routed, because route() does not return until the
    // modal file dialog is closed.
    ModalDriver open;
    open.then(QStringLiteral("open dialog"), [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "expected a file dialog";
        // Copied out while the dialog is still open, for the comparison after it has closed.
        filters = dialog->nameFilters();
        chooseFile(path)(dialog);
    });
    EXPECT_TRUE(started.frame()->route(cmd::FileOpen));
    EXPECT_EQ(filters, (QStringList{"Sorvan Files (*.svp)", "All Files (*)"}));
    EXPECT_EQ(started.windowCount(), 1);
    EXPECT_EQ(started.frame()->windowTitle(), QStringLiteral("Sorvan - unconfined.svp"));
}

TEST(StartUp, PrintSwitchPrintsTheProjectAndEnds)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("map.pdf"));
    // A reference to the printer that start-up itself prints with, so the PDF settings must be in
    // place before StartedApp is built.
    QPrinter& printer = mapPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    StartedApp started(
        {QStringLiteral("sorvan"), QStringLiteral("-p"), QStringLiteral(SORVAN_EXAMPLES_DIR "/theis-confined.svp")});
    // Cleared so that later printing does not aim at a file in this test's temporary directory,
    // which is removed at the end.
    printer.setOutputFileName(QString());
    // Not started, yet exit code 0: printing was the whole job. The damaged file below also ends
    // the start, but with code 1.
    EXPECT_FALSE(started.started);
    EXPECT_EQ(started.app->exitCode(), 0);
    EXPECT_TRUE(started.watcher.seen.empty());
    // QFileInfo gives size 0 for a missing file, so this covers both a missing and an empty PDF.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(started.windowCount(), 0);
}

TEST(StartUp, WithADamagedFileOpensNoWindow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.svp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a project\n");
    // Closing flushes the text to disk before start-up reads it.
    file.close();

    StartedApp started({QStringLiteral("sorvan"), path});
    EXPECT_FALSE(started.started);
    EXPECT_EQ(started.app->exitCode(), 1);
    // Exactly one message is expected, so the failure is not reported a second time on the way
    // out.
    ASSERT_EQ(started.watcher.seen.size(), 1u);
    EXPECT_EQ(started.watcher.seen[0].text, QStringLiteral("Unexpected file format."));
    EXPECT_EQ(started.watcher.seen[0].title, QStringLiteral("Sorvan"));
    EXPECT_EQ(started.windowCount(), 0);
    EXPECT_TRUE(started.app->docTemplate()->documents().isEmpty());
}

TEST(StartUp, ProfileIsReadAtStartAndKeptInAnIniFile)
{
    // Created before the application, because a start without a file opens the new document's
    // dialogs.
    ModalWatcher watcher;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("sorvan.ini"));
    {
        // The inner scope matters: QSettings writes its values out when destroyed, so the file is
        // complete before the application reads it.
        QSettings seed(ini, QSettings::IniFormat);
        seed.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/data/b.svp"));
        seed.setValue(QStringLiteral("Recent File List/File2"), QStringLiteral("/data/a.svp"));
        seed.setValue(QStringLiteral("Settings/PreviewPages"), 2);
    }
    {
        QApplication::setQuitOnLastWindowClosed(false);
        // Destroyed at the end of this block, so the profile is checked only after the application
        // has gone.
        CQuorlinApp app(ini);
        ASSERT_TRUE(app.InitInstance({QStringLiteral("sorvan")}));
        EXPECT_EQ(app.recentFiles()->paths(), (QStringList{"/data/b.svp", "/data/a.svp"}));
        EXPECT_EQ(app.previewPages(), 2);
        // Differs from the seeded 2, so the final check can tell a written value from the old one.
        app.setPreviewPages(1);
        // The framework's open and save paths put a file at the top of the list.
        app.mainFrame()->activeDocument()->SetPathName(QStringLiteral("/data/a.svp"));
        // With the flags cleared, no document counts as having unsaved changes when the
        // application is torn down.
        for (CDocument* doc : app.docTemplate()->documents())
            doc->SetModifiedFlag(false);
    }
    QSettings written(ini, QSettings::IniFormat);
    // The list was b, a; naming the document a.svp moves that entry up, giving a, b. It is not
    // added twice, hence no File3.
    EXPECT_EQ(written.value(QStringLiteral("Recent File List/File1")).toString(), QStringLiteral("/data/a.svp"));
    EXPECT_EQ(written.value(QStringLiteral("Recent File List/File2")).toString(), QStringLiteral("/data/b.svp"));
    EXPECT_FALSE(written.contains(QStringLiteral("Recent File List/File3")));
    EXPECT_EQ(written.value(QStringLiteral("Settings/PreviewPages")).toInt(), 1);
}

TEST(RecentFileList, KeepsFourMostRecentFirstEachOnce)
{
    QTemporaryDir dir;
    QSettings profile(dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
    CRecentFileList list(&profile, 4);
    // After the fifth path the list is 5, 4, 3, 2 and 1 has dropped out. Adding 3 again moves it
    // to the front: 3, 5, 4, 2.
    for (const char* path : {"/p/1.svp", "/p/2.svp", "/p/3.svp", "/p/4.svp", "/p/5.svp", "/p/3.svp"})
        list.Add(QString::fromLatin1(path));
    EXPECT_EQ(list.paths(), (QStringList{"/p/3.svp", "/p/5.svp", "/p/4.svp", "/p/2.svp"}));

    CRecentFileList reread(&profile, 4);
    // A new list does not load itself. The entries are already in the profile, although the test
    // calls nothing but Add() on the first list.
    reread.ReadList();
    EXPECT_EQ(reread.paths(), list.paths());
    // Profile keys count from 1, so File4 is the oldest of the four.
    EXPECT_EQ(profile.value(QStringLiteral("Recent File List/File4")).toString(), QStringLiteral("/p/2.svp"));
}

TEST(RecentFileList, DisplayNamesAreShortenedToThirtyCharacters)
{
    // Without a profile the list lives in memory only.
    CRecentFileList list(nullptr, 4);
    list.Add(QStringLiteral("/short/a.svp"));
    list.Add(QStringLiteral("/a/very/long/folder/name/for/projects/site-b.svp"));
    // The newest path has index 0, so the first one added is now at 1. Its 12 characters fit and
    // stay unchanged.
    EXPECT_EQ(list.GetDisplayName(1), QStringLiteral("/short/a.svp"));
    const QString shortened = list.GetDisplayName(0);
    // The path has 48 characters; the limit of 30 includes the three dots, and the file name at
    // the end survives.
    EXPECT_EQ(shortened.size(), 30);
    EXPECT_TRUE(shortened.startsWith(QStringLiteral("...")));
    EXPECT_TRUE(shortened.endsWith(QStringLiteral("/site-b.svp")));
}

}  // namespace
}  // namespace sorvan::test
