// SPDX-License-Identifier: MIT
// The project's extensions: what the documented project file cannot hold, and its file block (std only).
#ifndef SORVAN_MODEL_PROJECTEXTENSIONS_H
#define SORVAN_MODEL_PROJECTEXTENSIONS_H

#include "model/aquitardstorage.h"
#include "model/hydrographpoints.h"
#include "model/boundaries.h"
#include "model/dewateringdesign.h"
#include "model/mapoptions.h"
#include "model/observations.h"
#include "model/projectdata.h"
#include "model/receptors.h"
#include "model/schedules.h"
#include "model/wellfunctionskey.h"

#include <string>
#include <utility>
#include <vector>

namespace sorvan {

class Archive;

// Adding a feature: its part of the record and the JSON of its key live in a header pair of
// its own (model/<feature>.h/.cpp, defining an ExtensionKey of model/extensionkey.h); the
// edit here is one field below, and one include and one row in the key table of
// projectextensions.cpp. Values are held in the user's units, like the documented fields in
// a dialog; wells are named by their 0-based index in the well list. A default-constructed
// field means "not used", and an unused key is not written: a project without extensions
// computes, draws, reports and saves exactly as the documented program.
struct ProjectExtensions {
    std::vector<WellSchedule> schedules; // "schedules", model/schedules.h
    std::vector<HydrographPoint> hydrographPoints; // "hydrographPoints", model/hydrographpoints.h
    std::vector<float> outputTimes; // "outputTimes", model/hydrographpoints.h (timeUnit)
    // Straight-line boundaries represented by image wells (model/boundaries.h).
    Boundaries boundaries;

    // Key "crs" (model/crskey.h): the coordinate system of the project's coordinates, as
    // entered ("EPSG:32633", WKT or PROJ text); empty for none.
    std::string crs;

    // Key "wellFunctions" (model/wellfunctionskey.h): the Theis and leaky functions of the
    // computation (documented, the default, is not written) and the latest accuracy readout.
    WellFunctions wellFunctions;

    // Keys this program does not know, in the order read, each with its JSON text; written
    // back unchanged so a newer program's settings survive a save by this one.
    std::vector<std::pair<std::string, std::string>> unknownKeys;
    // Key "map" (model/mapoptions.h).
    MapOptions map;
    // Key "observations" (model/observations.h): measured drawdowns for the fit.
    std::vector<ObservationSeries> observations;
    // Key "receptors" (model/receptors.h): neighbours' wells and their available drawdown.
    Receptors receptors;
    // Key "design" (model/dewateringdesign.h): the dewatering design's targets, limits and chosen wells.
    DewateringDesign design;
    // Key "aquitardStorage" (model/aquitardstorage.h): storage in a leaky project's
    // confining layer.
    AquitardStorage aquitardStorage;
    // Key "exactInputs" (model/exactinputskey.h) has no field: it is derived from the
    // documented inputs when saved and restores them when read.

    bool operator==(const ProjectExtensions&) const = default;
};

// The process-wide extensions of the desktop's project and sorvan-batch, beside projectData().
ProjectExtensions& projectExtensions();

// Whether a project file of data and extensions (both in user units) holds the block.
bool hasExtensionBlock(const ProjectData& data, const ProjectExtensions& extensions);

// The block's JSON text: {"version":1, "requires": [...] when a key in use changes results,
// then the keys in use in table order, then the unknown keys}. Data in user units.
std::string extensionBlockText(const ProjectData& data, const ProjectExtensions& extensions);

// The deepest nesting of objects and lists a block may hold (the block's own object is 1).
inline constexpr int kMaxExtensionNesting = 100;

// Takes a block's JSON text: extensions becomes exactly the text's keys, and keys that
// restore documented fields (unconfined, exactInputs) write them into data, which is in user units and
// holds the documented items already read. Throws ExtensionBlockError with the reason when
// the text is not JSON, is nested deeper than kMaxExtensionNesting, names one key twice in an
// object, is not an object, of another version, requires a key this program does not know
// (naming it), or a key's value is refused; what
// was changed before the error is then partly the text's (readProjectFile drops it).
void readExtensionBlockText(const std::string& text, ProjectData& data, ProjectExtensions& extensions);

// The block in a project file, after the documented items: TEXT "SORVAN-EXTENSIONS", then
// one TEXT of UTF-8 JSON. Storing writes it only when hasExtensionBlock.
void storeExtensionBlock(Archive& archive, const ProjectData& data, const ProjectExtensions& extensions);
// Loading: at the end of the file, extensions becomes empty. Bytes that do not begin with the
// marker are ignored, as every reader of the documented format ignores trailing bytes. A file
// that ends inside the marker or the JSON, or a JSON the keys refuse, throws ExtensionBlockError.
void loadExtensionBlock(Archive& archive, ProjectData& data, ProjectExtensions& extensions);

} // namespace sorvan

#endif
