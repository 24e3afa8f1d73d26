// SPDX-License-Identifier: MIT
// The report's lines in their fixed order, and the grid block (std only).
#include "report/reportwriter.h"

#include "core/numbertext.h"
#include "core/usablecpus.h"
#include "core/savefile.h"
#include "hydraulics/imagewells.h"
#include "model/units.h"
#include "report/accuracyline.h"
#include "report/receptorreport.h"
#include "report/designreport.h"
#include "report/fitreport.h"
#include "report/reportfield.h"
#include "report/schedulereport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace sorvan {

namespace {

// The report's files are text files with DOS line ends wherever they are written.
constexpr const char* kLineEnd = "\r\n";
// Wells are listed when their rate in user units exceeds this; the count of pumping
// wells comes from the computation's own (smaller, calculation-unit) threshold.
constexpr float kListedRateThreshold = 0.0001f;
// A line of the grid block ends after this many values and also after the last value of a row, so
// each row starts on a line of its own. A row of 14 values takes lines of 6, 6 and 2.
constexpr int kValuesPerLine = 6;
constexpr const char* kBlankText = " 1.70141e+038";

// Appends text with every "\n" written as CR LF.
class ReportLines {
public:
    // Takes text with bare "\n" line ends. Text that already holds CR LF must be appended through
    // bytes() instead, because the "\n" in it would be expanded again and give "\r\r\n".
    void add(const std::string& text)
    {
        for (char c : text) {
            if (c == '\n')
                m_bytes += kLineEnd;
            else
                m_bytes += c;
        }
    }
    // Direct access for text that has its CR LF line ends already, for looking at how the text
    // ends so far, and for moving the finished text out.
    std::string& bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

// Two numbers in "%12.3f" fields on one line of the grid header.
std::string headerPair(float first, float second)
{
    // The second number goes through separatedField because it has a neighbour on its left:
    // 10000000.000 fills all 12 places and gets a space before it, which makes its field 13 wide.
    // The first number starts the line and needs no such guard.
    return formatText("%12.3f", double(first)) + separatedField("%12.3f", double(second)) + "\n";
}

// Every value other than 1 reads as metric here, while lengthUnitWord gives an empty word for a
// unit that is neither 1 nor 2.
const char* lengthWord(const ProjectData& d) { return d.lengthUnit == 1 ? "Feet" : "Meters"; }
const char* conductivityWord(const ProjectData& d) { return d.condUnit == 1 ? "Feet/day" : "Meters/day"; }

const char* aquiferWord(int type)
{
    if (type == kTheisConfined)
        return "Theis-confined";
    if (type == kUnconfined)
        return "Unconfined";
    // The fallback covers kLeakyConfined and also any value that is not one of the constants. The
    // parameter blocks in reportText compare with the constants instead, so an unknown type gets
    // this word but no parameters.
    return "Leaky-confined";
}

const char* timeWord(int unit)
{
    if (unit == 1)
        return "Minutes";
    if (unit == 2)
        return "Days";
    // An unknown unit leaves the word out and the report goes on; rateWord and lengthUnitWord do
    // the same.
    return "";
}

const char* rateWord(int unit)
{
    switch (unit) {
    case 1:
        return "GPM";
    case 2:
        return "Cubic Feet Per Day";
    case 3:
        return "Cubic Meters Per Day";
    default:
        return "";
    }
}

const char* lengthUnitWord(int unit)
{
    if (unit == 1)
        return "Feet";
    if (unit == 2)
        return "Meters";
    return "";
}

// Step 36: rows of constant y from yMin upward, each from xMin to the right. Large grids
// spend nearly all their time here, so the rows are formatted in pieces side by side, in
// order.
std::vector<std::string> gridRowPieces(const ProjectData& d)
{
    constexpr std::size_t kRowsPerPieceAtLeast = 8;
    constexpr std::size_t kBlockRows = 16;
    constexpr std::size_t kLineEndChars = 2;
    // The text of a value takes at most this (the blank is a character wider than a number).
    constexpr std::size_t kBlankChars = std::char_traits<char>::length(kBlankText);
    constexpr std::size_t kValueRoom = std::max(scientificRoom(12, 3), kBlankChars);
    const std::size_t rows = std::size_t(d.ny) + 1;
    const std::size_t columns = std::size_t(d.nx) + 1;
    const std::size_t lineEnds = (columns + kValuesPerLine - 1) / kValuesPerLine;
    const std::size_t rowRoom = columns * kValueRoom + lineEnds * kLineEndChars;
    return piecesInOrder(rows, kRowsPerPieceAtLeast, [&](std::size_t first, std::size_t last) {
        // The numbers are written in place and the text cut to what they took.
        std::string text((last - first) * rowRoom, ' ');
        char* at = text.data();
        // A row takes one value from each column of the storage, so rows are read a
        // cache line's worth at a time into a row-major block and written from there.
        std::vector<float> block(kBlockRows * columns);
        for (std::size_t j0 = first; j0 < last; j0 += kBlockRows) {
            const std::size_t height = std::min(kBlockRows, last - j0);
            for (std::size_t i = 0; i < columns; ++i) {
                const float* column = d.drawdownGrid.data() + i * rows + j0;
                for (std::size_t r = 0; r < height; ++r)
                    block[r * columns + i] = column[r];
            }
            for (std::size_t r = 0; r < height; ++r) {
                const float* row = block.data() + r * columns;
                for (std::size_t i = 0; i < columns; ++i) {
                    // SURFER's blank as SURFER writes it: "%12.3e" would round it to a number.
                    if (isBlankDrawdown(row[i]))
                        at = std::copy(kBlankText, kBlankText + kBlankChars, at);
                    else
                        at = writeScientific(at, double(row[i]), 12, 3);
                    if ((i + 1) % kValuesPerLine == 0 || i + 1 == columns) {
                        *at++ = kLineEnd[0];
                        *at++ = kLineEnd[1];
                    }
                }
            }
        }
        text.resize(std::size_t(at - text.data()));
        return text;
    });
}

// Steps 31 to 35: the header of the grid.
std::string surferGridHeader(const ProjectData& d)
{
    if (d.nx < 0 || d.ny < 0 || std::int64_t(d.drawdownGrid.size()) < d.gridNodeCount())
        throw std::invalid_argument("the drawdown grid does not match the numbers of intervals");
    ReportLines out;
    out.add("DSAA\n"); // 31
    out.add(formatText("%12d%12d\n", d.nx + 1, d.ny + 1)); // 32
    out.add(headerPair(d.xMin, d.xMax)); // 33
    out.add(headerPair(d.yMin, d.yMax)); // 34
    out.add(headerPair(d.drawdownMin, d.drawdownMax)); // 35
    return std::move(out.bytes());
}

} // namespace

std::string surferGridText(const ProjectData& d)
{
    std::string bytes = surferGridHeader(d);
    std::vector<std::string> pieces = gridRowPieces(d);
    std::size_t total = bytes.size();
    for (const std::string& piece : pieces)
        total += piece.size();
    bytes.reserve(total);
    for (std::string& piece : pieces) {
        bytes += piece;
        std::string().swap(piece);
    }
    return bytes;
}

std::string reportText(ProjectData& d)
{
    return reportText(d, ProjectExtensions{});
}

namespace {

// The boundaries, the arrangement they form and the images the latest computation used.
void addBoundaries(ReportLines& out, const Boundaries& b)
{
    const ArrangementCheck check = recogniseArrangement(b.lines);
    // Set off by a blank line, as the schedule section is; the monitoring wells' rows end
    // without one.
    if (!out.bytes().ends_with(std::string(kLineEnd) + kLineEnd))
        out.add("\n");
    out.add(formatText("Boundaries: %d, arrangement: %s\n\n", int(b.lines.size()),
        check.arrangement == Arrangement::none ? "none that images represent" : arrangementName(check.arrangement)));
    out.add(formatText("   %-14s%12s%12s%12s%12s\n\n", "Kind", "X1", "Y1", "X2", "Y2"));
    for (const Boundary& line : b.lines)
        out.add(formatText("   %-14s", boundaryKindName(line.kind)) + separatedField("%12.3f", double(line.x1))
                + separatedField("%12.3f", double(line.y1)) + separatedField("%12.3f", double(line.x2))
                + separatedField("%12.3f", double(line.y2)) + "\n");
    if (b.imagesUsed >= 0)
        out.add(formatText("\nImage wells per pumping well: %10d\n", b.imagesUsed));
    else
        out.add("\nImage wells per pumping well: not known (results read from the project file)\n");
    if (b.imageLimitReached)
        out.add(formatText("The image series stopped at its limit of %d images before it settled.\n", kMaxImages));
    if (b.eigenfunctionsUsed)
        out.add("Past a quarter of the narrowest width's diffusion time (L^2 S / 4T) the series continues by the "
                "lines' eigenfunctions.\n");
    out.add("\n");
}

// A section set off by a blank line before it, as the boundaries are.
void addSection(ReportLines& out, const std::string& text)
{
    if (!out.bytes().ends_with(std::string(kLineEnd) + kLineEnd))
        out.add("\n");
    out.add(text);
}

} // namespace

std::string reportText(ProjectData& d, const ProjectExtensions& extensions)
{
    return reportText(d, extensions, false);
}

std::string reportText(ProjectData& d, const ProjectExtensions& extensions, bool accuracyLine)
{
    return reportText(d, extensions, accuracyLine, nullptr);
}

std::string reportText(ProjectData& d, const ProjectExtensions& extensions, bool accuracyLine,
                       const std::vector<CheckFinding>* checks)
{
    useUserUnits(d);
    const std::string grid = surferGridText(d);
    const int type = d.aquiferType;
    const int monitors = std::clamp(d.monitorCount, 0, kMaxMonitorWells);
    const int pumping = d.wellCount - d.monitorCount;

    ReportLines out;
    out.add("         REPORT FOR THE CALCULATION OF DRAWDOWNS\n\n"); // 1
    out.add(formatText("No. of Interval in X: %10d\n\n", d.nx)); // 2
    out.add(formatText("No. of Interval in Y: %10d\n\n", d.ny)); // 3
    out.add(formatText("Minimum  X: %10.2f %s \n\n", double(d.xMin), lengthWord(d))); // 4
    out.add(formatText("Maximum  X: %10.6f %s \n\n", double(d.xMax), lengthWord(d))); // 5
    out.add(formatText("Minimum  Y: %10.2f %s \n\n", double(d.yMin), lengthWord(d))); // 6
    out.add(formatText("Maximum  Y: %10.6f %s \n\n", double(d.yMax), lengthWord(d))); // 7
    out.add(formatText("Aquifer type:  %s\n\n", aquiferWord(type))); // 8
    if (type == kTheisConfined || type == kLeakyConfined) {
        out.add(formatText("Transmissivity: %10.6f %s\n\n", double(d.transmissivity),
            d.transUnit == 1 ? "Feet2/day" : "Meters2/day")); // 9
        out.add(formatText("Storativity:  %10.6f\n", double(d.storativity))); // 10
    } else if (type == kUnconfined) {
        out.add(formatText("Horizontal hydraulic conductivity: %10.5f %s\n\n", double(d.horizontalK),
            conductivityWord(d))); // 11
        out.add(formatText("Vertical hydraulic conductivity: %10.5f %s\n\n", double(d.verticalK),
            conductivityWord(d))); // 12
        out.add(formatText("Storativity:  %10.6f\n", double(d.storativity))); // 13
        out.add(formatText("Specific-Yield:  %10.6f\n", double(d.specificYield))); // 14
        out.add(formatText("Thickness of aquifer: %10.2f %s\n\n", double(d.aquiferThickness),
            lengthWord(d))); // 15
    }
    if (type == kLeakyConfined) {
        out.add("Parameters for the leaky-confining layer\n\n"); // 16
        out.add(formatText("Hydraulic conductivity: %10.5f %s\n\n", double(d.aquitardK),
            conductivityWord(d))); // 17
        out.add(formatText("Thickness of aquifer: %10.2f %s\n\n", double(d.aquitardThickness),
            lengthWord(d))); // 18
        if (const AquitardStorage& storage = extensions.aquitardStorage; storage.used()) {
            out.add(formatText("Specific storage: %12.4e 1/%s\n\n", double(storage.specificStorage), lengthWord(d)));
            out.add(formatText("Solution: leaky with aquitard storage (Hantush 1960), S'/S = %.4g\n\n",
                aquitardStorageRatio(storage.specificStorage, d.aquitardThickness, d.storativity)));
        }
    }
    out.add(formatText("Pumping-time %20.3f%s\n\n", double(d.pumpingTime), timeWord(d.timeUnit))); // 19
    out.add(scheduleReportSection(d, extensions, timeWord(d.timeUnit), rateWord(d.rateUnit)));
    out.add(formatText("Number of Pumping Wells: %10d\n\n", pumping)); // 20
    out.add("Unit used in the calculation\n"); // 21
    out.add(formatText("Pumping rate in %s\n", rateWord(d.rateUnit))); // 22
    out.add(formatText("Length and Drawdowns in %s\n\n", lengthUnitWord(d.lengthUnit))); // 23
    if (pumping > 0)
        out.add("   Well No.       X           Y     Pumping-Rate\n\n"); // 24
    const int wells = std::clamp(d.wellCount, 0, kMaxWells);
    for (std::size_t i = 0; i < std::size_t(wells); ++i) {
        if (std::fabs(d.wellRate[i]) > kListedRateThreshold)
            out.add(formatText("%10s", d.wellName[i].c_str()) + separatedField("%10.3f", double(d.wellX[i]))
                + separatedField("%10.3f", double(d.wellY[i])) + separatedField("%10.3f", double(d.wellRate[i]))
                + "\n\n"); // 25
    }
    out.add(formatText("Number of Monitoring Wells: %10d\n\n", d.monitorCount)); // 26
    if (d.monitorCount > 0)
        out.add("          X          Y            Drawdown\n\n"); // 27
    for (std::size_t m = 1; m <= std::size_t(monitors); ++m) {
        const float drawdown = m < d.monitorDrawdown.size() ? d.monitorDrawdown[m] : 0.0f;
        out.add(formatText("%13.3f", double(d.monitorX[m])) + separatedField("%13.3f", double(d.monitorY[m]))
            + separatedField("%13.3f", double(drawdown)) + "\n"); // 28
    }
    if (!extensions.receptors.empty())
        addSection(out, receptorReportSection(d, extensions));
    if (!extensions.boundaries.empty())
        addBoundaries(out, extensions.boundaries);
    if (accuracyLine || extensions.wellFunctions.set == WellFunctionSet::exact) {
        if (const std::string line = accuracyReportLine(d, extensions.wellFunctions); !line.empty())
            out.add(line + "\n\n");
    }
    out.add(observationReportSection(d, extensions));
    if (checks)
        addSection(out, checksReportSection(*checks));
    out.add(designReportSection(d, extensions));
    out.add("Drawdowns will be output in SURFER grid format\n"); // 29
    out.add("Cut the following output to be used in SURFER\n"); // 30
    out.bytes() += grid; // 31-36
    return std::move(out.bytes());
}

void writeReport(ProjectData& data, std::ostream& out)
{
    writeReport(data, ProjectExtensions{}, out);
}

void writeReport(ProjectData& data, const ProjectExtensions& extensions, std::ostream& out)
{
    // The text is complete before the first byte is written, so an exception from reportText
    // leaves the stream untouched. A file stream should be opened in binary mode, or a platform
    // that translates line ends would add a second CR.
    const std::string bytes = reportText(data, extensions);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

bool writeReportFile(const std::string& path, ProjectData& data, std::string& reason)
{
    return writeReportFile(path, data, ProjectExtensions{}, reason);
}

bool writeReportFile(const std::string& path, ProjectData& data, const ProjectExtensions& extensions,
                     std::string& reason)
{
    return writeReportFile(path, data, extensions, false, reason);
}

bool writeReportFile(const std::string& path, ProjectData& data, const ProjectExtensions& extensions,
                     bool accuracyLine, std::string& reason)
{
    return writeReportFile(path, data, extensions, accuracyLine, nullptr, reason);
}

bool writeReportFile(const std::string& path, ProjectData& data, const ProjectExtensions& extensions,
                     bool accuracyLine, const std::vector<CheckFinding>* checks, std::string& reason)
{
    std::string bytes;
    try {
        bytes = reportText(data, extensions, accuracyLine, checks);
    } catch (const std::exception& error) {
        reason = error.what();
        return false;
    }
    return saveFileAtomically(path, bytes, reason);
}

bool writeSurferGridFile(const std::string& path, const ProjectData& data, std::string& reason)
{
    // The pieces are written as they are: joined they would be copied once more.
    std::string header;
    std::vector<std::string> pieces;
    try {
        header = surferGridHeader(data);
        pieces = gridRowPieces(data);
    } catch (const std::exception& error) {
        reason = error.what();
        return false;
    }
    std::vector<std::string_view> parts{header};
    parts.insert(parts.end(), pieces.begin(), pieces.end());
    return saveFileAtomically(path, parts, reason);
}

} // namespace sorvan
