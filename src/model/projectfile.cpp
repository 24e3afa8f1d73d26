// SPDX-License-Identifier: MIT
// The project file's items in their fixed order, in both directions (std only).
#include "model/projectfile.h"

#include "core/savefile.h"
#include "model/boundaries.h"
#include "model/extensionkey.h"
#include "model/projectextensions.h"
#include "model/units.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

namespace sorvan {

namespace {

// Stores and loads a project as one fixed sequence of text, word and number items; the items are
// written without names, so both directions must keep the same order. serializeProject takes the
// direction from the archive. Storing converts to user units, checks the values and then writes;
// loading reads the items over the data, then the extension block, and converts to calculation
// units last. readProjectFile and writeProjectFile wrap this for whole files: one reads into
// copies, the other builds the bytes in memory, and both turn refusals into a ProjectFileResult.
constexpr int kWrittenFileTag = 200;
// A first word above this is the format marker, not the aquifer type.
constexpr int kMarkerThreshold = 100;
constexpr int kMaxWord = 0xFFFF;

// Does not return: the loaders rely on the throw to keep an oversized count out of the loops that
// index arrays of limited capacity.
void refuseCount(const char* what, int count, int capacity)
{
    throw ProjectFileRefusedError("the file holds " + std::to_string(count) + " " + what + ", at most "
        + std::to_string(capacity) + " are allowed");
}

// Every NUM read or written is a finite number: "inf" would read back as 0 and silently
// change the project. field names the value in the user's terms, index (from 1) which of
// a list it is.
[[noreturn]] void refuseValue(const char* field, int index)
{
    // Index 0 stands for a field that is not in a list: "Xmin" with 0 gives "Xmin is not a finite
    // number", "contour level" with 3 gives "contour level 3 is not a finite number".
    std::string what = field;
    if (index > 0)
        what += " " + std::to_string(index);
    throw ProjectFileRefusedError(what + " is not a finite number");
}

// The texts a C runtime prints for infinity and NaN ("inf", "-nan", "1.#INF00e+000"),
// which a lenient reading would take as 0 or 1 and so silently change.
bool isNonFiniteText(const std::string& text)
{
    // Spaces and signs are dropped and case is folded, so "-NaN" becomes "nan" and meets the
    // prefix test, while "1.#INF00e+000" becomes "1.#inf00e000" and is found by the search for
    // "#inf".
    std::string lower;
    // The cast matters because std::tolower is undefined for negative values other than EOF, which
    // a byte above 127 gives where char is signed.
    for (char c : text)
        if (c != ' ' && c != '+' && c != '-')
            lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("inf", 0) == 0 || lower.rfind("nan", 0) == 0 || lower.find("#inf") != std::string::npos
        || lower.find("#nan") != std::string::npos || lower.find("#ind") != std::string::npos
        || lower.find("#qnan") != std::string::npos;
}

// Hands the verdict back through finite instead of throwing, so that readFinite can name a field
// and loadResults a grid node. The text is tested beside the value because a text such as "inf"
// may already have become an ordinary number in the value.
float readNumChecked(Archive& ar, bool& finite)
{
    std::string text;
    const float value = ar.readNum(text);
    finite = std::isfinite(value) && !isNonFiniteText(text);
    return value;
}

// A refused number throws before the caller's assignment takes place, so the field it was meant
// for keeps its old value.
float readFinite(Archive& ar, const char* field, int index = 0)
{
    bool finite = true;
    const float value = readNumChecked(ar, finite);
    if (!finite)
        refuseValue(field, index);
    return value;
}

void checkFinite(float value, const char* field, int index = 0)
{
    if (!std::isfinite(value))
        refuseValue(field, index);
}

// Grid element n of a grid whose columns hold `column` values, by its node indices.
[[noreturn]] void refuseGridValue(std::size_t n, std::size_t column)
{
    // Inverts the storage order n = i * column + j: with ny = 4 a column holds 5 values, and
    // element 13 is node i = 2, j = 3.
    throw ProjectFileRefusedError("the drawdown of grid node i = " + std::to_string(n / column) + ", j = "
        + std::to_string(n % column) + " is not a finite number");
}

// Checked before anything is stored, so that a refused save writes no byte.
void checkStoredValues(const ProjectData& d)
{
    checkFinite(d.horizontalK, "the horizontal hydraulic conductivity");
    checkFinite(d.aquiferThickness, "the aquifer thickness");
    checkFinite(d.transmissivity, "the transmissivity");
    checkFinite(d.storativity, "the storativity");
    checkFinite(d.aquitardK, "the aquitard hydraulic conductivity");
    checkFinite(d.aquitardThickness, "the aquitard thickness");
    checkFinite(d.xMin, "Xmin");
    checkFinite(d.xMax, "Xmax");
    checkFinite(d.yMin, "Ymin");
    checkFinite(d.yMax, "Ymax");
    // The clamps here repeat those of storeProject, so the entries checked are the ones that will
    // be written and the indexes stay within the capacities.
    const int wells = std::clamp(d.wellCount, 0, kMaxWells);
    for (int i = 0; i < wells; ++i) {
        const std::size_t w = std::size_t(i);
        checkFinite(d.wellX[w], "the X coordinate of well", i + 1);
        checkFinite(d.wellY[w], "the Y coordinate of well", i + 1);
        checkFinite(d.wellRate[w], "the pumping rate of well", i + 1);
    }
    checkFinite(d.pumpingTime, "the pumping time");
    // Labels and monitoring wells are held from element 1, so the index is also the number in the
    // message; wells and contour levels start at 0 and need the + 1.
    for (int k = 1; k <= d.existingLabelCount(); ++k) {
        checkFinite(d.labelX[std::size_t(k)], "the X position of label", k);
        checkFinite(d.labelY[std::size_t(k)], "the Y position of label", k);
    }
    // Results are written only when resultsValid is 1, so a non-finite number left in unused
    // results does not block a save.
    if (d.resultsValid != 1)
        return;
    const int levels = std::clamp(d.contourLevelCount, 0, kMaxContourLevels);
    for (int c = 0; c < levels; ++c)
        checkFinite(d.contourValues[std::size_t(c)], "contour level", c + 1);
    const int monitors = std::clamp(d.monitorCount, 0, kMaxMonitorWells);
    for (int m = 1; m <= monitors; ++m) {
        const std::size_t e = std::size_t(m);
        checkFinite(d.monitorX[e], "the X coordinate of monitoring well", m);
        checkFinite(d.monitorY[e], "the Y coordinate of monitoring well", m);
        // A drawdown the vector has no element for is written as 0, so it counts as 0 here too.
        checkFinite(e < d.monitorDrawdown.size() ? d.monitorDrawdown[e] : 0.0f, "the drawdown of monitoring well", m);
    }
    checkFinite(d.drawdownMin, "the minimum drawdown");
    checkFinite(d.drawdownMax, "the maximum drawdown");
    const std::size_t nodes = d.gridNodeCount() > 0 ? std::size_t(d.gridNodeCount()) : 0;
    // The ny + 1 values with the same i lie next to each other, which lets refuseGridValue recover
    // both indices from n.
    const std::size_t column = std::size_t(d.ny) + 1;
    for (std::size_t n = 0; n < nodes && n < d.drawdownGrid.size(); ++n)
        if (!std::isfinite(d.drawdownGrid[n]))
            refuseGridValue(n, column);
}

void storeProject(Archive& ar, ProjectData& d)
{
    // Counts are stored as 16-bit words; a larger grid would come back as another one.
    if (d.nx < 0 || d.nx > kMaxWord || d.ny < 0 || d.ny > kMaxWord)
        throw ProjectFileRefusedError("a project file holds at most " + std::to_string(kMaxWord)
            + " intervals along X and along Y, the grid has " + std::to_string(d.nx) + " x "
            + std::to_string(d.ny));
    // The check comes after the conversion so that it sees the very numbers that will be written.
    // The tag is set only once they have passed, so a refused save leaves fileTag as it was.
    useUserUnits(d);
    checkStoredValues(d);
    d.fileTag = kWrittenFileTag;

    ar.writeText(d.jobTitle); // 1
    ar.writeWord(d.fileTag); // 2
    ar.writeWord(d.aquiferType); // 3
    ar.writeWord(d.lengthUnit); // 4
    ar.writeWord(d.timeUnit); // 5
    ar.writeWord(d.condUnit); // 6
    ar.writeWord(d.transUnit); // 7
    ar.writeWord(d.rateUnit); // 8
    ar.writeNum(d.horizontalK); // 9
    ar.writeNum(d.aquiferThickness); // 10
    ar.writeNum(d.transmissivity); // 11
    ar.writeNum(d.storativity); // 12
    ar.writeNum(d.aquitardK); // 13
    ar.writeNum(d.aquitardThickness); // 14
    ar.writeWord(d.nx); // 15
    ar.writeWord(d.ny); // 16
    // The clamped count goes into the file, so the word agrees with the number of well groups that
    // follow it.
    const int wells = std::clamp(d.wellCount, 0, kMaxWells);
    ar.writeWord(wells); // 17
    ar.writeNum(d.xMin); // 18
    ar.writeNum(d.xMax); // 19
    ar.writeNum(d.yMin); // 20
    ar.writeNum(d.yMax); // 21
    // 22: the wells.
    for (std::size_t i = 0; i < std::size_t(wells); ++i) {
        ar.writeText(d.wellName[i]);
        ar.writeNum(d.wellX[i]);
        ar.writeNum(d.wellY[i]);
        ar.writeNum(d.wellRate[i]);
    }
    ar.writeNum(d.pumpingTime); // 23
    // This word can be larger than the number of groups after it. Loading puts it into labelCount
    // and then asks existingLabelCount how many groups to read, so both loops must keep taking
    // their bound from there.
    ar.writeWord(std::clamp(d.labelCount, 0, kMaxWord)); // 24
    // 25: at most 49 label groups, whatever the count.
    for (std::size_t k = 1; k <= std::size_t(d.existingLabelCount()); ++k) {
        ar.writeNum(d.labelX[k]);
        ar.writeNum(d.labelY[k]);
        ar.writeText(d.labelText[k]);
    }
    // By this word the loader decides whether items 29 to 35 follow, so the early return below and
    // the test in loadDocumentedItems must agree on the value 1.
    ar.writeWord(d.resultsValid); // 26
    ar.writeWord(d.docFlagA); // 27
    ar.writeWord(d.docFlagB); // 28
    if (d.resultsValid != 1)
        return;
    const int levels = std::clamp(d.contourLevelCount, 0, kMaxContourLevels);
    ar.writeWord(levels); // 29
    for (std::size_t c = 0; c < std::size_t(levels); ++c)
        ar.writeNum(d.contourValues[c]); // 30
    const int monitors = std::clamp(d.monitorCount, 0, kMaxMonitorWells);
    ar.writeWord(monitors); // 31
    for (std::size_t m = 1; m <= std::size_t(monitors); ++m) {
        ar.writeNum(d.monitorX[m]); // 32
        ar.writeNum(d.monitorY[m]);
        ar.writeNum(m < d.monitorDrawdown.size() ? d.monitorDrawdown[m] : 0.0f);
    }
    ar.writeNum(d.drawdownMin); // 33
    ar.writeNum(d.drawdownMax); // 34
    // 35: the grid along y first, in its storage order.
    const std::size_t nodes = d.gridNodeCount() > 0 ? std::size_t(d.gridNodeCount()) : 0;
    // A vector shorter than the grid is filled up with zeros: with 30 nodes and 24 values held,
    // six zeros follow. Without them a reader would run past the grid into whatever comes next.
    const std::size_t held = std::min(nodes, d.drawdownGrid.size());
    ar.writeNums(d.drawdownGrid.data(), held);
    for (std::size_t n = held; n < nodes; ++n)
        ar.writeNum(0.0f);
}

void loadResults(Archive& ar, ProjectData& d)
{
    // Both counts are checked before they are put into d and before their loops run, so a refused
    // count leaves the old one in place.
    const int levels = ar.readWord(); // 29
    if (levels > kMaxContourLevels)
        refuseCount("contour levels", levels, kMaxContourLevels);
    d.contourLevelCount = levels;
    for (std::size_t c = 0; c < std::size_t(levels); ++c)
        d.contourValues[c] = readFinite(ar, "contour level", int(c) + 1); // 30
    const int monitors = ar.readWord(); // 31
    if (monitors > kMaxMonitorWells)
        refuseCount("monitoring wells", monitors, kMaxMonitorWells);
    d.monitorCount = monitors;
    for (std::size_t m = 1; m <= std::size_t(monitors); ++m) {
        d.monitorX[m] = readFinite(ar, "the X coordinate of monitoring well", int(m)); // 32
        d.monitorY[m] = readFinite(ar, "the Y coordinate of monitoring well", int(m));
        d.monitorDrawdown[m] = readFinite(ar, "the drawdown of monitoring well", int(m));
    }
    d.drawdownMin = readFinite(ar, "the minimum drawdown"); // 33
    d.drawdownMax = readFinite(ar, "the maximum drawdown"); // 34
    const std::size_t column = std::size_t(d.ny) + 1;
    // The vector was resized when nx and ny were read, so its size tells how many values the file
    // must supply.
    for (std::size_t n = 0; n < d.drawdownGrid.size(); ++n) {
        bool finite = true;
        // The element is assigned before the test, so a refused value does reach the grid; the
        // caller then sets resultsValid to 0 for the whole result.
        d.drawdownGrid[n] = readNumChecked(ar, finite); // 35
        if (!finite)
            refuseGridValue(n, column);
    }
}

// The documented items; the caller converts to calculation units afterwards.
void loadDocumentedItems(Archive& ar, ProjectData& d)
{
    // This has to precede the reads. The file's numbers are already in user units, and a field
    // that an early end leaves unread must be in the same units as those that were read.
    useUserUnits(d);

    d.jobTitle = clipTitle(ar.readText()); // 1
    // 2, 3: the marker is optional; a word above 100 cannot be an aquifer type.
    const int first = ar.readWord();
    // The words 200, 1 give fileTag 200 and aquiferType 1. A file that starts directly with 1
    // gives aquiferType 1 and leaves fileTag as it was in memory.
    d.aquiferType = first;
    if (first > kMarkerThreshold) {
        d.fileTag = first;
        d.aquiferType = ar.readWord();
    }
    d.lengthUnit = ar.readWord(); // 4
    d.timeUnit = ar.readWord(); // 5
    d.condUnit = ar.readWord(); // 6
    d.transUnit = ar.readWord(); // 7
    d.rateUnit = ar.readWord(); // 8
    d.horizontalK = readFinite(ar, "the horizontal hydraulic conductivity"); // 9
    d.aquiferThickness = readFinite(ar, "the aquifer thickness"); // 10
    d.transmissivity = readFinite(ar, "the transmissivity"); // 11
    d.storativity = readFinite(ar, "the storativity"); // 12
    d.aquitardK = readFinite(ar, "the aquitard hydraulic conductivity"); // 13
    d.aquitardThickness = readFinite(ar, "the aquitard thickness"); // 14
    // Kept in locals until gridCountProblem accepts them, so refused counts do not reach d.
    const int nx = ar.readWord(); // 15
    const int ny = ar.readWord(); // 16
    // The arrays follow the counts at once, so that no later end of file can leave
    // counts that the grid has no room for.
    if (const std::string problem = gridCountProblem(nx, ny); !problem.empty())
        throw ProjectFileRefusedError(problem);
    // resizeResultArrays gets its counts from d, so the new ones must be set before the call; when
    // it fails, the old ones are put back before the refusal is thrown.
    const int oldNx = d.nx, oldNy = d.ny;
    d.nx = nx;
    d.ny = ny;
    if (!resizeResultArrays(d)) {
        d.nx = oldNx;
        d.ny = oldNy;
        throw ProjectFileRefusedError("there is not enough memory for a grid of " + std::to_string(nx) + " x "
            + std::to_string(ny) + " intervals");
    }
    const int wells = ar.readWord(); // 17
    if (wells > kMaxWells)
        refuseCount("wells", wells, kMaxWells);
    d.wellCount = wells;
    d.xMin = readFinite(ar, "Xmin"); // 18
    d.xMax = readFinite(ar, "Xmax"); // 19
    d.yMin = readFinite(ar, "Ymin"); // 20
    d.yMax = readFinite(ar, "Ymax"); // 21
    for (std::size_t i = 0; i < std::size_t(wells); ++i) {
        d.wellName[i] = ar.readText(); // 22
        d.wellX[i] = readFinite(ar, "the X coordinate of well", int(i) + 1);
        d.wellY[i] = readFinite(ar, "the Y coordinate of well", int(i) + 1);
        d.wellRate[i] = readFinite(ar, "the pumping rate of well", int(i) + 1);
    }
    d.pumpingTime = readFinite(ar, "the pumping time"); // 23
    d.labelCount = ar.readWord(); // 24
    // labelMode has no item of its own in the file; it follows from whether the file has labels.
    d.labelMode = d.labelCount > 0 ? 1 : 0;
    for (std::size_t k = 1; k <= std::size_t(d.existingLabelCount()); ++k) {
        d.labelX[k] = readFinite(ar, "the X position of label", int(k)); // 25
        d.labelY[k] = readFinite(ar, "the Y position of label", int(k));
        d.labelText[k] = ar.readText();
    }
    d.resultsValid = ar.readWord(); // 26
    d.docFlagA = ar.readWord(); // 27
    d.docFlagB = ar.readWord(); // 28
    // With any other value the documented items end here, and reading goes on with the extension
    // block if one was asked for.
    if (d.resultsValid == 1) {
        try {
            loadResults(ar, d);
        } catch (...) {
            // A grid read only in part is not the file's result.
            d.resultsValid = 0;
            // Rethrown as caught, so readProjectFile can still tell an early end from a refusal.
            throw;
        }
    }
}

// The grid is stored with four digits, so a node beyond a boundary comes back as 1.701e38,
// not as the blank itself; no drawdown comes near that size.
void restoreBlankNodes(ProjectData& d)
{
    // Lies just below 1.701e38, so the rounded blank passes the test below despite its lost
    // digits.
    constexpr float kStoredBlank = 1.7e38f;
    for (float& value : d.drawdownGrid)
        if (value >= kStoredBlank)
            value = kBlankDrawdown;
}

// extensions null: a reader of the documented format, which stops after the last item.
void loadProject(Archive& ar, ProjectData& d, ProjectExtensions* extensions)
{
    // An exception from here on skips the conversion at the end, which is why part-read data is
    // left in user units.
    loadDocumentedItems(ar, d);
    if (extensions) {
        // Before the conversion: the block's values are in user units, like the items.
        try {
            // A damaged block leaves as the same exception type as a refused item, so callers need
            // not know about ExtensionBlockError.
            loadExtensionBlock(ar, d, *extensions);
        } catch (const ExtensionBlockError& error) {
            throw ProjectFileRefusedError(error.what());
        }
        // Blank nodes come only from boundaries, so the grid is left as read without them. The
        // test needs the block, and therefore cannot move up to where the grid is read.
        if (!extensions->boundaries.empty())
            restoreBlankNodes(d);
    }
    useCalculationUnits(d);
}

ProjectFileResult failure(ProjectFileResult::Kind kind, const std::string& path, const std::string& reason)
{
    ProjectFileResult result;
    result.kind = kind;
    result.reason = reason;
    result.message = path + ": " + reason;
    return result;
}

} // namespace

void serializeProject(Archive& archive, ProjectData& data)
{
    if (archive.isStoring())
        storeProject(archive, data);
    else
        loadProject(archive, data, nullptr);
}

void serializeProject(Archive& archive, ProjectData& data, ProjectExtensions& extensions)
{
    if (archive.isStoring()) {
        // storeProject must run first: the block belongs behind the items, and its writer expects
        // the values in user units, as storeProject leaves them.
        storeProject(archive, data);
        storeExtensionBlock(archive, data, extensions);
    } else {
        loadProject(archive, data, &extensions);
    }
}

ProjectFileResult readProjectFile(const std::string& path, ProjectData& data, ProjectExtensions& extensions)
{
    // Devices and pipes could feed the reader without end; a project is a regular file.
    std::error_code ec;
    // With the error code this overload does not throw. A path that does not exist passes this
    // test and is reported by the failed open below.
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return failure(ProjectFileResult::kCannotOpen, path, "is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return failure(ProjectFileResult::kCannotOpen, path, "cannot open the file for reading");
    try {
        // Starts as a copy of data, not as an empty project, because after an early end the fields
        // that were not reached must still hold their old values.
        ProjectData scratch = data;
        ProjectExtensions scratchExtensions;
        Archive archive(in);
        try {
            serializeProject(archive, scratch, scratchExtensions);
        } catch (const ArchiveEndOfFileError& error) {
            // A device error can look like an early end to the archive. Only a true end hands the
            // part-read project to the caller; here both arguments stay untouched.
            if (in.bad())
                return failure(ProjectFileResult::kCannotOpen, path, "cannot read the file");
            data = std::move(scratch);
            // The block was not reached: what was read has no extensions.
            extensions = {};
            return failure(ProjectFileResult::kEndOfFile, path, error.what());
        }
        // Reached only when the items and the block were read in full, so data and extensions
        // change together.
        data = std::move(scratch);
        extensions = std::move(scratchExtensions);
    } catch (const ProjectFileRefusedError& error) {
        return failure(ProjectFileResult::kRefused, path, error.what());
    } catch (const std::bad_alloc&) {
        // Also covers running out of memory while data is being copied into scratch.
        return failure(ProjectFileResult::kRefused, path, "there is not enough memory to read the file");
    }
    return {};
}

ProjectFileResult writeProjectFile(const std::string& path, ProjectData& data, const ProjectExtensions& extensions)
{
    // The whole file is built in memory first, so a refused value or a lack of memory ends the
    // save before path is touched.
    std::string bytes;
    try {
        std::ostringstream out(std::ios::binary);
        Archive archive(out);
        // Leaves data in user units, which storeExtensionBlock needs; the caller finds it so
        // afterwards, even when the save fails later on.
        storeProject(archive, data);
        storeExtensionBlock(archive, data, extensions);
        bytes = std::move(out).str();
    } catch (const ProjectFileRefusedError& error) {
        // A refusal while saving is reported as kCannotWrite; kRefused is kept for files being
        // read.
        return failure(ProjectFileResult::kCannotWrite, path, error.what());
    } catch (const std::bad_alloc&) {
        return failure(ProjectFileResult::kCannotWrite, path, "there is not enough memory to write the file");
    }
    std::string reason;
    if (!saveFileAtomically(path, bytes, reason))
        return failure(ProjectFileResult::kCannotWrite, path, reason);
    return {};
}

} // namespace sorvan
