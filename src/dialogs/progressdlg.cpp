// SPDX-License-Identifier: MIT
// The progress window: fills its three labels and repaints them without running the event loop.
#include "dialogs/progressdlg.h"

#include "core/numbertext.h"

#include <QBackingStore>
#include <QLabel>
#include <QPainter>
#include <QWindow>

namespace sorvan {
namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

CProgressDlg::CProgressDlg(QWidget* parent, CalendarFunction calendar)
    : CTemplateDialog(progressDlgTemplate(), parent), m_calendar(std::move(calendar))
{
    setModal(false);
}

std::tm CProgressDlg::localCalendar(std::int32_t seconds)
{
    const std::time_t t = seconds;
    std::tm result{};
    if (!localtime_r(&t, &result))
        result = std::tm{};
    return result;
}

std::string CProgressDlg::dateLine(const std::tm& time)
{
    const int weekday = time.tm_wday >= 0 && time.tm_wday < 7 ? time.tm_wday : 0;
    const int month = time.tm_mon >= 0 && time.tm_mon < 12 ? time.tm_mon : 0;
    return formatText("%s %s %02d %02d:%02d:%02d %d\n", kWeekdays[weekday], kMonths[month], time.tm_mday,
                      time.tm_hour, time.tm_min, time.tm_sec, time.tm_year + 1900);
}

std::string CProgressDlg::nodeText(int i, int j) { return formatText("i =%7d j =%7d", i, j); }

void CProgressDlg::showNode(int i, int j, std::int32_t now)
{
    const auto set = [this](int id, const std::string& text) {
        if (QLabel* l = label(id)) {
            l->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
            // No events run during the computation: paint now.
            l->repaint();
        }
    };
    set(kDateTime, dateLine(m_calendar(now)));
    set(kNodeIndices, nodeText(i, j));
    set(kNodeLabel, "Node index:");
    paintUnexposed();
}

void CProgressDlg::paintUnexposed()
{
    // A window shown during the computation is mapped by the window system, but the
    // toolkit learns of it only from an event that cannot run until the computation ends,
    // and until then repaint() draws nothing. Draw the window into its backing store and
    // put that on the screen directly instead.
    QWindow* window = windowHandle();
    QBackingStore* store = backingStore();
    if (!isVisible() || !window || !window->handle() || window->isExposed() || !store)
        return;
    const QRegion area(rect());
    if (store->size() != size())
        store->resize(size());
    store->beginPaint(area);
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter painter(device);
        render(&painter, QPoint(), area, DrawWindowBackground | DrawChildren);
    }
    store->endPaint();
    store->flush(area, window);
}

void CProgressDlg::progressStarted(std::int32_t now)
{
    show();
    raise();
    showNode(0, 0, now);
}

void CProgressDlg::progressRefreshed(int i, int j, std::int32_t now) { showNode(i, j, now); }

void CProgressDlg::progressFinished() { hide(); }

}  // namespace sorvan
