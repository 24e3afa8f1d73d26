// SPDX-License-Identifier: MIT
// The Export results commands: the CRS check, results computed when due, the save dialog, the GIS writer.
#include "document/resultsexport.h"

#include "document/projectcomputation.h"

#include "dialogs/progressdlg.h"
#include "document/mapexport.h"
#include "export/contourlines.h"
#include "export/coordinatesystem.h"
#include "export/drawdowngeotiff.h"
#include "export/welllayer.h"
#include "framework/dialogs.h"
#include "hydraulics/ensureresults.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "render/maplevels.h"

#include <QWidget>

#include <string>

namespace sorvan {

namespace {

// Exports in a fixed order: resolve the coordinate system, bring the results up to date, ask for a
// file name, write. A failed check shows a message and ends the export before anything is written,
// and a cancelled file dialog ends it silently. The one choice of what to export selects the
// filter, the suggested name and the writer. The writers share the WKT resolved at the start and a
// reason text that is shown when writing fails.
constexpr const char* kGeoTiffFilter = "GeoTIFF Files (*.tif)|*.tif|All Files (*.*)|*.*||";
constexpr const char* kLayerFilter =
    "GeoPackage Files (*.gpkg)|*.gpkg|GeoJSON Files (*.geojson)|*.geojson|Shapefiles (*.shp)|*.shp|"
    "DXF Files (*.dxf)|*.dxf||";
constexpr const char* kWellFilter =
    "GeoPackage Files (*.gpkg)|*.gpkg|GeoJSON Files (*.geojson)|*.geojson|Shapefiles (*.shp)|*.shp|"
    "DXF Files (*.dxf)|*.dxf|CSV Files (*.csv)|*.csv||";

}  // namespace

void exportResults(QWidget* view, ResultsExport what)
{
    CoordinateSystem crs;
    std::string message;
    // A project without a coordinate system passes this check with an empty WKT, so the export
    // goes on and crs.wkt reaches the writer empty.
    if (!resolveCoordinateSystem(projectExtensions().crs, crs, message)) {
        AfxMessageBox(view, QStringLiteral("The project's coordinate system cannot be used: %1.")
                                .arg(QString::fromStdString(message)),
                      QMessageBox::Warning);
        return;
    }
    ProjectData& data = projectData();
    if (resultsDue(data)) {
        // The project's schedules, boundaries and well functions belong to its results.
        if (const std::string problem = computeProjectResults(view); !problem.empty()) {
            AfxMessageBox(view, QStringLiteral("The results cannot be computed: %1").arg(QString::fromStdString(problem)),
                          QMessageBox::Warning);
            return;
        }
        // The view is optional, but when there is one it must repaint, because the results it
        // draws from have just been recomputed.
        if (view)
            view->update();
    }
    // A computation that was not due, or that reported no problem, does not prove that there are
    // results. Only resultsValid equal to 1 lets the export go on.
    if (data.resultsValid != 1) {
        AfxMessageBox(view, QStringLiteral("There are no results to export."), QMessageBox::Warning);
        return;
    }

    const char* filter = what == ResultsExport::DrawdownGrid ? kGeoTiffFilter
        : what == ResultsExport::ContourLines                ? kLayerFilter
                                                             : kWellFilter;
    const QString initialName = what == ResultsExport::DrawdownGrid ? QStringLiteral("drawdown.tif")
        : what == ResultsExport::ContourLines                       ? QStringLiteral("contours.gpkg")
                                                                    : QStringLiteral("wells.gpkg");
    // The dialog comes after the computation, so the user is not asked for a name that could not
    // be used.
    const std::optional<QString> chosen = promptSaveName(view, initialName, filter);
    if (!chosen)
        return;
    const std::string path = localPath(*chosen);
    std::string reason;
    bool written = false;
    switch (what) {
    case ResultsExport::DrawdownGrid: written = writeDrawdownGeoTiff(path, data, crs.wkt, {}, reason); break;
    // The extension of the chosen name decides the format here, so contours.dxf gives a DXF file
    // and contours.gpkg a GeoPackage.
    case ResultsExport::ContourLines:
        // The levels the map shows, those of the map options when set.
        written = writeContourLines(path, data, mapLevels(data, projectExtensions().map.levels), crs.wkt, reason);
        break;
    case ResultsExport::Wells: written = writeWells(path, data, projectExtensions(), crs.wkt, reason); break;
    }
    if (!written)
        reportWriteFailure(view, path + ": " + reason);
}

}  // namespace sorvan
