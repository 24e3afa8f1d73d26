// SPDX-License-Identifier: MIT
// The wells list: one owner-drawn row per well, the selection marked by a red frame.
#ifndef SORVAN_DIALOGS_WELLLISTBOX_H
#define SORVAN_DIALOGS_WELLLISTBOX_H

#include <QStyledItemDelegate>

#include <string>

class QListWidget;

namespace sorvan {

struct ProjectData;

// Takes over a list control made by the dialog builder: rows carry their well's index and
// are drawn from the record, so the list holds no text of its own.
class CWellListBox : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CWellListBox(const ProjectData& data, QObject* parent = nullptr);

    // Binds to the list control; the list's rows are drawn by this object from then on.
    void subclass(QListWidget* list);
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

    // The selection frame's colour.
    static constexpr unsigned kFrameRgb = 0xFF0000;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Draws one row; the selected row gets the red frame instead of inverted colours.
    void DrawItem(QPainter& painter, const QRect& rect, int well, bool selected) const;

    const ProjectData& m_data;
    QListWidget* m_list = nullptr;
};

}  // namespace sorvan

#endif
