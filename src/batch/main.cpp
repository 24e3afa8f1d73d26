// SPDX-License-Identifier: MIT
// sorvan-batch: the command-line companion; dispatches to its modes.
#include "batch/modes.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace sorvan::batch {

namespace {

// Picks a mode from the first argument and hands over to it. Help and version are answered here,
// wellfn goes to runWellFunctionMode, an unknown leading option is refused, and whatever is left
// counts as the path of a project for runProjectMode. The mode's return value becomes the exit
// status of the process unchanged. The usage text is plain data with no link to the parsers, so an
// option added or renamed in a mode has to be changed here by hand too.
constexpr const char* kUsage =
    "Usage:\n"
    "  sorvan-batch wellfn theis U [--exact]\n"
    "  sorvan-batch wellfn leaky U RB [--exact]\n"
    "  sorvan-batch wellfn unconfined TS BETA SIGMA [--exact]\n"
    "  sorvan-batch wellfn leaky-storage U RB RATIO\n"
    "      print the well function's value with %.17g: the documented approximation,\n"
    "      or with --exact the function itself (arguments in double precision);\n"
    "      leaky-storage (RATIO = S'/S of the confining layer) has one form\n"
    "  sorvan-batch PROJECT.svp [--recompute] [--report FILE] [--grid FILE] [--save FILE]\n"
    "               [--bmp FILE] [--emf FILE] [--size WxH]\n"
    "               [--geotiff FILE] [--contours FILE] [--wells FILE] [--crs CODE]\n"
    "               [--hydrographs FILE.csv] [--times T1,T2,...]\n"
    "               [--well-functions exact|documented] [--accuracy]\n"
    "               [--checks] [--fail-on exceeded|at-risk]\n"
    "               [--design [--design-report FILE.json]]\n"
    "               [--map-times T1,T2,...]\n"
    "      read a project file, compute it when it holds no results (or with --recompute),\n"
    "      and write the report, the SURFER grid, the project with its results, the map\n"
    "      as BMP or EMF (client size WxH, default 800x600), and for GIS the drawdown grid\n"
    "      as GeoTIFF, the contour lines and the wells as GeoPackage (.gpkg, the default),\n"
    "      GeoJSON (.geojson), Shapefile (.shp) or DXF (.dxf), the wells also as .csv;\n"
    "      --crs (an EPSG code, WKT or PROJ text) replaces the project's coordinate system\n"
    "      for this run; --hydrographs writes drawdown against time at the monitoring wells\n"
    "      and hydrograph points as CSV, at the times of --times (the project's time unit)\n"
    "      or the project's own; --well-functions sets the project's Theis and leaky\n"
    "      functions (a --save keeps the choice) and computes again; --accuracy computes\n"
    "      again, also with the other functions, and prints how far the drawdowns with the\n"
    "      documented functions lie from the exact ones, and adds that line to the report; --design chooses the rates of the\n"
    "      project's design wells (the least total that reaches every control point's\n"
    "      minimum drawdown within every limit point's maximum), prints them with the\n"
    "      drawdowns at the points, writes the design report as JSON with --design-report,\n"
    "      and continues with those rates (the report, the map, --save); an impossible\n"
    "      design exits with 1 and names a target that cannot be met and what stops it;\n"
    "      --checks computes again, prints each finding of the checks as\n"
    "      \"check: CODE: text\" and adds them to the report; --fail-on exits with 3 when\n"
    "      a receptor well is at that status or worse;\n"
    "      --map-times makes --geotiff one band per time and --contours every time's lines\n"
    "      with a time attribute (the project's time unit; nothing else changes, nothing is\n"
    "      saved); a base map the project names (map options) is drawn under --bmp and\n"
    "      --emf, and one that cannot be read is a warning on standard error\n"
    "  sorvan-batch PROJECT.svp --observations FILE.csv [--observations FILE2.csv ...]\n"
    "               --fit P1,P2,... [--fit-residuals linear|log] [--fit-window T1,T2]\n"
    "               [--fit-report FILE.json] [--save FILE]\n"
    "      fit the aquifer parameters P1,P2,... (transmissivity, storativity, aquitardK,\n"
    "      aquitardSpecificStorage, horizontalK, specificYield, verticalK) to observed\n"
    "      drawdowns, starting from the project's values: the files' series replace the\n"
    "      project's series of the same names; --fit-window keeps the observations from\n"
    "      T1 to T2 (the project's time unit); prints the fitted values with standard\n"
    "      errors and 95 % intervals; the other outputs (and --save) then hold the fitted\n"
    "      values; exit 1 when the fit cannot run or does not converge (the fit report\n"
    "      is still written)\n"
    "  sorvan-batch --help | --version\n"
    "Exit status: 0 success, 1 a file could not be read or written, 2 usage error,\n"
    "3 a receptor well at the status of --fail-on or worse.\n";

}  // namespace

// Returns the status instead of exiting, so a caller can write "return usageError(...)" and leave
// through main as usual. The message goes to standard error, which keeps standard output free for
// results.
int usageError(const std::string& message)
{
    std::cerr << "sorvan-batch: " << message << " (see sorvan-batch --help)\n";
    return kExitUsage;
}

}  // namespace sorvan::batch

int main(int argc, char** argv)
{
    using namespace sorvan::batch;
    // The C locale fixes the decimal sign of the C library's number functions to a point, whatever
    // the user's environment says.
    std::setlocale(LC_ALL, "C");
    // The program name is dropped, so args[0] is the first real argument; it may be read only
    // after the check for an empty list.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usageError("missing arguments");
    // Only the first argument is looked at: "PROJECT.svp --help" goes on to the project mode,
    // which refuses --help as an unknown option with status 2.
    if (args[0] == "--help" || args[0] == "-h") {
        // The text holds percent signs ("%.17g", "95 %"), which a printf format would take for
        // conversions; fputs writes them as they are.
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (args[0] == "--version") {
        std::printf("sorvan-batch %s\n", SORVAN_VERSION);
        return kExitOk;
    }
    // The word is tested before anything is taken for a path, so a project file that is itself
    // called wellfn has to be given as ./wellfn. The mode gets the arguments without the word.
    if (args[0] == "wellfn")
        return runWellFunctionMode(std::vector<std::string>(args.begin() + 1, args.end()));
    // The length test lets a lone "-" through as a project path; only a dash with something after
    // it counts as an option.
    if (args[0].size() > 1 && args[0][0] == '-')
        return usageError("unknown option " + args[0]);
    // The whole list is passed on, since the project mode expects the path as its first element.
    return runProjectMode(args);
}
