// SPDX-License-Identifier: MIT
// Coordinate systems through OGRSpatialReference, with file and network access turned off (std + GDAL).
#include "export/coordinatesystem.h"

#include "export/gdalsession.h"

#include <cpl_conv.h>
#include <ogr_spatialref.h>

#include <cctype>
#include <cmath>

namespace sorvan {

namespace {

std::string trimmed(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

bool allDigits(const std::string& text)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Quoted for the message, cut so a pasted WKT does not flood it.
std::string quoted(const std::string& text)
{
    constexpr std::size_t kShown = 60;
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

}  // namespace

bool resolveCoordinateSystem(const std::string& text, CoordinateSystem& system, std::string& message)
{
    const std::string code = trimmed(text);
    system = {};
    if (code.empty())
        return true;
    ensureGdalDrivers();
    GdalErrorTrap trap;
    OGRSpatialReference srs;
    const std::string input = allDigits(code) ? "EPSG:" + code : code;
    // The limitations keep a project file or a command line from making GDAL open a
    // file or a URL named in the text.
    if (srs.SetFromUserInput(input.c_str(), OGRSpatialReference::SET_FROM_USER_INPUT_LIMITATIONS_get()) != OGRERR_NONE
        || srs.IsEmpty()) {
        message = "unknown coordinate system " + quoted(code);
        return false;
    }
    char* wkt = nullptr;
    const char* const options[] = {"FORMAT=WKT2_2019", nullptr};
    if (srs.exportToWkt(&wkt, options) != OGRERR_NONE || !wkt) {
        CPLFree(wkt);
        message = "the coordinate system " + quoted(code) + " cannot be written";
        return false;
    }
    system.wkt = wkt;
    CPLFree(wkt);

    const char* authority = srs.GetAuthorityName(nullptr);
    const char* number = srs.GetAuthorityCode(nullptr);
    const char* name = srs.GetName();
    std::string described = authority && number ? std::string(authority) + ":" + number : std::string();
    if (name && *name)
        described += (described.empty() ? "" : " - ") + std::string(name);
    system.name = described.empty() ? code : described;
    if (srs.IsGeographic()) {
        system.geographic = true;
        system.unitName = "degree";
    } else if (srs.IsProjected() || srs.IsLocal()) {
        const char* unit = nullptr;
        system.metresPerUnit = srs.GetLinearUnits(&unit);
        system.unitName = unit ? unit : "";
    }
    return true;
}

bool unitDiffersFromProject(const CoordinateSystem& system, int lengthUnit)
{
    if (system.empty())
        return false;
    if (system.geographic)
        return true;
    if (system.metresPerUnit <= 0)
        return false;
    constexpr double kFoot = 0.3048;
    const double expected = lengthUnit == 1 ? kFoot : 1.0;
    // The US survey foot differs from the international one by two parts in a million.
    return std::fabs(system.metresPerUnit - expected) > 1e-5;
}

}  // namespace sorvan
