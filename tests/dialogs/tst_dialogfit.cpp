// SPDX-License-Identifier: MIT
// Every dialog shows its texts whole with this platform's fonts: no label, button or field clips.
#include "dialogs/aboutdlg.h"
#include "dialogs/condlg.h"
#include "dialogs/contourdlg.h"
#include "dialogs/crsdlg.h"
#include "dialogs/dialogbuilder.h"
#include "dialogs/editwelldlg.h"
#include "dialogs/flowdlg.h"
#include "dialogs/leakdlg.h"
#include "dialogs/progressdlg.h"
#include "dialogs/uncondlg.h"
#include "dialogs/welldlg.h"

#include "model/projectdata.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sorvan {
namespace {

// A label's lines as it lays them out, word-wrapped within its rectangle: each line a
// line spacing down, the last needing the font's height.
QString labelClipping(const QLabel& label, int visibleWidth)
{
    // A trailing line break (the progress dialog's date line has one) shows nothing.
    QString text = label.text();
    while (text.endsWith('\n'))
        text.chop(1);
    const QRect room = label.contentsRect();
    const QFontMetrics metrics = label.fontMetrics();
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    const int lines = std::max(1, needed.height() / metrics.lineSpacing());
    const int height = (lines - 1) * metrics.lineSpacing() + metrics.height();
    if (needed.width() > room.width() || room.left() + needed.width() > visibleWidth || height > room.height())
        return QStringLiteral("label \"%1\" needs %2x%3 in %4x%5")
            .arg(text)
            .arg(needed.width())
            .arg(height)
            .arg(room.width())
            .arg(room.height());
    return {};
}

QString buttonClipping(const QAbstractButton& button, int visibleWidth)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = button.rect();
    option.text = button.text();
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    const QRect room = button.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, &button);
    const QFontMetrics metrics = button.fontMetrics();
    const int width = metrics.horizontalAdvance(button.text());
    if (width > room.width() || room.left() + width > visibleWidth || metrics.height() > button.height())
        return QStringLiteral("button \"%1\" needs %2x%3 in %4x%5")
            .arg(button.text())
            .arg(width)
            .arg(metrics.height())
            .arg(room.width())
            .arg(button.height());
    return {};
}

// The field's text against the width a line edit draws text in: inside its frame and the
// two pixels of margin it keeps on each side.
QString editClipping(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const int room = contents.width() - 4;
    const QFontMetrics metrics = edit.fontMetrics();
    const int width = metrics.horizontalAdvance(edit.text());
    if (width > room || metrics.height() > contents.height())
        return QStringLiteral("field %1 \"%2\" needs %3x%4 in %5x%6")
            .arg(edit.objectName())
            .arg(edit.text())
            .arg(width)
            .arg(metrics.height())
            .arg(room)
            .arg(contents.height());
    return {};
}

// The black frames lie over the controls they box: how far across a control is clear of
// the line of a frame it starts inside.
int visibleWidth(const QWidget& control, const QWidget& dialog)
{
    int visible = 1 << 20;
    const QRect c = control.geometry();
    for (const QFrame* frame : dialog.findChildren<QFrame*>()) {
        if (frame->frameShape() != QFrame::Box || qobject_cast<const QLabel*>(frame))
            continue;
        const QRect f = frame->geometry();
        if (f.left() < c.left() && c.left() < f.right() && f.top() < c.top() && c.top() < f.bottom() &&
            c.right() >= f.right())
            visible = std::min(visible, f.right() - c.left() - 1);
    }
    return visible;
}

QStringList clippings(const QWidget& dialog)
{
    QStringList found;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            found << labelClipping(*label, visibleWidth(*label, dialog));
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        found << buttonClipping(*button, visibleWidth(*button, dialog));
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        found << editClipping(*edit);
    found.removeAll(QString());
    return found;
}

// With SORVAN_DIALOG_GRABS set to a folder, each dialog's picture is written there to look at.
void saveGrab(QWidget& dialog, const char* name)
{
    const QByteArray folder = qgetenv("SORVAN_DIALOG_GRABS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    dialog.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

class DialogFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(initProjectData(data));
        // Wide but ordinary values, as a project in feet and gallons holds them; the name
        // is the default one, padded to 27 characters.
        data.wellX[0] = 12345.5f;
        data.wellY[0] = 67890.25f;
        data.wellRate[0] = 1500.0f;
        data.wellCount = 1;
    }

    void check(QWidget& dialog, const char* name)
    {
        dialog.show();
        saveGrab(dialog, name);
        EXPECT_EQ(clippings(dialog).join("; ").toStdString(), "") << name;
    }

    ProjectData data;
};

TEST_F(DialogFitTest, InputDialogsShowEveryTextWhole)
{
    CFlowDlg flow(data);
    check(flow, "flowdlg");
    CConDlg con(data);
    check(con, "condlg");
    CLeakDlg leak(data);
    check(leak, "leakdlg");
    CUnconDlg uncon(data);
    check(uncon, "uncondlg");
    CContourDlg contour(data);
    check(contour, "contourdlg");
}

// Where the ink of a picture ends across, or -1 for none.
int inkRight(const QImage& image, QRgb background)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}

TEST_F(DialogFitTest, WellDialogsShowEveryTextWhole)
{
    CWellDlg wells(data);
    check(wells, "welldlg");

    // The well's row, default name and wide values, ends inside the row.
    QListWidget* list = wells.list(CWellDlg::kList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    const QRect row = list->visualItemRect(list->item(0));
    const QRgb base = list->palette().color(QPalette::Base).rgb();
    const QImage drawn = list->viewport()->grab(row).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(inkRight(drawn, base), row.width() / 2);
    EXPECT_LT(inkRight(drawn, base), row.width() - 1);

    CEditWellDlg edit(data);
    check(edit, "editwelldlg");
}

TEST_F(DialogFitTest, ProgressAndAboutShowEveryTextWhole)
{
    CProgressDlg progress;
    progress.progressStarted(0);
    progress.progressRefreshed(1234567, 7654321, 0);
    check(progress, "progressdlg");
    CAboutDlg about;
    check(about, "aboutdlg");
}

// The note on a system in another unit than the project's appears while the dialog is
// open, on two lines at this width; the dialog grows to hold them.
TEST_F(DialogFitTest, CoordinateSystemShowsItsUnitNoteWhole)
{
    CCrsDlg crs(QString(), 1);
    crs.show();
    QLineEdit* edit = crs.findChild<QLineEdit*>(QStringLiteral("crsEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("EPSG:32633"));
    QApplication::processEvents();
    const QLabel* note = crs.findChild<QLabel*>(QStringLiteral("crsUnits"));
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->isVisible());
    saveGrab(crs, "crsdlg");
    EXPECT_EQ(labelClipping(*note, 1 << 20).toStdString(), "");
}

// One font size per dialog: no control is given a font of its own, whichever dialog, and
// the size stays within four fifths of the template's.
TEST_F(DialogFitTest, EveryControlSharesItsDialogsFont)
{
    std::vector<std::pair<const char*, std::unique_ptr<QDialog>>> dialogs;
    dialogs.emplace_back("flow", std::make_unique<CFlowDlg>(data));
    dialogs.emplace_back("con", std::make_unique<CConDlg>(data));
    dialogs.emplace_back("leak", std::make_unique<CLeakDlg>(data));
    dialogs.emplace_back("uncon", std::make_unique<CUnconDlg>(data));
    dialogs.emplace_back("contour", std::make_unique<CContourDlg>(data));
    dialogs.emplace_back("wells", std::make_unique<CWellDlg>(data));
    dialogs.emplace_back("editwell", std::make_unique<CEditWellDlg>(data));
    dialogs.emplace_back("about", std::make_unique<CAboutDlg>());
    for (auto& [name, dialog] : dialogs) {
        dialog->show();
        const int size = QFontInfo(dialog->font()).pixelSize();
        const auto* templated = dynamic_cast<CTemplateDialog*>(dialog.get());
        ASSERT_NE(templated, nullptr) << name;
        const int own = QFontInfo(DialogBuilder::dialogFont(templated->dialogTemplate().font)).pixelSize();
        EXPECT_LE(size, own) << name;
        EXPECT_GE(size * 5, own * 4) << name;
        for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
            EXPECT_FALSE(widget->testAttribute(Qt::WA_SetFont)) << name << " " << widget->objectName().toStdString();
            EXPECT_EQ(QFontInfo(widget->font()).pixelSize(), size) << name << " " << widget->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace sorvan
