// SPDX-License-Identifier: MIT
// The hydrograph times dialog: the list as text, read strictly on OK.
#include "dialogs/timesdlg.h"

#include "core/numbertext.h"
#include "dialogs/dialogbuilder.h"
#include "framework/dialogs.h"
#include "model/hydrographpoints.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace sorvan {

// Edits a list of output times as one line of text. The constructor joins the given times with
// commas, and m_times keeps the input until OK succeeds. accept() splits the text, reads the parts
// as numbers, has outputTimesProblem() judge the list as a whole, and then stores it; a fault at
// either stage shows a message, returns the focus to the field and leaves the dialog open.
CTimesDlg::CTimesDlg(const ProjectData& data, const std::vector<float>& times, QWidget* parent)
    : QDialog(parent), m_times(times)
{
    setWindowTitle(QStringLiteral("Hydrograph times"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));
    auto* layout = new QFormLayout(this);
    QStringList texts;
    for (float t : times)
        texts << QString::fromStdString(formatText("%.7g", double(t)));
    m_field = new QLineEdit(texts.join(QStringLiteral(", ")), this);
    m_field->setObjectName(QStringLiteral("timesEdit"));
    m_field->setPlaceholderText(QStringLiteral("60 times up to the pumping time"));
    // Room for 30 capital Ms in the field's own font, so the width follows the font size.
    m_field->setMinimumWidth(m_field->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    const QString unit = data.timeUnit == 2 ? QStringLiteral("days") : QStringLiteral("min");
    // The form layout makes the field the label's buddy, so the shortcut marked by & puts the
    // focus in it.
    layout->addRow(QStringLiteral("&Times [%1]:").arg(unit), m_field);
    auto* note = new QLabel(QStringLiteral("Increasing and above 0, separated by commas; empty for 60 times "
                                           "spread evenly in log time up to the pumping time, and the end of "
                                           "each pumping step."),
        this);
    note->setWordWrap(true);
    layout->addRow(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTimesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTimesDlg::reject);
}

void CTimesDlg::accept()
{
    // A run of commas, semicolons and white space is one separator: "1, 2;;5" gives 1, 2 and 5. A
    // comma is never a decimal sign, so "1,5" is two times. An empty field gives no parts and an
    // empty list.
    const QStringList parts =
        m_field->text().split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    std::vector<float> times;
    for (int n = 0; n < parts.size(); ++n) {
        float value = 0;
        if (!readStrictFloat(parts[n].toStdString(), value)) {
            AfxMessageBox(this, QStringLiteral("Time %1: \"%2\" is not a number.").arg(n + 1).arg(parts[n]),
                QMessageBox::Warning);
            m_field->setFocus();
            return;
        }
        times.push_back(value);
    }
    // An empty string means the list has no problem. Otherwise the text has at least one
    // character, so text[0] exists and can be capitalised to make a sentence of it.
    if (const std::string problem = outputTimesProblem(times); !problem.empty()) {
        QString text = QString::fromStdString(problem);
        text[0] = text[0].toUpper();
        AfxMessageBox(this, text + QLatin1Char('.'), QMessageBox::Warning);
        m_field->setFocus();
        return;
    }
    m_times = std::move(times);
    QDialog::accept();
}

}  // namespace sorvan
