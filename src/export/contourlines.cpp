// SPDX-License-Identifier: MIT
// Chaining contour segments at shared end points, and the line layer written through GDAL (std + GDAL).
#include "export/contourlines.h"

#include "export/gisvalues.h"
#include "model/units.h"
#include "export/vectorfile.h"
#include "render/contourmap.h"

#include <ogr_feature.h>
#include <ogr_geometry.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <unordered_map>

namespace sorvan {

namespace {

// End points match when their floats are the same: neighbouring triangles and cells
// compute a shared crossing with the same operations, so it comes out bit for bit equal.
std::uint64_t pointKey(float x, float y)
{
    // +0.0f stands for -0.0f too.
    return (std::uint64_t(std::bit_cast<std::uint32_t>(x + 0.0f)) << 32) | std::bit_cast<std::uint32_t>(y + 0.0f);
}

// Joins the segments of one level, given by their indexes in drawing order.
void chainLevel(const std::vector<ContourSegment>& all, const std::vector<std::size_t>& mine, int level, float value,
                std::vector<ContourPolyline>& out)
{
    // The stored numbers are positions in mine, not in all, so that they also index used. Each
    // segment is entered under both ends, because a line may reach it from either side.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> atPoint;  // local index by end point
    for (std::size_t k = 0; k < mine.size(); ++k) {
        const ContourSegment& s = all[mine[k]];
        atPoint[pointKey(s.xa, s.ya)].push_back(k);
        atPoint[pointKey(s.xb, s.yb)].push_back(k);
    }
    // Shared by the search and the outer loop. A segment is marked as soon as it is taken, which
    // puts it in exactly one line and makes the walks end.
    std::vector<bool> used(mine.size(), false);
    // The first unused segment at a point, and its other end.
    auto next = [&](float x, float y, std::pair<float, float>& other) {
        const auto found = atPoint.find(pointKey(x, y));
        if (found == atPoint.end())
            return false;
        // Where several lines meet, the unused segment that comes first in drawing order is taken.
        // The others stay available for later lines.
        for (std::size_t k : found->second) {
            if (used[k])
                continue;
            used[k] = true;
            const ContourSegment& s = all[mine[k]];
            // The ends are compared by key, not as floats, so that the match follows the same rule
            // as the lookup. For a segment from (0,0) to (1,0) asked at (1,0), other becomes
            // (0,0).
            other = pointKey(s.xa, s.ya) == pointKey(x, y) ? std::pair{s.xb, s.yb} : std::pair{s.xa, s.ya};
            return true;
        }
        return false;
    };
    for (std::size_t start = 0; start < mine.size(); ++start) {
        if (used[start])
            continue;
        used[start] = true;
        const ContourSegment& s = all[mine[start]];
        // The first segment may lie in the middle of its line, so the line has to grow at both
        // ends. Starting with (1,0)-(2,0), the segment (2,0)-(3,0) is added at the back and
        // (0,0)-(1,0) at the front, giving four points from three segments.
        std::deque<std::pair<float, float>> line{{s.xa, s.ya}, {s.xb, s.yb}};
        std::pair<float, float> other;
        // A simple closed ring is used up by this loop, which ends on the starting point. The loop
        // for the front then finds nothing left to add.
        while (next(line.back().first, line.back().second, other))
            line.push_back(other);
        while (next(line.front().first, line.front().second, other))
            line.push_front(other);
        out.push_back({level, value, {line.begin(), line.end()}});
    }
}

// The stored count is limited before it is used as an offset, so a negative one gives no levels
// and one that is too large stops at kMaxContourLevels.
std::vector<float> contourValueLevels(const ProjectData& data)
{
    const int count = std::clamp(data.contourLevelCount, 0, kMaxContourLevels);
    return {data.contourValues.begin(), data.contourValues.begin() + count};
}

}  // namespace

std::vector<ContourPolyline> contourPolylines(const ProjectData& data, const std::vector<float>& levels)
{
    // Levels beyond kMaxContourLevels are dropped, here and in the scan alike, so the level of a
    // segment stays a valid index into byLevel.
    const int count = std::min(int(levels.size()), kMaxContourLevels);
    const std::vector<ContourSegment> segments = contourSegments(data, levels.data(), count);
    // Sorting the segments by level first keeps lines of different levels apart even where their
    // end points coincide. Within a level the drawing order is kept.
    std::vector<std::vector<std::size_t>> byLevel(std::size_t(std::max(count, 0)));
    for (std::size_t k = 0; k < segments.size(); ++k)
        byLevel[std::size_t(segments[k].level)].push_back(k);
    std::vector<ContourPolyline> lines;
    // The lines come out grouped by level in the order given, and a level without segments adds
    // none.
    for (int level = 0; level < count; ++level)
        chainLevel(segments, byLevel[std::size_t(level)], level, levels[std::size_t(level)], lines);
    return lines;
}

std::vector<ContourPolyline> contourPolylines(const ProjectData& data)
{
    return contourPolylines(data, contourValueLevels(data));
}

bool writeContourLines(const std::string& path, const ProjectData& data, const std::string& crsWkt,
                       std::string& reason)
{
    return writeContourLines(path, data, contourValueLevels(data), crsWkt, reason);
}

namespace {

// The lines of each grid (data's own when there are no times), in one layer.
bool writeLines(const std::string& path, const ProjectData& data, const std::vector<float>& levels,
                const std::vector<std::vector<float>>* grids, const std::vector<float>* times,
                const std::string& crsWkt, std::string& reason)
{
    VectorFormat format;
    // An extension that gives no format is refused before the output is opened.
    if (!vectorFormatFor(path, false, format, reason))
        return false;
    const bool dxf = format == VectorFormat::Dxf;

    VectorFile file(path, format);
    // The order matters: the layer must exist before fields are added, and the fields before the
    // first feature, which is built from the layer's definition. The first failure stops the chain
    // with its reason set.
    if (!file.open("contours", dxf ? wkbLineString25D : wkbLineString, crsWkt, reason)
        || !file.addField("drawdown", OFTReal, reason) || !file.addField("unit", OFTString, reason)
        || (times && !file.addField("time", OFTReal, reason)))
        return false;
    const std::string unit = lengthUnitSymbol(data);
    const std::size_t count = grids ? grids->size() : 1;
    // The project is copied only when its grid has to be replaced for each time. Without grids,
    // data is read directly and this stays an empty object.
    ProjectData at = grids ? data : ProjectData{};
    for (std::size_t t = 0; t < count; ++t) {
        // Only the drawdowns change from time to time. Everything else the scan reads comes from
        // data, so each grid must have the shape of data's own.
        if (grids)
            at.drawdownGrid = (*grids)[t];
        for (const ContourPolyline& line : contourPolylines(grids ? at : data, levels)) {
            const double level = decimalValue(line.value);
            OGRFeature feature(file.layer()->GetLayerDefn());
            if (file.hasAttributes()) {
                feature.SetField("drawdown", level);
                feature.SetField("unit", unit.c_str());
                if (times)
                    feature.SetField("time", decimalValue((*times)[t]));
            }
            OGRLineString geometry;
            // FALSE leaves the new points unset, which is fine because the loop below sets each of
            // them.
            geometry.setNumPoints(int(line.points.size()), FALSE);
            for (std::size_t k = 0; k < line.points.size(); ++k) {
                const double x = decimalValue(line.points[k].first), y = decimalValue(line.points[k].second);
                if (dxf)
                    geometry.setPoint(int(k), x, y, level);
                else
                    geometry.setPoint(int(k), x, y);
            }
            // SetGeometry stores a copy, so the local geometry may go at the end of the pass.
            feature.SetGeometry(&geometry);
            if (!file.add(feature, reason))
                return false;
        }
    }
    // Adding the features without an error is not enough for success; the outcome of finish
    // decides.
    return file.finish(reason);
}

}  // namespace

bool writeContourLines(const std::string& path, const ProjectData& data, const std::vector<float>& levels,
                       const std::string& crsWkt, std::string& reason)
{
    // Null grids and times select the single pass over data's own drawdowns, without a time field.
    return writeLines(path, data, levels, nullptr, nullptr, crsWkt, reason);
}

bool writeContourLines(const std::string& path, const ProjectData& data, const std::vector<float>& levels,
                       const std::vector<std::vector<float>>& grids, const std::vector<float>& times,
                       const std::string& crsWkt, std::string& reason)
{
    // Both lists are read with the same index, so a shorter list of times would be read past its
    // end. Two empty lists pass and give a layer without lines.
    if (grids.size() != times.size()) {
        reason = "the grids and their times do not match";
        return false;
    }
    return writeLines(path, data, levels, &grids, &times, crsWkt, reason);
}

}  // namespace sorvan
