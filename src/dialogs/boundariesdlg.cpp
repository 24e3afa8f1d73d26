// SPDX-License-Identifier: MIT
// The boundaries dialog: its table, preview and arrangement line, and the checks on OK.
#include "dialogs/boundariesdlg.h"

#include "core/numbertext.h"
#include "model/units.h"
#include "dialogs/dialogbuilder.h"
#include "framework/dialogs.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/welldrawdown.h"
#include "render/mapboundaries.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sorvan {
namespace {

// The position in this list is the combo box index: 0 is no-flow, 1 is constant-head. addRow() and
// readLine() both test for index 1, so a reordering has to change them too.
const char* const kKindWords[] = {"no-flow", "constant-head"};

// The shortest text that reads back as the same float.
QString coordinateText(float value)
{
    // readLine() parses these cells with readStrictFloat, so a coordinate the user never touches
    // comes back from the table bit for bit instead of drifting by a rounding at each OK.
    return QString::fromStdString(shortestFloatText(value));
}

// Indexed by table column, both for the headers and for the field name in accept()'s message, so
// the order has to match KindColumn and X1Column to Y2Column.
const char* const kColumnNames[] = {"Kind", "X1", "Y1", "X2", "Y2"};

}  // namespace

BoundaryPreview::BoundaryPreview(const ProjectData& data, QWidget* parent) : QWidget(parent), m_data(data)
{
    setMinimumSize(160, 160);
    setAccessibleName(QStringLiteral("Preview of the region, the boundaries and the wells"));
}

// update() only schedules a repaint, so paintEvent() draws the new lines later, and several calls
// in a row can end in one drawing.
void BoundaryPreview::setLines(std::vector<Boundary> lines)
{
    m_lines = std::move(lines);
    update();
}

void BoundaryPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // The extents are taken in double. The negated comparisons below also catch NaN, and an empty
    // region stops here, before the scale would divide by zero.
    const double w = double(m_data.xMax) - m_data.xMin, h = double(m_data.yMax) - m_data.yMin;
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The region keeps its shape, centred, with a margin for the wells at its edges.
    const double margin = 8;
    // The smaller of the two scales lets both sides fit. In a 160 by 160 widget a region of 1000
    // by 500 gets min(0.144, 0.288) = 0.144 and is drawn 144 by 72, with left = 8 and bottom =
    // 116.
    const double scale = std::min((width() - 2 * margin) / w, (height() - 2 * margin) / h);
    const double left = (width() - w * scale) / 2, bottom = (height() + h * scale) / 2;
    // Maps project coordinates to widget pixels. Widget y grows downwards, so y is subtracted from
    // the bottom edge.
    const auto at = [&](double x, double y) {
        return QPointF(left + (x - m_data.xMin) * scale, bottom - (y - m_data.yMin) * scale);
    };
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(Qt::white);
    // Because y is flipped, (xMin, yMax) is the top left corner, which gives the rectangle a
    // positive width and height.
    painter.drawRect(QRectF(at(m_data.xMin, m_data.yMax), at(m_data.xMax, m_data.yMin)));
    for (const Boundary& line : m_lines) {
        // The two points of a boundary only fix the direction and place of an endless line, so
        // what is drawn is the segment that boundaryInRegion gives, not the stretch between the
        // points.
        const auto segment = boundaryInRegion(m_data, line);
        if (!segment)
            continue;
        const bool constantHead = line.kind == BoundaryKind::constantHead;
        painter.setPen(QPen(constantHead ? Qt::blue : Qt::black, constantHead ? 2 : 4));
        painter.drawLine(at(segment->x1, segment->y1), at(segment->x2, segment->y2));
    }
    painter.setPen(QPen(Qt::blue, 1));
    // A pumping well is a filled circle, any other a small cross.
    for (int k = 0; k < detail::existingWellCount(m_data); ++k) {
        const std::size_t n = std::size_t(k);
        const QPointF p = at(m_data.wellX[n], m_data.wellY[n]);
        if (detail::isPumping(m_data.wellRate[n])) {
            painter.setBrush(Qt::green);
            painter.drawEllipse(p, 3.5, 3.5);
        } else {
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(p + QPointF(-3, 0), p + QPointF(3, 0));
            painter.drawLine(p + QPointF(0, -3), p + QPointF(0, 3));
        }
    }
}

// The table is the working copy: the stored lines are loaded into rows, edits go through
// refresh(), and only accept() writes back to m_extensions. Cancel therefore has nothing to undo.
CBoundariesDlg::CBoundariesDlg(const ProjectData& data, ProjectExtensions& extensions, QWidget* parent)
    : QDialog(parent), m_data(data), m_extensions(extensions)
{
    setWindowTitle(QStringLiteral("Boundaries"));
    setFont(DialogBuilder::dialogFont({DialogFontFace::SansSerif, 8}));

    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName(QStringLiteral("boundaryTable"));
    QStringList headers;
    for (int c = 0; c < 5; ++c)
        headers << (c == KindColumn ? QString::fromLatin1(kColumnNames[c])
                                    : QStringLiteral("%1 [%2]").arg(QString::fromLatin1(kColumnNames[c]), QString::fromLatin1(lengthUnitSymbol(data))));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(KindColumn, QHeaderView::ResizeToContents);
    m_table->setMinimumWidth(460);

    m_add = new QPushButton(QStringLiteral("&Add"), this);
    m_delete = new QPushButton(QStringLiteral("&Delete"), this);
    m_arrangement = new QLabel(this);
    m_arrangement->setObjectName(QStringLiteral("arrangement"));
    m_arrangement->setWordWrap(true);
    m_preview = new BoundaryPreview(data, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* note = new QLabel(QStringLiteral("Each boundary is an infinite straight line through two points. "
                                           "No-flow: a fault or valley wall; constant-head: a river or lake."),
                            this);
    note->setWordWrap(true);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(m_add);
    rowButtons->addWidget(m_delete);
    rowButtons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(note);
    left->addWidget(m_table, 1);
    left->addLayout(rowButtons);
    left->addWidget(m_arrangement);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(m_preview);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);

    connect(m_add, &QPushButton::clicked, this, [this] {
        addRow(proposedLine());
        m_table->setCurrentCell(m_table->rowCount() - 1, X1Column);
    });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteRow(); });
    // Covers typed coordinates only. The kind is a combo box set as a cell widget, which does not
    // emit itemChanged, so addRow() connects each one separately.
    connect(m_table, &QTableWidget::itemChanged, this, [this] { refresh(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CBoundariesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBoundariesDlg::reject);

    for (const Boundary& line : extensions.boundaries.lines)
        addRow(line);
    // With no stored lines addRow() never runs, and this call alone sets the button states and the
    // arrangement text.
    refresh();
}

void CBoundariesDlg::addRow(const Boundary& line)
{
    if (m_table->rowCount() >= kMaxBoundaries)
        return;
    const int row = m_table->rowCount();
    // Each setItem below would emit itemChanged and run refresh() on a half-filled row. The table
    // stays silent until the row is complete, then refresh() is called once directly.
    const QSignalBlocker quiet(m_table);
    m_table->insertRow(row);
    auto* kind = new QComboBox(m_table);
    for (const char* word : kKindWords)
        kind->addItem(QString::fromLatin1(word));
    kind->setCurrentIndex(line.kind == BoundaryKind::constantHead ? 1 : 0);
    // Connected after the initial index is set, so that setting it does not trigger a refresh of
    // the unfinished row.
    connect(kind, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    m_table->setCellWidget(row, KindColumn, kind);
    const float values[] = {line.x1, line.y1, line.x2, line.y2};
    for (int c = X1Column; c <= Y2Column; ++c)
        m_table->setItem(row, c, new QTableWidgetItem(coordinateText(values[c - X1Column])));
    refresh();
}

// Tries the left, right, bottom and top edges in turn, each as a no-flow line added to the rows
// that can be read now, including edits not yet confirmed with OK.
Boundary CBoundariesDlg::proposedLine() const
{
    // A region edge not yet in use, the first that OK would accept with the wells as they
    // are; a line through the middle would split the well field in most projects.
    const float x0 = m_data.xMin, x1 = m_data.xMax, y0 = m_data.yMin, y1 = m_data.yMax;
    const Boundary edges[] = {{BoundaryKind::noFlow, x0, y0, x0, y1},
                              {BoundaryKind::noFlow, x1, y0, x1, y1},
                              {BoundaryKind::noFlow, x0, y0, x1, y0},
                              {BoundaryKind::noFlow, x0, y1, x1, y1}};
    const std::vector<Boundary> lines = readableLines();
    // Compares the points exactly and in order, ignoring the kind. An edge entered with its ends
    // swapped does not count as in use, which leaves the decision to boundaryInputProblem.
    const auto inUse = [&](const Boundary& edge) {
        return std::any_of(lines.begin(), lines.end(), [&](const Boundary& line) {
            return line.x1 == edge.x1 && line.y1 == edge.y1 && line.x2 == edge.x2 && line.y2 == edge.y2;
        });
    };
    const Boundary* unused = nullptr;
    for (const Boundary& edge : edges) {
        if (inUse(edge))
            continue;
        // Remembers the first free edge as the fallback for when every candidate is turned down.
        // If all four are in use, the left edge is proposed again.
        if (!unused)
            unused = &edge;
        ProjectExtensions candidate = m_extensions;
        candidate.boundaries.lines = lines;
        candidate.boundaries.lines.push_back(edge);
        if (boundaryInputProblem(m_data, candidate).empty())
            return edge;
    }
    // None fits: the user edits it, and OK says why.
    return unused ? *unused : edges[0];
}

void CBoundariesDlg::deleteRow()
{
    // currentRow() is -1 when no cell is current.
    const int row = m_table->currentRow();
    if (row < 0)
        return;
    m_table->removeRow(row);
    // Removing a row does not emit itemChanged, so the preview and texts are brought up to date
    // here.
    refresh();
}

// Returns -1 when the whole row was read, otherwise the column of the first field that is not a
// number. On failure line is only partly filled and must not be used.
int CBoundariesDlg::readLine(int row, Boundary& line) const
{
    const auto* kind = qobject_cast<const QComboBox*>(m_table->cellWidget(row, KindColumn));
    line.kind = kind && kind->currentIndex() == 1 ? BoundaryKind::constantHead : BoundaryKind::noFlow;
    float* fields[] = {&line.x1, &line.y1, &line.x2, &line.y2};
    for (int c = X1Column; c <= Y2Column; ++c) {
        const QTableWidgetItem* item = m_table->item(row, c);
        if (!item || !readStrictFloat(item->text().toStdString(), *fields[c - X1Column]))
            return c;
    }
    return -1;
}

// Unreadable rows are left out, so an index into the result need not be the table row.
std::vector<Boundary> CBoundariesDlg::readableLines() const
{
    std::vector<Boundary> lines;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        Boundary line;
        if (readLine(row, line) < 0)
            lines.push_back(line);
    }
    return lines;
}

QString CBoundariesDlg::arrangementText() const
{
    return m_arrangement->text();
}

void CBoundariesDlg::refresh()
{
    m_add->setEnabled(m_table->rowCount() < kMaxBoundaries);
    m_delete->setEnabled(m_table->rowCount() > 0);
    const std::vector<Boundary> lines = readableLines();
    m_preview->setLines(lines);
    if (m_table->rowCount() == 0) {
        m_arrangement->setText(QStringLiteral("No boundaries: the aquifer has no end."));
        return;
    }
    const ArrangementCheck check = recogniseArrangement(lines);
    // Tested before the check's result is used, since the readable rows alone might form a valid
    // arrangement. With three rows, one holding "abc", two lines are read and 2 < 3 selects this
    // message.
    if (int(lines.size()) < m_table->rowCount())
        m_arrangement->setText(QStringLiteral("Arrangement: (a field does not hold a number)"));
    else if (check.arrangement == Arrangement::none)
        m_arrangement->setText(QStringLiteral("Arrangement: none. %1").arg(QString::fromStdString(check.problem)));
    else
        m_arrangement->setText(QStringLiteral("Arrangement: %1").arg(QString::fromLatin1(arrangementName(check.arrangement))));
}

// Every row is read first, then the set is checked as a whole. Either failure returns before
// m_extensions is changed and leaves the dialog open.
void CBoundariesDlg::accept()
{
    std::vector<Boundary> lines;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        Boundary line;
        if (const int c = readLine(row, line); c >= 0) {
            // Puts the user on the offending cell. Row 0 with column 2 is reported as "Boundary 1,
            // Y1".
            m_table->setCurrentCell(row, c);
            AfxMessageBox(this,
                          QStringLiteral("Boundary %1, %2: Please enter a number.")
                              .arg(row + 1)
                              .arg(QString::fromLatin1(kColumnNames[c])),
                          QMessageBox::Warning);
            return;
        }
        lines.push_back(line);
    }
    // The check runs on a copy carrying the other extension settings, so it sees the project as it
    // would be after OK.
    ProjectExtensions candidate = m_extensions;
    candidate.boundaries.lines = lines;
    if (const std::string problem = boundaryInputProblem(m_data, candidate); !problem.empty()) {
        AfxMessageBox(this, QString::fromStdString(problem), QMessageBox::Warning);
        return;
    }
    m_extensions.boundaries.lines = std::move(lines);
    m_accepted = 1;
    QDialog::accept();
}

}  // namespace sorvan
