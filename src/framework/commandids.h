// SPDX-License-Identifier: MIT
// The numeric command ids of menus, tool bar and accelerators.
#ifndef SORVAN_FRAMEWORK_COMMANDIDS_H
#define SORVAN_FRAMEWORK_COMMANDIDS_H

namespace sorvan::cmd {

// The program's own commands.
constexpr int LabelDrawdownValues = 32768;
// Numbers have gaps and are compared as plain integers. Two names with the same value would
// compile and reach the same handler, so a new command needs a number not used in either group.
constexpr int AquiferProperties = 32771;
constexpr int Wells = 32772;
constexpr int WriteReport = 32773;
constexpr int ContourValues = 32779;
constexpr int Report = 32780;
constexpr int CopyAsBmp = 32782;
constexpr int CopyAsMetafile = 32783;
constexpr int ExportAsBmp = 32785;
constexpr int ExportAsMetafile = 32786;
constexpr int Boundaries = 32790;
constexpr int MapOptions = 32800;
// The hydrograph commands do not form one range: 32901 to 32905 here and 33102 to 33105 further
// down, with other commands between them. A range test would catch the wrong ones.
constexpr int PumpingSchedules = 32900;
constexpr int HydrographPointMode = 32901;
constexpr int Hydrographs = 32902;
constexpr int ExportHydrographsCsv = 32903;
constexpr int HydrographPoints = 32904;
constexpr int HydrographTimes = 32905;
constexpr int CoordinateSystem = 32960;
constexpr int ExportGeoTiff = 32961;
constexpr int ExportContourLines = 32962;
constexpr int ExportWells = 32963;
constexpr int WellFunctions = 32970;
constexpr int DewateringDesign = 32980;
constexpr int ControlPointMode = 32981;
constexpr int ReceptorWells = 32990;
constexpr int Checks = 32991;
constexpr int MapTime = 32996;
constexpr int AquitardStorage = 33010;
constexpr int ImportObservations = 33100;
constexpr int FitToObservations = 33101;
constexpr int HydrographSemiLog = 33102;
constexpr int HydrographLogLog = 33103;
constexpr int HydrographResiduals = 33104;
constexpr int HydrographDerivative = 33105;

// The framework's standard commands.
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
// CDocument::OnCmdMsg handles this one itself; a subclass that routes commands has to pass it on
// to the base for File Close to work.
constexpr int FileClose = 57602;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FilePrintSetup = 57606;
constexpr int FilePrint = 57607;
constexpr int FilePrintPreview = 57609;
constexpr int EditCopy = 57634;
constexpr int EditCut = 57635;
constexpr int EditPaste = 57637;
constexpr int EditUndo = 57643;
constexpr int AppAbout = 57664;
constexpr int AppExit = 57665;
constexpr int HelpIndex = 57666;
constexpr int HelpUsing = 57668;
constexpr int ContextHelp = 57669;
constexpr int Help = 57670;
constexpr int DefaultHelp = 57671;
// The list is not in numeric order: 57650 and 57651 are below AppAbout's 57664. Search the whole
// list before taking a number.
constexpr int WindowCascade = 57650;
constexpr int WindowTile = 57651;
// Where the Window menu lists the open windows; no command of its own.
constexpr int WindowList = 65280;
constexpr int NextPane = 57680;
constexpr int PrevPane = 57681;
// Like the other ids, this is above 32767 and does not fit a signed 16-bit integer; keep ids in an
// int, as OnCmdMsg does.
constexpr int ViewToolbar = 59392;
constexpr int ViewStatusBar = 59393;

}  // namespace sorvan::cmd

#endif
