// SPDX-License-Identifier: MIT
// Printing: one landscape page drawn by OnDraw, to a PDF file, through print and print preview.
#include "document/mapprinting.h"

#include "mapcommandtest.h"
#include "support/modaldriver.h"

#include <QImage>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace sorvan {
namespace {

using namespace sorvan::test;

// The zeros remain when pdfinfo fails or prints nothing usable, so the checks for one page and for
// a wider page both fail then.
struct PdfPage {
    int pages = 0;
    double width = 0, height = 0;  // points, as shown
};

// pdfinfo (poppler-utils) reads the page count and the first page's size.
PdfPage pdfInfo(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(30000);
    PdfPage info;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The label is 6 characters long, and what follows it is the count padded with spaces.
        if (line.startsWith(QStringLiteral("Pages:")))
            info.pages = line.mid(6).trimmed().toInt();
        if (line.startsWith(QStringLiteral("Page size:"))) {
            // A line such as "Page size: 842 x 595 pts" splits into 842, x, 595 and pts, so the
            // width is part 0 and the height part 2.
            const QStringList parts = line.mid(10).simplified().split(QLatin1Char(' '));
            if (parts.size() >= 3) {
                info.width = parts[0].toDouble();
                info.height = parts[2].toDouble();
            }
        }
    }
    return info;
}

// The page rasterised by pdftoppm (poppler-utils): the map's red must be on it.
bool pdfShowsRed(const QString& pdf, const QString& stem)
{
    QProcess process;
    // At 40 dots per inch the image stays small and quick to scan. With -singlefile the output is
    // named stem.png, without a page number, which is the name loaded below.
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), pdf, stem});
    process.waitForFinished(30000);
    const QImage page(stem + QStringLiteral(".png"));
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // A range instead of exact red, unlike hasRed in the export tests, because rasterising
            // blends thin lines with the paper around them. A missing image has no pixels and
            // gives false.
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                return true;
        }
    return false;
}

// Both tools must be on the search path; tests that read a PDF back skip themselves otherwise.
bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

class MapPrinting : public MapCommandTest {
protected:
    // Sends output to a file in the test's folder and starts from portrait on purpose, so a
    // landscape result can only come from the printing code. The tests using mapPrinter() share
    // one printer, so each must call this before its command to replace the previous file name.
    void toPdf(QPrinter& printer, const QString& name)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        printer.setPageOrientation(QPageLayout::Portrait);
    }
};

TEST_F(MapPrinting, APortraitPrinterPrintsOneLandscapePageOfTheMap)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, QStringLiteral("map.pdf"));
    ASSERT_TRUE(printMapPage(printer, onDraw));
    EXPECT_EQ(draws, 1);
    // The output rectangle is the printable area in device pixels.
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    EXPECT_EQ(output, paint.size());
    // The printer was set to portrait, so a wider area shows that the page was turned before
    // OnDraw got its size.
    EXPECT_GT(output.width(), output.height());

    const PdfPage info = pdfInfo(dir.filePath(QStringLiteral("map.pdf")));
    EXPECT_EQ(info.pages, 1);
    // Checks the finished file as well, since the size passed to OnDraw alone doesn't prove how
    // the page was written.
    EXPECT_GT(info.width, info.height);
    EXPECT_TRUE(pdfShowsRed(dir.filePath(QStringLiteral("map.pdf")), dir.filePath(QStringLiteral("page"))));
}

TEST_F(MapPrinting, ThePrintCommandPrintsThroughItsDialog)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    QPrinter& printer = mapPrinter();
    // Set on the shared printer before the command runs; dialog.pdf appears only if printMap
    // prints with that same printer.
    toPdf(printer, QStringLiteral("dialog.pdf"));
    ModalDriver driver;
    driver.then("print dialog", [](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr) << "expected a print dialog";
        dialog->accept();
    });
    printMap(&view, onDraw);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(draws, 1);
    const PdfPage info = pdfInfo(dir.filePath(QStringLiteral("dialog.pdf")));
    EXPECT_EQ(info.pages, 1);
    EXPECT_GT(info.width, info.height);
}

TEST_F(MapPrinting, ACancelledPrintDialogPrintsNothing)
{
    QPrinter& printer = mapPrinter();
    toPdf(printer, QStringLiteral("cancelled.pdf"));
    ModalDriver driver;
    driver.then("print dialog", [](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr) << "expected a print dialog";
        dialog->reject();
    });
    printMap(&view, onDraw);
    EXPECT_TRUE(driver.finished());
    // Both checks matter: nothing was drawn, and no empty PDF was left behind by starting a print
    // job too early.
    EXPECT_EQ(draws, 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("cancelled.pdf"))));
}

TEST_F(MapPrinting, ThePreviewShowsOneLandscapePage)
{
    toPdf(mapPrinter(), QStringLiteral("preview.pdf"));
    // Both start values fail the checks below, so a preview widget that isn't found can't pass
    // unnoticed.
    int pages = -1;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    ModalDriver driver;
    driver.then("preview", [&](QWidget* w) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_NE(dialog, nullptr) << "expected a preview dialog";
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (preview) {
            // Makes the preview generate its pages now; the page count is read right after and
            // would otherwise depend on when the dialog first painted itself.
            preview->updatePreview();
            pages = preview->pageCount();
            orientation = preview->orientation();
        }
        dialog->reject();
    });
    printPreview(&view, onDraw);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    // At least one, not exactly one, because a preview may ask for its pages again, as
    // updatePreview does.
    EXPECT_GE(draws, 1);
}

TEST_F(MapPrinting, PrintSetupOpensOnTheSharedPrinter)
{
    bool shown = false;
    ModalDriver driver;
    driver.then("page setup", [&](QWidget* w) {
        auto* dialog = qobject_cast<QPageSetupDialog*>(w);
        ASSERT_NE(dialog, nullptr) << "expected a page setup dialog";
        // Compares addresses, not settings: the dialog must edit the very printer that printing
        // uses, or the chosen setup would be lost.
        shown = dialog->printer() == &mapPrinter();
        dialog->reject();
    });
    printSetup(&view);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace sorvan
