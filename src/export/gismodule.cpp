// SPDX-License-Identifier: MIT
// The loadable module of the GIS functions: GDAL and its hundred libraries load with it, not with every run (std + GDAL).
#include "export/gisfunctions.h"

#include "export/basemapraster.h"
#include "export/contourlines.h"
#include "export/coordinatesystem.h"
#include "export/drawdowngeotiff.h"
#include "export/welllayer.h"

// Hands the loading program a table of function pointers, so that one symbol lookup reaches every
// GIS function. C linkage keeps the name unmangled and default visibility keeps it exported, so it
// must stay equal to kGisFunctionsSymbol.
extern "C" __attribute__((visibility("default"))) const sorvan::GisFunctions* sorvanGisFunctions()
{
    using namespace sorvan;
    // Entries are matched to the members of GisFunctions by position. Their pointer types all
    // differ, so a swapped pair does not compile, but a missing last entry would silently be null.
    // The casts pick one overload where a name, such as writeContourLines, fills two members.
    static const GisFunctions functions{
        loadBaseMap,
        resolveCoordinateSystem,
        static_cast<bool (*)(const std::string&, const ProjectData&, const std::string&, const std::vector<std::uint8_t>&,
                             std::string&)>(writeDrawdownGeoTiff),
        static_cast<bool (*)(const std::string&, const ProjectData&, const std::string&,
                             const std::vector<std::vector<float>>&, const std::vector<std::string>&, std::string&)>(
            writeDrawdownGeoTiff),
        static_cast<bool (*)(const std::string&, const ProjectData&, const std::vector<float>&, const std::string&,
                             std::string&)>(writeContourLines),
        static_cast<bool (*)(const std::string&, const ProjectData&, const std::vector<float>&,
                             const std::vector<std::vector<float>>&, const std::vector<float>&, const std::string&,
                             std::string&)>(writeContourLines),
        static_cast<bool (*)(const std::string&, const ProjectData&, const ProjectExtensions&, const std::string&,
                             std::string&)>(writeWells),
    };
    // The table is static, so callers share it, must not free it, and may use it only while the
    // module stays loaded.
    return &functions;
}
