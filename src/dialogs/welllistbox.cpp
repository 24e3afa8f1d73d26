// SPDX-License-Identifier: MIT
// Draws the wells list's rows from the record with fixed number columns.
#include "dialogs/welllistbox.h"

#include "core/numbertext.h"
#include "model/projectdata.h"

#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace sorvan {
namespace {

// Paints the wells list and its heading from one column layout, so that values and captions line
// up. An item stores just a well index; paint() hands it to DrawItem, which reads the values from
// the record at that moment. Both DrawItem and paintHeading take their positions from
// captionCentres, which depends on rowWidth. The event filter replaces the heading's painting,
// adds the focus frame of an empty list and turns keys into selections. Until subclass() binds a
// list, adding, clearing and selecting do nothing.
constexpr int kColumnChars = 13;
constexpr int kWellRole = Qt::UserRole;

// The format pads short values but does not limit long ones: 1.5 gets seven blanks in front, while
// 123456792 would take 14 characters and loses its last decimal to the cut.
std::string column(float value) { return formatText("%13.4f", double(value)).substr(0, kColumnChars); }

std::string withoutBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Text of blanks alone has no first character to keep, and substr would throw on npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The order is both the search order in the heading's text and the column order of captionCentres.
constexpr std::array<const char*, 4> kCaptions = {"Well No.", "X", "Y", "Pumping Rate"};

}  // namespace

CWellListBox::CWellListBox(const ProjectData& data, QObject* parent) : QStyledItemDelegate(parent), m_data(data) {}

// Focus and key events arrive at the list itself but paint events at its viewport, so both need
// the filter.
void CWellListBox::subclass(QListWidget* list, QLabel* heading)
{
    m_list = list;
    m_heading = heading;
    if (m_list) {
        // The list does not take ownership of its delegate, so this object must live as long as
        // the list uses it.
        m_list->setItemDelegate(this);
        m_list->installEventFilter(this);
        m_list->viewport()->installEventFilter(this);
    }
    if (m_heading)
        m_heading->installEventFilter(this);
}

bool CWellListBox::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the label from painting its own text, whose blanks would place the
    // captions differently.
    if (m_heading && watched == m_heading && event->type() == QEvent::Paint) {
        paintHeading();
        return true;
    }
    if (m_list && watched == m_list->viewport()) {
        if (event->type() == QEvent::Paint && m_list->count() == 0 && m_list->hasFocus()) {
            // An empty list with the focus shows the frame where its first row would be:
            // the list paints itself first, the frame goes on top.
            QWidget* viewport = m_list->viewport();
            // With the filter still installed, the event sent here would come straight back to
            // this function without end.
            viewport->removeEventFilter(this);
            QCoreApplication::sendEvent(viewport, event);
            viewport->installEventFilter(this);
            QPainter painter(viewport);
            painter.setPen(QPen(m_list->palette().color(QPalette::Text), 0, Qt::DotLine));
            // This is the row height sizeHint gives, so the frame matches a real first row.
            const int height = m_list->fontMetrics().height() + 2;
            painter.drawRect(QRect(0, 0, rowWidth(), height).adjusted(1, 1, -2, -2));
            return true;
        }
        return false;
    }
    if (m_list && watched == m_list) {
        // The empty list's frame depends on the focus, so gaining or losing it needs a repaint.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_list->viewport()->update();
        // The list is no item editor: the delegate's own filter (Tab ends an edit) must
        // not see its keys.
        if (event->type() != QEvent::KeyPress)
            return false;
        // Keypad arrows carry the keypad modifier and count as plain keys. Combinations with
        // Shift, Ctrl or Alt are left to the list.
        const auto* key = static_cast<QKeyEvent*>(event);
        return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && selectByKey(key->key());
    }
    if (m_heading && watched == m_heading)
        return false;
    return QStyledItemDelegate::eventFilter(watched, event);
}

// Returns true for a navigation key even when the list is empty, which keeps the key from the
// list's own handling.
bool CWellListBox::selectByKey(int key)
{
    const int count = m_list->count();
    const int selected = GetCurSel();
    const int caret = m_list->currentRow();
    // A page is one row less than fits: 90 pixels of 18-pixel rows move by 4. The inner limit
    // covers an empty list, whose size hint is -1; the outer one makes a page move at least one
    // row.
    const int page = std::max(1, m_list->viewport()->height() / std::max(1, m_list->sizeHintForRow(0)) - 1);
    int target = 0;
    switch (key) {
    // With nothing selected, the first arrow selects the row the focus frame is on.
    case Qt::Key_Up: target = selected < 0 ? std::max(caret, 0) : selected - 1; break;
    case Qt::Key_Down: target = selected < 0 ? std::max(caret, 0) : selected + 1; break;
    case Qt::Key_PageUp: target = std::max(selected, 0) - page; break;
    case Qt::Key_PageDown: target = std::max(selected, 0) + page; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = count - 1; break;
    default: return false;
    }
    if (count > 0) {
        // Up from row 0 asks for -1 and stays on 0. The clamp needs at least one row, since its
        // upper bound would otherwise lie below the lower.
        SetCurSel(std::clamp(target, 0, count - 1));
        m_list->scrollToItem(m_list->currentItem());
    }
    return true;
}

int CWellListBox::rowWidth() const
{
    if (!m_list)
        return 0;
    return m_list->contentsRect().width() - m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
}

std::array<int, 4> CWellListBox::captionCentres() const
{
    // Shares of the row in percent: the name's column, then one for each number.
    constexpr std::array<int, 4> kShares = {22, 26, 26, 26};
    const int width = rowWidth();
    const QFontMetrics metrics = m_list ? m_list->fontMetrics() : QFontMetrics(QFont());
    const int pad = metrics.horizontalAdvance(QLatin1Char('0')) / 2;
    // A typical value stands centred under its caption, so the decimal points of all
    // rows line up with each other.
    const int typicalHalf = metrics.horizontalAdvance(QStringLiteral("00000.0000")) / 2;
    std::array<int, 4> centres{};
    int left = 0;
    for (std::size_t c = 0; c < kShares.size(); ++c) {
        // At width 200 the shares end at 44, 96, 148 and 200. With a pad of 4 and a half width of
        // 38, X is centred at 96 - 4 - 38 = 54.
        const int right = left + width * kShares[c] / 100;
        centres[c] = c == 0 ? (left + right) / 2 : right - pad - typicalHalf;
        left = right;
    }
    return centres;
}

void CWellListBox::paintHeading()
{
    QPainter painter(m_heading);
    painter.setFont(m_heading->font());
    painter.setPen(m_heading->palette().color(QPalette::WindowText));
    const QFontMetrics metrics = m_heading->fontMetrics();
    const std::array<int, 4> centres = captionCentres();
    // The heading and the viewport have different origins, so the rows' left edge is carried over
    // through their window; both must be in the same one.
    const QPoint rowOrigin = m_list ? m_heading->mapFrom(m_heading->window(),
                                                         m_list->viewport()->mapTo(m_heading->window(), QPoint()))
                                    : QPoint();
    // The captions come from the heading's own text, in its order.
    const QString text = m_heading->text();
    qsizetype from = 0;
    for (std::size_t c = 0; c < kCaptions.size(); ++c) {
        const QString caption = QString::fromLatin1(kCaptions[c]);
        // Searching on from the previous caption keeps the order; a missing caption ends the
        // drawing, leaving out those after it.
        const qsizetype at = text.indexOf(caption, from);
        if (at < 0)
            break;
        from = at + caption.size();
        const int width = metrics.horizontalAdvance(caption);
        const QRect box(rowOrigin.x() + centres[c] - width / 2, m_heading->contentsRect().top(), width + 1,
                        m_heading->contentsRect().height());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    }
}

void CWellListBox::AddWell(int index)
{
    if (!m_list)
        return;
    // Passing the list as parent appends the item and gives the list ownership, so clear() deletes
    // it.
    auto* item = new QListWidgetItem(m_list);
    item->setData(kWellRole, index);
}

void CWellListBox::ResetContent()
{
    if (m_list)
        m_list->clear();
}

int CWellListBox::GetCount() const { return m_list ? m_list->count() : 0; }

// Asks for the selection and not the current row, because a row can hold the focus frame without
// being selected.
int CWellListBox::GetCurSel() const
{
    if (!m_list)
        return -1;
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

// A row out of range clears the selection but leaves the current row, from which the next arrow
// key starts.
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
    // The bound is the arrays' size, not wellCount, so a slot past the count still gives its text.
    if (well < 0 || well >= kMaxWells)
        return {};
    const std::size_t k = std::size_t(well);
    return formatText("%8s", data.wellName[k].c_str()) + column(data.wellX[k]) + column(data.wellY[k]) +
           column(data.wellRate[k]);
}

std::array<std::string, 4> CWellListBox::rowCells(const ProjectData& data, int well)
{
    if (well < 0 || well >= kMaxWells)
        return {};
    const std::size_t k = std::size_t(well);
    return {withoutBlanks(formatText("%8s", data.wellName[k].c_str())), withoutBlanks(column(data.wellX[k])),
            withoutBlanks(column(data.wellY[k])), withoutBlanks(column(data.wellRate[k]))};
}

void CWellListBox::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool focused = (option.state & QStyle::State_HasFocus) != 0;
    DrawItem(*painter, option.rect, index.data(kWellRole).toInt(), selected, focused);
}

QSize CWellListBox::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // A pixel above and below the text keeps it clear of the selection and focus frames.
    return {option.rect.width(), option.fontMetrics.height() + 2};
}

void CWellListBox::DrawItem(QPainter& painter, const QRect& rect, int well, bool selected, bool focused) const
{
    const QPalette& palette = m_list ? m_list->palette() : QPalette();
    painter.save();
    // The background is the same for selected rows; the frame alone marks them.
    painter.fillRect(rect, palette.color(QPalette::Base));
    painter.setPen(palette.color(QPalette::Text));
    const QFontMetrics metrics = painter.fontMetrics();
    const std::array<std::string, 4> cells = rowCells(m_data, well);
    const std::array<int, 4> centres = captionCentres();
    // This must be measured as in captionCentres. Adding it back to the centre gives the numbers'
    // right edge: 54 + 38 = 92, so a text 60 wide starts at 32.
    const int typicalHalf = metrics.horizontalAdvance(QStringLiteral("00000.0000")) / 2;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const QString text = QString::fromLatin1(cells[c].data(), qsizetype(cells[c].size()));
        const int width = metrics.horizontalAdvance(text);
        int left = rect.left() + (c == 0 ? centres[c] - width / 2 : centres[c] + typicalHalf - width);
        // A value too wide for the room left keeps its end inside the row.
        left = std::max(rect.left() + 1, std::min(left, rect.right() - 1 - width));
        painter.drawText(QRect(left, rect.top(), width + 1, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    if (selected) {
        painter.setPen(QPen(QColor::fromRgb(kFrameRgb), 0));
        painter.setBrush(Qt::NoBrush);
        // An outline drawn with this pen reaches one pixel beyond the rectangle's width and
        // height, so both are reduced by one to stay in the row.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    if (focused) {
        // The focus frame lies just inside the selection's, so both show on one row.
        painter.setPen(QPen(palette.color(QPalette::Text), 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
    painter.restore();
}

}  // namespace sorvan
