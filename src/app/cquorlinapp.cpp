// SPDX-License-Identifier: MIT
// The application: start-up order, the profile, the document template and its own commands.
#include "app/cquorlinapp.h"

#include "app/appresources.h"
#include "app/cmainframe.h"
#include "framework/commandids.h"
#include "framework/dialogs.h"
#include "framework/document.h"
#include "framework/recentfilelist.h"
#include "dialogs/aboutdlg.h"
#include "document/cquorlindoc.h"
#include "model/projectdata.h"
#include "document/cquorlinview.h"
#include "document/mapprinting.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPalette>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

#include <ctime>

namespace sorvan {

namespace {

// Carries the program from start-up to shutdown. InitInstance sets up the project data, the
// profile, the document template and the main frame, then lets ProcessShellCommand act on the
// arguments; its result decides whether the caller enters the event loop. While the program runs,
// OnCmdMsg answers the commands routed here and passes them to the On... handlers, which work
// through the same template and frame. ExitInstance writes the settings back, and the destructor
// calls it before taking the objects down.
constexpr int kRecentFileCount = 4;
const char* const kSettingsSection = "Settings";
const char* const kPreviewPagesEntry = "PreviewPages";

// Returned by reference so that the constructor and destructor can assign to the static through
// the call.
CQuorlinApp*& theApp()
{
    static CQuorlinApp* app = nullptr;
    return app;
}

}  // namespace

CQuorlinApp::CQuorlinApp(const QString& profilePath, QObject* parent)
    : QObject(parent), m_profilePath(profilePath.isEmpty() ? defaultProfilePath() : profilePath)
{
    const auto now = static_cast<std::int32_t>(std::time(nullptr));
    projectData().startTime = now;
    projectData().endTime = now;
    theApp() = this;
}

CQuorlinApp::~CQuorlinApp()
{
    // The settings are written first, while the profile and the recent file list still exist.
    ExitInstance();
    // The frame has no parent, so it is deleted by hand, and before the template, to which it
    // holds a plain pointer.
    delete m_mainFrame;
    m_template.reset();
    // Cleared only if it is still this object's list, which is about to be freed; a list
    // registered by someone else stays.
    if (recentFileList() == m_recentFiles.get())
        setRecentFileList(nullptr);
    if (theApp() == this)
        theApp() = nullptr;
}

QString CQuorlinApp::defaultProfilePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("sorvan.ini"));
}

// False does not always mean failure: a finished print run also returns it, and exitCode() tells
// the two apart.
bool CQuorlinApp::InitInstance(const QStringList& arguments)
{
    setDialogColours();
    // The clipboard needs no set-up of its own here: Qt's is ready with the application.

    if (!initProjectData(projectData())) {
        AfxMessageBox(nullptr, QStringLiteral("Not enough memory to set up the project."), QMessageBox::Critical);
        return false;
    }

    LoadStdProfileSettings(kRecentFileCount);

    m_template = std::make_unique<CDocTemplate>(
        res::docTemplateString(), [] { return new CQuorlinDoc(); },
        [](CDocument* document) { return new CQuorlinView(document); });

    m_mainFrame = new CMainFrame(this);
    // Template and frame must know each other before ProcessShellCommand opens the first document.
    m_mainFrame->setDocTemplate(m_template.get());
    m_template->setFrameHost(m_mainFrame);
    if (!m_mainFrame->Create()) {
        delete m_mainFrame;
        // Keeps the destructor from deleting the frame a second time.
        m_mainFrame = nullptr;
        return false;
    }
    m_mainFrame->update();

    return ProcessShellCommand(arguments);
}

void CQuorlinApp::setDialogColours()
{
    // The classic light grey dialog face with black text, for dialogs only; edit fields
    // keep their white base, so the dialogs read as they always have.
    QPalette palette = QApplication::palette();
    const QColor face(192, 192, 192);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    // The class name limits this palette to widgets derived from QDialog; the main window keeps
    // its own.
    QApplication::setPalette(palette, "QDialog");
}

void CQuorlinApp::LoadStdProfileSettings(int recentFileCount)
{
    m_profile = std::make_unique<QSettings>(m_profilePath, QSettings::IniFormat);
    // The list works on the profile through a plain pointer, so the profile is created first; the
    // member order also destroys it last.
    m_recentFiles = std::make_unique<CRecentFileList>(m_profile.get(), recentFileCount);
    m_recentFiles->ReadList();
    setRecentFileList(m_recentFiles.get());
    // A missing or non-numeric entry gives 0.
    m_previewPages = m_profile->value(QStringLiteral("%1/%2").arg(kSettingsSection, kPreviewPagesEntry), 0).toInt();
}

void CQuorlinApp::ExitInstance()
{
    // Makes a second call harmless, as when the destructor follows an explicit call. Without a
    // profile, start-up stopped before LoadStdProfileSettings and there is no list to write
    // either.
    if (m_exited || !m_profile)
        return;
    m_exited = true;
    m_recentFiles->WriteList();
    // Zero is not written; an entry already in the file is then left as it stands.
    if (m_previewPages != 0)
        m_profile->setValue(QStringLiteral("%1/%2").arg(kSettingsSection, kPreviewPagesEntry), m_previewPages);
    m_profile->sync();
}

bool CQuorlinApp::ProcessShellCommand(const QStringList& arguments)
{
    // The framework's command line: a project to open, or the print switches
    // "-p <file>" and "-pt <file> <printer> [driver] [port]" that print it and end.
    // Switches start with '-' only: a leading '/' is a path here.
    QString path;
    bool print = false;
    QString printerName;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-p") || argument == QLatin1String("-pt")) {
            print = true;
            // Needs both a file and a printer. "-pt a.svp Laser" has size 4, so at i = 1 the test
            // 3 < 4 holds and both are taken; whatever follows, such as driver and port, is
            // ignored. "-pt a.svp" has size 3, fails the test, and a.svp is picked up by the next
            // pass as an ordinary path with no printer name.
            if (argument == QLatin1String("-pt") && i + 2 < arguments.size()) {
                path = arguments[++i];
                printerName = arguments[++i];
                break;
            }
            continue;
        }
        // The first non-empty argument wins; later ones are ignored.
        if (path.isEmpty() && !argument.isEmpty())
            path = argument;
    }
    // A print switch without a file falls through to a normal start, where an empty path asks for
    // a new document, as in OnFileNew.
    if (print && !path.isEmpty())
        return printFromCommandLine(path, printerName);
    return m_template->OpenDocumentFile(path) != nullptr;
}

// Returns false on every path so that the event loop never starts. The exit code stays 1 unless
// the page was printed.
bool CQuorlinApp::printFromCommandLine(const QString& path, const QString& printerName)
{
    CDocument* document = m_template->OpenDocumentFile(path);
    auto* view = document && !document->views().isEmpty() ? qobject_cast<CQuorlinView*>(document->views().first())
                                                           : nullptr;
    if (view) {
        QPrinter& printer = mapPrinter();
        // An empty name leaves the printer's current choice in place.
        if (!printerName.isEmpty())
            printer.setPrinterName(printerName);
        if (printMapPage(printer, [view](MapCanvas& canvas) { view->OnDraw(canvas); })) {
            m_exitCode = 0;
        } else {
            AfxMessageBox(m_mainFrame, QStringLiteral("The map could not be printed on %1.").arg(printer.printerName()),
                QMessageBox::Critical);
        }
    }
    if (document) {
        // Cleared before closing, so that the document does not close as a modified one.
        document->SetModifiedFlag(false);
        document->OnCloseDocument();
    }
    return false;
}

// A null ui means carry the command out; otherwise the route only asks about its state, and true
// merely claims the id without running anything. False leaves the id unhandled.
bool CQuorlinApp::OnCmdMsg(int id, CCmdUI* ui)
{
    switch (id) {
    case cmd::AppAbout:
        if (!ui)
            OnAppAbout();
        return true;
    case cmd::FileNew:
        if (!ui)
            OnFileNew();
        return true;
    case cmd::FileOpen:
        if (!ui)
            OnFileOpen();
        return true;
    case cmd::FilePrintSetup:
        if (!ui)
            OnFilePrintSetup();
        return true;
    case cmd::HelpIndex:
    case cmd::DefaultHelp:
    case cmd::HelpUsing:
    case cmd::Help:
        if (!ui)
            OnHelp();
        return true;
    default:
        return false;
    }
}

void CQuorlinApp::OnAppAbout()
{
    CAboutDlg about(m_mainFrame);
    about.exec();
}

void CQuorlinApp::OnFileNew()
{
    m_template->OpenDocumentFile(QString());
}

void CQuorlinApp::OnFileOpen()
{
    FileDialogOptions options;
    options.open = true;
    options.caption = QStringLiteral("Open");
    options.filters = m_template->fileFilters();
    // Without a chosen path nothing is opened, and the current documents stay as they are.
    if (auto path = promptFileName(m_mainFrame, options))
        m_template->OpenDocumentFile(*path);
}

void CQuorlinApp::OnFilePrintSetup()
{
    printSetup(m_mainFrame);
}

void CQuorlinApp::OnHelp()
{
    AfxMessageBox(m_mainFrame, QStringLiteral("No help file is installed with this copy of Sorvan."),
        QMessageBox::Information);
}

}  // namespace sorvan
