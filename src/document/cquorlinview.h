// SPDX-License-Identifier: MIT
// The map view: draws the project's map, reads values under the mouse, places labels.
#ifndef SORVAN_DOCUMENT_CQUORLINVIEW_H
#define SORVAN_DOCUMENT_CQUORLINVIEW_H

#include "framework/document.h"

#include <QString>

#include <string>
#include <vector>

#include <functional>
#include <memory>
#include <optional>

namespace sorvan {

class MapCanvas;
struct ProjectData;

class CQuorlinView : public CView {
    Q_OBJECT
public:
    explicit CQuorlinView(CDocument* document, QWidget* parent = nullptr);
    // Closing the window leaves no project to compute or save.
    ~CQuorlinView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, int hint) override;
    // The one drawing entry of the screen, printing, preview and both exports.
    void OnDraw(MapCanvas& canvas);
    bool OnCmdMsg(int id, CCmdUI* ui) override;

    void OnLabelDrawdownValues();
    // "Hydrograph point": while on, a click on the map adds a point P1, P2, ... there.
    void OnHydrographPointMode();
    bool hydrographPointMode() const { return m_pointMode; }
    // A new or changed project starts with clicks placing nothing, as the label mode does.
    void endHydrographPointMode() { m_pointMode = false; m_controlPointMode = false; }
    // Analysis, "Control point": while on, a click on the map adds a design control point.
    void OnControlPointMode();
    bool controlPointMode() const { return m_controlPointMode; }
    // The map at another time than the pumping time (the project's time unit), drawn from
    // a copy of the project computed at that time and captioned, until reset: by Reset, by
    // any change of the document, or by results falling due. Not saved. False, after
    // saying why, when that time cannot be computed.
    bool showMapAtTime(float time);
    void showPumpingTime();
    // Makes the time the project's pumping time, as a change of that parameter would.
    void usePumpingTime(float time);
    std::optional<float> shownTime() const { return m_shownTime; }
    // "t = 37.6 min (not the pumping time)", or empty at the pumping time.
    std::string shownTimeCaption() const;
    // View, "Map time...": the slider over the hydrograph times.
    void OnMapTime();
    // The hydrograph times in the project's time unit, for the slider.
    std::vector<float> mapTimeChoices() const;
    // The map view of a document, or null.
    static CQuorlinView* mapViewOf(CDocument* document);
    // Writes the report file; false (after saying why) when it could not be written.
    bool WriteReport();
    void OnViewReport();

    // Shows a written report in the desktop's text editor, false when nothing could show
    // it; replaceable for tests.
    using ReportOpener = std::function<bool(const QString& path)>;
    static ReportOpener& reportOpener();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Input that cannot be computed is said once per change, outside the paint.
    void reportInputProblem(const QString& problem);
    // A warning shown once per change of the document, after the paint that found it.
    void reportMapProblem(const QString& message);
    bool m_problemReported = false;
    // A point added by a click reaches the other views as the document's own commands do.
    void marksChanged();
    void addHydrographPoint(float x, float y);
    bool m_pointMode = false;
    void addControlPoint(float x, float y);
    bool m_controlPointMode = false;
    // Why the latest computation was refused, until the input changes.
    std::string m_refusedComputation;
    // Whether the status bar has said that the latest results have no contours.
    bool m_flatReported = false;
    // The data the map draws and reads out: the project, or its copy at the shown time.
    const ProjectData& shownData() const;
    void mapTimeChanged();
    std::optional<float> m_shownTime;
    std::unique_ptr<ProjectData> m_shownData;
};

}  // namespace sorvan

#endif
