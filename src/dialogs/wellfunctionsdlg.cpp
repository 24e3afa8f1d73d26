// SPDX-License-Identifier: MIT
// Builds the well functions dialog with Qt layouts in the program's dialog font.
#include "dialogs/wellfunctionsdlg.h"

#include "dialogs/dialogbuilder.h"
#include "model/projectdata.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sorvan {

// Offers two exclusive radio buttons for the well functions and writes the choice through m_set, a
// reference to the caller's variable, which must therefore outlive the dialog. The constructor
// checks the button matching the current value, picks the note from the aquifer type and shows the
// readout if there is one. Measure, present only when a function was passed, replaces the readout
// while the dialog stays open. Nothing reaches the caller's variable before accept().
CWellFunctionsDlg::CWellFunctionsDlg(WellFunctionSet& set, int aquiferType, const QString& readoutText,
                                     QWidget* parent, std::function<QString()> measure)
    : QDialog(parent), m_set(set), m_measure(std::move(measure))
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
    // The group keeps exactly one of the two checked, which lets accept() decide by looking at
    // m_exact alone.
    auto* group = new QButtonGroup(this);
    group->addButton(m_documented);
    group->addButton(m_exact);
    (set == WellFunctionSet::exact ? m_exact : m_documented)->setChecked(true);

    const QString unconfined = QStringLiteral("The documented unconfined solution (Stehfest, twelve terms) is up to "
                                              "2 % off at early time; the exact one is not.");
    const QString storage = QStringLiteral("A leaky project with aquitard storage has one form: this choice does not "
                                           "change it.");
    // An unconfined project gets only the sentence on its own solution; every other type gets
    // three lines, the last about aquitard storage.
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
    // The label is created even without a text, then hidden, so that Measure has a place to put
    // its sentence later.
    m_readout = new QLabel(readoutText.isEmpty() ? QString()
                                                 : QStringLiteral("Latest computation: ") + readoutText +
                                                       QStringLiteral("."),
                           this);
    m_readout->setObjectName(QStringLiteral("readout"));
    m_readout->setWordWrap(true);
    m_readout->setVisible(!readoutText.isEmpty());
    layout->addWidget(m_readout);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // An empty std::function tests false; m_measureButton then stays null, so callers of
    // measureButton() must allow for that.
    if (m_measure) {
        // The full comparison computes the project again with the other functions: on a large
        // grid that takes as long as the map, so it runs only when asked for.
        m_measureButton = buttons->addButton(QStringLiteral("&Measure"), QDialogButtonBox::ActionRole);
        m_measureButton->setObjectName(QStringLiteral("measure"));
        m_measureButton->setToolTip(
            QStringLiteral("Compare this project's drawdowns with the documented and the exact functions"));
        // Uses the member because the constructor's parameter has been moved from and is gone by
        // the time of a click. The comparison runs inside the click handler, so the new text
        // appears only after it returns; it drops the "Latest computation: " prefix.
        connect(m_measureButton, &QPushButton::clicked, this, [this] {
            m_readout->setText(m_measure() + QStringLiteral("."));
            m_readout->setVisible(true);
        });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CWellFunctionsDlg::accept()
{
    // The only write to the caller's variable, made before the base accept() ends exec(), so the
    // caller finds the new choice as soon as it sees Accepted.
    m_set = m_exact->isChecked() ? WellFunctionSet::exact : WellFunctionSet::documented;
    QDialog::accept();
}

}  // namespace sorvan
