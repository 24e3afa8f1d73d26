// SPDX-License-Identifier: MIT
// Draws the wells list's rows from the record with fixed number columns.
#include "dialogs/welllistbox.h"

#include "dialogs/dialogbuilder.h"

#include "core/numbertext.h"
#include "model/projectdata.h"

#include <QColor>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>

namespace sorvan {
namespace {

constexpr int kColumnChars = 13;
constexpr int kWellRole = Qt::UserRole;

std::string column(float value) { return formatText("%13.4f", double(value)).substr(0, kColumnChars); }

}  // namespace

CWellListBox::CWellListBox(const ProjectData& data, QObject* parent) : QStyledItemDelegate(parent), m_data(data) {}

void CWellListBox::subclass(QListWidget* list)
{
    m_list = list;
    if (m_list)
        m_list->setItemDelegate(this);
}

void CWellListBox::AddWell(int index)
{
    if (!m_list)
        return;
    auto* item = new QListWidgetItem(m_list);
    item->setData(kWellRole, index);
}

void CWellListBox::ResetContent()
{
    if (m_list)
        m_list->clear();
}

int CWellListBox::GetCount() const { return m_list ? m_list->count() : 0; }

int CWellListBox::GetCurSel() const
{
    if (!m_list)
        return -1;
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void CWellListBox::SetCurSel(int row)
{
    if (!m_list)
        return;
    if (row < 0 || row >= m_list->count())
        m_list->clearSelection();
    else
        m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

std::string CWellListBox::rowText(const ProjectData& data, int well)
{
    if (well < 0 || well >= kMaxWells)
        return {};
    const std::size_t k = std::size_t(well);
    return formatText("%8s", data.wellName[k].c_str()) + column(data.wellX[k]) + column(data.wellY[k]) +
           column(data.wellRate[k]);
}

void CWellListBox::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    DrawItem(*painter, option.rect, index.data(kWellRole).toInt(), selected);
}

QSize CWellListBox::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), option.fontMetrics.height()};
}

void CWellListBox::DrawItem(QPainter& painter, const QRect& rect, int well, bool selected) const
{
    const QPalette& palette = m_list ? m_list->palette() : QPalette();
    painter.save();
    painter.fillRect(rect, palette.color(QPalette::Base));
    painter.setPen(palette.color(QPalette::Text));
    const std::string row = rowText(m_data, well);
    const QString text = QString::fromLatin1(row.data(), qsizetype(row.size()));
    // The default names' padding makes rows as wide as the list; a row that would lose
    // its last digits is drawn slightly smaller, one too long for that as it is.
    const auto fits = [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text) <= rect.width(); };
    if (!fits(painter.font()))
        painter.setFont(DialogBuilder::smallerFontThatFits(painter.font(), fits).value_or(painter.font()));
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    if (selected) {
        painter.setPen(QPen(QColor::fromRgb(kFrameRgb), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

}  // namespace sorvan
