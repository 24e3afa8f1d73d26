// SPDX-License-Identifier: MIT
// The aquitard storage dialog: one field with its unit, read strictly on OK.
#include "dialogs/aquitardstoragedlg.h"

#include "core/numbertext.h"
#include "dialogs/dialogbuilder.h"
#include "framework/dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace sorvan {

// Shows one edit field for a specific storage and keeps the number in m_specificStorage, which
// starts as the caller's value. OK runs accept(), which checks the text and replaces that member
// only when it passes. Cancel goes to reject(), so specificStorage() then still gives the value
// passed in.
CAquitardStorageDlg::CAquitardStorageDlg(float specificStorage, int lengthUnit, QWidget* parent)
    : QDialog(parent), m_specificStorage(specificStorage)
{
    setWindowTitle(QStringLiteral("Aquitard storage"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));
    auto* layout = new QFormLayout(this);
    auto* note = new QLabel(QStringLiteral("Water released from storage in the confining layer (Hantush 1960), "
                                           "with constant head above it. S' = Ss x aquitard thickness. "
                                           "0 or empty: none (Hantush-Jacob). The solution has one form: "
                                           "documented and exact well functions compute it alike."),
                            this);
    note->setWordWrap(true);
    // The text reads back as the same float, so OK on an untouched field changes nothing; 0 shows
    // as an empty field.
    m_edit = new QLineEdit(specificStorage > 0 ? QString::fromStdString(shortestFloatText(specificStorage)) : QString(),
                           this);
    m_edit->setObjectName(QStringLiteral("specificStorageEdit"));
    m_edit->setPlaceholderText(QStringLiteral("0"));
    // Any unit code other than 2 is labelled as feet.
    const QString unit = lengthUnit == 2 ? QStringLiteral("1/m") : QStringLiteral("1/ft");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(note);
    layout->addRow(QStringLiteral("&Specific storage Ss (%1):").arg(unit), m_edit);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAquitardStorageDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAquitardStorageDlg::reject);
}

void CAquitardStorageDlg::accept()
{
    // Trimming makes a field of blanks count as empty, which skips the checks below and stores 0.
    const QString text = m_edit->text().trimmed();
    float value = 0;
    // The strict reader refuses trailing text, so "1e-5 m" fails here, as does "-0".
    if (!text.isEmpty() && (!readStrictFloat(text.toStdString(), value) || !std::isfinite(value) || value < 0)) {
        AfxMessageBox(this, QStringLiteral("Specific storage: \"%1\" is not a number of at least 0.").arg(text),
                      QMessageBox::Warning);
        m_edit->setFocus();
        m_edit->selectAll();
        // Returning before QDialog::accept() keeps the dialog open with the entry selected for
        // retyping.
        return;
    }
    m_specificStorage = value;
    QDialog::accept();
}

}  // namespace sorvan
