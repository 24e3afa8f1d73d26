// SPDX-License-Identifier: MIT
// The progress window of the grid computation: the node reached and the time of the last refresh.
#ifndef SORVAN_DIALOGS_PROGRESSDLG_H
#define SORVAN_DIALOGS_PROGRESSDLG_H

#include "dialogs/templatedialog.h"
#include "hydraulics/progress.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace sorvan {

// A modeless window, shown by progressStarted and hidden by progressFinished. The
// computation blocks the event loop, so each refresh repaints the labels at once instead
// of waiting for events.
class CProgressDlg : public CTemplateDialog, public ProgressObserver {
    Q_OBJECT
public:
    enum Id { kNodeLabel = 113, kNodeIndices = 114, kDateTime = 115 };
    // Converts a clock reading in whole seconds to the calendar time it shows.
    using CalendarFunction = std::function<std::tm(std::int32_t)>;

    explicit CProgressDlg(QWidget* parent = nullptr, CalendarFunction calendar = localCalendar);

    void progressStarted(std::int32_t now) override;
    void progressRefreshed(int i, int j, std::int32_t now) override;
    void progressFinished() override;

    // "Www Mmm dd hh:mm:ss yyyy\n" with English names, whatever the locale.
    static std::string dateLine(const std::tm& time);
    static std::string nodeText(int i, int j);
    static std::tm localCalendar(std::int32_t seconds);

private:
    void showNode(int i, int j, std::int32_t now);
    void paintUnexposed();

    CalendarFunction m_calendar;
};

}  // namespace sorvan

#endif
