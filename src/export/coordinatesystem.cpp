// SPDX-License-Identifier: MIT
// Coordinate systems through OGRSpatialReference, with file and network access turned off (std + GDAL).
#include "export/coordinatesystem.h"

#include "export/gdalsession.h"

#include <cpl_conv.h>
#include <ogr_spatialref.h>

#include <cctype>
#include <cmath>
#include <cstring>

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

std::string lowered(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Whether the word at `at` of lower stands on its own: not the tail of a longer name
// ("grids" in "nadgrids") and followed, after blanks, by `next`.
bool wordAt(const std::string& lower, std::size_t at, std::size_t length, char next)
{
    if (at > 0) {
        const unsigned char before = static_cast<unsigned char>(lower[at - 1]);
        if (std::isalnum(before) || before == '_')
            return false;
    }
    std::size_t after = at + length;
    while (after < lower.size() && std::isspace(static_cast<unsigned char>(lower[after])))
        ++after;
    return after < lower.size() && lower[after] == next;
}

bool hasWord(const std::string& lower, const char* word, char next)
{
    const std::size_t length = std::strlen(word);
    for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1))
        if (wordAt(lower, at, length, next))
            return true;
    return false;
}

// What in a definition would make PROJ open a file: PROJ parameters that name init files or
// grids, pipeline steps that take files, WKT parameter files and WKT1 grid extensions, string
// values of PROJJSON parameters (file names), and PROJ's "@" grid forms. Matched in any of
// the three forms, wherever they stand (a PROJ string may sit inside WKT or JSON). Empty when
// the definition needs no file.
std::string fileReference(const std::string& text)
{
    const std::string lower = lowered(text);
    for (const char* parameter : {"init", "nadgrids", "grids", "geoidgrids", "xy_grids", "z_grids", "file", "catalog"})
        if (hasWord(lower, parameter, '='))
            return std::string("+") + parameter + "=";
    for (std::size_t at = lower.find("proj"); at != std::string::npos; at = lower.find("proj", at + 1)) {
        if (!wordAt(lower, at, 4, '='))
            continue;
        std::size_t begin = lower.find('=', at) + 1;
        while (begin < lower.size() && std::isspace(static_cast<unsigned char>(lower[begin])))
            ++begin;
        std::size_t end = begin;
        while (end < lower.size() && (std::isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '_'))
            ++end;
        const std::string method = lower.substr(begin, end - begin);
        for (const char* step : {"hgridshift", "vgridshift", "xyzgridshift", "gridshift", "deformation", "tinshift",
                 "defmodel"})
            if (method == step)
                return "+proj=" + method;
    }
    for (const char* keyword : {"parameterfile", "proj4_grids"})
        if (lower.find(keyword) != std::string::npos)
            return keyword == std::string("parameterfile") ? "PARAMETERFILE" : "PROJ4_GRIDS";
    // PROJJSON holds a parameter file as a parameter whose value is a text, not a number.
    for (std::size_t at = lower.find("\"value\""); at != std::string::npos; at = lower.find("\"value\"", at + 1)) {
        std::size_t next = lower.find_first_not_of(" \t\r\n", at + 7);
        if (next == std::string::npos || lower[next] != ':')
            continue;
        next = lower.find_first_not_of(" \t\r\n", next + 1);
        if (next != std::string::npos && lower[next] == '"')
            return "a parameter file";
    }
    if (text.find('@') != std::string::npos)
        return "@";
    return {};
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
    // Refused before PROJ sees the text: PROJ opens a file it names while it parses, and
    // some files it would only open when a later transformation runs.
    if (const std::string reference = fileReference(code); !reference.empty()) {
        message = "the coordinate system " + quoted(code) + " names a file or grid (" + reference
            + "), which a project may not make the program read";
        return false;
    }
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
