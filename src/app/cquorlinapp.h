// SPDX-License-Identifier: MIT
// The application: start-up order, the profile, the document template and its own commands.
#ifndef SORVAN_APP_CQUORLINAPP_H
#define SORVAN_APP_CQUORLINAPP_H

#include "framework/cmdtarget.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace sorvan {

class CDocTemplate;
class CMainFrame;
class CRecentFileList;

// One per process; it runs inside a QApplication that main() (or a test) created.
class CQuorlinApp : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    // profilePath: the INI file; empty: "sorvan.ini" in the user's configuration folder.
    explicit CQuorlinApp(const QString& profilePath = QString(), QObject* parent = nullptr);
    ~CQuorlinApp() override;

    // The start-up sequence up to, not including, the event loop. arguments as
    // QCoreApplication::arguments() gives them (program name first). False: the program
    // should end, with exitCode() (a message has been shown where there is something to say).
    bool InitInstance(const QStringList& arguments);
    // 0 after a finished print run (-p, -pt), 1 after a failed start.
    int exitCode() const { return m_exitCode; }
    // Writes the profile's settings; called on destruction as well.
    void ExitInstance();

    static QString defaultProfilePath();

    CMainFrame* mainFrame() const { return m_mainFrame; }
    CDocTemplate* docTemplate() const { return m_template.get(); }
    QSettings* profile() const { return m_profile.get(); }
    CRecentFileList* recentFiles() const { return m_recentFiles.get(); }
    // "Settings/PreviewPages": pages the print preview showed last (0: its default).
    int previewPages() const { return m_previewPages; }
    void setPreviewPages(int pages) { m_previewPages = pages; }

    bool OnCmdMsg(int id, CCmdUI* ui) override;
    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnHelp();

private:
    void setDialogColours();
    void LoadStdProfileSettings(int recentFileCount);
    bool ProcessShellCommand(const QStringList& arguments);
    bool printFromCommandLine(const QString& path, const QString& printerName);

    QString m_profilePath;
    std::unique_ptr<QSettings> m_profile;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::unique_ptr<CDocTemplate> m_template;
    CMainFrame* m_mainFrame = nullptr;
    int m_previewPages = 0;
    int m_exitCode = 1;
    bool m_exited = false;
};

}  // namespace sorvan

#endif
