// SPDX-License-Identifier: MIT
// Builds the well functions dialog with Qt layouts in the program's dialog font.
#include "dialogs/wellfunctionsdlg.h"

#include "dialogs/dialogbuilder.h"
#include "model/projectdata.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sorvan {

CWellFunctionsDlg::CWellFunctionsDlg(WellFunctionSet& set, int aquiferType, const QString& readoutText,
                                     QWidget* parent)
    : QDialog(parent), m_set(set)
{
    setWindowTitle(QStringLiteral("Well functions"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));

    m_documented = new QRadioButton(
        QStringLiteral("&Documented approximations (the default; what stored projects expect)"), this);
    m_documented->setObjectName(QStringLiteral("documented"));
    m_exact = new QRadioButton(
        QStringLiteral("&Exact functions: E1, the Hantush-Jacob integral to 1e-10, and Neuman's unconfined "
                       "series inverted by de Hoog's method to 1e-8"),
        this);
    m_exact->setObjectName(QStringLiteral("exact"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_documented);
    group->addButton(m_exact);
    (set == WellFunctionSet::exact ? m_exact : m_documented)->setChecked(true);

    const QString unconfined = QStringLiteral("The documented unconfined solution (Stehfest, twelve terms) is up to "
                                              "2 % off at early time; the exact one is not.");
    const QString storage = QStringLiteral("A leaky project with aquitard storage has one form: this choice does not "
                                           "change it.");
    m_note = new QLabel(aquiferType == kUnconfined
                            ? QStringLiteral("This project is unconfined. ") + unconfined
                            : QStringLiteral("The choice applies to every aquifer type.\n") + unconfined +
                                  QLatin1Char('\n') + storage,
                        this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Well functions:"), this));
    layout->addWidget(m_documented);
    layout->addWidget(m_exact);
    layout->addWidget(m_note);
    if (!readoutText.isEmpty()) {
        auto* readout = new QLabel(QStringLiteral("Latest computation: ") + readoutText + QStringLiteral("."), this);
        readout->setObjectName(QStringLiteral("readout"));
        readout->setWordWrap(true);
        layout->addWidget(readout);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CWellFunctionsDlg::accept()
{
    m_set = m_exact->isChecked() ? WellFunctionSet::exact : WellFunctionSet::documented;
    QDialog::accept();
}

}  // namespace sorvan
