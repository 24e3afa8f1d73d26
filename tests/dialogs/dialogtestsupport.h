// SPDX-License-Identifier: MIT
// Helpers for driving modal dialogs and message boxes from widget tests.
#ifndef SORVAN_TESTS_DIALOGS_DIALOGTESTSUPPORT_H
#define SORVAN_TESTS_DIALOGS_DIALOGTESTSUPPORT_H

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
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
// works however deeply the modal loop is nested.
inline void whenModal(std::function<void(QWidget*)> action, QWidget* outer = nullptr, int attempts = 200)
{
    QPointer<QWidget> guard = outer;
    QTimer::singleShot(5, [action, guard, outer, attempts] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != outer && modal->isVisible()) {
            action(modal);
            return;
        }
        if (attempts > 0)
            whenModal(action, guard ? outer : nullptr, attempts - 1);
    });
}

// Records the next message box and presses its OK button.
inline std::shared_ptr<SeenMessage> acceptNextMessage(QWidget* outer = nullptr)
{
    auto seen = std::make_shared<SeenMessage>();
    whenModal(
        [seen](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            seen->shown = true;
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            seen->buttonCount = int(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        },
        outer);
    return seen;
}

}  // namespace sorvan::test

#endif
