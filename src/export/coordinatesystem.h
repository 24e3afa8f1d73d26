// SPDX-License-Identifier: MIT
// A coordinate reference system as the user names it, resolved and described through GDAL/OGR (std + GDAL).
#ifndef SORVAN_EXPORT_COORDINATESYSTEM_H
#define SORVAN_EXPORT_COORDINATESYSTEM_H

#include <string>

namespace sorvan {

struct CoordinateSystem {
    std::string wkt;   // WKT2 of the resolved system; empty for none
    std::string name;  // "EPSG:32633 - WGS 84 / UTM zone 33N"; empty for none
    bool geographic = false;   // coordinates in degrees of longitude and latitude
    double metresPerUnit = 0;  // of a projected system's coordinates; 0 when not projected
    std::string unitName;      // "metre", "US survey foot", "degree"

    bool empty() const { return wkt.empty(); }
};

// Resolves text: an authority code ("EPSG:32633"; a bare number is taken as an EPSG
// code), a WKT or a PROJ string. Blank text is no system (true, empty result). Nothing is
// read from files or the network, whatever the text says. An unknown or malformed system
// gives false and a message that quotes the text.
bool resolveCoordinateSystem(const std::string& text, CoordinateSystem& system, std::string& message);

// Whether the system's coordinates are in another unit than the project's lengths
// (lengthUnit 1 feet, 2 metres): degrees, or a linear unit other than that one (the
// international and the US survey foot both count as feet). None: no mismatch.
bool unitDiffersFromProject(const CoordinateSystem& system, int lengthUnit);

}  // namespace sorvan

#endif
