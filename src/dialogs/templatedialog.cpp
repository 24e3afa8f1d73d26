// SPDX-License-Identifier: MIT
// Command routing, field access and messages shared by the template dialogs.
#include "dialogs/templatedialog.h"

#include "framework/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace sorvan {

// Builds a dialog's controls from its template and sends user actions to a few virtual handlers.
// Push buttons are connected here to OnCommand(), which passes OK and Cancel on to OnOK() and
// OnCancel(); being virtual, these reach a derived class when the click comes. OnInitDialog()
// waits for the first show event, because a call from this constructor would not reach an
// override. The template is kept by reference and must outlive the dialog.
CTemplateDialog::CTemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), m_template(dialogTemplate)
{
    m_controls = DialogBuilder::build(*this, m_template);
    for (const DialogControls::Entry& e : m_controls.entries()) {
        auto* push = qobject_cast<QPushButton*>(e.widget);
        if (!push)
            continue;
        const int id = e.control->id;
        connect(push, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    }
}

// These four give nullptr both for an unknown id and for a control of another kind, so callers
// test the result.
QLineEdit* CTemplateDialog::edit(int id) const { return qobject_cast<QLineEdit*>(control(id)); }
QAbstractButton* CTemplateDialog::button(int id) const { return qobject_cast<QAbstractButton*>(control(id)); }
QLabel* CTemplateDialog::label(int id) const { return qobject_cast<QLabel*>(control(id)); }
QListWidget* CTemplateDialog::list(int id) const { return qobject_cast<QListWidget*>(control(id)); }

// The way out is OnCancel(), then endCancel(), which names QDialog::reject explicitly; a plain
// reject() there would come back here without end.
void CTemplateDialog::reject() { OnCancel(); }

// Other ids do nothing here; a dialog with more buttons overrides this.
void CTemplateDialog::OnCommand(int id)
{
    if (id == kIdOk)
        OnOK();
    else if (id == kIdCancel)
        OnCancel();
}

void CTemplateDialog::OnOK() { endOk(); }

void CTemplateDialog::OnCancel() { endCancel(); }

std::string CTemplateDialog::fieldText(int id) const
{
    const QLineEdit* field = edit(id);
    return field ? field->text().toLatin1().toStdString() : std::string();
}

// The cursor goes to the start so that a text longer than the field shows its beginning.
void CTemplateDialog::setFieldText(int id, const std::string& text)
{
    if (QLineEdit* field = edit(id)) {
        field->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
        field->setCursorPosition(0);
    }
}

bool CTemplateDialog::isChecked(int id) const
{
    const QAbstractButton* b = button(id);
    return b && b->isChecked();
}

void CTemplateDialog::setChecked(int id)
{
    if (QAbstractButton* b = button(id))
        b->setChecked(true);
}

void CTemplateDialog::selectField(int id)
{
    if (QLineEdit* field = edit(id)) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
}

void CTemplateDialog::reportNotANumber(int id)
{
    AfxMessageBox(this, QStringLiteral("Please enter a number."), QMessageBox::Warning);
    selectField(id);
}

void CTemplateDialog::showEvent(QShowEvent* event)
{
    // The flag is set before the handler runs, and hiding and showing the dialog again keeps what
    // the user has entered.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
        // The fields hold their first texts only now.
        DialogBuilder::fit(*this, m_template, m_controls);
    }
    QDialog::showEvent(event);
}

void CTemplateDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad carries the keypad modifier, so it is let through as a plain key.
    // Combinations such as Shift+Enter go to QDialog.
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (event->key() == Qt::Key_Escape && plain) {
        OnCancel();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        // A disabled or non-button focus falls through to the template's default button, and
        // OnOK() runs when no enabled one is found. click() emits clicked, so the keyboard takes
        // the same path through OnCommand() as the mouse.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        for (const DialogControls::Entry& e : m_controls.entries()) {
            if (e.control->kind != ControlKind::DefaultPushButton)
                continue;
            if (auto* push = qobject_cast<QPushButton*>(e.widget); push && push->isEnabled()) {
                push->click();
                return;
            }
        }
        OnOK();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace sorvan
