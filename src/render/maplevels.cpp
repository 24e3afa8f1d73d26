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
// A level written shorter is at most this far from its value, relative to it.
constexpr double kTextTolerance = 0.01;

bool usable(float v)
{
    // Boundaries mark nodes outside the aquifer with SURFER's blank, far above any drawdown.
    return std::isfinite(v) && std::fabs(v) < 1e37f;
}

// Fewer levels than this say little about the shape of the surface.
constexpr std::size_t kFewestNiceLevels = 4;

// A range too narrow for its decades (a recovery a day after the pumping: 0.4035 to 0.4105):
// the multiples of the coarsest 1-2-5 step that gives four to ten of them inside it.
std::vector<float> finerSteps(double low, double high)
{
    std::vector<float> found;
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span))
        return found;
    for (int decade = int(std::ceil(std::log10(span))); decade >= -40; --decade) {
        for (double m : {5.0, 2.0, 1.0}) {
            const double step = m * std::pow(10.0, decade);
            const double first = std::floor(low / step) + 1;
            const double last = std::ceil(high / step) - 1;
            const double count = last - first + 1;
            if (count > double(kMaxContourLevels))
                return found;
            if (count < double(kFewestNiceLevels))
                continue;
            for (double k = first; k <= last; ++k) {
                // A multiple's product with the step is not always the nearest double to it.
                const float level = float(std::round(k * m) * std::pow(10.0, decade));
                if (level != 0 && double(level) > low && double(level) < high)
                    found.push_back(level);
            }
            return found;
        }
    }
    return found;
}

std::string fixedText(double value, int decimals)
{
    std::string text = formatText("%.*f", decimals, value);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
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
    if (levels == MapLevels::nice && found.size() < kFewestNiceLevels)
        return finerSteps(low, high);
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
    return fixedText(value, decimals);
}

std::vector<std::string> levelTexts(const std::vector<float>& levels)
{
    std::vector<std::string> full;
    int most = 0;
    for (float level : levels) {
        full.push_back(levelText(level));
        const std::size_t point = full.back().find('.');
        if (point != std::string::npos)
            most = std::max(most, int(full.back().size() - point - 1));
    }
    for (int decimals = 0; decimals < most; ++decimals) {
        std::vector<std::string> texts;
        bool faithful = true;
        for (float level : levels) {
            texts.push_back(fixedText(double(level), decimals));
            const double shown = parseLeadingDouble(texts.back());
            faithful = faithful && std::fabs(shown - double(level)) <= kTextTolerance * std::fabs(double(level));
        }
        std::vector<std::string> sorted = texts;
        std::sort(sorted.begin(), sorted.end());
        if (faithful && std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
            return texts;
    }
    return full;
}

}  // namespace sorvan
