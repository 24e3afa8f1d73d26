// SPDX-License-Identifier: MIT
// Helpers for driving modal dialogs and message boxes from widget tests.
#ifndef SORVAN_TESTS_DIALOGS_DIALOGTESTSUPPORT_H
#define SORVAN_TESTS_DIALOGS_DIALOGTESTSUPPORT_H

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace sorvan::test {

// What a message box showed before the test clicked its button.
struct SeenMessage {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
};

// Acts on the next modal widget (other than `outer`) once it is on screen: polls, so it
// works however deeply the modal loop is nested. Polling stops when `alive` expires, so a
// helper left over from a case never acts on a later case's windows.
inline void whenModal(std::function<void(QWidget*)> action, QWidget* outer, std::weak_ptr<void> alive,
                      int attempts = 400)
{
    QTimer::singleShot(5, [action, outer, alive, attempts] {
        if (alive.expired())
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != outer && modal->isVisible()) {
            action(modal);
            return;
        }
        if (attempts > 0)
            whenModal(action, outer, alive, attempts - 1);
    });
}

// Records the next message box and presses its OK button, for as long as the returned
// record is held.
inline std::shared_ptr<SeenMessage> acceptNextMessage(QWidget* outer = nullptr)
{
    auto seen = std::make_shared<SeenMessage>();
    std::weak_ptr<SeenMessage> weak = seen;
    whenModal(
        [weak](QWidget* modal) {
            auto seen = weak.lock();
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!seen || !box)
                return;
            seen->shown = true;
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            seen->buttonCount = int(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        },
        outer, seen);
    return seen;
}

}  // namespace sorvan::test

#endif
