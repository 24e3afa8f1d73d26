// SPDX-License-Identifier: MIT
// The Hydrographs window: computing the curves from the document, drawing and exporting them.
#include "document/hydrographview.h"

#include "document/cquorlinview.h"
#include "document/cquorlindoc.h"
#include "document/mapexport.h"
#include "document/updatehint.h"
#include "document/picturecommands.h"
#include "framework/commandids.h"
#include "framework/dialogs.h"
#include "core/plaintext.h"
#include "hydraulics/aquiferfit.h"
#include "framework/statusbar.h"
#include "core/numbertext.h"
#include "render/mapping.h"
#include "model/projectextensions.h"
#include "model/units.h"
#include "render_qt/qpaintercanvas.h"
#include "report/hydrographcsv.h"

#include <QFile>
#include <QFileInfo>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sorvan {

namespace {

// Turns the open project into curves of drawdown against time, caches them as one plot, and serves
// that plot to the screen, the picture commands and the pointer readout. Changes that could move
// the plot merely empty m_plot; refresh() rebuilds it on the next use, or records why there are no
// curves, so code that reads *m_plot calls refresh() first. Clicks and the context menu go the
// other way: a position on the time axis becomes a time for the document's map view. The CSV
// export computes its own curves through the same projectHydrographs() and needs no Hydrographs
// window.
const QString kCsvFilter = QStringLiteral("CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||");

// The curves of the project, or why there are none.
std::optional<Hydrographs> projectHydrographs(ProjectData& calculation, std::string& problem)
{
    const ProjectData& data = projectData();
    if (data.docFlagA != 1) {
        problem = "There is no project to show.";
        return std::nullopt;
    }
    // Filled through the caller's reference because the curves alone are not enough: refresh()
    // later takes the unit symbols and the pumping time from this converted copy, and the CSV
    // writer is given it too.
    calculation = data;
    useCalculationUnits(calculation);
    if (const std::string why = hydrographInputProblem(calculation, projectExtensions()); !why.empty()) {
        problem = "No hydrographs: " + why;
        return std::nullopt;
    }
    Hydrographs h = computeHydrographs(calculation, projectExtensions());
    // A single infinite or NaN value refuses the whole set, so neither the plot nor the CSV file
    // receives partly usable curves.
    for (float v : h.drawdown)
        if (!std::isfinite(v)) {
            problem = "No hydrographs: the values are not finite numbers; check the aquifer parameters.";
            return std::nullopt;
        }
    return h;
}

// Map texts are Latin-1: point names are typed (UTF-8), well names come from the file.
std::string drawnName(const Hydrographs& h, std::size_t c)
{
    // Converts the drawn label alone; h.names keeps its bytes, which addObservations() compares
    // with the series names.
    if (!h.isPoint[c])
        return h.names[c];
    return QString::fromUtf8(h.names[c].c_str()).toLatin1().toStdString();
}

} // namespace

void CHydrographView::addObservations(HydrographPlot& plot, const Hydrographs& h, const ProjectData& calculation)
{
    plot.scale = m_scale;
    // One derivative per curve in the same order, so curveDerivatives[c] belongs to curves[c].
    // With the derivative off the list stays empty.
    if (m_derivative)
        for (const HydrographCurve& curve : plot.curves)
            plot.curveDerivatives.push_back(bourdetDerivative(plot.times, curve.values, 0));
    std::string problem;
    for (const ObservedSeries& series : compareObservations(calculation, projectExtensions(), problem)) {
        for (std::size_t c = 0; c < h.curveCount(); ++c) {
            // Both sides are compared as UTF-8: a well's Latin-1 name is converted first, a
            // point's is used as it is. The first curve of that name takes the series and ends the
            // search; a series that matches no curve is not drawn.
            if ((h.isPoint[c] ? h.names[c] : latin1ToUtf8(h.names[c])) != series.name)
                continue;
            // In time order, as the derivative reads them; files need not be.
            std::vector<std::size_t> order(series.times.size());
            // Sorts indexes instead of the series, because times, observed and computed are
            // parallel arrays that must move together. Times 30, 10, 20 give the order 1, 2, 0;
            // the stable sort leaves readings at equal times in their given order.
            std::iota(order.begin(), order.end(), std::size_t(0));
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return series.times[a] < series.times[b]; });
            HydrographObservations marks{c, {}, {}, {}, {}};
            for (std::size_t n : order) {
                marks.times.push_back(series.times[n]);
                marks.values.push_back(series.observed[n]);
                // Positive where more drawdown was observed than computed: 1.5 observed against
                // 1.2 computed gives 0.3.
                marks.residuals.push_back(series.observed[n] - series.computed[n]);
            }
            if (m_derivative)
                marks.derivative = bourdetDerivative(marks.times, marks.values, m_derivativeWindow);
            plot.observations.push_back(std::move(marks));
            break;
        }
    }
}

void CHydrographView::setScale(HydrographScale scale)
{
    m_scale = scale;
    // The scale is copied into the plot when it is built, so a kept plot would still be drawn in
    // the old one.
    m_plot.reset();
    viewport()->update();
}

void CHydrographView::setDerivative(bool shown, double window)
{
    m_derivative = shown;
    m_derivativeWindow = window;
    // Derivatives are computed while the plot is built, so a new window needs a rebuild just as
    // switching them on or off does.
    m_plot.reset();
    viewport()->update();
}

CHydrographView::CHydrographView(CDocument* document, QWidget* parent) : CView(document, parent)
{
    setWindowTitle(QStringLiteral("Hydrographs"));
    // The readout follows the pointer without a button held, as on the map.
    viewport()->setMouseTracking(true);
}

void CHydrographView::mouseMoveEvent(QMouseEvent* event)
{
    // A change may have emptied m_plot with no repaint since, and it is dereferenced below.
    refresh();
    const IsotropicMapping mapping(viewport()->width(), viewport()->height());
    const QPoint pos = event->position().toPoint();
    const std::optional<HydrographReading> reading =
        m_problem.empty() ? hydrographValueAt(*m_plot, viewport()->width(), viewport()->height(),
                                              mapping.toLogical(pos.x(), pos.y()))
                          : std::nullopt;
    // Without a reading the pane gets an empty text, so the last values do not linger once the
    // pointer has left the curves.
    if (CStatusBar* bar = g_statusBar())
        bar->SetPaneText(1, reading ? QString::fromStdString(formatText("t = %.4g %s, s = %.2f %s", reading->time,
                                                                        m_plot->timeUnit.c_str(), reading->drawdown,
                                                                        m_plot->lengthUnit.c_str()))
                                    : QString());
    CView::mouseMoveEvent(event);
}

CHydrographView* CHydrographView::open(CDocument* document)
{
    if (!document)
        return nullptr;
    for (CView* view : document->views()) {
        if (auto* existing = qobject_cast<CHydrographView*>(view)) {
            // The view may sit several levels below its MDI frame, so the parents are climbed
            // until the frame turns up; the area can activate the frame, not the view.
            for (QWidget* w = existing->parentWidget(); w; w = w->parentWidget())
                if (auto* frame = qobject_cast<CMDIChildWnd*>(w)) {
                    if (frame->mdiArea())
                        frame->mdiArea()->setActiveSubWindow(frame);
                    break;
                }
            existing->setFocus();
            return existing;
        }
    }
    auto* view = new CHydrographView(document);
    auto* frame = new CMDIChildWnd(view);
    if (CDocTemplate* docTemplate = document->GetDocTemplate(); docTemplate && docTemplate->frameHost())
        docTemplate->frameHost()->addChildFrame(frame);
    // The time axis and the close button stay on screen in a small main window.
    QSize size(900, 750);
    // Asked after addChildFrame(), since a frame outside an MDI area has no area to fit and keeps
    // the full size. In an area of 1000 by 600 the window opens at 900 by 600.
    if (const QMdiArea* area = frame->mdiArea())
        size = size.boundedTo(area->viewport()->size());
    frame->resize(size);
    frame->show();
    view->OnInitialUpdate();
    return view;
}

QString CHydrographView::frameTitle(const QString& documentTitle) const
{
    return documentTitle + QStringLiteral(" - Hydrographs");
}

// Drops the cached curves without computing anything, so several changes in a row cost one
// computation at the next use.
void CHydrographView::OnUpdate(CView* sender, int hint)
{
    // Every change but the map's appearance may move the curves.
    if (hint != kUpdateAppearance)
        m_plot.reset();
    CView::OnUpdate(sender, hint);
}

void CHydrographView::refresh()
{
    if (m_plot)
        return;
    // Text left from an earlier failure would hide the new curves, because OnDraw() looks at
    // m_problem before the plot.
    m_problem.clear();
    ProjectData calculation;
    const std::optional<Hydrographs> h = projectHydrographs(calculation, m_problem);
    HydrographPlot plot;
    if (h) {
        plot.timeUnit = timeUnitSymbol(calculation);
        plot.lengthUnit = lengthUnitSymbol(calculation);
        plot.times = h->userTimes;
        for (std::size_t c = 0; c < h->curveCount(); ++c) {
            HydrographCurve curve { drawnName(*h, c), {} };
            // Values and times pair by index: value n is drawn at userTimes[n], although the loop
            // counts the calculation times.
            for (std::size_t n = 0; n < h->times.size(); ++n)
                curve.values.push_back(h->value(c, n));
            plot.curves.push_back(std::move(curve));
        }
        // The marker starts at the pumping time and is replaced below if the map shows a time of
        // its own. That time is taken without conversion, so it has to be in the user's units like
        // this one.
        plot.mapTime = convertTime(calculation, calculation.pumpingTime, kToUserUnits);
        // A printed page says whose curves it shows.
        plot.title = calculation.jobTitle.empty() ? std::string("Drawdown at monitoring wells")
                                                  : calculation.jobTitle + " - Drawdown at monitoring wells";
        if (const CQuorlinView* map = CQuorlinView::mapViewOf(GetDocument()); map && map->shownTime())
            plot.mapTime = *map->shownTime();
        // Step times go in unconverted and with repeats: two wells that both change at 60 add 60
        // twice.
        for (const WellSchedule& schedule : projectExtensions().schedules)
            for (const ScheduleStep& step : schedule.steps)
                plot.changeTimes.push_back(step.time);
        // Comes last because the curve derivatives are computed from plot.times and plot.curves,
        // which must be complete by then.
        addObservations(plot, *h, calculation);
    }
    // Stored after a failure too, as an empty plot: *m_plot can then be read, and the failed
    // computation is not repeated until something resets it.
    m_plot = std::move(plot);
}

// The reference ends with the next reset, so do not hold it across a change of scale, derivative,
// map time or document.
const HydrographPlot& CHydrographView::plot()
{
    refresh();
    return *m_plot;
}

// The text is a by-product of building the plot, so without the refresh it could describe the
// project as it was before the last change.
const std::string& CHydrographView::problem()
{
    refresh();
    return m_problem;
}

// The marked time is a field of the cached plot, so moving it goes through a full rebuild, curves
// included.
void CHydrographView::mapTimeChanged()
{
    m_plot.reset();
    viewport()->update();
}

namespace {

// A time read off the axis to three significant digits: the pixel says no more.
float roundedAxisTime(double t)
{
    // Written as a negation so that NaN is caught along with zero and negative times, for which
    // log10 has no usable result. The 0 returned tells showMapAtAxis() that there is no time to
    // show.
    if (!(t > 0))
        return 0;
    // The power of ten of the third significant digit. For t = 1234 the logarithm's floor is 3,
    // the power 10, and 123.4 rounds to 123, giving 1230; for 0.04567 the power is 0.0001 and the
    // result 0.0457.
    const double power = std::pow(10.0, std::floor(std::log10(t)) - 2);
    return float(std::round(t / power) * power);
}

} // namespace

void CHydrographView::showMapAtAxis(int logicalX)
{
    refresh();
    const float t = roundedAxisTime(hydrographTimeAt(*m_plot, logicalX, viewport()->width(), viewport()->height()));
    CQuorlinView* map = CQuorlinView::mapViewOf(GetDocument());
    // No curves, no axis drawn to click on.
    if (t > 0 && map && m_problem.empty() && !m_plot->curves.empty())
        map->showMapAtTime(t);
}

void CHydrographView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const IsotropicMapping mapping(viewport()->width(), viewport()->height());
        const QPoint pos = event->position().toPoint();
        const LogicalPoint point = mapping.toLogical(pos.x(), pos.y());
        if (onHydrographTimeAxis(point.x, point.y, viewport()->width(), viewport()->height()))
            showMapAtAxis(point.x);
    }
    CView::mouseReleaseEvent(event);
}

void CHydrographView::contextMenuEvent(QContextMenuEvent* event)
{
    const IsotropicMapping mapping(viewport()->width(), viewport()->height());
    const QPoint pos = event->pos();
    const LogicalPoint point = mapping.toLogical(pos.x(), pos.y());
    CQuorlinView* map = CQuorlinView::mapViewOf(GetDocument());
    if (!map || !onHydrographTimeAxis(point.x, point.y, viewport()->width(), viewport()->height()))
        return;
    // Not modal: the menu goes when it is done with.
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this function: it is created on the heap
    // and deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // x is captured by value, since point is gone by the time an entry is picked.
    menu->addAction(QStringLiteral("Show the map at this time"), this, [this, x = point.x] { showMapAtAxis(x); });
    // The map is the connection's context object: if it is destroyed while the menu is open, Qt
    // drops the connection and the captured pointer is not used.
    QAction* pumping = menu->addAction(QStringLiteral("Show the pumping time"), map, [map] { map->showPumpingTime(); });
    pumping->setEnabled(map->shownTime().has_value());
    menu->popup(event->globalPos());
}

void CHydrographView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // Filled here and not in OnDraw(), so this background belongs to the screen alone and is not
    // part of what exports and printing draw.
    painter.fillRect(viewport()->rect(), Qt::white);
    QPainterCanvas canvas(painter, viewport()->width(), viewport()->height());
    OnDraw(canvas);
}

void CHydrographView::OnDraw(MapCanvas& canvas)
{
    refresh();
    // The reason takes the plot's place on whatever canvas is passed, so a page printed without
    // curves carries this text as well.
    if (!m_problem.empty()) {
        canvas.setMapMapping(canvas.outputWidth(), canvas.outputHeight());
        canvas.selectFont(MapFont {});
        canvas.drawText(m_problem, { 0, 560, 1200, 440 }, kTextCenter);
        canvas.restoreDefaultObjects();
        return;
    }
    drawHydrographPlot(canvas, *m_plot);
}

// A null ui runs the command; otherwise the call asks for its state and must change nothing in the
// view. Returning true claims the id, and ids not listed here are left to routePictureCommand().
bool CHydrographView::OnCmdMsg(int id, CCmdUI* ui)
{
    const DrawFunction onDraw = [this](MapCanvas& canvas) { OnDraw(canvas); };
    switch (id) {
    case cmd::Hydrographs:
        if (!ui)
            setFocus();
        return true;
    case cmd::MapTime:
        // The map's command, from the window that shows the times.
        if (CQuorlinView* map = CQuorlinView::mapViewOf(GetDocument()))
            return map->OnCmdMsg(id, ui);
        return false;
    case cmd::ExportHydrographsCsv:
        if (!ui)
            exportHydrographsCsv(this);
        return true;
    case cmd::HydrographSemiLog:
    case cmd::HydrographLogLog:
    case cmd::HydrographResiduals: {
        // Just the three ids above reach this point, so the last alternative can stand for the
        // residuals without a test.
        const HydrographScale scale = id == cmd::HydrographSemiLog ? HydrographScale::semiLog
            : id == cmd::HydrographLogLog                          ? HydrographScale::logLog
                                                                   : HydrographScale::residuals;
        if (ui)
            ui->SetCheck(m_scale == scale);
        else
            setScale(scale);
        return true;
    }
    // A toggle that hands the present window back in; left out, the default argument would replace
    // the window in use.
    case cmd::HydrographDerivative:
        if (ui)
            ui->SetCheck(m_derivative);
        else
            setDerivative(!m_derivative, m_derivativeWindow);
        return true;
    default:
        return routePictureCommand(id, ui, this, onDraw);
    }
}

void exportHydrographsCsv(QWidget* parent)
{
    ProjectData calculation;
    std::string problem;
    // Computed before the dialog, so a project without curves is refused before a file name is
    // asked for.
    const std::optional<Hydrographs> h = projectHydrographs(calculation, problem);
    if (!h) {
        AfxMessageBox(parent, QString::fromStdString(problem), QMessageBox::Warning);
        return;
    }
    FileDialogOptions options;
    options.open = false;
    options.initialPath = besideProject(parent, QStringLiteral("hydrographs.csv"));
    options.filters = filtersFromResource(kCsvFilter);
    options.suffixFromFilter = true;
    options.caption = QStringLiteral("Export hydrographs as CSV");
    const auto chosen = promptFileName(parent, options);
    if (!chosen)
        return;
    // Made absolute so that a failure message names the full place of the file.
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    std::string reason;
    if (!writeHydrographCsvFile(QFile::encodeName(path).toStdString(), calculation, *h, reason))
        AfxMessageBox(parent, QStringLiteral("Not able to write %1: %2").arg(path, QString::fromStdString(reason)),
            QMessageBox::Warning);
}

}  // namespace sorvan
