// SPDX-License-Identifier: MIT
// The export and copy commands through their real dialogs: names, filters, files, failures, clipboard.
#include "document/mapexport.h"

#include "mapcommandtest.h"
#include "support/emfrecords.h"
#include "support/modaldriver.h"
#include "export/dibwriter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace sorvan {
namespace {

using namespace sorvan::test;

// Reads the whole file in binary mode, so the byte count is exact. A file that can't be opened
// gives an empty vector, which the size and emptiness checks of the tests then catch.
std::vector<std::uint8_t> readAll(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Scans pixel by pixel and stops at the first pure red one. The mask drops the alpha byte, so
// 0xFFFF0000 counts as red. A null image has height 0 and gives false.
bool hasRed(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == 0xFF0000u)
                return true;
    return false;
}

// Gives each test a view of 301 x 200 and makes the temporary folder the current directory, so a
// relative file name ends up there too. The width is deliberately no multiple of 4, which makes
// the row padding of a bitmap visible in the file size.
class MapExport : public MapCommandTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        view.resize(301, 200);
        QDir::setCurrent(dir.path());
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    // What the save dialog offered as it opened, and how often the map had been drawn.
    struct Offered {
        QString name;
        QStringList filters;
        // Stays -1 if the dialog step never ran, which keeps that case apart from a dialog that
        // opened before any drawing, where it becomes 0.
        int draws = -1;
    };
    // Builds a driver step that records the dialog's state and then cancels it. The step keeps a
    // reference to offered, so that object must outlive the command that opens the dialog.
    ModalDriver::Step cancelSaveDialog(Offered& offered)
    {
        return [this, &offered](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << "expected a file dialog";
            // Qt's own file dialog names its input line fileNameEdit; its text is the suggested
            // name before anyone types.
            offered.name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            offered.filters = dialog->nameFilters();
            // Copied while the dialog is still open, so it tells whether drawing came before or
            // after the question.
            offered.draws = draws;
            dialog->reject();
        };
    }
};

TEST_F(MapExport, BmpDrawsFirstThenAsksWithTheDocumentedDialog)
{
    Offered offered;
    ModalDriver driver;
    driver.then("save dialog", cancelSaveDialog(offered));
    exportAsBmp(&view, onDraw);
    EXPECT_TRUE(driver.finished());
    // One draw was already done when the dialog opened: a bitmap is drawn before the name is
    // asked. MetafileAsksBeforeItDraws expects the opposite order.
    EXPECT_EQ(offered.draws, 1);
    EXPECT_EQ(offered.name, QStringLiteral("test.bmp"));
    EXPECT_EQ(offered.filters, (QStringList{"BMP Files (*.bmp)", "DIB Files (*.dib)", "All Files (*)"}));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "cancel wrote a file";
}

// A name typed without extension takes the chosen filter's; "All Files" keeps it as typed.
TEST_F(MapExport, BmpFileTakesTheChosenFiltersExtension)
{
    // The filter numbers index the list checked in the test above: 0 is BMP, 1 is DIB, 2 is All
    // Files. "map" with filter 1 becomes map.dib, while "other.bmp" with the same filter keeps the
    // extension it was typed with.
    const struct { const char* typed; int filter; const char* written; } cases[] = {
        {"map", 0, "map.bmp"}, {"map", 1, "map.dib"}, {"plain", 2, "plain"}, {"other.bmp", 1, "other.bmp"}};
    for (const auto& c : cases) {
        ModalDriver driver;
        driver.then("save dialog", chooseFile(file(QString::fromLatin1(c.typed)), c.filter));
        exportAsBmp(&view, onDraw);
        EXPECT_TRUE(driver.finished());
        const std::vector<std::uint8_t> bytes = readAll(file(QString::fromLatin1(c.written)));
        // The headers take 14 + 40 bytes and the palette 256 x 4, together 1078. Each row of 301
        // one-byte pixels is padded to a multiple of 4, so 304 bytes, times 200 rows: 61878 in
        // all.
        EXPECT_EQ(bytes.size(), std::size_t(1078 + 304 * 200)) << c.written;
    }
    // The four cases write four different names, so a fifth file would mean that a name without
    // its extension was written as well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    // Decoding with Qt's reader checks the headers and pixels independently of the code that wrote
    // them.
    const QImage read(file(QStringLiteral("map.bmp")));
    ASSERT_EQ(read.size(), QSize(301, 200));
    EXPECT_TRUE(hasRed(read));
}

TEST_F(MapExport, BmpOverAnExistingFileAsksFirst)
{
    {
        // The inner block closes the stream, so the three old bytes are on disk before the export
        // looks for the file.
        std::ofstream old(file(QStringLiteral("map.bmp")).toStdString());
        old << "old";
    }
    bool asked = false;
    ModalDriver driver;
    // The steps answer the dialogs in this order: first the file choice, then the question about
    // replacing, which is raised only because map.bmp exists.
    driver.then("save dialog", chooseFile(file(QStringLiteral("map.bmp")), 0)).then("replace?", [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << "expected a message box";
        asked = true;
        box->button(QMessageBox::Yes)->click();
    });
    exportAsBmp(&view, onDraw);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(asked);
    // The full bitmap size shows that the three old bytes were replaced, not kept or appended to.
    EXPECT_EQ(readAll(file(QStringLiteral("map.bmp"))).size(), std::size_t(1078 + 304 * 200));
}

// A file that cannot be created, or a view with no area to draw, is reported, not
// passed over in silence; nothing is written.
TEST_F(MapExport, FailuresAreReported)
{
    using Command = void (*)(QWidget*, const DrawFunction&);
    // The first two cases have a drawable view but a target under /proc, where Linux lets no
    // ordinary file be created. The last two have a writable target but a view of 0 x 0. Each
    // cause is thus tested alone, for both formats.
    const struct { const char* name; Command command; QSize client; QString target; } cases[] = {
        {"bmp, no such folder", exportAsBmp, QSize(301, 200), QStringLiteral("/proc/sorvan-map.bmp")},
        {"emf, no such folder", exportAsMetafile, QSize(301, 200), QStringLiteral("/proc/sorvan-map.emf")},
        {"bmp, empty view", exportAsBmp, QSize(0, 0), file(QStringLiteral("empty.bmp"))},
        {"emf, empty view", exportAsMetafile, QSize(0, 0), file(QStringLiteral("empty.emf"))},
    };
    for (const auto& c : cases) {
        // Sets the size anew for each case, because the fixture's view is shared by the whole
        // loop.
        view.resize(c.client);
        QString message;
        ModalDriver driver;
        driver.then("save dialog", chooseFile(c.target, 0)).then("failure", [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr) << "expected a message box";
            message = box->text();
            box->accept();
        });
        c.command(&view, onDraw);
        EXPECT_TRUE(driver.finished()) << c.name;
        EXPECT_TRUE(message.startsWith(QStringLiteral("Not able to create file."))) << c.name << ": " << message.toStdString();
        // The message must name the chosen path too, not just say that something failed.
        EXPECT_TRUE(message.contains(c.target)) << c.name << ": " << message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.target)) << c.name;
    }
}

TEST_F(MapExport, BmpCopyPutsTheMapOnTheClipboard)
{
    // Emptied first, so an image left by an earlier copy can't satisfy the checks.
    QGuiApplication::clipboard()->clear();
    copyAsBmp(&view, onDraw);
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_EQ(image.size(), QSize(301, 200));
    EXPECT_TRUE(hasRed(image));
}

TEST_F(MapExport, MetafileAsksBeforeItDraws)
{
    Offered offered;
    ModalDriver driver;
    driver.then("save dialog", cancelSaveDialog(offered));
    exportAsMetafile(&view, onDraw);
    EXPECT_TRUE(driver.finished());
    // No draw had happened when the dialog opened, and the next line shows that cancelling causes
    // none afterwards.
    EXPECT_EQ(offered.draws, 0);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(offered.name, QStringLiteral("test.emf"));
    EXPECT_EQ(offered.filters, (QStringList{"emf Files (*.emf)", "All Files (*)"}));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(MapExport, MetafileFileCarriesTheSaveDescriptionAndTheScreensFrame)
{
    view.resize(800, 600);
    ModalDriver driver;
    // Typed without an extension; the first filter adds .emf, which is why map.emf is read below.
    driver.then("save dialog", chooseFile(file(QStringLiteral("map")), 0));
    exportAsMetafile(&view, onDraw);
    EXPECT_TRUE(driver.finished());
    const std::vector<std::uint8_t> bytes = readAll(file(QStringLiteral("map.emf")));
    ASSERT_FALSE(bytes.empty());
    const EmfHeader h = emfHeader(bytes);
    EXPECT_EQ(h.bytes, bytes.size());
    // The length is given because the text holds null characters: 6 + 1 + 4 + 2 = 13. Without it
    // the string would end after VUVAVO.
    EXPECT_EQ(h.description, std::u16string(u"VUVAVO\0save\0\0", 13));
    const EmfReferenceDevice device = screenReferenceDevice(&view);
    // The expected frame is computed from the same client size and screen device, so the test
    // holds on a screen of any size.
    const EmfRect frame = emfFrameForClient(800, 600, device);
    EXPECT_EQ(h.frame[2], frame.right);
    EXPECT_EQ(h.frame[3], frame.bottom);
    EXPECT_EQ(h.devicePixels[0], device.widthPixels);
    EXPECT_EQ(h.deviceMm[0], device.widthMm);
    std::string problem;
    const std::vector<EmfRecord> records = emfRecords(bytes, problem);
    EXPECT_TRUE(problem.empty()) << problem;
    ASSERT_FALSE(records.empty());
    // An EMF file must close with its end-of-file record; a file cut short would lack it.
    EXPECT_EQ(records.back().type, EmrEof);
}

TEST_F(MapExport, MetafileCopyOffersBothMimeTypes)
{
    copyAsMetafile(&view, onDraw);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasFormat(QString::fromLatin1(kEmfMimeType)));
    ASSERT_TRUE(mime->hasFormat(QString::fromLatin1(kEmfMimeTypeAlias)));
    const QByteArray data = mime->data(QString::fromLatin1(kEmfMimeType));
    // Both types must carry identical bytes, so a program gets the same picture whichever name it
    // asks for.
    EXPECT_EQ(data, mime->data(QString::fromLatin1(kEmfMimeTypeAlias)));
    const std::vector<std::uint8_t> bytes(data.begin(), data.end());
    const EmfHeader h = emfHeader(bytes);
    EXPECT_EQ(h.bytes, bytes.size());
    // Nulls are counted here too: 9 + 1 + 4 + 2 = 16. The copy command's description differs from
    // the one in a saved file.
    EXPECT_EQ(h.description, std::u16string(u"ImageName\0Copy\0\0", 16));
}

TEST_F(MapExport, TheClientAreaOfAScrollingViewIsItsViewport)
{
    QScrollArea area;
    area.resize(400, 300);
    area.show();
    // The viewport excludes the scroll area's frame and any scroll bars, so it can be smaller than
    // the 400 x 300 of the widget itself.
    EXPECT_EQ(mapClientSize(&area), area.viewport()->size());
    EXPECT_EQ(mapClientSize(&view), QSize(301, 200));
    // A null widget gives the invalid size of a default QSize, -1 x -1, rather than a crash.
    EXPECT_EQ(mapClientSize(nullptr), QSize());
}

}  // namespace
}  // namespace sorvan
