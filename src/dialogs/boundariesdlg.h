// SPDX-License-Identifier: MIT
// The boundaries dialog: up to four straight lines (kind and two points), a preview and the arrangement they form.
#ifndef SORVAN_DIALOGS_BOUNDARIESDLG_H
#define SORVAN_DIALOGS_BOUNDARIESDLG_H

#include "model/boundaries.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <QDialog>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace sorvan {

// The region, the lines and the wells, scaled into the widget.
class BoundaryPreview : public QWidget {
    Q_OBJECT
public:
    BoundaryPreview(const ProjectData& data, QWidget* parent = nullptr);
    void setLines(std::vector<Boundary> lines);
    const std::vector<Boundary>& lines() const { return m_lines; }
    QSize sizeHint() const override { return {220, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ProjectData& m_data;
    std::vector<Boundary> m_lines;
};

// Run it with exec() and read m_accepted: 1 after OK when every field reads strictly as a
// number and the lines form an arrangement with every well on its aquifer side; the lines
// are then stored into the extensions. 0 after Cancel, which stores nothing. Fields are in
// the project's length unit (the same in user and calculation units).
class CBoundariesDlg : public QDialog {
    Q_OBJECT
public:
    enum Column { KindColumn, X1Column, Y1Column, X2Column, Y2Column };

    CBoundariesDlg(const ProjectData& data, ProjectExtensions& extensions, QWidget* parent = nullptr);

    int m_accepted = 0;

    QTableWidget* table() const { return m_table; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_delete; }
    // "Arrangement: strip", or why the lines form none.
    QString arrangementText() const;
    const BoundaryPreview* preview() const { return m_preview; }

    void accept() override;

private:
    void addRow(const Boundary& line);
    // What Add puts in the new row.
    Boundary proposedLine() const;
    void deleteRow();
    // Reads the line of row; the first column that does not hold a number, -1 when all do.
    int readLine(int row, Boundary& line) const;
    // The lines whose fields read as numbers, for the preview and the arrangement.
    std::vector<Boundary> readableLines() const;
    void refresh();

    const ProjectData& m_data;
    ProjectExtensions& m_extensions;
    QTableWidget* m_table;
    QPushButton* m_add;
    QPushButton* m_delete;
    QLabel* m_arrangement;
    BoundaryPreview* m_preview;
};

}  // namespace sorvan

#endif
