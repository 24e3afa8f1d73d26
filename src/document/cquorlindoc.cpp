// SPDX-License-Identifier: MIT
// The document: the new-project dialog sequence, its own file commands and the state flags.
#include "document/cquorlindoc.h"

#include "framework/commandids.h"
#include "framework/dialogs.h"
#include "framework/statusbar.h"
#include "dialogs/aquitardstoragedlg.h"
#include "dialogs/boundariesdlg.h"
#include "dialogs/condlg.h"
#include "dialogs/contourdlg.h"
#include "dialogs/crsdlg.h"
#include "dialogs/mapoptionsdlg.h"
#include "dialogs/wellfunctionsdlg.h"
#include "dialogs/designdlg.h"
#include "dialogs/flowdlg.h"
#include "dialogs/leakdlg.h"
#include "document/projectcomputation.h"
#include "export/basemapraster.h"
#include "dialogs/uncondlg.h"
#include "dialogs/pointsdlg.h"
#include "dialogs/receptorsdlg.h"
#include "dialogs/scheduledlg.h"
#include "dialogs/timesdlg.h"
#include "dialogs/welldlg.h"
#include "document/cquorlinview.h"
#include "document/fitcommands.h"
#include "document/hydrographview.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/solution.h"
#include "model/archive.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "model/projectfile.h"
#include "model/units.h"
#include "report/accuracyline.h"
#include "render/viewlayout.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QTimer>
#include <QWidget>

namespace sorvan {

namespace {

const QString kUntitledTitle = QStringLiteral("Untitled");
const QString kProposedFileName = QStringLiteral("test.svp");
const QString kFileFilter = QStringLiteral("Sorvan Files (*.svp)|*.svp|All Files (*.*)|*.*||");
const QString kSaveExistingData = QStringLiteral("Save existing data?");
const QString kCannotOpen = QStringLiteral("Not able to open file.");
const QString kCannotCreate = QStringLiteral("Not able to create file.");
const QString kUnexpectedFormat = QStringLiteral("Unexpected file format.");

// File names go to the file system in its own encoding, whatever their length.
std::string nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The document area at least this large (pixels) has room for a maximised map.
constexpr QSize kRoomForMaximised(800, 600);

}  // namespace

CQuorlinDoc::CQuorlinDoc(QObject* parent) : CDocument(parent) {}

QWidget* CQuorlinDoc::dialogParent() const
{
    if (!views().isEmpty() && views().first()->isVisible())
        return views().first();
    if (CDocTemplate* docTemplate = GetDocTemplate(); docTemplate && docTemplate->frameHost())
        return docTemplate->frameHost()->hostWidget();
    return nullptr;
}

bool CQuorlinDoc::OnNewDocument()
{
    CDocument::OnNewDocument();
    clearReadout();
    // The documented fields stay as the dialogs' starting values, but nothing in these
    // dialogs shows the previous project's schedules, boundaries, coordinate system or
    // options: kept, they would silently change the new project's results and files.
    // The unconfined values the block restores live in the documented fields and stay.
    projectExtensions() = ProjectExtensions{};
    // New projects compute with the exact functions; files without the key keep the
    // documented ones.
    projectExtensions().wellFunctions.set = WellFunctionSet::exact;
    ProjectData& data = projectData();
    useUserUnits(data);
    {
        CFlowDlg flow(data, dialogParent());
        flow.exec();
    }
    if (data.dialogContinue == 1) {
        runAquiferDialog();
        if (data.dialogContinue == 1)
            runWellsDialog();
    }
    useCalculationUnits(data);
    SetTitle(kUntitledTitle);
    // A new project is not the file the previous one was saved to: its first Save asks
    // for a name instead of silently writing over that file.
    m_pathChosen = false;
    MarkProjectChanged();
    return true;
}

void CQuorlinDoc::clearReadout()
{
    // The pointer's readout and the warnings describe the previous project's map.
    if (CStatusBar* bar = g_statusBar())
        bar->SetPaneText(1, QString());
    clearStatusWarnings();
}

void CQuorlinDoc::maximiseIfChosen()
{
    if (!projectExtensions().map.maximise)
        return;
    // After the frames are shown: a window opened by the framework is shown only after
    // the file has been read.
    QTimer::singleShot(0, this, [this] {
        for (CView* view : views()) {
            for (QWidget* w = view; w; w = w->parentWidget()) {
                auto* frame = qobject_cast<QMdiSubWindow*>(w);
                if (!frame)
                    continue;
                const QMdiArea* area = frame->mdiArea();
                if (area && area->width() >= kRoomForMaximised.width() && area->height() >= kRoomForMaximised.height())
                    frame->showMaximized();
                break;
            }
        }
    });
}

void CQuorlinDoc::runAquiferDialog()
{
    ProjectData& data = projectData();
    QWidget* parent = dialogParent();
    switch (data.aquiferType) {
    case kTheisConfined: {
        CConDlg dialog(data, parent);
        dialog.exec();
        break;
    }
    case kUnconfined: {
        CUnconDlg dialog(data, parent);
        dialog.exec();
        break;
    }
    case kLeakyConfined: {
        CLeakDlg dialog(data, parent);
        dialog.exec();
        break;
    }
    default:
        break;
    }
}

void CQuorlinDoc::runWellsDialog()
{
    CWellDlg dialog(projectData(), dialogParent());
    dialog.wellDeleted = [](int deleted, int moved) {
        deleteWellFromSchedules(projectExtensions().schedules, deleted, moved);
        deleteWellFromReceptors(projectExtensions().receptors, deleted, moved);
        deleteWellFromDesign(projectExtensions().design, deleted, moved);
    };
    dialog.wellsProblem = [](const ProjectData& data) { return boundaryInputProblem(data, projectExtensions()); };
    dialog.exec();
}

void CQuorlinDoc::MarkProjectChanged()
{
    ProjectData& data = projectData();
    data.docFlagA = 1;
    data.labelMode = 0;
    endHydrographPointMode();
    projectChanged(kUpdateResults);
}

void CQuorlinDoc::projectChanged(UpdateHint hint)
{
    ProjectData& data = projectData();
    data.docFlagB = 1;
    SetModifiedFlag(true);
    if (hint == kUpdateResults || hint == kUpdateAll) {
        data.resultsValid = 0;
        // A label is the value at its point when it was placed: new results would leave it wrong.
        data.labelCount = 0;
    }
    UpdateAllViews(nullptr, hint);
}

void CQuorlinDoc::endHydrographPointMode()
{
    for (CView* view : views())
        if (auto* map = qobject_cast<CQuorlinView*>(view))
            map->endHydrographPointMode();
}

void CQuorlinDoc::OnFileNew()
{
    ProjectData& data = projectData();
    if (data.docFlagA != 0 && data.docFlagB != 0) {
        auto answer = AfxMessageBox(dialogParent(), kSaveExistingData, QMessageBox::Question,
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            bool saved;
            if (!projectPath.isEmpty()) {
                saved = SaveProject(data.hasFileName == 0);
            } else {
                projectPath = kProposedFileName;
                saved = SaveProject(true);
            }
            // The user asked to keep the project: a save that did not happen must not
            // be followed by dropping its results and labels.
            if (!saved)
                return;
        } else {
            data.docFlagB = 0;
            data.docFlagA = 0;
        }
    }
    OnNewDocument();
}

void CQuorlinDoc::OnFileOpen()
{
    ProjectData& data = projectData();
    viewLayout().mapDrawn = 0;
    if (data.docFlagA != 0 && data.docFlagB != 0) {
        auto answer = AfxMessageBox(dialogParent(), kSaveExistingData, QMessageBox::Question,
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            if (!SaveProject(data.hasFileName == 0))
                return;
        } else {
            data.docFlagB = 0;
        }
    }
    loadSucceeded = 0;
    OpenProjectFile();
    // Windows repainted behind the dialogs; the mouse waits for the map of what was read.
    viewLayout().mapDrawn = 0;
    if (loadSucceeded == 1) {
        clearReadout();
        endHydrographPointMode();
        loadProjectBaseMap();
        maximiseIfChosen();
        SetModifiedFlag(false);
        UpdateAllViews();
        data.hasFileName = 1;
    }
}

void CQuorlinDoc::OpenProjectFile()
{
    // The dialog starts in the folder of the project shown, whichever way it was opened.
    QString chosen = projectPath;
    if (const std::string folder = projectFolder(); !folder.empty())
        chosen = QDir(QString::fromStdString(folder)).absoluteFilePath(QFileInfo(projectPath).fileName());
    if (!PromptFileName(true, chosen))
        return;
    const QString previousPath = projectPath;
    const bool previousChosen = m_pathChosen;
    projectPath = chosen;
    m_pathChosen = true;
    if (readProject(projectPath) == ReadOutcome::Refused) {
        // A file we cannot take leaves the document bound to what it was, so a later
        // Save never writes over the refused file.
        projectPath = previousPath;
        m_pathChosen = previousChosen;
        return;
    }
    SetTitleFromPath(projectPath);
}

CQuorlinDoc::ReadOutcome CQuorlinDoc::readProject(const QString& path)
{
    ProjectData& data = projectData();
    const int previousHasFileName = data.hasFileName;
    data.hasFileName = 1;
    const ProjectFileResult result = readProjectFile(nativePath(path), data, projectExtensions());
    switch (result.kind) {
    case ProjectFileResult::kOk:
        loadSucceeded = 1;
        data.docFlagA = 1;
        return ReadOutcome::Read;
    case ProjectFileResult::kCannotOpen:
        AfxMessageBox(dialogParent(), kCannotOpen, QMessageBox::Warning);
        return ReadOutcome::CannotOpen;
    case ProjectFileResult::kRefused:
        data.hasFileName = previousHasFileName;
        AfxMessageBox(dialogParent(), QString::fromStdString(result.message), QMessageBox::Warning);
        return ReadOutcome::Refused;
    case ProjectFileResult::kEndOfFile:
    case ProjectFileResult::kCannotWrite:
        break;
    }
    // What was read stays, but it is no complete project, and results that may belong
    // to the previous project's region must not be drawn over it.
    data.docFlagA = 0;
    data.resultsValid = 0;
    const QString reason = result.kind == ProjectFileResult::kEndOfFile
        ? QString::fromLatin1(kArchiveEndOfFileText)
        : QString::fromStdString(result.message);
    AfxMessageBox(dialogParent(), reason, QMessageBox::Critical);
    return ReadOutcome::ReadError;
}

void CQuorlinDoc::OnFileSave()
{
    if (projectData().hasFileName == 1)
        SaveProject(false);
}

void CQuorlinDoc::OnFileSaveAs()
{
    SaveProject(true);
}

bool CQuorlinDoc::SaveProject(bool prompt)
{
    ProjectData& data = projectData();
    // Never write to a path the user did not choose in this document.
    if (!m_pathChosen)
        prompt = true;
    if (prompt) {
        QString chosen;
        if (data.hasFileName == 0) {
            projectPath = kProposedFileName;
            chosen = projectPath;
        } else if (!m_pathChosen) {
            // Not this project's file: propose the usual name beside it, not its name.
            chosen = QFileInfo(projectPath).dir().filePath(kProposedFileName);
        } else {
            chosen = projectPath;
        }
        if (!PromptFileName(false, chosen))
            return false;
        rebaseProjectBaseMap(QFileInfo(chosen).absolutePath().toStdString());
        projectPath = chosen;
        m_pathChosen = true;
    }
    if (projectPath.isEmpty())
        projectPath = kProposedFileName;
    SetTitleFromPath(projectPath);
    data.hasFileName = 1;
    const ProjectFileResult result = writeProjectFile(nativePath(projectPath), data, projectExtensions());
    if (!result) {
        // A file or link that is there but may not be replaced (not writable, a link loop)
        // says why: the short text alone would suggest a folder that takes no files.
        const QFileInfo there(projectPath);
        const QString text = there.exists() || there.isSymLink()
            ? QStringLiteral("%1\n\n%2").arg(kCannotCreate, QString::fromStdString(result.message))
            : kCannotCreate;
        AfxMessageBox(dialogParent(), text, QMessageBox::Warning);
        return false;
    }
    data.docFlagB = 0;
    SetModifiedFlag(false);
    return true;
}

bool CQuorlinDoc::PromptFileName(bool open, QString& path)
{
    FileDialogOptions options;
    options.open = open;
    options.initialPath = path;
    options.filters = filtersFromResource(kFileFilter);
    options.caption = open ? QStringLiteral("Open") : QStringLiteral("Save As");
    const auto chosen = promptFileName(dialogParent(), options);
    if (!chosen)
        return false;
    path = QFileInfo(*chosen).absoluteFilePath();
    return true;
}

void CQuorlinDoc::runParameterCommand(void (CQuorlinDoc::*dialog)())
{
    ProjectData& data = projectData();
    useUserUnits(data);
    (this->*dialog)();
    useCalculationUnits(data);
    if (data.dialogContinue == 1)
        MarkProjectChanged();
}

void CQuorlinDoc::OnAquiferProperties()
{
    runParameterCommand(&CQuorlinDoc::runAquiferDialog);
}

void CQuorlinDoc::OnWells()
{
    runParameterCommand(&CQuorlinDoc::runWellsDialog);
}

void CQuorlinDoc::OnBoundaries()
{
    // Lengths are the same in user and calculation units: no conversion is needed.
    ProjectExtensions& extensions = projectExtensions();
    const std::vector<Boundary> before = extensions.boundaries.lines;
    CBoundariesDlg dialog(projectData(), extensions, dialogParent());
    dialog.exec();
    if (dialog.m_accepted == 1 && extensions.boundaries.lines != before)
        MarkProjectChanged();
}

std::string CQuorlinDoc::projectFolder() const
{
    if (!GetPathName().isEmpty())
        return QFileInfo(GetPathName()).absolutePath().toStdString();
    if (projectData().hasFileName == 1 && !projectPath.isEmpty())
        return QFileInfo(projectPath).absolutePath().toStdString();
    return {};
}

void CQuorlinDoc::loadProjectBaseMap()
{
    loadProjectBaseMap(projectFolder());
}

void CQuorlinDoc::loadProjectBaseMap(const std::string& folder)
{
    loadBaseMap(projectData(), projectExtensions(), folder);
    showBaseMapWarning();
}

void CQuorlinDoc::rebaseProjectBaseMap(const std::string& toFolder)
{
    BaseMap& baseMap = projectExtensions().map.baseMap;
    const std::string from = projectFolder();
    if (!baseMap.used() || from.empty() || from == toFolder)
        return;
    // The picture stays where it is; the project names it from its new folder.
    baseMap.file = rebaseBaseMapFile(baseMap.file, from, toFolder);
}

bool CQuorlinDoc::OnOpenDocument(const QString& path)
{
    QFileInfo info(path);
    if (info.isFile() && info.size() == 0)
        return true;
    // Read into a copy: a file that fails half-way must not leave its pieces in the
    // project that other windows show.
    ProjectData& data = projectData();
    ProjectData copy = data;
    ProjectExtensions extensionsCopy = projectExtensions();
    const ProjectFileResult result = readProjectFile(nativePath(path), copy, extensionsCopy);
    if (result.kind == ProjectFileResult::kRefused) {
        AfxMessageBox(dialogParent(), QString::fromStdString(result.message), QMessageBox::Warning);
        return false;
    }
    if (!result) {
        AfxMessageBox(dialogParent(), kUnexpectedFormat, QMessageBox::Warning);
        return false;
    }
    data = std::move(copy);
    projectExtensions() = std::move(extensionsCopy);
    clearStatusWarnings();
    loadProjectBaseMap(QFileInfo(path).absolutePath().toStdString());
    maximiseIfChosen();
    return true;
}

bool CQuorlinDoc::OnSaveDocument(const QString& path)
{
    rebaseProjectBaseMap(QFileInfo(path).absolutePath().toStdString());
    const ProjectFileResult result = writeProjectFile(nativePath(path), projectData(), projectExtensions());
    if (!result) {
        AfxMessageBox(dialogParent(), QString::fromStdString(result.message), QMessageBox::Critical);
        return false;
    }
    return true;
}

void CQuorlinDoc::OnPumpingSchedules()
{
    CScheduleDlg dialog(projectData(), projectExtensions().schedules, dialogParent());
    if (dialog.exec() != QDialog::Accepted || dialog.schedules() == projectExtensions().schedules)
        return;
    projectExtensions().schedules = dialog.schedules();
    MarkProjectChanged();
}

void CQuorlinDoc::OnAquitardStorage()
{
    // The specific storage is per length unit, the same in user and calculation units.
    AquitardStorage& storage = projectExtensions().aquitardStorage;
    CAquitardStorageDlg dialog(storage.specificStorage, projectData().lengthUnit, dialogParent());
    if (dialog.exec() != QDialog::Accepted || dialog.specificStorage() == storage.specificStorage)
        return;
    storage.specificStorage = dialog.specificStorage();
    MarkProjectChanged();
}

void CQuorlinDoc::OnHydrographPoints()
{
    CPointsDlg dialog(projectData(), projectExtensions().hydrographPoints, dialogParent());
    if (dialog.exec() != QDialog::Accepted || dialog.points() == projectExtensions().hydrographPoints)
        return;
    projectExtensions().hydrographPoints = dialog.points();
    // The map's results stay: points change only the hydrographs and their marks.
    projectChanged(kUpdateMarks);
}

void CQuorlinDoc::OnHydrographTimes()
{
    CTimesDlg dialog(projectData(), projectExtensions().outputTimes, dialogParent());
    if (dialog.exec() != QDialog::Accepted || dialog.times() == projectExtensions().outputTimes)
        return;
    projectExtensions().outputTimes = dialog.times();
    projectChanged(kUpdateMarks);
}

void CQuorlinDoc::OnDewateringDesign()
{
    ProjectExtensions& extensions = projectExtensions();
    CDesignDlg dialog(projectData(), extensions, dialogParent());
    if (dialog.exec() != QDialog::Accepted || (!dialog.applied() && dialog.design() == extensions.design))
        return;
    extensions.design = dialog.design();
    if (dialog.applied()) {
        // A well the optimum leaves at 0 becomes a monitoring well, as any well of rate 0.
        applyDesignRates(projectData(), dialog.solution());
        MarkProjectChanged();
        return;
    }
    // The points change only what the map marks, not its results.
    projectChanged(kUpdateMarks);
}

void CQuorlinDoc::OnReceptorWells()
{
    ProjectExtensions& extensions = projectExtensions();
    CReceptorsDlg dialog(projectData(), extensions, dialogParent());
    if (dialog.exec() != QDialog::Accepted || dialog.receptors() == extensions.receptors)
        return;
    // The receptors change the rings and the tables, not the results.
    extensions.receptors = dialog.receptors();
    projectChanged(kUpdateMarks);
}

void CQuorlinDoc::OnWellFunctions()
{
    ProjectData& data = projectData();
    WellFunctions& functions = projectExtensions().wellFunctions;
    WellFunctionSet chosen = functions.set;
    QWidget* parent = dialogParent();
    // Only a solution with a documented and an exact form has something to measure.
    const Solution* solution = solutionFor(data, projectExtensions());
    std::function<QString()> measure;
    if (solution && solution->otherForm)
        measure = [parent] { return measureProjectAccuracy(parent); };
    CWellFunctionsDlg dialog(chosen, data.aquiferType,
                             QString::fromStdString(accuracyReadoutText(functions.readout, data)), parent, measure);
    if (dialog.exec() != QDialog::Accepted || chosen == functions.set)
        return;
    functions.set = chosen;
    projectChanged(kUpdateResults);
}

void CQuorlinDoc::OnCoordinateSystem()
{
    ProjectExtensions& extensions = projectExtensions();
    CCrsDlg dialog(QString::fromStdString(extensions.crs), projectData().lengthUnit, dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string text = dialog.text().toStdString();
    if (text == extensions.crs)
        return;
    // Saved and exported, never drawn.
    extensions.crs = text;
    projectData().docFlagB = 1;
    SetModifiedFlag(true);
}

void CQuorlinDoc::OnContourValues()
{
    ProjectData& data = projectData();
    if (data.resultsValid != 1)
        return;
    CContourDlg dialog(data, dialogParent());
    dialog.exec();
    if (dialog.m_accepted == 1)
        projectChanged(kUpdateAppearance);
}

void CQuorlinDoc::OnMapOptions()
{
    MapOptions& options = projectExtensions().map;
    MapOptions chosen = options;
    const ProjectData& data = projectData();
    BaseMapPlace place{data.xMin, data.yMin, data.xMax, data.yMax, projectExtensions().crs, projectFolder()};
    CMapOptionsDlg dialog(chosen, place, dialogParent());
    if (dialog.exec() != QDialog::Accepted || chosen == options)
        return;
    const bool newBaseMap = !(chosen.baseMap == options.baseMap);
    options = chosen;
    if (newBaseMap)
        loadProjectBaseMap();
    projectChanged(kUpdateAppearance);
}

void CQuorlinDoc::OnImportObservations()
{
    importObservations(*this, dialogParent());
}

void CQuorlinDoc::OnFitToObservations()
{
    fitToObservations(*this, dialogParent());
}

void CQuorlinDoc::OnExportHydrographsCsv()
{
    exportHydrographsCsv(dialogParent());
}

bool CQuorlinDoc::OnCmdMsg(int id, CCmdUI* ui)
{
    void (CQuorlinDoc::*handler)() = nullptr;
    switch (id) {
    case cmd::FileNew: handler = &CQuorlinDoc::OnFileNew; break;
    case cmd::FileOpen: handler = &CQuorlinDoc::OnFileOpen; break;
    case cmd::FileSave: handler = &CQuorlinDoc::OnFileSave; break;
    case cmd::FileSaveAs: handler = &CQuorlinDoc::OnFileSaveAs; break;
    case cmd::AquiferProperties: handler = &CQuorlinDoc::OnAquiferProperties; break;
    case cmd::Wells: handler = &CQuorlinDoc::OnWells; break;
    case cmd::Boundaries: handler = &CQuorlinDoc::OnBoundaries; break;
    case cmd::PumpingSchedules: handler = &CQuorlinDoc::OnPumpingSchedules; break;
    case cmd::AquitardStorage:
        // Only a leaky aquifer has a confining layer.
        if (ui) {
            ui->Enable(projectData().aquiferType == kLeakyConfined);
            return true;
        }
        handler = &CQuorlinDoc::OnAquitardStorage;
        break;
    case cmd::ExportHydrographsCsv: handler = &CQuorlinDoc::OnExportHydrographsCsv; break;
    case cmd::HydrographPoints: handler = &CQuorlinDoc::OnHydrographPoints; break;
    case cmd::HydrographTimes: handler = &CQuorlinDoc::OnHydrographTimes; break;
    case cmd::DewateringDesign: handler = &CQuorlinDoc::OnDewateringDesign; break;
    case cmd::ReceptorWells: handler = &CQuorlinDoc::OnReceptorWells; break;
    case cmd::ImportObservations: handler = &CQuorlinDoc::OnImportObservations; break;
    case cmd::FitToObservations: handler = &CQuorlinDoc::OnFitToObservations; break;
    case cmd::WellFunctions: handler = &CQuorlinDoc::OnWellFunctions; break;
    case cmd::CoordinateSystem: handler = &CQuorlinDoc::OnCoordinateSystem; break;
    case cmd::MapOptions: handler = &CQuorlinDoc::OnMapOptions; break;
    case cmd::ContourValues:
        if (ui)
            ui->Enable(projectData().resultsValid == 1);
        else
            OnContourValues();
        return true;
    default: return false;
    }
    if (!ui)
        (this->*handler)();
    return true;
}

QString besideProject(const QWidget* widget, const QString& name)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const auto* view = qobject_cast<const CView*>(w)) {
            if (const auto* doc = qobject_cast<const CQuorlinDoc*>(view->GetDocument()))
                if (const std::string folder = doc->projectFolder(); !folder.empty())
                    return QDir(QString::fromStdString(folder)).absoluteFilePath(name);
            break;
        }
    return QDir::current().absoluteFilePath(name);
}

}  // namespace sorvan
