// SPDX-License-Identifier: MIT
// Typing into a cell of a dialog's table the way a user does.
#ifndef SORVAN_TESTS_SUPPORT_TABLECELL_H
#define SORVAN_TESTS_SUPPORT_TABLECELL_H

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace sorvan::test {

// Selects the cell, starts editing, replaces the text and presses Enter.
inline void typeIntoCell(QTableWidget* table, int row, int column, const QString& text)
{
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : table->viewport()->findChildren<QLineEdit*>())
        if (open->isVisible())
            editor = open;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the table commits an edit through a queued call
}

}  // namespace sorvan::test

#endif
