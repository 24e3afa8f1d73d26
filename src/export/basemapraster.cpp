// SPDX-License-Identifier: MIT
// The base map read through GDAL: an allow-list of drivers, a bounded read, one warp onto the region (std + GDAL).
#include "export/basemapraster.h"

#include "core/numbertext.h"
#include "export/coordinatesystem.h"
#include "export/gdalsession.h"

#include <cpl_conv.h>
#include <gdal.h>
#include <gdal_utils.h>
#include <gdalwarper.h>
#include <ogr_srs_api.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace sorvan {

namespace {

// Turns a local georeferenced picture into an opaque RGB image that covers the project's region
// exactly. The path and the region are checked first, then GDAL opens the file with three drivers
// only, and size, bands and coordinate system are checked before any pixels are requested. One
// warp crops, scales and if needed reprojects the picture in memory, and a last pass blends each
// pixel with white. loadBaseMap wraps this for a project and stores either the picture or the
// problem. Datasets are held by owning pointers, so each early return closes them.
struct DatasetCloser {
    void operator()(void* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<void, DatasetCloser>;

// The program's formatter keeps '.' as the decimal point under the user's locale, which
// GDAL's option parser needs.
std::string numberText(double v)
{
    return formatText("%.17g", v);
}

// Whether the name would make GDAL reach beyond the local file system (virtual file
// systems, URLs, driver prefixes such as "GTIFF_DIR:").
bool looksRemote(const std::string& path)
{
    return path.rfind("/vsi", 0) == 0 || path.find("://") != std::string::npos || path.empty() || path[0] != '/';
}

// The spatial reference of a WKT, or null for none.
std::string rasterCrsWkt(GDALDatasetH dataset)
{
    // The handle belongs to the dataset and must not be released here, unlike the WKT buffer
    // below, which GDAL allocates for the caller.
    const OGRSpatialReferenceH srs = GDALGetSpatialRef(dataset);
    if (!srs)
        return {};
    char* wkt = nullptr;
    const char* options[] = {"FORMAT=WKT2", nullptr};
    if (OSRExportToWktEx(srs, &wkt, options) != OGRERR_NONE || !wkt) {
        CPLFree(wkt);
        return {};
    }
    std::string text(wkt);
    CPLFree(wkt);
    return text;
}

// A text that cannot be parsed gives a null handle and counts as different, so the caller then
// asks for a reprojection instead of assuming that the coordinates agree.
bool sameSystem(const std::string& a, const std::string& b)
{
    // WKT only: a user-input form could name a file.
    const OGRSpatialReferenceH first = OSRNewSpatialReference(a.c_str());
    const OGRSpatialReferenceH second = OSRNewSpatialReference(b.c_str());
    const bool same = first && second && OSRIsSame(first, second);
    OSRDestroySpatialReference(first);
    OSRDestroySpatialReference(second);
    return same;
}

// Lays the colour over white twice, first by the pixel's own alpha and then by the map's opacity.
// Black with alpha 0.5 and opacity 0.5 gives c = 127.5, then 255 - 0.5 * 127.5 = 191.25, stored as
// 191. With alpha 0 the result is white at any opacity.
std::uint8_t blend(double colour, double alpha, double opacity)
{
    const double c = alpha * colour + (1 - alpha) * 255;
    return std::uint8_t(std::lround(std::clamp(255 - opacity * (255 - c), 0.0, 255.0)));
}

} // namespace

std::string readBaseMapPicture(const std::string& path, const std::string& projectCrs, float opacity, double x0,
                               double y0, double x1, double y1, BaseMapPicture& picture)
{
    if (looksRemote(path))
        return "is not a file on this computer";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return "cannot be found";
    // A folder, pipe or device is turned away before GDAL opens it; opening a pipe could block.
    if (!S_ISREG(info.st_mode))
        return "is not a regular file";
    // Written as a negation so that a NaN bound is refused too. The scale below divides by the
    // longer side, which must be above zero.
    if (!(x1 > x0 && y1 > y0))
        return "cannot be placed on a region without area";

    ensureGdalDrivers();
    // Declared before the datasets, so it is destroyed after them and is still in place while they
    // close.
    GdalErrorTrap trap;
    const char* const drivers[] = {"GTiff", "PNG", "JPEG", nullptr};
    Dataset source(GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers, nullptr, nullptr));
    if (!source)
        return "is not a GeoTIFF, PNG or JPEG picture";
    GDALDatasetH src = source.get();
    const int width = GDALGetRasterXSize(src), height = GDALGetRasterYSize(src);
    const int bands = GDALGetRasterCount(src);
    if (width > kMaxBaseMapSide || height > kMaxBaseMapSide)
        return "is larger than " + std::to_string(kMaxBaseMapSide) + " x " + std::to_string(kMaxBaseMapSide) + " pixels";
    if (bands < 1 || bands > 4)
        return "has " + std::to_string(bands) + " bands, where a picture has 1 to 4";
    double transform[6];
    if (GDALGetGeoTransform(src, transform) != CE_None)
        return "has no georeference (a GeoTIFF, or a PNG or JPEG with a world file, places a picture)";

    const std::string rasterWkt = rasterCrsWkt(src);
    CoordinateSystem project;
    std::string message;
    if (!resolveCoordinateSystem(projectCrs, project, message))
        return message;
    // Either both sides have a coordinate system or neither has. With neither, the raster's
    // coordinates are taken as the project's own.
    if (rasterWkt.empty() != project.empty())
        return rasterWkt.empty() ? "has no coordinate system, and the project has one"
                                 : "has a coordinate system, and the project has none";
    // A non-empty raster WKT is enough to test here, since the check above has made sure that the
    // project then has a system too.
    const bool reproject = !rasterWkt.empty() && !sameSystem(rasterWkt, project.wkt);

    // The region's longer side gets kBaseMapPictureSide pixels, unless the raster itself
    // has fewer there.
    const double pixelSize = std::min(std::fabs(transform[1]), std::fabs(transform[5]));
    // A region of 1000 by 500 with pixels of 2 needs 500 pixels on its long side, so scale is 0.5
    // and the output 500 x 250. With pixels of 0.1 it would need 10000, which is cut to 2000 and
    // gives 2000 x 1000. A pixel size of zero is replaced by 1 to avoid dividing by zero.
    const double regionPixels = std::max(x1 - x0, y1 - y0) / (pixelSize > 0 ? pixelSize : 1);
    const double longSide = std::clamp(regionPixels, 16.0, double(kBaseMapPictureSide));
    const double scale = longSide / std::max(x1 - x0, y1 - y0);
    // A very narrow region could round to zero pixels, which is no valid raster size, so each side
    // keeps at least one.
    const int outWidth = std::max(1, int(std::lround((x1 - x0) * scale)));
    const int outHeight = std::max(1, int(std::lround((y1 - y0) * scale)));

    // The table belongs to the source dataset and is read again in the pixel loop, so source must
    // stay open until then. It also decides the resampling: palette indexes cannot be
    // interpolated, as the mean of two indexes may be an unrelated colour.
    const GDALColorTableH palette = GDALGetRasterColorTable(GDALGetRasterBand(src, 1));
    // The region is given as minimum x, minimum y, maximum x, maximum y. The added alpha band is 0
    // where the raster does not reach, which later turns those pixels white.
    std::vector<std::string> args{"-of", "MEM", "-te", numberText(x0), numberText(y0), numberText(x1), numberText(y1),
                                  "-ts", std::to_string(outWidth), std::to_string(outHeight), "-r",
                                  palette ? "near" : "bilinear", "-dstalpha", "-ovr", "AUTO"};
    if (reproject) {
        args.push_back("-t_srs");
        args.push_back(project.wkt);
    }
    // These pointers lead into the strings of args, so args must not change until the options are
    // built. GDAL expects the list to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    GDALWarpAppOptions* options = GDALWarpAppOptionsNew(argv.data(), nullptr);
    if (!options)
        return trap.reason("cannot be read");
    int usageError = 0;
    GDALDatasetH sources[] = {src};
    // The MEM format keeps the result in memory, so no output name is needed. The options are
    // freed before the result is tested, which covers failure as well.
    Dataset warped(GDALWarp("", nullptr, 1, sources, options, &usageError));
    GDALWarpAppOptionsFree(options);
    if (!warped)
        return trap.reason("cannot be placed on the region");

    GDALDatasetH out = warped.get();
    const int outBands = GDALGetRasterCount(out);  // the source's bands and the alpha band
    const std::size_t count = std::size_t(outWidth) * std::size_t(outHeight);
    std::vector<std::vector<std::uint8_t>> samples(std::size_t(outBands), std::vector<std::uint8_t>(count, 0));
    // GDAL counts bands from 1, the samples from 0. Zero spacing means tightly packed values,
    // which fits the buffers of exactly count bytes.
    for (int b = 0; b < outBands; ++b)
        if (GDALRasterIO(GDALGetRasterBand(out, b + 1), GF_Read, 0, 0, outWidth, outHeight, samples[std::size_t(b)].data(),
                         outWidth, outHeight, GDT_Byte, 0, 0) != CE_None)
            return trap.reason("cannot be read");

    RgbImage image;
    image.width = outWidth;
    image.height = outHeight;
    image.pixels.resize(count * 3);
    const std::vector<std::uint8_t>& alpha = samples.back();
    for (std::size_t i = 0; i < count; ++i) {
        double rgb[3];
        double a = alpha[i] / 255.0;
        if (palette) {
            // An index outside the colour table has no entry, and such a pixel becomes white.
            const GDALColorEntry* entry = GDALGetColorEntry(palette, samples[0][i]);
            rgb[0] = entry ? entry->c1 : 255;
            rgb[1] = entry ? entry->c2 : 255;
            rgb[2] = entry ? entry->c3 : 255;
            if (entry)
                a *= entry->c4 / 255.0;
        } else if (bands < 3) {
            // One or two bands mean grey, so the first band supplies all three colours.
            rgb[0] = rgb[1] = rgb[2] = samples[0][i];
            if (bands == 2)
                a *= samples[1][i] / 255.0;
        } else {
            for (int c = 0; c < 3; ++c)
                rgb[c] = samples[std::size_t(c)][i];
            if (bands == 4)
                a *= samples[3][i] / 255.0;
        }
        for (int c = 0; c < 3; ++c)
            image.pixels[i * 3 + std::size_t(c)] = blend(rgb[c], a, opacity);
    }
    // The caller's picture is touched only here, so a refused file leaves it as it was.
    picture.image = std::move(image);
    picture.x0 = x0;
    picture.y0 = y0;
    picture.x1 = x1;
    picture.y1 = y1;
    return {};
}

std::string loadBaseMap(const ProjectData& data, ProjectExtensions& extensions, const std::string& folder)
{
    BaseMap& baseMap = extensions.map.baseMap;
    // The old picture and problem go first, so neither outlives a base map that was removed or now
    // fails. Afterwards at most one of the two is set.
    baseMap.picture.reset();
    baseMap.problem.clear();
    if (!baseMap.used())
        return {};
    std::string base = folder;
    if (base.empty()) {
        // Called this way getcwd allocates the buffer itself, so it is released with free. Without
        // a working folder the root is the base, which keeps the path absolute as the reader
        // demands.
        char* cwd = ::getcwd(nullptr, 0);
        base = cwd ? cwd : "/";
        std::free(cwd);
    }
    // Read into a picture of its own and handed over only on success, so a failure leaves
    // baseMap.picture null.
    auto picture = std::make_shared<BaseMapPicture>();
    const std::string problem = readBaseMapPicture(baseMapPath(baseMap.file, base), extensions.crs, baseMap.opacity,
                                                   data.xMin, data.yMin, data.xMax, data.yMax, *picture);
    if (!problem.empty()) {
        baseMap.problem = "Base map " + baseMap.file + ": " + problem;
        return baseMap.problem;
    }
    baseMap.picture = std::move(picture);
    return {};
}

}  // namespace sorvan
