// SPDX-License-Identifier: MIT
// A modal dialog built from a template, with the routing of buttons, Enter, Esc and the close box.
#ifndef SORVAN_DIALOGS_TEMPLATEDIALOG_H
#define SORVAN_DIALOGS_TEMPLATEDIALOG_H

#include "dialogs/dialogbuilder.h"

#include <QDialog>

#include <string>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;

namespace sorvan {

// Routing: a button click is OnCommand(its id); Esc and the close box are OnCancel; Enter
// clicks the focused push button, else the template's default push button, else runs OnOK.
// OnInitDialog fills the controls once, just before the dialog first shows.
class CTemplateDialog : public QDialog {
    Q_OBJECT
public:
    CTemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent);

    const DialogTemplate& dialogTemplate() const { return m_template; }
    // The widget of a control by its template id, or nullptr.
    QWidget* control(int id) const { return m_controls.control(id); }
    QLineEdit* edit(int id) const;
    QAbstractButton* button(int id) const;
    QLabel* label(int id) const;
    QListWidget* list(int id) const;

    // Esc and the close box come here.
    void reject() override;

protected:
    virtual void OnInitDialog() {}
    // Button 1 is OnOK and button 2 OnCancel unless a dialog routes them otherwise.
    virtual void OnCommand(int id);
    // Enter with no button to carry it: closes the dialog without reading anything.
    virtual void OnOK();
    virtual void OnCancel();
    // End the modal loop with the framework's own result codes.
    void endOk() { QDialog::accept(); }
    void endCancel() { QDialog::reject(); }

    // An edit's text as the record holds text (Latin-1).
    std::string fieldText(int id) const;
    void setFieldText(int id, const std::string& text);
    bool isChecked(int id) const;
    void setChecked(int id);
    // Shows "Please enter a number." and puts the focus on the field with its text selected.
    void reportNotANumber(int id);
    // Focus to the field with its whole text selected.
    void selectField(int id);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const DialogTemplate& m_template;
    DialogControls m_controls;
    bool m_initialised = false;
};

}  // namespace sorvan

#endif
