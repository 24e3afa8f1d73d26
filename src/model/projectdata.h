// SPDX-License-Identifier: MIT
// The project record: every input, result and state flag of the one project (std only).
#ifndef SORVAN_MODEL_PROJECTDATA_H
#define SORVAN_MODEL_PROJECTDATA_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvan {

constexpr int kMaxWells = 50;
constexpr int kMaxMonitorWells = 50;
constexpr int kMaxContourLevels = 10;
constexpr int kMaxLabels = 49;
// Texts held in 20-byte fields with their terminator.
constexpr std::size_t kMaxTitleLength = 19;
// Above this many grid nodes (8192 x 4096) the arrays are refused rather than allocated:
// a 128 MiB grid already takes hours to compute for the unconfined type.
constexpr std::int64_t kMaxGridNodes = std::int64_t(1) << 25;
// A well pumps when its rate (calculation units) exceeds this in magnitude.
constexpr float kPumpingRateThreshold = 0.00001f;

enum AquiferType { kTheisConfined = 1, kUnconfined = 2, kLeakyConfined = 3 };
enum UnitState { kUserUnits = 1, kCalculationUnits = 2 };

struct ProjectData {
    // Units (codes as in the general dialog) and which system the values are held in.
    int lengthUnit = 1;  // 1 feet, 2 metres
    int timeUnit = 1;    // 1 minutes, 2 days
    int transUnit = 1;   // 1 ft2/day, 2 m2/day
    int rateUnit = 1;    // 1 US gal/min, 2 ft3/day, 3 m3/day
    int condUnit = 1;    // 1 ft/day, 2 m/day
    int unitState = kUserUnits;

    std::string jobTitle = "test";           // at most kMaxTitleLength characters
    std::string reportFileName = "test.rep";  // never changed by any operation

    // Region and grid intervals.
    float xMin = 0, xMax = 1000, yMin = 0, yMax = 1000;
    int nx = 50, ny = 50;

    // Aquifer.
    int aquiferType = kTheisConfined;
    float transmissivity = 1000;
    float storativity = 0.0001f;
    float horizontalK = 50;
    float verticalK = 0.001f;
    float specificYield = 0.1f;
    float aquiferThickness = 20;
    float aquitardK = 0.01f;
    float aquitardThickness = 1;
    float pumpingTime = 220;
    float rOverB = 100;  // scratch of the grid computation

    // Wells, indexed from 0; slots beyond wellCount keep their old values.
    int wellCount = 1;
    std::array<std::string, kMaxWells> wellName = defaultWellNames();
    std::array<float, kMaxWells> wellX = defaultWellCoordinates();
    std::array<float, kMaxWells> wellY = defaultWellCoordinates();
    std::array<float, kMaxWells> wellRate = defaultWellRates();

    // Results.
    int resultsValid = 0;
    std::vector<float> drawdownGrid;  // (nx+1)*(ny+1), node (i, j) at i*(ny+1)+j
    float drawdownMin = 0.1f, drawdownMax = 100;
    int contourLevelCount = 10;
    std::array<float, kMaxContourLevels> contourValues{};
    int monitorCount = 1;
    std::array<float, kMaxMonitorWells + 1> monitorX{};  // entries 1..monitorCount
    std::array<float, kMaxMonitorWells + 1> monitorY{};
    std::vector<float> monitorDrawdown;  // kMaxMonitorWells + 1 entries, 1..monitorCount

    // Labels, numbered from 1; at most kMaxLabels exist whatever labelCount says.
    int labelMode = 0;
    int labelCount = 0;
    std::array<std::string, kMaxLabels + 1> labelText{};
    std::array<float, kMaxLabels + 1> labelX{};
    std::array<float, kMaxLabels + 1> labelY{};

    // Document and dialog state.
    int fileTag = 200;
    int docFlagA = 0;  // a complete project is present
    int docFlagB = 0;  // unsaved changes
    int hasFileName = 0;
    int dialogContinue = 0;
    int selectedWell = 0;
    int wellEditMode = 0;
    std::int32_t startTime = 0, endTime = 0;  // progress clock, whole seconds

    // Labels that exist: labelCount clipped to the capacity (files may carry more).
    int existingLabelCount() const;
    // Number of grid nodes for the current nx, ny (may be <= 0 for bad counts).
    std::int64_t gridNodeCount() const;
    // Grid value of node (i, j).
    float node(int i, int j) const { return drawdownGrid[std::size_t(i) * std::size_t(ny + 1) + std::size_t(j)]; }

    static std::array<std::string, kMaxWells> defaultWellNames();
    static std::array<float, kMaxWells> defaultWellCoordinates();
    static std::array<float, kMaxWells> defaultWellRates();
};

// Position of grid node `index` along an axis, exactly as the computation places it (single
// precision: origin + index * step); the drawing and the readout use the same positions.
inline float gridNodePosition(float origin, int index, float step)
{
    return origin + float(index) * step;
}

// The process-wide project used by the desktop program and sorvan-batch.
ProjectData& projectData();

// Start-up: clears the monitoring and label tables and the flags, allocates the result
// arrays for the current nx, ny. Returns false when the grid could not be allocated.
bool initProjectData(ProjectData& data);

// Gives drawdownGrid room for (nx+1)*(ny+1) values and monitorDrawdown for 50 entries.
// Refuses (returns false, arrays unchanged) when nx or ny is below 1, when the grid would
// exceed kMaxGridNodes, or when the allocation fails.
bool resizeResultArrays(ProjectData& data);

// Why resizeResultArrays would refuse nx, ny, in the user's terms; empty when it would not.
std::string gridCountProblem(int nx, int ny);

// The computation's contour levels: `count` (taken into 0..10) equally spaced strictly between
// minimum and maximum, into the first entries of levels.
void evenContourLevels(float minimum, float maximum, int count, std::array<float, kMaxContourLevels>& levels);

// Keeps a title within its 20-byte field (first kMaxTitleLength characters).
std::string clipTitle(const std::string& title);

}  // namespace sorvan

#endif
