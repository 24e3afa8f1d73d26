// SPDX-License-Identifier: MIT
// The document: the order of dialogs and file commands around the process-wide project.
#ifndef SORVAN_DOCUMENT_CQUORLINDOC_H
#define SORVAN_DOCUMENT_CQUORLINDOC_H

#include "document/updatehint.h"
#include "framework/document.h"

#include <QString>

#include <string>

class QWidget;

namespace sorvan {

// Holds only its own project path; the project itself lives in projectData(). Its own
// Open, Save and Save As work beside the framework's open and save paths, which it
// serves through OnOpenDocument and OnSaveDocument with the same file format.
class CQuorlinDoc : public CDocument {
    Q_OBJECT
public:
    explicit CQuorlinDoc(QObject* parent = nullptr);

    // The document's own project file: initial name of its file dialogs, target of Save.
    QString projectPath = QStringLiteral("Untitled.svp");
    // 1 when the current Open command has read a project file.
    int loadSucceeded = 0;

    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;
    // The project outlives every document: the framework's New, Open and Close clear nothing.
    void DeleteContents() override {}
    bool OnCmdMsg(int id, CCmdUI* ui) override;

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnAquiferProperties();
    void OnWells();
    void OnBoundaries();
    // The schedule table; accepted with a change, the project is marked changed.
    void OnPumpingSchedules();
    void OnAquitardStorage();
    void OnExportHydrographsCsv();
    // The points table; a change marks the project unsaved and redraws, results stay.
    void OnHydrographPoints();
    // The hydrograph times; a change marks the project unsaved and redraws, results stay.
    void OnHydrographTimes();
    // Analysis, Dewatering design...: the design's tables; Apply writes the chosen rates and recomputes.
    void OnDewateringDesign();
    void OnReceptorWells();
    // document/fitcommands.h
    void OnImportObservations();
    void OnFitToObservations();
    // Options, Well functions...: the documented or the exact functions; the results follow.
    void OnWellFunctions();
    // Options, Coordinate system...: the project's CRS; a change marks the document modified.
    void OnCoordinateSystem();
    // Options, Contour-values and View, Map options...: how the map is drawn, in either window.
    void OnContourValues();
    void OnMapOptions();
    // The one route of every change: the flags, the labels when the results change, and
    // every view of the document with the hint.
    void projectChanged(UpdateHint hint);

    // The document's file dialog; on acceptance path holds the full chosen path.
    bool PromptFileName(bool open, QString& path);
    void OpenProjectFile();
    // Writes the project, asking for a name first when prompt is true. False when the
    // user cancelled or the file could not be written.
    bool SaveProject(bool prompt);
    // After any change of the project's input: results and labels are dropped and the
    // views recompute on their next paint.
    void MarkProjectChanged();
    // The map's point mode off, so the next click on a new map adds nothing.
    void endHydrographPointMode();

    // The project file's folder, empty while the project has no file.
    std::string projectFolder() const;
    // Reads the base map the project names into its map options: after opening, and when
    // the choice changes. One that cannot be read is a warning in the status bar, and the
    // map is drawn without it.
    void loadProjectBaseMap();

private:
    void loadProjectBaseMap(const std::string& folder);
    // Before a save into toFolder: the base map's name as seen from there.
    void rebaseProjectBaseMap(const std::string& toFolder);
    enum class ReadOutcome { Read, CannotOpen, ReadError, Refused };
    ReadOutcome readProject(const QString& path);
    void runAquiferDialog();
    static void clearReadout();
    // With the map option chosen, maximises the map window once it shows, if there is room.
    void maximiseIfChosen();
    void runWellsDialog();
    void runParameterCommand(void (CQuorlinDoc::*dialog)());
    // Owner of the document's dialogs and messages.
    QWidget* dialogParent() const;

    // projectPath came from this document's own file dialog. hasFileName outlives the
    // document, so a later document may find it set for a path nobody chose.
    bool m_pathChosen = false;
};

// A file name in the folder of the project that widget (a view, or a widget inside one)
// shows, for a file dialog to start there; in the working folder while the project has
// no file.
QString besideProject(const QWidget* widget, const QString& name);

}  // namespace sorvan

#endif
