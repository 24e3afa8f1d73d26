// SPDX-License-Identifier: MIT
// Editing, Aquitard storage... through the desktop: the document's key, the saved file, the report and the map.
#include "desktopfixture.h"

#include "dialogs/aquitardstoragedlg.h"
#include "framework/commandids.h"
#include "hydraulics/leakystorage.h"
#include "model/projectfile.h"
#include "model/units.h"

#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace sorvan::test {
namespace {

// Runs the aquitard storage command on example projects and follows the value to each place it
// must reach. Scripted dialog steps type the value, the view is repainted so that the drawdown
// grid is computed again, and the grid, report and saved file are then compared with expected
// results. The expected drawdown is summed here independently of the map's own computation. The
// project, its extensions and the reports opened are shared state, so a test copies the grid
// before changing anything, and closes one document before opening the next.
class AquitardStorageViewTest : public DesktopTest {
protected:
    // Shows what the dialog holds (its field and the field's label) in shown, types text into
    // the field, then OK or Cancel.
    static ModalDriver::Step enter(const QString& text, bool ok, QStringList* shown = nullptr)
    {
        // Captures by copy because the step runs later, inside the command's modal loop, when the
        // arguments of enter are gone. The list behind shown is the caller's and must outlive the
        // command.
        return [=](QWidget* w) {
            auto* dialog = dynamic_cast<CAquitardStorageDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("specificStorageEdit"));
            ASSERT_NE(field, nullptr);
            // Read before retyping, so shown holds what the dialog opened with and not the new
            // text.
            if (shown) {
                auto* form = qobject_cast<QFormLayout*>(dialog->layout());
                auto* label = form ? qobject_cast<QLabel*>(form->labelForField(field)) : nullptr;
                *shown = {field->text(), label ? label->text() : QString()};
            }
            retype(field, text);
            click(dialog->findChild<QDialogButtonBox*>()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel));
        };
    }

    static QByteArray fileBytes(const QString& name)
    {
        QFile file(name);
        // A file that cannot be opened gives an empty array, the same as an empty file; a caller
        // checking that something is absent must first check that there are bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString report(CQuorlinView* v)
    {
        // The fixture's report opener only appends, so older paths are dropped first; anything but
        // exactly one new report then gives an empty string.
        m_openedReports.clear();
        command(v, cmd::Report);
        if (m_openedReports.size() != 1)
            return {};
        return QString::fromLatin1(fileBytes(m_openedReports[0]));
    }

    // The map computed again after a change and drawn.
    static QImage recomputed(CQuorlinView* v)
    {
        // The first paint brings the computation up to date, the queued events are then delivered,
        // and the second paint is the picture compared.
        paint(v);
        QApplication::processEvents();
        return paint(v);
    }
};

// The drawdown at grid node (i, j) written out from the storage well function (Hantush 1960,
// tested against mpmath in tst_leakystorage) with the documented q / (4 x 3.1416 T), in
// calculation units.
double storageDrawdown(ProjectData d, float specificStorage, int i, int j)
{
    // The project was passed by value, so the conversion leaves the open document's units alone.
    useCalculationUnits(d);
    // Nodes sit on cell corners, 0 to nx and 0 to ny: over a width of 1000 with nx = 10, i = 3
    // lies 300 from xMin.
    const double x = d.xMin + i * double(d.xMax - d.xMin) / d.nx, y = d.yMin + j * double(d.yMax - d.yMin) / d.ny;
    // The leakage factor, the square root of b' T / K', has the unit of a length and makes r /
    // leakage a pure number.
    const double leakage = std::sqrt(double(d.aquitardThickness) * d.transmissivity / d.aquitardK);
    const double ratio = double(specificStorage) * d.aquitardThickness / d.storativity;
    double s = 0;
    for (int k = 0; k < d.wellCount; ++k) {
        // At a node on a well r would be 0, and so would u, where the well function has no finite
        // value; 0.01 is the smallest distance used.
        const double r = std::max(std::hypot(x - d.wellX[std::size_t(k)], y - d.wellY[std::size_t(k)]), 0.01);
        const double u = double(d.storativity) * r * r / (4 * double(d.transmissivity) * d.pumpingTime);
        // Drawdowns of several wells add up. The rounded 3.1416 differs from pi by about 2.3e-6 of
        // its value, which matters beside the 1e-5 tolerance of the comparison.
        s += leakyStorageWellFunction(u, r / leakage, ratio) * d.wellRate[std::size_t(k)] /
             (4 * 3.1416 * double(d.transmissivity));
    }
    return s;
}

// A storage typed with its unit reaches the document, the map (less drawdown: the layer
// releases water), the report and the saved file, which requires the key of its readers.
TEST_F(AquitardStorageViewTest, TheStorageReachesTheMapTheReportAndTheFile)
{
    CQuorlinDoc* doc = openExample("leaky-confined.svp");
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    ASSERT_EQ(projectData().resultsValid, 1);
    // A copy, because the recomputation overwrites the project's grid.
    const std::vector<float> before = projectData().drawdownGrid;
    const QImage beforeImage = paint(v);
    EXPECT_TRUE(state(v, cmd::AquitardStorage).enabled());

    QStringList shown;
    ModalDriver driver;
    driver.then("aquitard storage", enter(QStringLiteral("2.5e-3"), true, &shown));
    command(v, cmd::AquitardStorage);
    ASSERT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    // The field opens empty, not with 0, while the project has no storage, and the label names the
    // project's own unit.
    EXPECT_EQ(shown, QStringList({QString(), QStringLiteral("&Specific storage Ss (1/ft):")}));
    EXPECT_EQ(projectExtensions().aquitardStorage.specificStorage, 2.5e-3f);
    EXPECT_TRUE(doc->IsModified());

    const QImage afterImage = recomputed(v);
    ASSERT_EQ(projectData().resultsValid, 1);
    EXPECT_NE(afterImage, beforeImage);
    const ProjectData& data = projectData();
    // A few scattered nodes, the corner (0, 0) among them, so that swapped indices or a shifted
    // origin would show.
    for (const auto& [i, j] : {std::pair{10, 15}, {0, 0}, {30, 7}}) {
        const double expected = storageDrawdown(data, 2.5e-3f, i, j);
        EXPECT_NEAR(data.node(i, j), expected, 1e-5 * expected) << i << " " << j;
        // The grid is stored by i, with ny + 1 values for each: for ny = 10, node (2, 3) is at 2 x
        // 11 + 3 = 25.
        EXPECT_LT(data.node(i, j), before[std::size_t(i * (data.ny + 1) + j)]) << i << " " << j;
    }

    const QString text = report(v);
    EXPECT_TRUE(text.contains(QStringLiteral("Specific storage:  2.5000e-003 1/Feet"))) << text.toStdString();
    // S'/S = Ss b' / S = 2.5e-3 x 10 / 1e-4.
    EXPECT_TRUE(text.contains(QStringLiteral("Solution: leaky with aquitard storage (Hantush 1960), S'/S = 250\r\n")))
        << text.toStdString();

    ModalDriver save;
    save.then("save as", chooseFile(path("stored.svp")));
    command(v, cmd::FileSaveAs);
    ASSERT_TRUE(save.finished()) << save.seen().join(", ").toStdString();
    const QByteArray bytes = fileBytes(path("stored.svp"));
    EXPECT_TRUE(bytes.contains(R"("requires":["aquitardStorage"])")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(R"("aquitardStorage":{"specificStorage":0.0025})")) << bytes.toStdString();
    // Read into fresh objects, so the values can only come from the file and not from the open
    // document.
    ProjectData reread;
    ASSERT_TRUE(initProjectData(reread));
    ProjectExtensions extensions;
    ASSERT_TRUE(readProjectFile(path("stored.svp").toStdString(), reread, extensions));
    EXPECT_EQ(extensions.aquitardStorage.specificStorage, 2.5e-3f);
}

// 0 or an empty field removes the key: the file requires nothing, and the map is that of
// the project without storage.
TEST_F(AquitardStorageViewTest, ZeroOrAnEmptyFieldRemovesTheKey)
{
    // Both spellings of no storage go through the same steps, each on a newly opened document.
    for (const QString& none : {QString(), QStringLiteral("0")}) {
        CQuorlinDoc* doc = openExample("aquitard-storage.svp");
        ASSERT_NE(doc, nullptr);
        CQuorlinView* v = view(doc);
        ASSERT_TRUE(projectExtensions().aquitardStorage.used());
        const std::vector<float> stored = projectData().drawdownGrid;
        QStringList shown;
        ModalDriver driver;
        driver.then("aquitard storage", enter(none, true, &shown));
        command(v, cmd::AquitardStorage);
        ASSERT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
        // value(0) gives an empty string if the step never filled the list, so the check fails
        // instead of reading past its end.
        EXPECT_EQ(shown.value(0), QStringLiteral("0.0001"));
        EXPECT_FALSE(projectExtensions().aquitardStorage.used()) << none.toStdString();
        EXPECT_TRUE(doc->IsModified());
        recomputed(v);
        ASSERT_EQ(projectData().resultsValid, 1);
        EXPECT_NE(projectData().drawdownGrid, stored);
        EXPECT_FALSE(report(v).contains(QStringLiteral("aquitard storage")));

        // The typed text becomes part of the name, giving none.svp and none0.svp, so the second
        // pass cannot read the first one's file.
        const QString file = path(QStringLiteral("none%1.svp").arg(none));
        ModalDriver save;
        save.then("save as", chooseFile(file));
        command(v, cmd::FileSaveAs);
        ASSERT_TRUE(save.finished());
        const QByteArray bytes = fileBytes(file);
        // Without this an unreadable file would pass both checks below, which look for missing
        // text.
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(bytes.contains("aquitardStorage")) << bytes.toStdString();
        EXPECT_FALSE(bytes.contains("requires")) << bytes.toStdString();
        // Deleting the frame closes this pass's document before the next one fills the shared
        // project data.
        delete frameOf(v);
        QApplication::processEvents();
    }
}

// Only a leaky aquifer has a confining layer; Cancel, and a refused value, change nothing.
TEST_F(AquitardStorageViewTest, OnlyLeakyProjectsAndCancelChangesNothing)
{
    for (const char* name : {"theis-confined.svp", "unconfined.svp"}) {
        CQuorlinDoc* doc = openExample(name);
        ASSERT_NE(doc, nullptr);
        EXPECT_FALSE(state(view(doc), cmd::AquitardStorage).enabled()) << name;
        delete frameOf(view(doc));
        QApplication::processEvents();
    }

    CQuorlinDoc* doc = openExample("leaky-confined.svp");
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    const std::vector<float> grid = projectData().drawdownGrid;
    const QImage image = paint(v);
    QString refusal;
    // One command meets three modal windows: the refused entry, the message about it, and the
    // storage dialog once more, now cancelled with a valid value in its field.
    ModalDriver driver;
    driver.then("aquitard storage", enter(QStringLiteral("-1e-4"), true))
        .then("refused", readAndAnswer(refusal))
        .then("cancelled", enter(QStringLiteral("1e-3"), false));
    command(v, cmd::AquitardStorage);
    ASSERT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    EXPECT_EQ(refusal, QStringLiteral("Specific storage: \"-1e-4\" is not a number of at least 0."));
    EXPECT_FALSE(projectExtensions().aquitardStorage.used());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(projectData().resultsValid, 1);
    // Compared exactly, with no tolerance: neither the refusal nor Cancel may alter a single node.
    EXPECT_EQ(projectData().drawdownGrid, grid);
    EXPECT_EQ(paint(v), image);
}

}  // namespace
}  // namespace sorvan::test
