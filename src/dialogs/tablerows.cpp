// SPDX-License-Identifier: MIT
// Deleting rows of a dialog's table and refusing one of its cells.
#include "dialogs/tablerows.h"

#include "framework/dialogs.h"

#include <QTableWidget>

#include <set>

namespace sorvan {

void deleteSelectedRows(QTableWidget* table)
{
    std::set<int> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.empty() && table->currentRow() >= 0)
        rows.insert(table->currentRow());
    // From the last, so the rows still to go keep their numbers.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        table->removeRow(*it);
}

void refuseCell(QWidget* dialog, QTableWidget* table, int row, int column, const QString& message)
{
    AfxMessageBox(dialog, QStringLiteral("Row %1: %2").arg(row + 1).arg(message), QMessageBox::Warning);
    table->setCurrentCell(row, column);
    if (!table->cellWidget(row, column))
        table->editItem(table->item(row, column));
}

}  // namespace sorvan
