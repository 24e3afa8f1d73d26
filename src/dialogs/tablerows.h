// SPDX-License-Identifier: MIT
// What the dialogs edited as a table share: the row buttons, deleting rows, refusing one cell.
#ifndef SORVAN_DIALOGS_TABLEROWS_H
#define SORVAN_DIALOGS_TABLEROWS_H

#include <string>
#include <vector>

class QDialog;
class QPushButton;
class QString;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace sorvan {

struct RowButtons {
    QPushButton* add;
    QPushButton* remove;
};

// Appends to layout the row of Add and Delete buttons (texts and object names given), then
// OK and Cancel, which call the dialog's accept and reject.
RowButtons addRowButtons(QDialog* dialog, QVBoxLayout* layout, const QString& addText, const QString& addName,
    const QString& deleteText, const QString& deleteName);

// Removes the selected rows, else the current one; nothing when there is neither.
void deleteSelectedRows(QTableWidget* table);

// The texts of one column, trimmed as OK reads them, row by row (empty for an empty cell).
std::vector<std::string> columnTexts(const QTableWidget* table, int column);

// Says "Row N: message" over dialog, then puts the cursor on the cell, opening its editor
// unless the cell holds a widget of its own (a list to choose from).
void refuseCell(QWidget* dialog, QTableWidget* table, int row, int column, const QString& message);

}  // namespace sorvan

#endif
