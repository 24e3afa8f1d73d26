// SPDX-License-Identifier: MIT
// The "Map time" dialog: a slider over the hydrograph times, and what the map shows.
#ifndef SORVAN_DIALOGS_MAPTIMEDLG_H
#define SORVAN_DIALOGS_MAPTIMEDLG_H

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QSlider;

namespace sorvan {

// Show and Reset act at once and leave the dialog open, so the map can be stepped through
// the times; Use as pumping time acts and closes it (Accepted). Close changes nothing more.
class CMapTimeDlg : public QDialog {
    Q_OBJECT
public:
    // times: increasing, in the project's time unit; the slider starts at the time nearest
    // to `current`.
    CMapTimeDlg(std::vector<float> times, std::string unit, float current, QWidget* parent = nullptr);

    std::function<void(float)> onShow;
    std::function<void(float)> onUse;
    std::function<void()> onReset;

    float chosenTime() const;
    QSlider* slider() const { return m_slider; }
    QLabel* timeLabel() const { return m_label; }
    QPushButton* showButton() const { return m_show; }
    QPushButton* useButton() const { return m_use; }
    QPushButton* resetButton() const { return m_reset; }

private:
    void updateLabel();
    std::vector<float> m_times;
    std::string m_unit;
    QSlider* m_slider;
    QLabel* m_label;
    QPushButton* m_show;
    QPushButton* m_use;
    QPushButton* m_reset;
};

// "37.6 min": a time as the map's caption and this dialog write it.
std::string mapTimeText(float time, const std::string& unit);

}  // namespace sorvan

#endif
