// SPDX-License-Identifier: MIT
// The wells list: one owner-drawn row per well, the selection marked by a red frame.
#ifndef SORVAN_DIALOGS_WELLLISTBOX_H
#define SORVAN_DIALOGS_WELLLISTBOX_H

#include <QPointer>
#include <QStyledItemDelegate>

#include <array>
#include <string>

class QLabel;
class QListWidget;

namespace sorvan {

struct ProjectData;

// Takes over a list control made by the dialog builder: rows carry their well's index and
// are drawn from the record, so the list holds no text of its own. A row's four columns
// share the row's width, in the list's own font, and the heading above the list shows each
// caption of its text centred over its column. The list shows a focus frame on its
// current row, and the arrow keys select.
class CWellListBox : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CWellListBox(const ProjectData& data, QObject* parent = nullptr);

    // Binds to the list control; the list's rows are drawn by this object from then on.
    // The heading's captions "Well No.", "X", "Y" and "Pumping Rate" place the columns.
    void subclass(QListWidget* list, QLabel* heading = nullptr);
    QListWidget* listControl() const { return m_list; }

    // Appends a row for well index.
    void AddWell(int index);
    void ResetContent();
    int GetCount() const;
    // The selected row, or -1.
    int GetCurSel() const;
    void SetCurSel(int row);

    // The text of well k's row: "%8s" of the name, then X, Y and rate, each "%13.4f" cut
    // to 13 characters.
    static std::string rowText(const ProjectData& data, int well);
    // The same four columns without their padding: name, X, Y and rate.
    static std::array<std::string, 4> rowCells(const ProjectData& data, int well);
    // Where across a row (from the row's left edge) each column's caption is centred: the
    // name's column, then the three numbers, each ending at its share's right edge.
    std::array<int, 4> captionCentres() const;

    // The selection frame's colour.
    static constexpr unsigned kFrameRgb = 0xFF0000;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Draws one row; the selected row gets the red frame instead of inverted colours.
    void DrawItem(QPainter& painter, const QRect& rect, int well, bool selected, bool focused) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool selectByKey(int key);
    void paintHeading();
    // The width the rows are laid out in: the list's inside less its scroll bar, whether
    // that shows or not, so the columns never move under their captions.
    int rowWidth() const;

    const ProjectData& m_data;
    QListWidget* m_list = nullptr;
    QPointer<QLabel> m_heading;
};

}  // namespace sorvan

#endif
