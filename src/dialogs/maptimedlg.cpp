// SPDX-License-Identifier: MIT
// The "Map time" dialog's slider, time text and buttons.
#include "dialogs/maptimedlg.h"

#include "core/numbertext.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sorvan {

std::string mapTimeText(float time, const std::string& unit)
{
    // Four digits tell neighbouring hydrograph times apart; large times keep their digits
    // rather than going to an exponent.
    const double t = time;
    // From 10000 up the time is written in whole units: 123456 gives "123456", where "%.4g" would
    // give "1.235e+05". Below that, four significant digits are kept, so 37.62 stays "37.62".
    const std::string number = t >= 1e4 ? formatText("%.0f", t) : formatText("%.4g", t);
    return number + " " + unit;
}

CMapTimeDlg::CMapTimeDlg(std::vector<float> times, std::string unit, float current, QWidget* parent)
    : QDialog(parent), m_times(std::move(times)), m_unit(std::move(unit))
{
    setWindowTitle(QStringLiteral("Map time"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Show the map at one of the hydrograph times:")));
    m_slider = new QSlider(Qt::Horizontal);
    // The slider's value is an index into m_times, so five times give the range 0 to 4. The size
    // is made an int before 1 is subtracted, as the unsigned difference would wrap round for an
    // empty list; max then gives 0 to 0.
    m_slider->setRange(0, std::max(0, int(m_times.size()) - 1));
    m_slider->setEnabled(!m_times.empty());
    m_slider->setMinimumWidth(360);
    // The strict comparison keeps the earlier of two equally near times: with 10, 20, 30 and
    // current 25, both 20 and 30 are 5 away and index 1 stays. An empty list skips the loop.
    std::size_t nearest = 0;
    for (std::size_t n = 1; n < m_times.size(); ++n)
        if (std::fabs(m_times[n] - current) < std::fabs(m_times[nearest] - current))
            nearest = n;
    // Set before valueChanged is connected, because updateLabel() needs m_label, which does not
    // exist yet. The call that ends the constructor writes the first text.
    m_slider->setValue(int(nearest));
    layout->addWidget(m_slider);
    m_label = new QLabel;
    layout->addWidget(m_label);

    auto* buttons = new QHBoxLayout;
    m_show = new QPushButton(QStringLiteral("&Show"));
    m_use = new QPushButton(QStringLiteral("&Use as pumping time"));
    m_reset = new QPushButton(QStringLiteral("&Reset"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    m_show->setEnabled(!m_times.empty());
    m_use->setEnabled(!m_times.empty());
    for (QPushButton* b : { m_show, m_use, m_reset, close })
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(m_slider, &QSlider::valueChanged, this, [this] { updateLabel(); });
    // The callbacks are public members looked up at each click, so the caller can set them after
    // construction. An unset one is skipped, since calling an empty std::function throws.
    connect(m_show, &QPushButton::clicked, this, [this] {
        if (onShow && !m_times.empty())
            onShow(chosenTime());
    });
    connect(m_use, &QPushButton::clicked, this, [this] {
        if (m_times.empty())
            return;
        if (onUse)
            onUse(chosenTime());
        // The dialog closes as Accepted after onUse has returned, and also when no onUse is set.
        accept();
    });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        if (onReset)
            onReset();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    updateLabel();
}

float CMapTimeDlg::chosenTime() const
{
    // With no times the slider rests at 0, which is not below the size 0, so the result is 0
    // rather than a read past the end.
    const int n = m_slider->value();
    return n >= 0 && std::size_t(n) < m_times.size() ? m_times[std::size_t(n)] : 0.0f;
}

void CMapTimeDlg::updateLabel()
{
    m_label->setText(m_times.empty() ? QStringLiteral("The project has no hydrograph times.")
                                     : QStringLiteral("t = %1").arg(QString::fromStdString(
                                           mapTimeText(chosenTime(), m_unit))));
}

}  // namespace sorvan
