// SPDX-License-Identifier: MIT
// The contour levels the map draws: the contour values, or round levels by the map options (std only).
#ifndef SORVAN_RENDER_MAPLEVELS_H
#define SORVAN_RENDER_MAPLEVELS_H

#include "model/mapoptions.h"
#include "model/projectdata.h"

#include <string>
#include <vector>

namespace sorvan {

// The levels in ascending order. even: the first contourLevelCount contour values as they
// stand. nice and niceLog: the round values of their series (mapoptions.h) strictly between
// the grid's smallest and largest finite drawdown and no more than three decades below the
// largest magnitude, at most kMaxContourLevels of them, the largest in magnitude first
// (drawdowns of either sign). For nice, a range whose series gives fewer than four has the
// multiples of the coarsest 1-2-5 step that gives four to ten inside it. The contour values
// when the range holds none (a grid of one value).
std::vector<float> mapLevels(const ProjectData& data, MapLevels levels);

// The round series alone, between low and high: for tests and the legend.
std::vector<float> roundLevels(double low, double high, MapLevels levels);

// The drawdown unit, that of length: "ft", "m", or "" for a unit the project does not name.
std::string lengthUnitText(const ProjectData& data);

// A level as the map writes it: six significant digits in fixed notation, trailing zeros
// dropped ("0.0005", "20", "123457"); never an exponent.
std::string levelText(float level);

// The levels as the lines and the legend write them: the fewest decimals that tell every
// level apart, each within 1 % of its value ("0.404", "0.406"; "0.4074", "0.407" for
// 0.407413 and 0.406967); levelText's where no fewer do.
std::vector<std::string> levelTexts(const std::vector<float>& levels);

}  // namespace sorvan

#endif
