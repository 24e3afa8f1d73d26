// SPDX-License-Identifier: MIT
// The base map in the desktop: opened with its project and drawn under the map, a missing one as a warning, chosen in Map options.
#include "desktopfixture.h"

#include "dialogs/basemapdlg.h"
#include "dialogs/mapoptionsdlg.h"
#include "framework/commandids.h"
#include "support/basemapfixture.h"

#include <QLineEdit>
#include <QSlider>

namespace sorvan {
namespace {

using test::ModalDriver;

// Opens example projects that name a base map file and checks what the view paints and what the
// status bar says. The project and the picture are written to the test's temporary folder, which
// the fixture makes the current one, so bare file names are enough. Whether the picture was drawn
// is judged by counting pixels of its two blended colours. The last test chooses the file and
// opacity through the dialogs and expects the same colours.
class BaseMapView : public test::DesktopTest {
protected:
    // The base map's name goes into the project as given, whether or not such a file exists; an
    // empty name makes a project without one.
    QString projectWith(const std::string& file)
    {
        EXPECT_TRUE(test::writeExampleWithBaseMap(path("site.svp").toStdString(), file));
        return path("site.svp");
    }

    // Sizes the view but does not paint it, so a test can look at the state left by opening before
    // the first drawing computes the map.
    CQuorlinView* open(const QString& file)
    {
        auto* doc = m_template->OpenDocumentFile(file);
        if (!doc)
            return nullptr;
        sizeView(view(doc));
        return view(doc);
    }
};

// Pixels of the half-transparent red (255, 128, 128) and blue (128, 128, 255) of the fixture.
std::pair<int, int> blendedPixels(const QImage& image)
{
    // Each comparison adds 0 or 1. At half opacity over white, red keeps 255 and the other
    // channels fall to about 128; only exact matches count, so map lines drawn on top are left
    // out.
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            red += qRed(c) == 255 && qGreen(c) == 128 && qBlue(c) == 128;
            blue += qRed(c) == 128 && qGreen(c) == 128 && qBlue(c) == 255;
        }
    return {red, blue};
}

TEST_F(BaseMapView, OpeningAProjectDrawsItsBaseMapUnderTheMap)
{
    ASSERT_TRUE(test::writeFixtureGeoTiff(path("site.tif").toStdString(), 100, 100, 0, 1000, 10));
    CQuorlinView* v = open(projectWith("site.tif"));
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(projectExtensions().map.baseMap.picture);
    const QImage shown = paint(v);
    const auto [red, blue] = blendedPixels(shown);
    // The plot is about 700 x 700 of the 1200 x 1000 client area, half of it each colour.
    EXPECT_GT(red, 100000);
    EXPECT_GT(blue, 100000);
}

TEST_F(BaseMapView, AMissingBaseMapOpensTheProjectWithAWarning)
{
    CQuorlinView* v = open(projectWith("gone.tif"));
    ASSERT_NE(v, nullptr);
    // Reads the status bar anew at each call, as it is asked both before and after painting.
    const auto warned = [this] {
        return m_host.statusBar()->warningText().contains(QStringLiteral("Base map gone.tif: cannot be found"));
    };
    EXPECT_TRUE(warned()) << m_host.statusBar()->warningText().toStdString();
    const QImage shown = paint(v);
    // The computation that drew the map keeps the warning said.
    EXPECT_TRUE(warned()) << m_host.statusBar()->warningText().toStdString();
    EXPECT_EQ(blendedPixels(shown), std::make_pair(0, 0));
    // The name stays in the project although no picture was loaded.
    EXPECT_EQ(projectExtensions().map.baseMap.file, "gone.tif");
}

TEST_F(BaseMapView, MapOptionsChooseTheBaseMapAndItsOpacity)
{
    ASSERT_TRUE(test::writeFixtureGeoTiff(path("site.tif").toStdString(), 100, 100, 0, 1000, 10));
    CQuorlinView* v = open(projectWith(""));
    ASSERT_NE(v, nullptr);
    paint(v);
    ASSERT_FALSE(projectExtensions().map.baseMap.used());

    ModalDriver driver;
    QString refusal;
    // The steps are answered in this order: Map options first, whose button asks for the base map,
    // then the base map dialog.
    driver
        .then("map options",
              [](QWidget* w) {
                  auto* dialog = qobject_cast<CMapOptionsDlg*>(w);
                  ASSERT_NE(dialog, nullptr);
                  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("baseMap")), Qt::LeftButton);
                  QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
              })
        .then("base map, an unreadable file first",
              [&](QWidget* w) {
                  auto* dialog = qobject_cast<CBaseMapDlg*>(w);
                  ASSERT_NE(dialog, nullptr);
                  auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("file"));
                  file->setText(QStringLiteral("nothing.tif"));
                  // setText does not emit editingFinished, so the signal is sent by hand to make
                  // the dialog look at the file.
                  Q_EMIT file->editingFinished();
                  // Taken before the good name is entered, while the problem still concerns the
                  // missing file.
                  refusal = dialog->problem();
                  file->setText(QStringLiteral("site.tif"));
                  Q_EMIT file->editingFinished();
                  // The slider counts in percent: 50 is stored as an opacity of 0.5.
                  dialog->findChild<QSlider*>(QStringLiteral("opacity"))->setValue(50);
                  QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
              });
    command(v, cmd::MapOptions);
    ASSERT_TRUE(driver.finished()) << driver.seen().join(", ").toStdString();
    EXPECT_EQ(refusal, QStringLiteral("The base map file cannot be found"));

    const BaseMap& chosen = projectExtensions().map.baseMap;
    EXPECT_EQ(chosen.file, "site.tif");
    EXPECT_EQ(chosen.opacity, 0.5f);
    EXPECT_TRUE(chosen.picture);
    EXPECT_TRUE(v->GetDocument()->IsModified());
    // The blended colours appear only at half opacity, so these counts also show that the slider's
    // value reached the drawing.
    const auto [red, blue] = blendedPixels(paint(v));
    EXPECT_GT(red, 100000);
    EXPECT_GT(blue, 100000);
}

}  // namespace
}  // namespace sorvan
