// SPDX-License-Identifier: MIT
// The program started as main() starts it, for the application tests.
#ifndef SORVAN_TESTS_APP_APPTESTSUPPORT_H
#define SORVAN_TESTS_APP_APPTESTSUPPORT_H

#include "app/cmainframe.h"
#include "app/cquorlinapp.h"
#include "framework/document.h"

#include "support/modaldriver.h"

#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>

#include <memory>

namespace sorvan::test {

// The program started as main() starts it, with a profile of its own.
class StartedApp {
public:
    explicit StartedApp(const QStringList& arguments = {QStringLiteral("sorvan")})
    {
        QApplication::setQuitOnLastWindowClosed(false);
        app = std::make_unique<CQuorlinApp>(profileDir.filePath(QStringLiteral("sorvan.ini")));
        started = app->InitInstance(arguments);
    }
    ~StartedApp()
    {
        // Leave without save questions: the tests own no work worth keeping.
        if (app && app->docTemplate())
            for (CDocument* doc : app->docTemplate()->documents())
                doc->SetModifiedFlag(false);
        app.reset();
    }
    CMainFrame* frame() const { return app->mainFrame(); }
    int windowCount() const { return frame() ? int(frame()->mdiArea()->subWindowList().size()) : 0; }

    ModalWatcher watcher;  // first, so it answers the dialogs of the start-up itself
    QTemporaryDir profileDir;
    std::unique_ptr<CQuorlinApp> app;
    bool started = false;
};

}  // namespace sorvan::test

#endif
