// SPDX-License-Identifier: MIT
// The row buttons of a dialog's table, deleting its rows and refusing one of its cells.
#include "dialogs/tablerows.h"

#include "framework/dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace sorvan {

// Gives table dialogs their shared handling of rows: the buttons, deletion, reading a column and
// refusing a cell. addRowButtons wires OK and Cancel itself but returns Add and Delete
// unconnected, for the dialog to attach its own actions, such as deleteSelectedRows. A dialog's
// accept() can call refuseCell for a faulty cell and then return without closing.
std::vector<std::string> columnTexts(const QTableWidget* table, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, column);
        texts.push_back(item ? item->text().trimmed().toStdString() : std::string());
    }
    return texts;
}

RowButtons addRowButtons(QDialog* dialog, QVBoxLayout* layout, const QString& addText, const QString& addName,
    const QString& deleteText, const QString& deleteName)
{
    auto* rowButtons = new QHBoxLayout;
    auto* add = new QPushButton(addText, dialog);
    add->setObjectName(addName);
    auto* remove = new QPushButton(deleteText, dialog);
    remove->setObjectName(deleteName);
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch();
    layout->addLayout(rowButtons);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    layout->addWidget(buttons);
    // The call is virtual, so a dialog that overrides accept() has its own checks run on OK.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return {add, remove};
}

void deleteSelectedRows(QTableWidget* table)
{
    std::set<int> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows.insert(index.row());
    // selectedRows() lists only rows selected across all columns, so a single selected cell falls
    // back to the current row; currentRow() is -1 when there is none.
    if (rows.empty() && table->currentRow() >= 0)
        rows.insert(table->currentRow());
    // From the last, so the rows still to go keep their numbers.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        table->removeRow(*it);
}

void refuseCell(QWidget* dialog, QTableWidget* table, int row, int column, const QString& message)
{
    // Table rows count from 0 and the message from 1, so row 0 is reported as "Row 1".
    AfxMessageBox(dialog, QStringLiteral("Row %1: %2").arg(row + 1).arg(message), QMessageBox::Warning);
    table->setCurrentCell(row, column);
    if (!table->cellWidget(row, column))
        table->editItem(table->item(row, column));
}

}  // namespace sorvan
