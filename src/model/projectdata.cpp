// SPDX-License-Identifier: MIT
// The project record's defaults, start-up and result arrays (std only).
#include "model/projectdata.h"

#include "core/floatround.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace sorvan {

// Supplies the project record's starting values, the limits on its grid and label counts, and a
// few helpers for results and titles. Start-up goes through initProjectData, which clears the
// tables and flags and then has resizeResultArrays size the result arrays. That step asks
// gridCountProblem first, so the message for the user and the refusal rest on one rule.
std::array<std::string, kMaxWells> ProjectData::defaultWellNames()
{
    std::array<std::string, kMaxWells> names;
    for (int k = 0; k < kMaxWells; ++k) {
        std::string text = std::to_string(k + 1);
        text.insert(text.begin(), '#');
        // Right-aligns the number in 27 characters: "#1" gets 25 spaces before it, "#50" gets 24.
        names[std::size_t(k)] = std::string(27 - text.size(), ' ').append(text);
    }
    return names;
}

std::array<float, kMaxWells> ProjectData::defaultWellCoordinates()
{
    return {500, 50,  100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800,
            850, 900, 500, 50,  100, 150, 200, 250, 300, 350, 400, 450, 500, 50,  100, 150, 200,
            250, 300, 350, 400, 450, 500, 500, 550, 600, 650, 700, 750, 800, 850, 900, 1000};
}

std::array<float, kMaxWells> ProjectData::defaultWellRates()
{
    std::array<float, kMaxWells> rates{};
    rates[0] = 220;
    return rates;
}

int ProjectData::existingLabelCount() const
{
    if (labelCount < 0)
        return 0;
    return labelCount < kMaxLabels ? labelCount : kMaxLabels;
}

std::int64_t ProjectData::gridNodeCount() const
{
    // Widened before the addition and the product, since both could overflow an int.
    return (std::int64_t(nx) + 1) * (std::int64_t(ny) + 1);
}

ProjectData& projectData()
{
    static ProjectData data;
    return data;
}

std::string gridCountProblem(int nx, int ny)
{
    if (nx < 1 || ny < 1)
        return "The numbers of calculation intervals in X and Y must be at least 1.";
    // The limit itself is allowed: 8191 x 4095 intervals give 8192 * 4096 = 33554432 nodes,
    // exactly kMaxGridNodes.
    if ((std::int64_t(nx) + 1) * (std::int64_t(ny) + 1) > kMaxGridNodes)
        return "The grid of " + std::to_string(nx) + " x " + std::to_string(ny) +
               " intervals is too large: at most " + std::to_string(kMaxGridNodes) + " nodes are allowed.";
    return {};
}

bool resizeResultArrays(ProjectData& data)
{
    if (!gridCountProblem(data.nx, data.ny).empty())
        return false;
    try {
        data.drawdownGrid.resize(std::size_t(data.gridNodeCount()));
        data.monitorDrawdown.resize(std::size_t(kMaxMonitorWells) + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool initProjectData(ProjectData& data)
{
    data.hasFileName = 0;
    data.monitorX.fill(0);
    data.monitorY.fill(0);
    data.labelX.fill(0);
    data.labelY.fill(0);
    for (auto& text : data.labelText)
        text.clear();
    data.docFlagA = 0;
    data.docFlagB = 0;
    return resizeResultArrays(data);
}

void evenContourLevels(float minimum, float maximum, int count, std::array<float, kMaxContourLevels>& levels)
{
    // The clamp keeps the divisor below at 1 or more and the writes inside the array; entries
    // beyond the used ones keep their old values.
    const int used = std::clamp(count, 0, kMaxContourLevels);
    // Dividing by used + 1 keeps both ends out: 0 to 110 with 10 levels gives step 10 and levels
    // 10 to 100.
    const float step = (maximum - minimum) / float(used + 1);
    if (std::isfinite(step)) {
        for (int k = 1; k <= used; ++k)
            levels[std::size_t(k - 1)] = minimum + float(k) * step;
    } else {
        // A range wider than the largest float: the same levels, spaced in double.
        const double wide = (double(maximum) - minimum) / (used + 1);
        for (int k = 1; k <= used; ++k)
            levels[std::size_t(k - 1)] = toFloat(minimum + k * wide);
    }
}

std::string clipTitle(const std::string& title)
{
    return title.size() <= kMaxTitleLength ? title : title.substr(0, kMaxTitleLength);
}

}  // namespace sorvan
