// SPDX-License-Identifier: MIT
// Answers the modal windows a command opens, in turn, as a user would (widget tests).
#ifndef SORVAN_TESTS_SUPPORT_MODALDRIVER_H
#define SORVAN_TESTS_SUPPORT_MODALDRIVER_H

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Readable failure output for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace sorvan::test {

// A modal window as it was when the driver first saw it.
struct SeenDialog {
    QString className;
    QString title;
    QString text;  // a message box's text
};

// Answers each modal window as it appears, one step per window, in order. A step that
// leaves its window open (a message on top of it) is followed by the next step on the
// new window. Windows beyond the steps go to the fallback step when there is one and are
// closed otherwise, so a test fails instead of hanging; so is a window its step left open.
class ModalDriver {
public:
    using Step = std::function<void(QWidget*)>;

    // The newest driver answers alone; an older one falls silent until the newer is gone.
    // `underTest` is a modal window the test opened itself, which is never answered.
    explicit ModalDriver(QWidget* underTest = nullptr) : m_underTest(underTest)
    {
        if (!stack().empty())
            stack().back()->m_timer.stop();
        stack().push_back(this);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    ~ModalDriver()
    {
        auto& drivers = stack();
        const bool wasActive = !drivers.empty() && drivers.back() == this;
        drivers.erase(std::remove(drivers.begin(), drivers.end(), this), drivers.end());
        if (wasActive && !drivers.empty())
            drivers.back()->m_timer.start();
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    ModalDriver& then(const QString& what, Step step)
    {
        m_steps.push_back({what, std::move(step)});
        return *this;
    }

    // Runs on every window that comes after the steps, in place of closing it.
    ModalDriver& otherwise(Step step)
    {
        m_fallback = std::move(step);
        return *this;
    }

    // Modal windows seen, by class and title or message text.
    const QStringList& seen() const { return m_seen; }
    std::vector<SeenDialog>& seenWindows() { return m_windows; }
    bool finished() const { return m_steps.empty(); }
    // Steps not yet run (their descriptions).
    QStringList pending() const
    {
        QStringList out;
        for (const auto& s : m_steps)
            out << s.what;
        return out;
    }

private:
    struct Entry {
        QString what;
        Step step;
    };

    static std::vector<ModalDriver*>& stack()
    {
        static std::vector<ModalDriver*> drivers;
        return drivers;
    }

    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_underTest)
            return;
        if (modal == m_last) {
            // A window its step did not close: give up on it rather than hang.
            if (m_since.elapsed() > kStuckMs) {
                m_seen << QStringLiteral("stuck: ") + QString::fromLatin1(modal->metaObject()->className());
                closeModal(modal);
            }
            return;
        }
        m_last = modal;
        m_since.start();
        const QString className = QString::fromLatin1(modal->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_seen << QStringLiteral("message: ") + box->text();
            m_windows.push_back({className, box->windowTitle(), box->text()});
        } else {
            m_seen << className;
            m_windows.push_back({className, modal->windowTitle(), {}});
        }
        Step step;
        if (!m_steps.empty()) {
            step = std::move(m_steps.front().step);
            m_steps.pop_front();
        } else if (m_fallback) {
            step = m_fallback;
        } else {
            closeModal(modal);
            return;
        }
        // Run the step after this poll returns: a step that opens a window of its own
        // (a message from the dialog) waits in that window's loop, where polling goes on.
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, modal, [step, target] {
            if (target)
                step(target);
        });
    }

    static void closeModal(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    static constexpr int kStuckMs = 3000;
    QPointer<QWidget> m_underTest;
    std::deque<Entry> m_steps;
    Step m_fallback;
    QPointer<QWidget> m_last;
    QElapsedTimer m_since;
    QStringList m_seen;
    std::vector<SeenDialog> m_windows;
    QTimer m_timer;
};

// What a user does in a shown dialog: a field's text replaced by typing, a button clicked.
inline void retype(QLineEdit* field, const QString& text)
{
    field->clear();
    QTest::keyClicks(field, text);
}

inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Steps for the program's dialogs (controls are named "id<number>").
inline QAbstractButton* buttonOf(QWidget* dialog, int id)
{
    return dialog->findChild<QAbstractButton*>(QStringLiteral("id%1").arg(id));
}

inline ModalDriver::Step click(int id)
{
    return [id](QWidget* dialog) {
        QAbstractButton* button = buttonOf(dialog, id);
        ASSERT_NE(button, nullptr) << "no button " << id;
        click(button);
    };
}

inline ModalDriver::Step typeThenClick(std::vector<std::pair<int, QString>> fields, int id)
{
    return [fields, id](QWidget* dialog) {
        for (const auto& [field, text] : fields) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("id%1").arg(field));
            ASSERT_NE(edit, nullptr) << "no field " << field;
            retype(edit, text);
        }
        click(id)(dialog);
    };
}

inline ModalDriver::Step escape()
{
    return [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
}

// Answers a message box with one of its buttons.
inline ModalDriver::Step answer(QMessageBox::StandardButton which)
{
    return [which](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << "expected a message box";
        QTest::mouseClick(box->button(which), Qt::LeftButton);
    };
}

// Keeps a message box's text, then answers it with one of its buttons.
inline ModalDriver::Step readAndAnswer(QString& text, QMessageBox::StandardButton which = QMessageBox::Ok)
{
    return [&text, which](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << "expected a message box";
        text = box->text();
        QTest::mouseClick(box->button(which), Qt::LeftButton);
    };
}

// Chooses the file type at filterIndex when one is given, types the path into the file
// dialog's name field and clicks its Open or Save button.
inline ModalDriver::Step chooseFile(const QString& path, int filterIndex = -1)
{
    return [path, filterIndex](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "expected a file dialog";
        if (filterIndex >= 0) {
            auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(combo, nullptr) << "no file type list";
            ASSERT_LT(filterIndex, combo->count()) << "no file type " << filterIndex;
            // The dialog follows the user's choice, not a programmatic index change.
            combo->setCurrentIndex(filterIndex);
            emit combo->activated(filterIndex);
            emit combo->textActivated(combo->itemText(filterIndex));
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // A file selected in the list would win over the typed name.
        for (auto* list : dialog->findChildren<QAbstractItemView*>())
            if (list->selectionModel())
                list->selectionModel()->clear();
        name->setFocus();
        name->setText(path);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        QAbstractButton* accept = nullptr;
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                accept = b;
        ASSERT_NE(accept, nullptr);
        QTest::mouseClick(accept, Qt::LeftButton);
    };
}

inline ModalDriver::Step cancelFileDialog()
{
    return [](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "expected a file dialog";
        dialog->reject();
    };
}

// What a message box showed before the test clicked its button.
struct SeenMessage {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
};

// Records the next message box above `underTest` and presses its OK button, for as long
// as the returned record is held.
inline std::shared_ptr<SeenMessage> acceptNextMessage(QWidget* underTest = nullptr)
{
    struct Watch {
        explicit Watch(QWidget* outer) : driver(outer) {}
        SeenMessage seen;
        ModalDriver driver;
    };
    auto watch = std::make_shared<Watch>(underTest);
    SeenMessage* seen = &watch->seen;
    // The record outlives the driver, whose steps can then no longer run.
    watch->driver.then(QStringLiteral("message"), [seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "expected a message box";
        seen->shown = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->buttonCount = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    return std::shared_ptr<SeenMessage>(watch, seen);
}

// Closes every modal window that opens while it lives: message boxes get the answer
// chosen by answerFor (Escape's button by default), other dialogs are rejected.
class ModalWatcher {
public:
    ModalWatcher()
    {
        m_driver.otherwise([this](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
                return;
            }
            QAbstractButton* button = answerFor ? box->button(answerFor(box->text())) : nullptr;
            if (!button)
                button = box->escapeButton();
            if (!button)
                button = box->defaultButton();
            if (button)
                button->click();
            else
                box->reject();
        });
    }
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

private:
    ModalDriver m_driver;

public:
    std::function<QMessageBox::StandardButton(const QString& text)> answerFor;
    std::vector<SeenDialog>& seen = m_driver.seenWindows();
};

}  // namespace sorvan::test

#endif
