// SPDX-License-Identifier: MIT
// The Hydrographs window: a second view on the document, drawing drawdown against time.
#ifndef SORVAN_DOCUMENT_HYDROGRAPHVIEW_H
#define SORVAN_DOCUMENT_HYDROGRAPHVIEW_H

#include "framework/document.h"
#include "hydraulics/bourdet.h"
#include "hydraulics/hydrographs.h"
#include "render/hydrographplot.h"

#include <optional>
#include <string>

namespace sorvan {

class MapCanvas;

// The hydrographs are computed from the project when first drawn after a change of the
// document, on a copy in calculation units (the project's own values stay as they are).
// Printing, preview, the BMP and metafile exports and copies draw the same plot.
class CHydrographView : public CView {
    Q_OBJECT
public:
    explicit CHydrographView(CDocument* document, QWidget* parent = nullptr);

    // Finds the document's Hydrographs window, or opens one in the main frame's area.
    static CHydrographView* open(CDocument* document);

    void OnUpdate(CView* sender, int hint) override;
    // "step-test.svp - Hydrographs": told apart from the map window of the same file.
    QString frameTitle(const QString& documentTitle) const override;
    // The one drawing entry of the screen, printing, preview and both exports.
    void OnDraw(MapCanvas& canvas);
    bool OnCmdMsg(int id, CCmdUI* ui) override;

    // The plot as it is drawn, and why there is none (empty when there is one).
    const HydrographPlot& plot();
    const std::string& problem();
    // The map of the document shows another time, or the pumping time again: the plot
    // marks the map's time.
    void mapTimeChanged();
    // A click on the time axis at logical x: the map shows that time (three digits).
    void showMapAtAxis(int logicalX);

    // The Analysis menu's views: the drawdown axis, and the derivative over a window of
    // log cycles (observations by Bourdet's rule, the model between its times).
    void setScale(HydrographScale scale);
    void setDerivative(bool shown, double window = kDefaultDerivativeWindow);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The status bar's readout: "t = 150 min, s = 1.23 ft" under the pointer, inside the frame.
    void mouseMoveEvent(QMouseEvent* event) override;
    // Left button on the time axis shows the map at that time; the right button offers it
    // in a menu with "Show the pumping time".
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void refresh();
    // The project's observations of the curves, their residuals and the derivatives chosen.
    void addObservations(HydrographPlot& plot, const Hydrographs& h, const ProjectData& calculation);
    std::optional<HydrographPlot> m_plot;
    std::string m_problem;
    HydrographScale m_scale = HydrographScale::semiLog;
    bool m_derivative = false;
    double m_derivativeWindow = kDefaultDerivativeWindow;
};

// "Export hydrographs as CSV...": the save dialog, then the file; a failure is said in a
// message box. Used by both views.
void exportHydrographsCsv(QWidget* parent);

}  // namespace sorvan

#endif
