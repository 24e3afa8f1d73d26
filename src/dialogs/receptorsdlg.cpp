// SPDX-License-Identifier: MIT
// The receptor wells table: the monitoring wells with a check box and their available drawdown, the checks on OK.
#include "dialogs/receptorsdlg.h"

#include "core/numbertext.h"
#include "core/plaintext.h"
#include "dialogs/dialogbuilder.h"
#include "dialogs/tablerows.h"
#include "framework/dialogs.h"
#include "model/units.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sorvan {

namespace {

// Builds a table of the monitoring wells, with the latest predicted drawdown beside an editable
// available drawdown, and turns it back into a Receptors value on OK. The constructor works on a
// copy of the given receptors and records in m_wells which well each row stands for, because
// skipped wells make row and well numbers differ. accept() gathers the fraction and the checked
// rows in a local Receptors and replaces the copy only when all have passed, so a refused or
// cancelled dialog leaves receptors() unchanged. readOnlyItem serves the cells that must not be
// typed in, since Qt makes items editable by default.
QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

CReceptorsDlg::CReceptorsDlg(const ProjectData& data, const ProjectExtensions& extensions, QWidget* parent)
    : QDialog(parent), m_receptors(extensions.receptors)
{
    setWindowTitle(QStringLiteral("Receptor wells"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));
    auto* layout = new QVBoxLayout(this);
    const QString unit = QString::fromLatin1(lengthUnitSymbol(data));
    layout->addWidget(new QLabel(
        QStringLiteral("Neighbours' wells among the monitoring wells, and the drawdown each can take:"), this));
    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName(QStringLiteral("receptorTable"));
    m_table->setHorizontalHeaderLabels({ QStringLiteral("Receptor"), QStringLiteral("Well"),
        QStringLiteral("Drawdown [%1]").arg(unit), QStringLiteral("Available drawdown [%1]").arg(unit),
        QStringLiteral("Status") });
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumSize(620, 240);
    const std::vector<ReceptorResult> results = receptorResults(data, extensions);
    // A count below 0 gives an empty table, and one above kMaxWells is cut, so k stays below
    // kMaxWells when it indexes the well names.
    const int wells = std::clamp(data.wellCount, 0, kMaxWells);
    for (int k = 0; k < wells; ++k) {
        if (!isMonitoringWell(data, extensions, k))
            continue;
        const auto receptor = std::find_if(m_receptors.wells.begin(), m_receptors.wells.end(),
            [k](const ReceptorWell& r) { return r.well == k; });
        const auto result = std::find_if(results.begin(), results.end(), [k](const ReceptorResult& r) { return r.well == k; });
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        // Pushed once per inserted row, so m_wells[row] is the well of that row: monitoring wells
        // 0, 3 and 5 fill rows 0, 1 and 2. accept() relies on the rows keeping this order.
        m_wells.push_back(k);
        auto* check = readOnlyItem(QString());
        // Checkable and editable are separate flags, so the box can be ticked while the cell takes
        // no text.
        check->setFlags(check->flags() | Qt::ItemIsUserCheckable);
        check->setCheckState(receptor != m_receptors.wells.end() ? Qt::Checked : Qt::Unchecked);
        m_table->setItem(row, kReceptorColumn, check);
        m_table->setItem(row, kNameColumn,
            readOnlyItem(QString::fromStdString(latin1ToUtf8(withoutPadding(data.wellName[std::size_t(k)])))));
        // A well may have no result, or one without a prediction; the optional drawdown is
        // dereferenced only behind this test, and the cell is otherwise blank.
        const bool computed = result != results.end() && result->predicted;
        m_table->setItem(row, kDrawdownColumn,
            readOnlyItem(computed ? QString::fromStdString(formatText("%.3f", double(*result->predicted))) : QString()));
        m_table->setItem(row, kAvailableColumn,
            new QTableWidgetItem(receptor != m_receptors.wells.end()
                    ? QString::fromStdString(shortestFloatText(receptor->availableDrawdown))
                    : QString()));
        QString status;
        if (computed && result->status)
            status = QString::fromStdString(formatText("%s (%.1f %%)", receptorStatusName(*result->status),
                *result->percentOfAvailable));
        m_table->setItem(row, kStatusColumn, readOnlyItem(status));
    }
    layout->addWidget(m_table);

    auto* form = new QFormLayout;
    m_fraction = new QLineEdit(QString::fromStdString(shortestFloatText(m_receptors.riskFraction)), this);
    m_fraction->setObjectName(QStringLiteral("riskFraction"));
    form->addRow(QStringLiteral("&Risk fraction (at risk from this share of the available drawdown):"), m_fraction);
    layout->addLayout(form);
    if (m_table->rowCount() == 0)
        layout->addWidget(new QLabel(QStringLiteral("The project has no monitoring wells (wells of rate 0)."), this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Checks the fraction first, then the rows from the top; the first fault returns with the dialog
// still open and m_receptors untouched.
void CReceptorsDlg::accept()
{
    float fraction = 0;
    // Written as !(fraction > 0) so that a NaN is refused too; 0 fails and exactly 1 passes.
    if (!readStrictFloat(m_fraction->text().trimmed().toStdString(), fraction) || !(fraction > 0) || fraction > 1) {
        AfxMessageBox(this, QStringLiteral("Risk fraction: enter a number above 0 and at most 1."), QMessageBox::Warning);
        m_fraction->setFocus();
        m_fraction->selectAll();
        return;
    }
    Receptors receptors;
    receptors.riskFraction = fraction;
    // Entries of wells not in the table (they pump now) stay as they were.
    for (const ReceptorWell& r : m_receptors.wells)
        if (std::find(m_wells.begin(), m_wells.end(), r.well) == m_wells.end())
            receptors.wells.push_back(r);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // Unchecking a row drops its well from the result, and whatever its available drawdown
        // cell holds is neither read nor checked.
        if (m_table->item(row, kReceptorColumn)->checkState() != Qt::Checked)
            continue;
        float available = 0;
        const QTableWidgetItem* item = m_table->item(row, kAvailableColumn);
        if (!item || !readStrictFloat(item->text().trimmed().toStdString(), available) || !(available > 0)) {
            refuseCell(this, m_table, row, kAvailableColumn,
                QStringLiteral("the available drawdown must be a number greater than 0."));
            return;
        }
        receptors.wells.push_back({ m_wells[std::size_t(row)], available });
    }
    // The kept entries were added before those of the table, so the two runs are merged by well
    // number: kept well 4 followed by rows for 1 and 6 becomes 1, 4, 6.
    std::sort(receptors.wells.begin(), receptors.wells.end(),
        [](const ReceptorWell& a, const ReceptorWell& b) { return a.well < b.well; });
    // Stored before the dialog closes, so receptors() is already up to date when the caller's
    // exec() returns.
    m_receptors = std::move(receptors);
    QDialog::accept();
}

}  // namespace sorvan
