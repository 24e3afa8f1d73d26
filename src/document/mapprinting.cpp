// SPDX-License-Identifier: MIT
// Print, print preview and print setup: one landscape page drawn by the view's OnDraw.
#include "document/mapprinting.h"

#include "framework/dialogs.h"
#include "render_qt/qpaintercanvas.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

#include <exception>

namespace sorvan {

namespace {

QPrinter* g_printer = nullptr;

void releasePrinter()
{
    delete g_printer;
    g_printer = nullptr;
}

void reportPrintFailure(QWidget* view)
{
    AfxMessageBox(view, QStringLiteral("The map could not be printed: the printer could not be opened."),
                  QMessageBox::Warning);
}

}  // namespace

QPrinter& mapPrinter()
{
    if (!g_printer) {
        g_printer = new QPrinter(QPrinter::HighResolution);
        // The printer belongs to the application; it goes with it, not after it.
        qAddPostRoutine(releasePrinter);
    }
    return *g_printer;
}

bool printMapPage(QPrinter& printer, const DrawFunction& onDraw)
{
    // A printer without orientation keeps its own; the page is then drawn as it comes.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFromTo(1, 1);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    {
        QPainterCanvas canvas(painter, page.width(), page.height());
        if (onDraw)
            onDraw(canvas);
    }
    return painter.end();
}

void printMap(QWidget* view, const DrawFunction& onDraw)
{
    try {
        QPrinter& printer = mapPrinter();
        QPrintDialog dialog(&printer, view);
        // A job is always the one page.
        dialog.setMinMax(1, 1);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (!printMapPage(printer, onDraw))
            reportPrintFailure(view);
    } catch (const std::exception&) {
        reportPrintFailure(view);
    }
}

void printPreview(QWidget* view, const DrawFunction& onDraw)
{
    try {
        QPrinter& printer = mapPrinter();
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintPreviewDialog dialog(&printer, view);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&onDraw](QPrinter* target) {
                             try {
                                 printMapPage(*target, onDraw);
                             } catch (const std::exception&) {
                                 // An incomplete preview page; nothing may leave the slot.
                             }
                         });
        dialog.exec();
    } catch (const std::exception&) {
        reportPrintFailure(view);
    }
}

void printSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&mapPrinter(), parent);
    dialog.exec();
}

}  // namespace sorvan
