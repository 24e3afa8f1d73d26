// SPDX-License-Identifier: MIT
// Options, Coordinate system... and File, Export results, driven through their real dialogs.
#include "desktopfixture.h"
#include "dialogs/condlg.h"
#include "dialogs/flowdlg.h"
#include "dialogs/welldlg.h"
#include "framework/commandids.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>

#include <array>
#include <cstdio>

namespace sorvan::test {
namespace {

// What a GDAL reader prints (standard output and error).
std::string readerOutput(const QString& command)
{
    std::string out;
    // Standard error is merged in, so when a reader cannot open a file its complaint ends up in
    // the text the failing expectation prints.
    std::FILE* pipe = ::popen((command.toStdString() + " 2>&1").c_str(), "r");
    // A pipe that cannot be opened gives an empty string; the callers search the text for expected
    // words, so they fail there instead of crashing.
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    // The buffer is not zero-terminated, so exactly the n bytes read are appended. A count of 0,
    // at the end of the output or on a read error, ends the loop.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    ::pclose(pipe);
    return out;
}

class ResultsExportTest : public DesktopTest {
protected:
    // Builds a step for ModalDriver that runs later, while the dialog is open. The code and the
    // button are copied into it, but shown is held by reference, so the caller's QString must
    // outlive the driver's run.
    static ModalDriver::Step typeCode(const QString& code, QString& shown, QDialogButtonBox::StandardButton button)
    {
        return [code, &shown, button](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("crsEdit"));
            ASSERT_NE(edit, nullptr) << "expected the coordinate system dialog";
            retype(edit, code);
            // The label is read before the click, because the button may close the dialog.
            shown = w->findChild<QLabel*>(QStringLiteral("crsName"))->text();
            click(w->findChild<QDialogButtonBox*>()->button(button));
        };
    }
};

TEST_F(ResultsExportTest, CoordinateSystemDialogNamesTheCodeRefusesUnknownOnesAndMarksTheProject)
{
    CQuorlinView* v = newProject();
    ASSERT_NE(v, nullptr);
    // Cleared here so that IsModified() at the end of the first half can only come from the
    // dialog's Ok.
    v->GetDocument()->SetModifiedFlag(false);
    QString unknown, known, message, feetSystem, metreSystem;
    {
        // The steps are queued before the command is sent, since the dialogs open inside that call
        // and are answered there in this order.
        ModalDriver driver;
        driver.then("dialog", typeCode(QStringLiteral("EPSG:99999"), unknown, QDialogButtonBox::Ok))
            .then("refusal", [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                message = box->text();
                // Closing the message leads back to the coordinate system dialog, which the next
                // step expects to find open.
                box->accept();
            })
            .then("dialog again", [&](QWidget* w) {
                // One visit checks two codes: the feet system is typed and its units label read
                // without pressing a button, then typeCode types the metre system over it and
                // presses Ok.
                retype(w->findChild<QLineEdit*>(QStringLiteral("crsEdit")), QStringLiteral("EPSG:2263"));
                feetSystem = w->findChild<QLabel*>(QStringLiteral("crsUnits"))->text();
                typeCode(QStringLiteral("EPSG:32633"), known, QDialogButtonBox::Ok)(w);
                metreSystem = w->findChild<QLabel*>(QStringLiteral("crsUnits"))->text();
            });
        command(v, cmd::CoordinateSystem);
        EXPECT_TRUE(driver.finished()) << driver.pending().join(", ").toStdString();
    }
    EXPECT_EQ(unknown, QStringLiteral("unknown coordinate system \"EPSG:99999\""));
    EXPECT_EQ(message, QStringLiteral("Code: unknown coordinate system \"EPSG:99999\"."));
    EXPECT_EQ(known, QStringLiteral("EPSG:32633 - WGS 84 / UTM zone 33N"));
    // The new project's lengths are feet: a metre system is pointed out, a US-feet one is not.
    EXPECT_EQ(feetSystem, QString());
    EXPECT_EQ(metreSystem, QStringLiteral("Its coordinates are in metre units, the project's lengths in feet."));
    EXPECT_EQ(projectExtensions().crs, "EPSG:32633");
    EXPECT_TRUE(v->GetDocument()->IsModified());

    // Cancel keeps the project's code, and the dialog opens with it.
    QString opened, ignored;
    {
        ModalDriver driver;
        driver.then("dialog", [&](QWidget* w) {
            // Read before typeCode overwrites the edit, so it shows what the dialog opened with
            // and not the name of EPSG:4326.
            opened = w->findChild<QLabel*>(QStringLiteral("crsName"))->text();
            typeCode(QStringLiteral("EPSG:4326"), ignored, QDialogButtonBox::Cancel)(w);
        });
        command(v, cmd::CoordinateSystem);
        EXPECT_TRUE(driver.finished());
    }
    EXPECT_EQ(opened, QStringLiteral("EPSG:32633 - WGS 84 / UTM zone 33N"));
    EXPECT_EQ(projectExtensions().crs, "EPSG:32633");
}

TEST_F(ResultsExportTest, EachExportComputesFirstAndWritesItsFileInTheProjectsCrs)
{
    CQuorlinView* v = newProject();
    ASSERT_NE(v, nullptr);
    // Set directly in the project, without the dialog, so this test depends on the exports alone.
    projectExtensions().crs = "EPSG:32633";
    // Starting from 0, the 1 expected after the first export can only come from that export's own
    // computation.
    ASSERT_EQ(projectData().resultsValid, 0);
    struct Case {
        int command;
        const char* offered;
        const char* name;
        const char* reader;
        const char* expected;
    };
    // Each row holds the command, the file name the save dialog should propose, the name typed
    // instead, the reader with its options, and a text its report must contain.
    for (const Case& c : {Case{cmd::ExportGeoTiff, "drawdown.tif", "d.tif", "gdalinfo", "Size is 11, 11"},
                          Case{cmd::ExportContourLines, "contours.gpkg", "c.gpkg", "ogrinfo -al -so", "Line String"},
                          Case{cmd::ExportWells, "wells.gpkg", "w.gpkg", "ogrinfo -al -so", "Feature Count: 1"}}) {
        QString offered;
        ModalDriver driver;
        // The step refers to c and offered by reference, which is sound because it runs inside
        // command(), within the same pass of the loop. The proposed name has to be read before
        // chooseFile replaces it.
        driver.then("save dialog", [&](QWidget* w) {
            offered = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            chooseFile(path(QString::fromLatin1(c.name)))(w);
        });
        command(v, c.command);
        EXPECT_TRUE(driver.finished()) << c.name << ": " << driver.seen().join(", ").toStdString();
        EXPECT_EQ(projectData().resultsValid, 1) << "the export computed first";
        EXPECT_EQ(offered, QString::fromLatin1(c.offered));
        // The reader stays outside the quotes so that the shell splits "ogrinfo -al -so" into a
        // program and its options; only the path is quoted, which holds as long as it contains no
        // single quote itself.
        const std::string info = readerOutput(QString::fromLatin1(c.reader) + " '" + path(QString::fromLatin1(c.name)) + "'");
        EXPECT_NE(info.find("WGS 84 / UTM zone 33N"), std::string::npos) << info;
        EXPECT_NE(info.find(c.expected), std::string::npos) << info;
    }
}

TEST_F(ResultsExportTest, AnUnknownProjectCrsStopsTheExportAndAFailedWriteIsSaid)
{
    CQuorlinView* v = newProject();
    ASSERT_NE(v, nullptr);
    // Written straight into the project, because the dialog refuses this code, as the first test
    // shows.
    projectExtensions().crs = "EPSG:99999";
    {
        ModalDriver driver;
        driver.then("refusal", answer(QMessageBox::Ok));
        command(v, cmd::ExportContourLines);
        EXPECT_TRUE(driver.finished());
        // An assertion and not an expectation, because the next line indexes the list. One entry
        // means the command ended with the refusal.
        ASSERT_EQ(driver.seen().size(), 1) << "no save dialog after the refusal";
        EXPECT_TRUE(driver.seen()[0].contains(QStringLiteral("\"EPSG:99999\""))) << driver.seen()[0].toStdString();
    }
    // Without this the unknown code would stop the wells export too, and the write that is meant
    // to fail would not be reached.
    projectExtensions().crs.clear();
    // The kernel lets no ordinary file be created directly in /proc, not even by root, so the
    // write fails whatever rights the test runs with.
    const QString target = QStringLiteral("/proc/sorvan-wells.gpkg");
    {
        ModalDriver driver;
        driver.then("save dialog", chooseFile(target)).then("failure", answer(QMessageBox::Ok));
        command(v, cmd::ExportWells);
        EXPECT_TRUE(driver.finished());
        ASSERT_EQ(driver.seen().size(), 2);
        EXPECT_TRUE(driver.seen()[1].startsWith(QStringLiteral("message: Not able to create file.")))
            << driver.seen()[1].toStdString();
        EXPECT_TRUE(driver.seen()[1].contains(target));
    }
    EXPECT_FALSE(QFileInfo::exists(target));
}

}  // namespace
}  // namespace sorvan::test
