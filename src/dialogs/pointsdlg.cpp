// SPDX-License-Identifier: MIT
// The hydrograph points table: rows of name and coordinates, Add and Delete, the checks on OK.
#include "dialogs/pointsdlg.h"

#include "core/numbertext.h"
#include "model/extensionkey.h"
#include "model/freename.h"
#include "model/units.h"
#include "dialogs/dialogbuilder.h"
#include "dialogs/tablerows.h"
#include "framework/dialogs.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace sorvan {

namespace {

// These must agree with the order of the header labels and with the column count given to the
// table in the constructor.
constexpr int kNameColumn = 0, kXColumn = 1, kYColumn = 2;

QString coordinateText(float value)
{
    return QString::fromStdString(shortestFloatText(value));
}

}  // namespace

// m_points starts as a copy of the points passed in, so points() still returns them unchanged
// after Cancel or a refused OK. Edits live only in the table's cells until accept() reads them.
// From data only the length unit's symbol is taken, for the headers.
CPointsDlg::CPointsDlg(const ProjectData& data, const std::vector<HydrographPoint>& points, QWidget* parent)
    : QDialog(parent), m_points(points)
{
    setWindowTitle(QStringLiteral("Hydrograph points"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));
    auto* layout = new QVBoxLayout(this);
    const QString unit = QString::fromLatin1(lengthUnitSymbol(data));
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("pointTable"));
    m_table->setHorizontalHeaderLabels(
        { QStringLiteral("Name"), QStringLiteral("X [%1]").arg(unit), QStringLiteral("Y [%1]").arg(unit) });
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setMinimumSize(460, 240);
    layout->addWidget(m_table);
    // Appends at the end and fills all three cells. It captures only this, so the Add button's
    // handler can hold its own copy after the constructor has returned.
    const auto addRow = [this](const QString& name, const QString& x, const QString& y) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, kNameColumn, new QTableWidgetItem(name));
        m_table->setItem(row, kXColumn, new QTableWidgetItem(x));
        m_table->setItem(row, kYColumn, new QTableWidgetItem(y));
    };
    for (const HydrographPoint& p : points)
        addRow(QString::fromStdString(p.name), coordinateText(p.x), coordinateText(p.y));

    const auto [add, remove] = addRowButtons(this, layout, QStringLiteral("&Add point"), QStringLiteral("addPoint"),
        QStringLiteral("&Delete point"), QStringLiteral("deletePoint"));
    connect(add, &QPushButton::clicked, this, [this, addRow] {
        // The names are collected from the table as it is now, with unsaved edits and added rows,
        // and before the new row exists. The coordinates start empty for the user to fill in.
        addRow(QString::fromStdString(freeName("P", columnTexts(m_table, kNameColumn))), QString(), QString());
        // The new row is the last one. The cursor goes to X because the name is already filled in.
        m_table->setCurrentCell(m_table->rowCount() - 1, kXColumn);
    });
    connect(remove, &QPushButton::clicked, this, [this] { deleteSelectedRows(m_table); });
}

void CPointsDlg::accept()
{
    const auto refuse = [this](int row, int column, const QString& message) {
        refuseCell(this, m_table, row, column, message);
    };
    // Checked before any row is read. Rows count from 0, so the index kMaxHydrographPoints is the
    // first row over the limit, and that is the one pointed out.
    if (m_table->rowCount() > kMaxHydrographPoints) {
        refuse(kMaxHydrographPoints, kNameColumn, QStringLiteral("a project holds at most %1 points.").arg(kMaxHydrographPoints));
        return;
    }
    // The rows are gathered in a local list, so a refusal at any row leaves m_points as it was.
    // Checking stops at the first fault, going down the rows and, within a row, from name to X to
    // Y.
    std::vector<HydrographPoint> points;
    std::set<std::string> names;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const auto text = [this, row](int column) {
            const QTableWidgetItem* item = m_table->item(row, column);
            // item() returns null for a cell that holds no item; it counts as empty text. Trimming
            // comes before the checks, so "P1 " and "P1" are the same name.
            return item ? item->text().trimmed() : QString();
        };
        HydrographPoint point;
        point.name = text(kNameColumn).toStdString();
        // An empty string means the name is acceptable; otherwise it is the message, to which the
        // full stop is added here.
        if (const std::string problem = nameProblem(point.name, kMaxPointNameLength); !problem.empty()) {
            refuse(row, kNameColumn, QString::fromStdString(problem) + QStringLiteral("."));
            return;
        }
        // insert() reports false in second when the name is already in the set, so the later of
        // two equal rows is refused. The comparison is exact: "P1" and "p1" may stand together.
        if (!names.insert(point.name).second) {
            refuse(row, kNameColumn, QStringLiteral("another point has this name."));
            return;
        }
        if (!readStrictFloat(text(kXColumn).toStdString(), point.x)) {
            refuse(row, kXColumn, QStringLiteral("X is not a number."));
            return;
        }
        if (!readStrictFloat(text(kYColumn).toStdString(), point.y)) {
            refuse(row, kYColumn, QStringLiteral("Y is not a number."));
            return;
        }
        points.push_back(std::move(point));
    }
    // Reached only when all rows have passed. The points keep the order of the table, and a table
    // without rows gives an empty list, which is accepted.
    m_points = std::move(points);
    QDialog::accept();
}

}  // namespace sorvan
