// SPDX-License-Identifier: MIT
// The application's resources as data: strings, menus, accelerators, tool bar and prompts.
#include "app/appresources.h"

#include "framework/commandids.h"

#include <QHash>

namespace sorvan {

namespace res {
// None of the texts in these tables goes through tr(), so they read the same in every language.
// QStringLiteral lays the characters out at compile time, so a call does not allocate for them.
QString mainFrameTitle()
{
    return QStringLiteral("Sorvan");
}

QString docTemplateString()
{
    // The fields are told apart by position alone. Split at the newlines, the string gives seven:
    // number 0 is empty, which is why it starts with a newline, number 3 is the file filter and
    // number 4 the extension ".svp". Without that first newline every field would move down by one
    // and the filter would stand where the extension belongs.
    return QStringLiteral(
        "\nQuorlin\nQUORLIN Document\nSorvan Files (*.svp)\n.svp\nQuorlinFileType\nQUORLIN File Type");
}

QString idleMessage()
{
    return QStringLiteral("For Help, press F1");
}

QString contextHelpPrompt()
{
    return QStringLiteral("Select an object on which to get Help");
}
}  // namespace res

namespace {

// In the text, "&" stands before the mnemonic letter and a tab before the key shown at the right.
// That key is only text here: "Ctrl+N" has to be kept in step with acceleratorTable() by hand. The
// bytes are read as Latin-1, so a UTF-8 letter outside ASCII would turn into two or more wrong
// characters.
MenuEntry item(const char* text, int id)
{
    return MenuEntry{QString::fromLatin1(text), id, {}};
}

// A submenu is an entry with children and the id 0, since it opens a list and runs no command
// itself. Popups may hold popups, as "Export results" does inside "&File", so a walk over the
// entries has to recurse.
MenuEntry popup(const char* text, std::vector<MenuEntry> items)
{
    // Taking the list by value and moving it hands over the whole subtree without a second copy.
    return MenuEntry{QString::fromLatin1(text), 0, std::move(items)};
}

// An entry with neither text nor children marks a separator. Empty text alone does not: the
// WindowList item of makeMenu3() has an empty text too, but carries a command id.
MenuEntry separator()
{
    return MenuEntry{};
}

// The menu for res::MainFrame. New, Open, Exit, the two View switches and the Help items are
// written out again in makeMenu3(), so a change to one of them has to be made in both.
std::vector<MenuEntry> makeMenu2()
{
    using namespace cmd;
    // Runs of separators are returned as they stand, three before Exit here; nothing in this
    // function merges them.
    return {
        popup("&File",
            {item("&New\tCtrl+N", FileNew), item("&Open...\tCtrl+O", FileOpen), separator(), separator(),
                separator(), item("E&xit", AppExit)}),
        popup("&View", {item("&Toolbar", ViewToolbar), item("&Status Bar", ViewStatusBar)}),
        popup("&Help",
            {item("&Index", HelpIndex), item("&Using Help", HelpUsing), separator(),
                item("&About SORVAN...", AppAbout)}),
    };
}

// The menu for res::QuorlinType, with the commands that work on an open project. In its File menu
// the mnemonics N, O, C, S, A, H, B, P, V, R and X are taken, so a new entry there needs another
// letter.
std::vector<MenuEntry> makeMenu3()
{
    using namespace cmd;
    return {
        popup("&File",
            {item("&New\tCtrl+N", FileNew), item("&Open...\tCtrl+O", FileOpen), item("&Close", FileClose),
                item("&Save\tCtrl+S", FileSave), item("Save &As...", FileSaveAs),
                popup("Export graphics as", {item("BMP", ExportAsBmp), item("Metafile", ExportAsMetafile)}),
                item("Export &hydrographs as CSV...", ExportHydrographsCsv),
                item("Import o&bservations...", ImportObservations),
                popup("Export results",
                    {item("Drawdown &grid (GeoTIFF)...", ExportGeoTiff), item("&Contour lines...", ExportContourLines),
                        item("&Wells...", ExportWells)}),
                separator(), item("&Print...\tCtrl+P", FilePrint), item("Print Pre&view", FilePrintPreview),
                item("P&rint Setup...", FilePrintSetup), separator(), separator(), item("E&xit", AppExit)}),
        popup("&Editing",
            {item("A&quifer-properties", AquiferProperties), item("&Wells", Wells), item("&Boundaries...", Boundaries),
                item("&Pumping schedules...", PumpingSchedules), item("&Receptor wells...", ReceptorWells),
                item("Aquitard &storage...", AquitardStorage),
                popup("Copy graphics as", {item("BMP", CopyAsBmp), item("Metafile", CopyAsMetafile)})}),
        popup("&Options",
            {item("&Label-drawdown-values", LabelDrawdownValues), item("Con&tour-values", ContourValues),
                item("&Coordinate system...", CoordinateSystem), item("&Hydrograph point", HydrographPointMode),
                item("Hydrograph p&oints...", HydrographPoints), item("Hydrograph t&imes...", HydrographTimes),
                item("&Well functions...", WellFunctions)}),
        popup("&Analysis",
            {item("&Dewatering design...", DewateringDesign), item("&Control point", ControlPointMode), separator(),
                item("&Fit to observations...", FitToObservations), separator(),
                item("Hydrographs &semi-log", HydrographSemiLog), item("Hydrographs &log-log", HydrographLogLog),
                item("Hydrographs &residuals", HydrographResiduals),
                item("Hydrographs &derivative", HydrographDerivative)}),
        popup("&View",
            {item("&Toolbar", ViewToolbar), item("&Status Bar", ViewStatusBar), separator(),
                item("&Report", Report), item("&Map options...", MapOptions), item("Map &time...", MapTime),
                item("&Hydrographs", Hydrographs),
                item("&Checks", Checks)}),
        popup("&Window", {item("&Cascade", WindowCascade), item("&Tile", WindowTile), item("", WindowList)}),
        popup("&Help",
            {item("&Index", HelpIndex), item("&Using Help", HelpUsing), separator(),
                item("&About Sorvan...", AppAbout)}),
    };
}

}  // namespace

// The first call builds both menus, whichever id it asks for, and later calls return the same
// objects. The references stay valid until the program's static objects are destroyed.
const std::vector<MenuEntry>& menuResource(int id)
{
    static const std::vector<MenuEntry> menu2 = makeMenu2();
    static const std::vector<MenuEntry> menu3 = makeMenu3();
    // An unknown id gets this empty menu. It must be static, because a reference to it is
    // returned.
    static const std::vector<MenuEntry> none;
    // All three operands are const vectors of the same type, so the expression names one of them
    // and no temporary is made. With an operand of another type the function could return a
    // reference to a dead copy.
    return id == res::MainFrame ? menu2 : id == res::QuorlinType ? menu3 : none;
}

// Keys map to commands many to one: the 15 rows name 11 commands, with Undo, Cut, Copy and Paste
// having two keys each. A search for a command's key therefore must expect more than one match.
const std::vector<Accelerator>& acceleratorTable()
{
    using namespace cmd;
    static const std::vector<Accelerator> table = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), FileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), FileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_S), FileSave},
        {QKeySequence(Qt::CTRL | Qt::Key_P), FilePrint},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), EditUndo},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), EditUndo},
        {QKeySequence(Qt::CTRL | Qt::Key_X), EditCut},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), EditCut},
        {QKeySequence(Qt::CTRL | Qt::Key_C), EditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), EditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_V), EditPaste},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), EditPaste},
        {QKeySequence(Qt::Key_F6), NextPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), PrevPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F1), ContextHelp},
    };
    return table;
}

// Command ids from left to right, with 0 between groups. An index here is not a button number:
// FilePrint is entry 8 but the seventh button, as entries 3 and 7 are gaps.
const std::vector<int>& toolBarButtons()
{
    using namespace cmd;
    static const std::vector<int> buttons = {
        FileNew, FileOpen, FileSave, 0, EditCut, EditCopy, EditPaste, 0, FilePrint, AppAbout, ContextHelp};
    return buttons;
}

// Returns the help text for a command id, or an empty string for an id without a row, such as the
// 0 of a submenu or a tool bar gap.
QString commandPrompt(int id)
{
    // The keys are plain numbers, while the menus, accelerators and tool bar use the names from
    // cmd. Renumbering a command there leaves its row here under the old number, and the compiler
    // does not notice. Row order has no effect, but an id entered twice keeps only its last text.
    static const QHash<int, QString> prompts = {
        {32768, QStringLiteral("Label drawdown values in the simulation domain")},
        {32771, QStringLiteral("edit aquifer parameters")},
        {32772, QStringLiteral("Editing or adding wells")},
        {32790, QStringLiteral("Rivers, faults and valley walls as straight-line boundaries")},
        {32779, QStringLiteral("Specify contour values of drawdowns")},
        {32780, QStringLiteral("Open a window containing the simulation report")},
        {32900, QStringLiteral("Edit the pumping steps of the wells: start times and rates")},
        {32901, QStringLiteral("Add a hydrograph point where the map is clicked")},
        {32902, QStringLiteral("Open a window showing drawdown against time")},
        {33100, QStringLiteral("Read observed drawdowns from a CSV file into the project")},
        {33101, QStringLiteral("Fit the aquifer parameters to the observed drawdowns")},
        {33102, QStringLiteral("Draw the hydrographs with a linear drawdown axis")},
        {33103, QStringLiteral("Draw the hydrographs with logarithmic drawdown and time axes")},
        {33104, QStringLiteral("Draw the observed minus the computed drawdowns against log time")},
        {33105, QStringLiteral("Add the derivative ds/d(ln t) of the model and of the observations")},
        {32903, QStringLiteral("Write the hydrographs to a CSV file")},
        {32904, QStringLiteral("Name, place or delete the hydrograph points")},
        {32905, QStringLiteral("List the times the hydrographs are computed at")},
        {32800, QStringLiteral("Choose the map's contour levels, line labels, legend and axis titles")},
        {32960, QStringLiteral("Set the coordinate reference system of the project's coordinates")},
        {32961, QStringLiteral("Write the drawdown grid as a georeferenced GeoTIFF")},
        {32962, QStringLiteral("Write the contour lines as a GIS layer")},
        {32963, QStringLiteral("Write the wells as a GIS layer or a CSV table")},
        {32990, QStringLiteral("Mark neighbours' wells and the drawdown each can take; see their status")},
        {32991, QStringLiteral("List where the latest results leave the range their solution holds in")},
        {32970, QStringLiteral("Choose the documented or the exact well functions and measure how far apart they are")},
        {32980, QStringLiteral("Find the pumping rates that keep the drawdown targets at the control and limit points")},
        {32981, QStringLiteral("Add a design control point where the map is clicked")},
        {32996, QStringLiteral("Show the map at another time than the pumping time")},
        {33010, QStringLiteral("Set the specific storage of a leaky aquifer's confining layer")},
        {32782, QStringLiteral("Copy the map to the Clipboard as a bitmap")},
        {32783, QStringLiteral("Copy the map to the Clipboard as a metafile")},
        {32785, QStringLiteral("Write the map to a bitmap file")},
        {32786, QStringLiteral("Write the map to a metafile")},
        {57600, QStringLiteral("Create a new document")},
        {57601, QStringLiteral("Open an existing document")},
        {57602, QStringLiteral("Close the active document")},
        {57603, QStringLiteral("Save the active document")},
        {57604, QStringLiteral("Save the active document with a new name")},
        {57606, QStringLiteral("Change the printer and printing options")},
        {57607, QStringLiteral("Print the active document")},
        {57609, QStringLiteral("Display full pages")},
        {57634, QStringLiteral("Copy the selection and put it on the Clipboard")},
        {57635, QStringLiteral("Cut the selection and put it on the Clipboard")},
        {57637, QStringLiteral("Insert Clipboard contents")},
        {57650, QStringLiteral("Arrange windows so they overlap")},
        {57651, QStringLiteral("Arrange windows as non-overlapping tiles")},
        {57664, QStringLiteral("Display program information, and version number ")},
        {57665, QStringLiteral("Quit the application; prompts to save documents")},
        {57666, QStringLiteral("List Help topics")},
        {57668, QStringLiteral("Display instructions about how to use help")},
        {57669, QStringLiteral("Display help for clicked on buttons, menus and windows")},
        {59392, QStringLiteral("Show or hide the toolbar")},
        {59393, QStringLiteral("Show or hide the status bar")},
    };
    // value() does not insert a missing id, so the table stays as built.
    return prompts.value(id);
}

}  // namespace sorvan
