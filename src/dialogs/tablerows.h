// SPDX-License-Identifier: MIT
// What the dialogs edited as a table share: deleting the chosen rows, refusing one cell.
#ifndef SORVAN_DIALOGS_TABLEROWS_H
#define SORVAN_DIALOGS_TABLEROWS_H

class QString;
class QTableWidget;
class QWidget;

namespace sorvan {

// Removes the selected rows, else the current one; nothing when there is neither.
void deleteSelectedRows(QTableWidget* table);

// Says "Row N: message" over dialog, then puts the cursor on the cell, opening its editor
// unless the cell holds a widget of its own (a list to choose from).
void refuseCell(QWidget* dialog, QTableWidget* table, int row, int column, const QString& message);

}  // namespace sorvan

#endif
