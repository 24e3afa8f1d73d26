// SPDX-License-Identifier: MIT
// Round contour levels: the 1-2-5 series and powers of ten within the grid's range (std only).
#include "render/maplevels.h"

#include "core/numbertext.h"
#include "model/units.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sorvan {

namespace {

// Levels further below the largest drawdown crowd together where the drawdown fades to
// nothing (along a constant-head line, at the region's edge) and say nothing a reader uses.
constexpr int kDecadesBelowLargest = 3;

bool usable(float v)
{
    // Boundaries mark nodes outside the aquifer with SURFER's blank, far above any drawdown.
    return std::isfinite(v) && std::fabs(v) < 1e37f;
}

}  // namespace

std::vector<float> roundLevels(double low, double high, MapLevels levels)
{
    std::vector<float> found;
    if (levels == MapLevels::even || !(low < high))
        return found;
    const double largest = std::max(std::fabs(low), std::fabs(high));
    if (!(largest > 0) || !std::isfinite(largest))
        return found;
    const int top = int(std::floor(std::log10(largest)));
    const double smallest = largest * std::pow(10.0, -kDecadesBelowLargest);
    std::vector<double> candidates;
    for (int decade = top; decade >= top - kDecadesBelowLargest; --decade) {
        const double unit = std::pow(10.0, decade);
        if (levels == MapLevels::niceLog) {
            candidates.push_back(unit);
        } else {
            for (double m : {5.0, 2.0, 1.0})
                candidates.push_back(m * unit);
        }
    }
    // Largest magnitudes first, either sign, while there is room.
    for (double c : candidates) {
        for (double v : {c, -c}) {
            const float level = float(v);
            if (found.size() < std::size_t(kMaxContourLevels) && double(level) > low && double(level) < high
                && std::fabs(v) >= smallest)
                found.push_back(level);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<float> mapLevels(const ProjectData& data, MapLevels levels)
{
    const int count = std::clamp(data.contourLevelCount, 0, kMaxContourLevels);
    std::vector<float> values(data.contourValues.begin(), data.contourValues.begin() + count);
    if (levels == MapLevels::even)
        return values;
    bool any = false;
    float low = 0, high = 0;
    for (float v : data.drawdownGrid) {
        if (!usable(v))
            continue;
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    }
    std::vector<float> round = any ? roundLevels(low, high, levels) : std::vector<float>{};
    return round.empty() ? values : round;
}

std::string lengthUnitText(const ProjectData& data)
{
    return data.lengthUnit == 1 || data.lengthUnit == 2 ? lengthUnitSymbol(data) : "";
}

std::string levelText(float level)
{
    const double value = double(level);
    if (value == 0 || !std::isfinite(value))
        return formatText("%g", value);
    // Six significant digits in fixed notation, then the trailing zeros dropped.
    const int decimals = std::max(0, 5 - int(std::floor(std::log10(std::fabs(value)))));
    std::string text = formatText("%.*f", decimals, value);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

}  // namespace sorvan
