// SPDX-License-Identifier: MIT
// Key "map": the map's readability options (levels, line labels, legend, axis titles, maximise) (std only).
#ifndef SORVAN_MODEL_MAPOPTIONS_H
#define SORVAN_MODEL_MAPOPTIONS_H

#include "model/basemap.h"
#include "model/extensionkey.h"

namespace sorvan {

// How the contour levels are chosen.
enum class MapLevels {
    even,     // the contour values, evenly spaced by the computation or typed by the user
    nice,     // the 1-2-5 series per decade (... 0.1, 0.2, 0.5, 1, 2, 5 ...), the ten largest
              // strictly between the grid's smallest and largest drawdown
    niceLog,  // powers of ten (... 0.01, 0.1, 1, 10 ...), the ten largest in that range
};

// Every option off is the documented map, drawn call for call as without options.
struct MapOptions {
    MapLevels levels = MapLevels::even;
    bool lineLabels = false;  // each level written on its lines, with the drawdown unit
    bool legend = false;      // a box right of the plot: the levels, their unit, the well symbols
    bool axisTitles = false;  // "X (m)" and "Y (m)" for "X" and "Y"
    bool maximise = false;    // the map window opens maximised when the main window has room
    BaseMap baseMap;          // a picture under the contours (model/basemap.h)
    // What lets a printed map stand alone.
    bool titleBlock = false;  // above the plot: job title, aquifer type, pumping time, drawdown unit
    bool wellNames = false;   // each well's name beside its symbol
    bool scaleBar = false;    // a bar of a round length in the plot's lower left corner
    bool northArrow = false;  // an arrow marked N in the plot's upper right corner

    bool operator==(const MapOptions&) const = default;
};

// {"levels": "even" | "nice" | "nice-log", "lineLabels": bool, "legend": bool,
//  "axisTitles": bool, "maximise": bool, "baseMap": {...}, "titleBlock": true,
//  "wellNames": true, "scaleBar": true, "northArrow": true}. Written when any option is not
// off: the first five members always, baseMap only when used, the last four only when on
// (a file written before them stays byte for byte as it was); read with each member
// optional (absent: off), other members ignored.
extern const ExtensionKey kMapKey;

} // namespace sorvan

#endif
