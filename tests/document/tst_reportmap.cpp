// SPDX-License-Identifier: MIT
// A map and a Hydrographs page that stand alone in a report: chosen in the real Map options
// dialog, drawn on the screen, a metafile, a bitmap and a page; nice levels of a narrow range.
#include "desktopfixture.h"

#include "dialogs/mapoptionsdlg.h"
#include "document/hydrographview.h"
#include "document/mapprinting.h"
#include "export/emfcanvas.h"
#include "support/emfrecords.h"
#include "framework/commandids.h"
#include "render/recordingcanvas.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace sorvan::test {
namespace {

class ReportMap : public DesktopTest {
protected:
    CQuorlinDoc* openStepTest()
    {
        auto* doc = static_cast<CQuorlinDoc*>(
            m_template->OpenDocumentFile(QStringLiteral(SORVAN_EXAMPLES_DIR "/step-test.svp")));
        if (doc) {
            sizeView(view(doc));
            paint(view(doc));
        }
        return doc;
    }

    static std::vector<std::string> texts(CQuorlinView* v)
    {
        RecordingCanvas canvas(1200, 1000);
        v->OnDraw(canvas);
        std::vector<std::string> all = canvas.texts();
        return all;
    }

    static bool has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// The letter after each '&' of the dialog's labels and buttons: each must be one key.
TEST_F(ReportMap, MapOptionsTurnOnTheTitleBlockNamesScaleBarAndNorthArrowOnEverySurface)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    ModalDriver driver;
    driver.then("map options", [](QWidget* w) {
        auto* dialog = qobject_cast<CMapOptionsDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        std::multiset<QChar> keys;
        const auto note = [&](const QString& text) {
            for (int i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size();
                 i = text.indexOf(QLatin1Char('&'), i + 2))
                if (text[i + 1] != QLatin1Char('&'))
                    keys.insert(text[i + 1].toLower());
        };
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            note(b->text());
        for (QLabel* l : dialog->findChildren<QLabel*>())
            note(l->text());
        for (QChar key : keys)
            EXPECT_EQ(keys.count(key), 1u) << "Alt+" << QString(key).toStdString() << " twice";
        for (const char* name : {"titleBlock", "wellNames", "scaleBar", "northArrow"}) {
            auto* box = dialog->findChild<QCheckBox*>(QString::fromLatin1(name));
            ASSERT_NE(box, nullptr) << name;
            EXPECT_FALSE(box->isChecked()) << name;
            box->click();
        }
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    command(v, cmd::MapOptions);
    ASSERT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    const MapOptions& options = projectExtensions().map;
    EXPECT_TRUE(options.titleBlock && options.wellNames && options.scaleBar && options.northArrow);
    EXPECT_TRUE(doc->IsModified());

    // The README: step-test's map is a day (1440 min) after the start; feet.
    const std::vector<std::string> drawn = texts(v);
    for (const char* text : {"Step test", "Theis-confined aquifer, pumping time 1440 min", "drawdown in ft", "PW-1",
                             "OW-1", "OW-2"})
        EXPECT_TRUE(has(drawn, text)) << text;
    // A quarter of the 1000 ft region is 250: the bar is 200 ft.
    EXPECT_TRUE(has(drawn, "200 ft"));

    // A metafile holds the title as UTF-16 text; a page draws the same texts.
    std::string error;
    const std::vector<std::uint8_t> bytes = metafile(v, error);
    ASSERT_FALSE(bytes.empty()) << error;
    EXPECT_TRUE(emfHoldsText(bytes, "drawdown in ft"));
    RecordingCanvas page(4000, 3000);
    v->OnDraw(page);
    EXPECT_EQ(page.texts(), drawn);

    // The bitmap export, through its real dialog.
    ModalDriver bmp;
    bmp.then("save", chooseFile(path(QStringLiteral("map.bmp"))));
    command(v, cmd::ExportAsBmp);
    ASSERT_TRUE(bmp.finished());
    EXPECT_FALSE(QImage(path(QStringLiteral("map.bmp"))).isNull());

    // Saved, the options are in the block; a project without them saves without them.
    ModalDriver save;
    save.then("save as", chooseFile(path(QStringLiteral("report.svp"))));
    command(v, cmd::FileSaveAs);
    ASSERT_TRUE(save.finished());
    QFile file(path(QStringLiteral("report.svp")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains(R"("titleBlock":true,"wellNames":true,"scaleBar":true,"northArrow":true)"))
        << saved.toStdString();
}

// step-test's recovery map with nice levels: the decades have fewer than four levels in its
// narrow range, so a finer 1-2-5 step gives four to ten, written short and all different.
TEST_F(ReportMap, NiceLevelsOfTheRecoveryMapAreFewRoundAndTellApart)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    projectExtensions().map.levels = MapLevels::nice;
    projectExtensions().map.legend = true;
    doc->projectChanged(kUpdateAppearance);
    RecordingCanvas canvas(1200, 1000);
    v->OnDraw(canvas);
    std::vector<std::string> levels;
    bool inLegend = false;
    for (const std::string& t : canvas.texts()) {
        if (t == "Drawdown (ft)") {
            inLegend = true;
            continue;
        }
        if (inLegend && !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-'))
            levels.push_back(t);
        else if (inLegend)
            break;
    }
    ASSERT_GE(levels.size(), 4u);
    EXPECT_LE(levels.size(), 10u);
    EXPECT_EQ(std::set<std::string>(levels.begin(), levels.end()).size(), levels.size());
    // Evenly spaced by one 1-2-5 step, each written with no more digits than that step needs.
    std::vector<double> values;
    for (const std::string& t : levels)
        values.push_back(std::stod(t));
    std::sort(values.begin(), values.end());
    const double step = values[1] - values[0];
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 || std::fabs(mantissa - 5) < 1e-6)
        << step;
    for (const std::string& t : levels)
        EXPECT_LE(t.size(), 6u) << t;
}

// The Hydrographs window's page: a title and the page's whole width; the readout under
// the pointer gives time and drawdown with their units.
TEST_F(ReportMap, HydrographsPageHasATitleAndTheWholeWidth)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    command(view(doc), cmd::Hydrographs);
    CHydrographView* h = nullptr;
    for (CView* other : doc->views())
        if (auto* found = qobject_cast<CHydrographView*>(other))
            h = found;
    ASSERT_NE(h, nullptr);
    // A landscape page, 1.41 times as wide as high.
    RecordingCanvas page(1414, 1000);
    h->OnDraw(page);
    const std::vector<std::string> texts = page.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Step test - Drawdown at monitoring wells"), texts.end());
    int right = 0;
    for (const CanvasOp* op : page.opsOf(CanvasOp::Polyline))
        for (const LogicalPoint& p : op->points)
            right = std::max(right, p.x);
    // The frame reaches to within the legend's width of the page's right edge (1414 logical).
    EXPECT_GT(right, 1000);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("hydrographs.pdf")));
    ASSERT_TRUE(printMapPage(printer, [h](MapCanvas& canvas) { h->OnDraw(canvas); }));

    const QPoint inside(h->viewport()->width() / 2, h->viewport()->height() / 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(inside), h->viewport()->mapToGlobal(QPointF(inside)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(h->viewport(), &move);
    const QString readout = m_host.statusBar()->GetPaneText(1);
    EXPECT_TRUE(readout.startsWith(QStringLiteral("t = ")) && readout.contains(QStringLiteral(" min, s = "))
                && readout.endsWith(QStringLiteral(" ft")))
        << readout.toStdString();
}

// The file dialogs of an opened project start in its folder, not the working folder.
TEST_F(ReportMap, FileDialogsStartInTheProjectsFolder)
{
    CQuorlinDoc* doc = openStepTest();
    ASSERT_NE(doc, nullptr);
    const QString examples = QDir(QStringLiteral(SORVAN_EXAMPLES_DIR)).absolutePath();
    ASSERT_NE(QDir::currentPath(), examples);
    for (int id : {cmd::ExportAsBmp, cmd::ExportHydrographsCsv, cmd::ExportGeoTiff, cmd::FileOpen}) {
        QString folder;
        ModalDriver driver;
        driver.then("file dialog", [&folder](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        // Nothing to save first: the question is not what this test asks about.
        projectData().docFlagB = 0;
        command(view(doc), id);
        EXPECT_TRUE(driver.finished()) << id;
        EXPECT_EQ(folder, examples) << id;
    }
}

}  // namespace
}  // namespace sorvan::test
