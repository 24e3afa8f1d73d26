// SPDX-License-Identifier: MIT
// The dewatering design in the desktop: Apply gives sorvan-batch's rates and map, the map marks
// the points, and the Control point mode adds them with a click.
#include "desktopfixture.h"

#include "dialogs/designdlg.h"
#include "framework/commandids.h"
#include "model/projectfile.h"
#include "model/units.h"
#include "render/maplayout.h"
#include "render/mapdesign.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace sorvan {
namespace {

using test::ModalDriver;

class DesignViewTest : public test::DesktopTest {
protected:
    // Whether the image holds a pixel of colour within radius of (x, y).
    static bool colourNear(const QImage& image, QPoint at, int radius, Rgb colour)
    {
        const QColor wanted(colour.r, colour.g, colour.b);
        for (int y = at.y() - radius; y <= at.y() + radius; ++y)
            for (int x = at.x() - radius; x <= at.x() + radius; ++x)
                if (image.rect().contains(x, y) && image.pixelColor(x, y) == wanted)
                    return true;
        return false;
    }
    // The client pixel of a project point on the 1200 x 1000 client (a logical unit a pixel).
    static QPoint pixelOf(const ProjectData& data, float x, float y)
    {
        const LogicalPoint p = worldToLogical(data, viewLayout(), x, y);
        return QPoint(p.x, 1000 - p.y);
    }
};

TEST_F(DesignViewTest, ApplyGivesTheBatchRatesAndTheMapMarksThePoints)
{
    const std::string example = std::string(SORVAN_EXAMPLES_DIR) + "/building-pit.svp";
    // sorvan-batch's road: the project saved with the chosen rates.
    const std::string saved = path("batch.svp").toStdString();
    const std::string batchRun = std::string("'") + SORVAN_BATCH_EXE + "' '" + example + "' --design --save '" + saved
        + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(batchRun.c_str()), 0);
    ProjectData batch;
    ASSERT_TRUE(initProjectData(batch));
    ProjectExtensions batchExtensions;
    ASSERT_TRUE(readProjectFile(saved, batch, batchExtensions));
    useUserUnits(batch);

    auto* doc = static_cast<CQuorlinDoc*>(m_template->OpenDocumentFile(QString::fromStdString(example)));
    ASSERT_NE(doc, nullptr);
    CQuorlinView* v = view(doc);
    sizeView(v);
    paint(v);
    ModalDriver driver;
    QString shown;
    driver.then("design", [&](QWidget* modal) {
        auto* dialog = qobject_cast<CDesignDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->controlTable()->rowCount(), 5);
        EXPECT_EQ(dialog->limitTable()->item(0, CDesignDlg::NameColumn)->text(), "NB-1");
        // NB-1 pumps nothing: it is offered as a limit.
        EXPECT_EQ(dialog->monitoringWells()->count(), 1);
        test::click(dialog->findChild<QPushButton*>(QStringLiteral("solve")));
        shown = dialog->resultText()->toPlainText();
        test::click(dialog->findChild<QPushButton*>(QStringLiteral("apply")));
    });
    command(v, cmd::DewateringDesign);
    ASSERT_TRUE(driver.finished()) << driver.pending().join(", ").toStdString();
    EXPECT_NE(shown.indexOf("NB-1"), -1);
    EXPECT_NE(shown.indexOf("binding"), -1);

    ProjectData& data = projectData();
    EXPECT_EQ(data.docFlagB, 1);
    const QImage image = paint(v);
    ASSERT_EQ(data.resultsValid, 1);
    ProjectData rates = data;
    useUserUnits(rates);
    for (std::size_t w = 0; w < 5; ++w)
        EXPECT_EQ(rates.wellRate[w], batch.wellRate[w]) << w;
    // The map of the applied rates: the pit's centre drawn down 4 m, NB-1 within its 1.8 m.
    EXPECT_GE(data.node(25, 30), 4.0f * (1 - 1e-6f));
    EXPECT_LE(data.node(10, 45), 1.8f * (1 + 1e-6f));
    // The saved grid holds four significant digits.
    ASSERT_EQ(data.drawdownGrid.size(), batch.drawdownGrid.size());
    for (std::size_t n = 0; n < data.drawdownGrid.size(); ++n)
        ASSERT_NEAR(data.drawdownGrid[n], batch.drawdownGrid[n], 5.01e-4 * std::max(1.0f, batch.drawdownGrid[n])) << n;

    // The points on the screen: a triangle at C1, a square at NB-1.
    EXPECT_TRUE(colourNear(image, pixelOf(data, 250, 300), kDesignSymbolHalf + 1, kControlPointColor));
    EXPECT_TRUE(colourNear(image, pixelOf(data, 100, 450), kDesignSymbolHalf + 1, kLimitPointColor));
    EXPECT_FALSE(colourNear(image, pixelOf(data, 450, 100), kDesignSymbolHalf + 1, kControlPointColor));
}

TEST_F(DesignViewTest, TheControlPointModeAddsAPointWhereTheMapIsClicked)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    command(v, cmd::HydrographPointMode);
    command(v, cmd::ControlPointMode);
    EXPECT_TRUE(state(v, cmd::ControlPointMode).checked());
    EXPECT_FALSE(state(v, cmd::HydrographPointMode).checked());
    // Client (665, 430) is (500, 500) on the fixture's plot, 0.7 pixels a foot.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(315 + 350 - 70, 1000 - 570));
    const auto& points = projectExtensions().design.controlPoints;
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name, "C1");
    EXPECT_NEAR(points[0].x, 400, 2);
    EXPECT_NEAR(points[0].y, 500, 2);
    EXPECT_TRUE(projectExtensions().hydrographPoints.empty());
    EXPECT_EQ(projectData().docFlagB, 1);
    EXPECT_EQ(projectData().resultsValid, 1);  // a point changes no result
    const QImage image = paint(v);
    EXPECT_TRUE(colourNear(image, QPoint(315 + 280, 1000 - 570), kDesignSymbolHalf + 1, kControlPointColor));
    // A second click names the next point.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(315 + 350, 1000 - 500));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].name, "C2");
    command(v, cmd::ControlPointMode);
    EXPECT_FALSE(state(v, cmd::ControlPointMode).checked());
}

// Names of the points in a table after a deletion: Add takes a number no row carries, so
// OK keeps every point and the file holds them under distinct names.
TEST_F(DesignViewTest, PointsAddedAfterADeletionTakeNamesNoOtherPointCarries)
{
    CQuorlinView* v = drawnView();
    ASSERT_NE(v, nullptr);
    const auto names = [](const QTableWidget* table) {
        QStringList shown;
        for (int row = 0; row < table->rowCount(); ++row)
            shown << table->item(row, CDesignDlg::NameColumn)->text();
        return shown;
    };
    ModalDriver driver;
    driver.then("design", [&](QWidget* modal) {
        auto* dialog = qobject_cast<CDesignDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        const auto button = [&](const char* name) {
            return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        // Three (two), the first deleted, one more.
        for (const auto& [table, add, remove, count] :
            { std::tuple{ dialog->controlTable(), "addControl", "deleteControl", 3 },
                std::tuple{ dialog->limitTable(), "addLimit", "deleteLimit", 2 } }) {
            for (int k = 0; k < count; ++k)
                test::click(button(add));
            table->selectRow(0);
            test::click(button(remove));
            test::click(button(add));
        }
        EXPECT_EQ(names(dialog->controlTable()), (QStringList{ "C2", "C3", "C4" }));
        EXPECT_EQ(names(dialog->limitTable()), (QStringList{ "L2", "L3" }));
        // A name typed in a row is taken as well.
        dialog->controlTable()->item(0, CDesignDlg::NameColumn)->setText(QStringLiteral("C5"));
        test::click(button("addControl"));
        EXPECT_EQ(names(dialog->controlTable()), (QStringList{ "C5", "C3", "C4", "C6" }));
        test::click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    });
    command(v, cmd::DewateringDesign);
    ASSERT_TRUE(driver.finished()) << driver.pending().join(", ").toStdString();

    const auto pointNames = [](const std::vector<DesignPoint>& points) {
        std::vector<std::string> out;
        for (const DesignPoint& p : points)
            out.push_back(p.name);
        return out;
    };
    const std::vector<std::string> controls{ "C5", "C3", "C4", "C6" }, limits{ "L2", "L3" };
    EXPECT_EQ(pointNames(projectExtensions().design.controlPoints), controls);
    EXPECT_EQ(pointNames(projectExtensions().design.limitPoints), limits);
    // A click on the map names its point past them all.
    command(v, cmd::ControlPointMode);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(315 + 350, 1000 - 500));
    ASSERT_EQ(projectExtensions().design.controlPoints.size(), 5u);
    EXPECT_EQ(projectExtensions().design.controlPoints.back().name, "C7");

    ASSERT_TRUE(v->GetDocument()->OnSaveDocument(path("named.svp")));
    ProjectData read;
    ASSERT_TRUE(initProjectData(read));
    ProjectExtensions readExtensions;
    ASSERT_TRUE(readProjectFile(path("named.svp").toStdString(), read, readExtensions));
    EXPECT_EQ(pointNames(readExtensions.design.controlPoints), (std::vector<std::string>{ "C5", "C3", "C4", "C6", "C7" }));
    EXPECT_EQ(pointNames(readExtensions.design.limitPoints), limits);
}

} // namespace
} // namespace sorvan
