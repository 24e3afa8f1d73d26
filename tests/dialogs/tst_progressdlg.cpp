// SPDX-License-Identifier: MIT
// The progress window and the About box.
#include "dialogs/aboutdlg.h"
#include "dialogs/progressdlg.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace sorvan {
namespace {

// tm_year counts from 1900 and tm_mon from 0, so 2026 and 12 are stored as 126 and 11. The weekday
// is taken as given (0 is Sunday), not worked out from the date, so callers must pass a matching
// one.
std::tm calendar(int year, int month, int day, int weekday, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_wday = weekday;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(ProgressDlg, DateLineHasTheFixedEnglishForm)
{
    EXPECT_EQ(CProgressDlg::dateLine(calendar(2026, 12, 18, 5, 16, 14, 2)), "Fri Dec 18 16:14:02 2026\n");
    EXPECT_EQ(CProgressDlg::dateLine(calendar(1999, 3, 1, 1, 0, 0, 0)), "Mon Mar 01 00:00:00 1999\n");
    // Each index is right-aligned to six characters after "= ", so the text keeps its length as
    // the indices grow to six digits.
    EXPECT_EQ(CProgressDlg::nodeText(3, 51), "i =      3 j =     51");
}

TEST(ProgressDlg, ClockReadingsAreShownInLocalTime)
{
    const char* old = std::getenv("TZ");
    // The text is copied because the setenv below may invalidate what getenv returned; afterwards
    // the old pointer serves just to tell whether TZ was set at all.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    // The C library takes up a changed TZ through tzset; without it the conversion could still use
    // the previous zone.
    tzset();
    // 86400 * 365 + 3600 seconds: 1971-01-01 01:00:00 UTC, a Friday.
    EXPECT_EQ(CProgressDlg::dateLine(CProgressDlg::localCalendar(31539600)), "Fri Jan 01 01:00:00 1971\n");
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The restored zone has to be read in again too, or later tests in this process would go on in
    // UTC.
    tzset();
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the watched label still paints itself while
        // being counted.
        return false;
    }
};

TEST(ProgressDlg, ShowsTheNodeAndRepaintsWithoutTheEventLoop)
{
    std::int32_t asked = -1;
    // The seconds come from the reading itself: 100 % 60 gives :40 at the start and 101 gives :41
    // after the refresh, so the date line shows which reading it was made from.
    CProgressDlg dialog(nullptr, [&asked](std::int32_t now) {
        asked = now;
        return calendar(2026, 12, 18, 5, 16, 0, now % 60);
    });
    dialog.progressStarted(100);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Progress indicator");
    EXPECT_EQ(asked, 100);
    EXPECT_EQ(dialog.label(CProgressDlg::kDateTime)->text(), "Fri Dec 18 16:00:40 2026\n");
    EXPECT_EQ(dialog.label(CProgressDlg::kNodeIndices)->text(), "i =      0 j =      0");
    EXPECT_EQ(dialog.label(CProgressDlg::kNodeLabel)->text(), "Node index:");
    EXPECT_NE(dialog.findChild<QLabel*>("control0"), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel*>("control0")->text(), "The calculation is progressing!");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // From here on nothing processes events, as during the computation.
    PaintCounter counter;
    // Installed after the wait for exposure, so paints handled while the window came up are not
    // counted.
    dialog.label(CProgressDlg::kNodeIndices)->installEventFilter(&counter);
    dialog.progressRefreshed(17, 4, 101);
    EXPECT_EQ(dialog.label(CProgressDlg::kNodeIndices)->text(), "i =     17 j =      4");
    EXPECT_EQ(dialog.label(CProgressDlg::kDateTime)->text(), "Fri Dec 18 16:00:41 2026\n");
    // With no event loop running, a merely scheduled repaint would leave the count at 0; a paint
    // here must have happened inside progressRefreshed.
    EXPECT_GE(counter.paints, 1);

    dialog.progressFinished();
    EXPECT_FALSE(dialog.isVisible());
}

// Shown from inside a paint, the window gets no expose event until the computation ends;
// its text must reach the screen anyway.
TEST(ProgressDlg, TextReachesTheScreenBeforeTheWindowIsExposed)
{
    CProgressDlg dialog(nullptr, [](std::int32_t) { return calendar(2026, 12, 18, 5, 16, 0, 0); });
    dialog.progressStarted(0);
    dialog.progressRefreshed(5, 6, 1);
    // The test means something only while the window is still unexposed, so an early expose stops
    // it here.
    ASSERT_FALSE(dialog.windowHandle()->isExposed());
    // Grabbing from the screen reads what was really put there; QWidget::grab would render the
    // widget anew and hide a missing flush.
    const QImage screen = dialog.screen()->grabWindow(dialog.winId()).toImage();
    ASSERT_FALSE(screen.isNull());
    int textPixels = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (qGray(screen.pixel(x, y)) < 100)
                ++textPixels;
    EXPECT_GT(textPixels, 100);
}

TEST(AboutDlg, ShowsNameAndVersionAndClosesOnOk)
{
    CAboutDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "About Sorvan");
    const QString name = dialog.label(CAboutDlg::kName)->text();
    EXPECT_TRUE(name.startsWith("Sorvan Version ")) << name.toStdString();
    EXPECT_EQ(name.toStdString(), CAboutDlg::versionText());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

}  // namespace
}  // namespace sorvan
