// SPDX-License-Identifier: MIT
// The map view: paint through OnDraw, the status readout, labels by click, the view's commands.
#include "document/cquorlinview.h"

#include "framework/commandids.h"
#include "framework/dialogs.h"
#include "framework/statusbar.h"
#include "dialogs/maptimedlg.h"
#include "dialogs/progressdlg.h"
#include "hydraulics/ensureresults.h"
#include "hydraulics/hydrographs.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/maptimes.h"
#include "hydraulics/projectinput.h"
#include "core/numbertext.h"
#include "model/freename.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "model/units.h"
#include "report/accuracyline.h"
#include "report/reportwriter.h"
#include "document/checkswindow.h"
#include "document/cquorlindoc.h"
#include "document/hydrographview.h"
#include "document/mapexport.h"
#include "document/picturecommands.h"
#include "document/projectcomputation.h"
#include "document/resultsexport.h"
#include "model/projectextensions.h"
#include "render/mapdrawing.h"
#include "render/mapping.h"
#include "render/mapview.h"
#include "render_qt/qpaintercanvas.h"
#include "render/viewlayout.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace sorvan {

namespace {
// Between the plot's frame and the top of the logical window.
constexpr int kMapTimeCaptionY = 975;
} // namespace

CQuorlinView::CQuorlinView(CDocument* document, QWidget* parent) : CView(document, parent)
{
    // The readout follows the pointer without a button held.
    viewport()->setMouseTracking(true);
}

// The project is process-wide and outlives the view, so its flags have to be reset by hand here.
// With docFlagA at 0 the Map time command is disabled, and with docFlagB at 0 Save is.
CQuorlinView::~CQuorlinView()
{
    ProjectData& data = projectData();
    data.resultsValid = 0;
    data.docFlagA = 0;
    data.docFlagB = 0;
    // The readout belongs to this map; it must not outlive its window.
    if (CStatusBar* bar = g_statusBar())
        bar->SetPaneText(1, QString());
}

// Returns a reference to one function-local static, created at the first call, so an assignment
// through it replaces the opener for every view. An empty function is allowed: OnViewReport tests
// for it before calling.
CQuorlinView::ReportOpener& CQuorlinView::reportOpener()
{
    static ReportOpener opener = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return opener;
}

void CQuorlinView::OnInitialUpdate()
{
    const ScrollRect& area = viewLayout().scrollRect;
    SetScrollSizes(area.right - area.left, area.bottom - area.top);
    CView::OnInitialUpdate();
}

// Re-arms what is done once per change. Clearing m_refusedComputation lets OnDraw try a refused
// computation again, and the two flags let its messages appear again. The hint is not examined, so
// even a change of marks alone has these effects.
void CQuorlinView::OnUpdate(CView* sender, int hint)
{
    m_problemReported = false;
    m_refusedComputation.clear();
    m_flatReported = false;
    invalidateChecks();
    // Whatever changed may have changed the results the shown time was computed from, or
    // how it is drawn: the project's own map is shown again, and the Hydrographs window's
    // mark follows.
    showPumpingTime();
    CView::OnUpdate(sender, hint);
}

// The whole viewport is painted white first, because OnDraw may find nothing it can draw and would
// otherwise leave old pixels standing.
void CQuorlinView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    QPainterCanvas canvas(painter, viewport()->width(), viewport()->height());
    OnDraw(canvas);
}

// May compute as well as draw: results that are due are computed first, then problems are
// reported, the checks refreshed, and the map and its caption drawn. The picture commands get this
// same method through OnCmdMsg, so whatever is drawn here appears on their output too.
void CQuorlinView::OnDraw(MapCanvas& canvas)
{
    ProjectData& data = projectData();
    ProjectExtensions& extensions = projectExtensions();
    // A computation refused for its values is not run again at every paint: the input has
    // to change first (OnUpdate).
    if (resultsDue(data)) {
        invalidateChecks();
        // A command that dropped the results has changed the input of the shown time too.
        // The other views and the status pane hear of it after this paint.
        if (m_shownTime) {
            // Time and copy are dropped together, so shownData() falls back to the project and
            // this very paint already draws the project's map. Only the notification waits for the
            // event loop.
            m_shownTime.reset();
            m_shownData.reset();
            QTimer::singleShot(0, this, [this] { mapTimeChanged(); });
        }
    }
    if (resultsDue(data) && m_refusedComputation.empty()) {
        // Refused input lays out and draws no map rather than one of meaningless numbers.
        if (const std::string problem = computeProjectResults(this); !problem.empty()) {
            // A refusal that projectInputProblem also finds is not remembered, and the computation
            // is asked again at the next paint. Only a refusal the input check does not explain is
            // held, until OnUpdate clears it.
            if (projectInputProblem(data, extensions).empty())
                m_refusedComputation = problem;
            reportInputProblem(QString::fromStdString(problem));
        }
    }
    // Results that give no map, or a map without contours, say so rather than leave a
    // blank or a mesh of cell edges unexplained.
    if (const std::string problem = resultsDrawingProblem(data); !problem.empty()) {
        // Shares its once-per-change flag with refused computations: whichever problem comes first
        // is shown, and the other stays silent until the next OnUpdate.
        reportMapProblem(QStringLiteral("The map cannot be drawn: %1").arg(QString::fromStdString(problem)));
    } else if (resultsAreFlat(data) && !m_flatReported) {
        m_flatReported = true;
        if (CStatusBar* bar = g_statusBar())
            bar->SetPaneText(0, QString::fromStdString(formatText(
                "Every node has the same drawdown (%.3f): the map has no contour lines.", double(data.drawdownMin))));
    }
    // After every computation, and for results read from a file.
    if (data.resultsValid == 1 && !checksCurrent())
        refreshChecks(data, extensions);
    // The data may be the copy at the shown time, while the extensions are the project's own in
    // both cases. The caption test below reads mapDrawn only after this call.
    drawMapView(canvas, shownData(), extensions, viewLayout());
    if (const std::string caption = shownTimeCaption(); !caption.empty() && viewLayout().mapDrawn == 1) {
        // Above the plot's frame, on every surface the map is drawn on.
        canvas.setMapMapping(canvas.outputWidth(), canvas.outputHeight());
        canvas.selectFont(MapFont {});
        // Transparent, so that the caption's text does not blot out a rectangle of whatever lies
        // beneath it.
        canvas.setBackgroundMode(BackgroundMode::Transparent);
        canvas.textOut(viewLayout().frameX0, kMapTimeCaptionY, caption);
        canvas.restoreDefaultObjects();
    }
}

// The reference to a copy holds only until the shown time is changed or reset, which destroys the
// copy. Fetch it anew for each use rather than keeping it. m_shownTime and m_shownData are set and
// cleared together.
const ProjectData& CQuorlinView::shownData() const
{
    return m_shownData ? *m_shownData : projectData();
}

std::string CQuorlinView::shownTimeCaption() const
{
    if (!m_shownTime)
        return {};
    return "t = " + mapTimeText(*m_shownTime, timeUnitSymbol(projectData())) + " (not the pumping time)";
}

// The first map view in the document's list is the one returned; a null document gives null.
CQuorlinView* CQuorlinView::mapViewOf(CDocument* document)
{
    if (document)
        for (CView* view : document->views())
            if (auto* map = qobject_cast<CQuorlinView*>(view))
                return map;
    return nullptr;
}

// Computes into a separate ProjectData and replaces the members only after success, so a time that
// cannot be computed leaves the map as it was. With docFlagA other than 1 it returns false without
// a message; the menu command is disabled in that state.
bool CQuorlinView::showMapAtTime(float time)
{
    ProjectData& data = projectData();
    if (data.docFlagA != 1)
        return false;
    auto at = std::make_unique<ProjectData>();
    CProgressDlg progress(this);
    if (const std::string problem = computeProjectAtTime(data, projectExtensions(), time, *at, progress);
        !problem.empty()) {
        // The problem text continues this sentence, so the wording of the two has to fit together.
        AfxMessageBox(this, QStringLiteral("The map cannot be shown %1").arg(QString::fromStdString(problem)),
            QMessageBox::Warning);
        return false;
    }
    m_shownTime = time;
    m_shownData = std::move(at);
    mapTimeChanged();
    return true;
}

void CQuorlinView::showPumpingTime()
{
    // Leaving early when no other time is shown lets OnUpdate call this at every change without a
    // needless repaint or a round through the Hydrographs views.
    if (!m_shownTime)
        return;
    m_shownTime.reset();
    m_shownData.reset();
    mapTimeChanged();
}

void CQuorlinView::usePumpingTime(float time)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times; isfinite then catches infinity.
    if (!(time > 0) || !std::isfinite(time))
        return;
    ProjectData& data = projectData();
    // The field may be held in calculation units, as OnMapTime allows for, so the time goes
    // through pumpingTimeField instead of being stored directly.
    data.pumpingTime = pumpingTimeField(data, time);
    // As any change of a parameter: labels and results go, the map is computed again.
    if (auto* doc = qobject_cast<CQuorlinDoc*>(GetDocument()))
        doc->MarkProjectChanged();
    // Returns at once if the document's update has already reset the shown time through OnUpdate.
    // It matters when the view's document is not a CQuorlinDoc and no such update was sent.
    showPumpingTime();
    viewport()->update();
}

// Tells the Hydrographs views directly instead of going through the document's update. Showing
// another time changes nothing in the project, so it must not be marked modified, and an update
// would reach OnUpdate and reset the time just chosen.
void CQuorlinView::mapTimeChanged()
{
    // The readout under a still pointer belongs to the map that was shown.
    if (CStatusBar* bar = g_statusBar())
        bar->SetPaneText(1, QString());
    viewport()->update();
    if (CDocument* document = GetDocument())
        for (CView* view : document->views())
            if (auto* hydrographs = qobject_cast<CHydrographView*>(view))
                hydrographs->mapTimeChanged();
}

std::vector<float> CQuorlinView::mapTimeChoices() const
{
    // Works on a copy because useCalculationUnits converts the data in place. The times wanted are
    // those returned through userTimes; the function's own return value is not used.
    ProjectData calculation = projectData();
    useCalculationUnits(calculation);
    std::vector<float> userTimes;
    hydrographTimes(calculation, projectExtensions(), &userTimes);
    return userTimes;
}

void CQuorlinView::OnMapTime()
{
    const ProjectData& data = projectData();
    if (data.docFlagA != 1)
        return;
    // The slider works in the project's time unit, so a pumping time held in calculation units is
    // converted before it is compared with or shown among the choices.
    const float pumping = data.unitState == kCalculationUnits ? convertTime(data, data.pumpingTime, kToUserUnits)
                                                              : data.pumpingTime;
    // The dialog starts at the time now on the map, which is the pumping time unless another one
    // is being shown.
    const float current = m_shownTime ? *m_shownTime : pumping;
    CMapTimeDlg dialog(mapTimeChoices(), timeUnitSymbol(data), current, this);
    QPointer<CQuorlinView> self(this);
    dialog.onShow = [self](float t) {
        if (self)
            self->showMapAtTime(t);
    };
    dialog.onReset = [self] {
        if (self)
            self->showPumpingTime();
    };
    dialog.onUse = [self](float t) {
        if (self)
            self->usePumpingTime(t);
    };
    dialog.exec();
}

void CQuorlinView::reportInputProblem(const QString& problem)
{
    reportMapProblem(QStringLiteral("The map cannot be computed: %1").arg(problem));
}

void CQuorlinView::reportMapProblem(const QString& message)
{
    if (m_problemReported)
        return;
    // Set before the timer fires, so further paints in the meantime do not queue the same message
    // again.
    m_problemReported = true;
    // Never a modal box inside a paint: it would run the event loop there.
    QPointer<CQuorlinView> self(this);
    QTimer::singleShot(0, this, [self, message] {
        if (self)
            AfxMessageBox(self, message, QMessageBox::Warning);
    });
}

void CQuorlinView::mouseMoveEvent(QMouseEvent* event)
{
    // Reads the data that is drawn, so at another shown time the values under the pointer are that
    // map's and not the project's.
    const ProjectData& data = shownData();
    const ViewLayout& layout = viewLayout();
    // Results that no longer belong to the input are not read out.
    if (layout.mapDrawn == 1 && data.resultsValid == 1) {
        // The position goes from viewport pixels to logical units and then to world coordinates,
        // the same route the clicks in mouseReleaseEvent take. Outside the plot the pane keeps its
        // last text.
        const IsotropicMapping mapping(viewport()->width(), viewport()->height());
        const QPoint pos = event->position().toPoint();
        const LogicalPoint point = mapping.toLogical(pos.x(), pos.y());
        if (layout.insidePlot(point.x, point.y)) {
            const float x = logicalToWorldX(data, layout, point.x);
            const float y = logicalToWorldY(data, layout, point.y);
            const float s = interpolateDrawdown(data, x, y);
            // Beyond a boundary there is no aquifer, and no drawdown to show.
            const std::string text = isBlankDrawdown(s) ? formatText("x=%8.2f,y=%8.2f,s= outside the aquifer", x, y)
                                                        : formatText("x=%8.2f,y=%8.2f,s=%8.2f", x, y, s);
            if (CStatusBar* bar = g_statusBar())
                bar->SetPaneText(1, QString::fromStdString(text));
        }
    }
    CView::mouseMoveEvent(event);
}

void CQuorlinView::mouseReleaseEvent(QMouseEvent* event)
{
    // Clicks work on the project itself, not on shownData(): points and labels are stored there.
    // The branches are tried in order, hydrograph point, control point, label, so one click places
    // at most one thing.
    ProjectData& data = projectData();
    const ViewLayout& layout = viewLayout();
    if (layout.mapDrawn == 0)
        return;
    if (event->button() == Qt::LeftButton && m_pointMode && data.resultsValid == 1) {
        const IsotropicMapping mapping(viewport()->width(), viewport()->height());
        const QPoint pos = event->position().toPoint();
        const LogicalPoint point = mapping.toLogical(pos.x(), pos.y());
        if (layout.insidePlot(point.x, point.y))
            addHydrographPoint(logicalToWorldX(data, layout, point.x), logicalToWorldY(data, layout, point.y));
    } else if (event->button() == Qt::LeftButton && m_controlPointMode && data.resultsValid == 1) {
        const IsotropicMapping mapping(viewport()->width(), viewport()->height());
        const QPoint pos = event->position().toPoint();
        const LogicalPoint point = mapping.toLogical(pos.x(), pos.y());
        if (layout.insidePlot(point.x, point.y))
            addControlPoint(logicalToWorldX(data, layout, point.x), logicalToWorldY(data, layout, point.y));
    } else if (event->button() == Qt::LeftButton && data.labelMode == 1 && m_shownTime) {
        // Labels are saved with the project and tell its pumping time's drawdown.
        if (CStatusBar* bar = g_statusBar())
            bar->SetPaneText(0, QStringLiteral("Labels are placed on the map at the pumping time: choose Reset first."));
    } else if (event->button() == Qt::LeftButton && data.labelMode == 1 && data.labelCount < kMaxLabels
        && data.labelCount >= 0 && data.resultsValid == 1) {
        const IsotropicMapping mapping(viewport()->width(), viewport()->height());
        const QPoint pos = event->position().toPoint();
        const LogicalPoint point = mapping.toLogical(pos.x(), pos.y());
        // The drawdown is interpolated only once the click is known to be inside the plot. A blank
        // value lies beyond a boundary, and no label is placed there.
        const bool inAquifer = layout.insidePlot(point.x, point.y) &&
            !isBlankDrawdown(interpolateDrawdown(data, logicalToWorldX(data, layout, point.x),
                                                 logicalToWorldY(data, layout, point.y)));
        if (inAquifer) {
            // Labels are stored from index 1: the first, with labelCount at 0, goes to index 1,
            // and the last, with labelCount at kMaxLabels - 1, goes to index kMaxLabels. Code that
            // walks the labels has to run from 1 to labelCount inclusive.
            const int k = ++data.labelCount;
            data.labelX[k] = logicalToWorldX(data, layout, point.x);
            data.labelY[k] = logicalToWorldY(data, layout, point.y);
            // Interpolated at the stored coordinates, so the text agrees with the position the
            // project keeps.
            data.labelText[k] = labelTextFor(interpolateDrawdown(data, data.labelX[k], data.labelY[k]));
            // docFlagB is what enables Save in OnCmdMsg; the document's modified flag is kept
            // separately, so both are set.
            data.docFlagB = 1;
            if (CDocument* document = GetDocument())
                document->SetModifiedFlag(true);
            viewport()->update();
        }
    }
    CView::mouseReleaseEvent(event);
}

void CQuorlinView::addHydrographPoint(float x, float y)
{
    std::vector<HydrographPoint>& points = projectExtensions().hydrographPoints;
    if (points.size() >= std::size_t(kMaxHydrographPoints)) {
        AfxMessageBox(this, QStringLiteral("A project holds at most %1 hydrograph points.").arg(kMaxHydrographPoints),
            QMessageBox::Information);
        return;
    }
    // The name is chosen against the points already present, before the new one joins them.
    points.push_back({ freeName("P", points), x, y });
    marksChanged();
}

void CQuorlinView::addControlPoint(float x, float y)
{
    std::vector<DesignPoint>& points = projectExtensions().design.controlPoints;
    if (points.size() >= std::size_t(kMaxDesignPoints)) {
        AfxMessageBox(this, QStringLiteral("A design holds at most %1 control points.").arg(kMaxDesignPoints),
            QMessageBox::Information);
        return;
    }
    // The minimum of the point before, which the design dialog edits.
    const float minimum = points.empty() ? 1.0f : points.back().drawdown;
    // The first point gets 1.0; if the last point was since edited to 2.5, the next one starts at
    // 2.5.
    points.push_back({ freeName("C", points), x, y, minimum });
    marksChanged();
}

// A CQuorlinDoc sends the change to its views with kUpdateMarks, which keeps the results. This
// view's OnUpdate is among the receivers, so adding a point also returns the map to the pumping
// time. With another kind of document the two flags are set here directly.
void CQuorlinView::marksChanged()
{
    if (auto* document = qobject_cast<CQuorlinDoc*>(GetDocument())) {
        document->projectChanged(kUpdateMarks);
    } else {
        projectData().docFlagB = 1;
        if (CDocument* other = GetDocument())
            other->SetModifiedFlag(true);
    }
    viewport()->update();
}

// Switching this mode on ends the other two. labelMode lives in the project while the point modes
// live in the view, so each has to be cleared in its own place. Switching it off leaves labelMode
// alone.
void CQuorlinView::OnControlPointMode()
{
    m_controlPointMode = !m_controlPointMode;
    if (m_controlPointMode) {
        m_pointMode = false;
        projectData().labelMode = 0;
    }
}

void CQuorlinView::OnHydrographPointMode()
{
    m_controlPointMode = false;
    m_pointMode = !m_pointMode;
    // One click places one thing: a label or a point.
    if (m_pointMode)
        projectData().labelMode = 0;
}

void CQuorlinView::OnLabelDrawdownValues()
{
    // Both point modes end first, because mouseReleaseEvent tests them before labelMode and would
    // otherwise go on placing points.
    m_pointMode = false;
    m_controlPointMode = false;
    ProjectData& data = projectData();
    data.labelMode = data.labelMode == 1 ? 0 : 1;
}

bool CQuorlinView::WriteReport()
{
    ProjectData& data = projectData();
    // A relative report name is taken from the working folder, not the project's; an absolute one
    // is kept as it is.
    const QString path = QDir::current().absoluteFilePath(QString::fromStdString(data.reportFileName));
    // A report of results that do not belong to the input would be wrong without a word.
    if (resultsDue(data)) {
        // m_refusedComputation is not consulted, so a refused computation is tried again and its
        // reason given at each command, unlike in a paint.
        if (const std::string problem = computeProjectResults(this); !problem.empty()) {
            AfxMessageBox(this, QStringLiteral("The report cannot be written: %1").arg(QString::fromStdString(problem)),
                QMessageBox::Warning);
            return false;
        }
        viewport()->update();
    }
    std::string reason;
    // Gets the project's data rather than shownData(), so the report tells the results at the
    // pumping time even while the map shows another.
    if (!writeReportFile(QFile::encodeName(path).toStdString(), data, projectExtensions(), reason)) {
        AfxMessageBox(this,
            QStringLiteral("Not able to write the report %1: %2").arg(path, QString::fromStdString(reason)),
            QMessageBox::Warning);
        return false;
    }
    return true;
}

void CQuorlinView::OnViewReport()
{
    if (!WriteReport())
        return;
    // Built exactly as in WriteReport; the two must stay alike, or the file opened would not be
    // the one written.
    const QString path = QDir::current().absoluteFilePath(QString::fromStdString(projectData().reportFileName));
    // The report exists either way; say where, if no editor could show it.
    if (!reportOpener() || !reportOpener()(path))
        AfxMessageBox(this, QStringLiteral("The report was written to %1, but no program was found to show it.").arg(path),
            QMessageBox::Information);
}

// Serves two kinds of call: with ui it only sets the state of a menu item, without ui it runs the
// command. True means handled here, false leaves the command to others.
bool CQuorlinView::OnCmdMsg(int id, CCmdUI* ui)
{
    const ProjectData& data = projectData();
    const DrawFunction onDraw = [this](MapCanvas& canvas) { OnDraw(canvas); };
    switch (id) {
    case cmd::LabelDrawdownValues:
        if (ui) {
            ui->Enable(true);
            ui->SetCheck(data.labelMode == 1 ? 1 : 0);
        } else {
            OnLabelDrawdownValues();
        }
        return true;
    case cmd::HydrographPointMode:
        if (ui) {
            ui->Enable(true);
            ui->SetCheck(m_pointMode ? 1 : 0);
        } else {
            OnHydrographPointMode();
        }
        return true;
    case cmd::ControlPointMode:
        if (ui) {
            ui->Enable(true);
            ui->SetCheck(m_controlPointMode ? 1 : 0);
        } else {
            OnControlPointMode();
        }
        return true;
    case cmd::Hydrographs:
        if (!ui)
            CHydrographView::open(GetDocument());
        return true;
    case cmd::Checks:
        if (!ui)
            CChecksWindow::open(this);
        return true;
    case cmd::MapTime:
        // The same condition that OnMapTime and showMapAtTime test for themselves.
        if (ui)
            ui->Enable(data.docFlagA == 1);
        else
            OnMapTime();
        return true;
    case cmd::FileSaveAs:
        // The command itself belongs to the document.
        if (!ui)
            return false;
        ui->Enable(data.resultsValid == 1);
        return true;
    case cmd::FileSave:
        if (!ui)
            return false;
        // Save needs both unsaved changes and a file name; a project without a name has to go
        // through Save As.
        ui->Enable(data.docFlagB == 1 && data.hasFileName == 1);
        return true;
    case cmd::WriteReport:
        if (!ui)
            WriteReport();
        return true;
    case cmd::Report:
        if (!ui)
            OnViewReport();
        return true;
    case cmd::ExportGeoTiff:
        if (!ui)
            exportResults(this, ResultsExport::DrawdownGrid);
        return true;
    case cmd::ExportContourLines:
        if (!ui)
            exportResults(this, ResultsExport::ContourLines);
        return true;
    case cmd::ExportWells:
        if (!ui)
            exportResults(this, ResultsExport::Wells);
        return true;
    default:
        return routePictureCommand(id, ui, this, onDraw);
    }
}

}  // namespace sorvan
