// SPDX-License-Identifier: MIT
// Helpers for the application tests: answering modal dialogs and a started program.
#ifndef SORVAN_TESTS_APP_APPTESTSUPPORT_H
#define SORVAN_TESTS_APP_APPTESTSUPPORT_H

#include "app/cmainframe.h"
#include "app/cquorlinapp.h"
#include "app/framework/document.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace sorvan::test {

// What a modal window showed before the watcher closed it.
struct SeenDialog {
    QString className;
    QString title;
    QString text;  // a message box's text
};

// Closes every modal window that opens while it lives: message boxes get the answer
// chosen by answerFor (Escape's button by default), other dialogs are rejected.
class ModalWatcher {
public:
    ModalWatcher()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeModal(); });
        m_timer.start(10);
    }
    std::function<QMessageBox::StandardButton(const QString& text)> answerFor;
    // Gets the first look at each modal window; true when it has closed it.
    std::function<bool(QWidget* modal)> handle;
    std::vector<SeenDialog> seen;

private:
    void closeModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (handle && handle(modal)) {
            seen.push_back({QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(), {}});
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back({QStringLiteral("QMessageBox"), box->windowTitle(), box->text()});
            QAbstractButton* button = answerFor ? box->button(answerFor(box->text())) : nullptr;
            if (!button)
                button = box->escapeButton();
            if (!button)
                button = box->defaultButton();
            if (button)
                button->click();
            else
                box->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            seen.push_back({QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle(), {}});
            dialog->reject();
        } else {
            modal->close();
        }
    }
    QTimer m_timer;
};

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
