// SPDX-License-Identifier: MIT
// The coordinate system dialog: a field, the resolved name as it is typed, the check on OK.
#include "dialogs/crsdlg.h"

#include "dialogs/dialogbuilder.h"
#include "export/coordinatesystem.h"
#include "framework/dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

namespace sorvan {

namespace {

// Lets the user type a coordinate system and shows at once what it resolves to. Each edit runs
// showResolved, which updates the name or error message and a note on differing units, but stores
// nothing. OK resolves the text again and keeps it only on success, so after Cancel text() still
// returns the trimmed text the dialog was opened with.
constexpr const char* kNone = "none: files are written without a coordinate system";

}  // namespace

CCrsDlg::CCrsDlg(const QString& text, int lengthUnit, QWidget* parent)
    : QDialog(parent), m_lengthUnit(lengthUnit), m_text(text.trimmed())
{
    setWindowTitle(QStringLiteral("Coordinate system"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));
    auto* layout = new QFormLayout(this);
    m_edit = new QLineEdit(m_text, this);
    m_edit->setObjectName(QStringLiteral("crsEdit"));
    m_edit->setPlaceholderText(QStringLiteral("EPSG:32633"));
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("crsName"));
    m_name->setWordWrap(true);
    m_units = new QLabel(this);
    m_units->setObjectName(QStringLiteral("crsUnits"));
    m_units->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(QStringLiteral("&Code (EPSG, WKT or PROJ):"), m_edit);
    layout->addRow(QStringLiteral("Coordinate system:"), m_name);
    layout->addRow(QString(), m_units);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCrsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCrsDlg::reject);
    connect(m_edit, &QLineEdit::textChanged, this, &CCrsDlg::showResolved);
    // The field got its text before textChanged was connected, so the first result has to be asked
    // for here.
    showResolved();
}

void CCrsDlg::showResolved()
{
    CoordinateSystem crs;
    std::string message;
    if (!resolveCoordinateSystem(m_edit->text().toStdString(), crs, message))
        m_name->setText(QString::fromStdString(message));
    else
        m_name->setText(crs.empty() ? QString::fromLatin1(kNone) : QString::fromStdString(crs.name));
    // The exports write the project's numbers as they are; a system in another unit would
    // place every point wrongly.
    const QString projectUnit = m_lengthUnit == 1 ? QStringLiteral("feet") : QStringLiteral("metres");
    // A geographic system is reported in degrees whatever its unitName says.
    m_units->setText(unitDiffersFromProject(crs, m_lengthUnit)
            ? QStringLiteral("Its coordinates are in %1 units, the project's lengths in %2.")
                  .arg(QString::fromStdString(crs.geographic ? std::string("degree") : crs.unitName), projectUnit)
            : QString());
    m_units->setVisible(!m_units->text().isEmpty());
    // A top-level dialog does not grow by itself for a word-wrapped label's second line.
    if (QLayout* rows = layout()) {
        // The layout must take in the new label texts before its height is asked for. The dialog
        // only grows: at 150 pixels high with 170 needed it becomes 170, and it stays there when
        // the note disappears.
        rows->activate();
        const int needed = rows->totalHeightForWidth(width());
        if (isVisible() && needed > height())
            resize(width(), needed);
    }
}

// Text that does not resolve leaves the dialog open and m_text unchanged, with the whole entry
// selected so that typing replaces it.
void CCrsDlg::accept()
{
    CoordinateSystem crs;
    std::string message;
    const QString text = m_edit->text().trimmed();
    if (!resolveCoordinateSystem(text.toStdString(), crs, message)) {
        AfxMessageBox(this, QStringLiteral("Code: %1.").arg(QString::fromStdString(message)), QMessageBox::Warning);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    m_text = text;
    // The base class call is what closes the dialog with an accepted result.
    QDialog::accept();
}

}  // namespace sorvan
