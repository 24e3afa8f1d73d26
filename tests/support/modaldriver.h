// SPDX-License-Identifier: MIT
// Drives the modal dialogs a command opens, one after the other, as a user would (widget tests).
#ifndef SORVAN_TESTS_SUPPORT_MODALDRIVER_H
#define SORVAN_TESTS_SUPPORT_MODALDRIVER_H

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace sorvan::test {

// A step gets the active modal widget and returns true when it has dealt with it.
using ModalStep = std::function<bool(QWidget*)>;

// Polls for the active modal widget and hands it to the steps in order; the next poll is
// scheduled before a step runs, so a dialog that a step's click opens in turn is reached
// too. After a few seconds without progress it rejects whatever is open, so a test fails
// instead of hanging.
class ModalDriver {
public:
    template <class... Steps>
    explicit ModalDriver(Steps... steps) : m_state(std::make_shared<State>())
    {
        (m_state->steps.push_back(ModalStep(steps)), ...);
        m_state->clock.start();
        schedule(m_state);
    }
    ~ModalDriver() { m_state->stopped = true; }

    bool done() const { return m_state->next == m_state->steps.size() && !m_state->timedOut; }

private:
    struct State {
        std::vector<ModalStep> steps;
        std::size_t next = 0;
        bool stopped = false;
        bool timedOut = false;
        QElapsedTimer clock;
        QPointer<QWidget> last;
    };

    static void schedule(std::shared_ptr<State> state)
    {
        QTimer::singleShot(10, [state] { poll(state); });
    }

    static void poll(const std::shared_ptr<State>& state)
    {
        if (state->stopped || state->next == state->steps.size())
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (state->clock.elapsed() > 8000) {
            state->timedOut = true;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                return;
            schedule(state);
            return;
        }
        schedule(state);
        if (!modal || modal == state->last)
            return;
        // The step counts as taken before it runs: its click may open the next dialog
        // inside it, and that one belongs to the following step.
        const std::size_t step = state->next;
        const QPointer<QWidget> previous = state->last;
        state->next = step + 1;
        state->last = modal;
        state->clock.restart();
        if (!state->steps[step](modal)) {
            state->next = step;
            state->last = previous;
        }
    }

    std::shared_ptr<State> m_state;
};

// The save dialog: choose the name filter with that index as a user does, type the
// path into the name field and accept.
inline ModalStep chooseFile(const QString& path, int filterIndex)
{
    return [path, filterIndex](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return false;
        if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            combo->setCurrentIndex(filterIndex);
            emit combo->activated(filterIndex);
            emit combo->textActivated(combo->itemText(filterIndex));
        }
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit)
            return false;
        edit->setText(path);
        // QFileDialog hides accept(); the dialog's own override still runs.
        static_cast<QDialog*>(dialog)->accept();
        return true;
    };
}

}  // namespace sorvan::test

#endif
