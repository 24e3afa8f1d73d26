// SPDX-License-Identifier: MIT
// Key "exactInputs": writing the inputs four digits would change, and restoring them (std only).
#include "model/exactinputskey.h"

#include "model/archive.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace sorvan {

namespace {

constexpr const char* kRegion = "region";
constexpr const char* kAquifer = "aquifer";
constexpr const char* kPumpingTime = "pumpingTime";
constexpr const char* kWells = "wells";
constexpr const char* kContourLevels = "contourLevels";
constexpr const char* kLabels = "labels";
constexpr const char* kMonitoringWells = "monitoringWells";
constexpr const char* kIndex = "index";

struct Field {
    const char* name;
    float ProjectData::*member;
    bool converted = false; // by the conversion to calculation units and back
};

const Field kRegionFields[] = {
    { "xmin", &ProjectData::xMin },
    { "xmax", &ProjectData::xMax },
    { "ymin", &ProjectData::yMin },
    { "ymax", &ProjectData::yMax },
};

const Field kAquiferFields[] = {
    { "horizontalK", &ProjectData::horizontalK, true },
    { "aquiferThickness", &ProjectData::aquiferThickness },
    { "transmissivity", &ProjectData::transmissivity, true },
    { "storativity", &ProjectData::storativity },
    { "aquitardK", &ProjectData::aquitardK, true },
    { "aquitardThickness", &ProjectData::aquitardThickness },
};

// Converting to calculation units and back leaves a value a few units in the last place off
// (999.99994 for 1000); four digits then restore what was entered, so that is no change.
constexpr float kConversionNoise = 8 * std::numeric_limits<float>::epsilon();

bool changedByFile(float value)
{
    return numReadBack(value) != value;
}

// For the fields the conversion touches: rates, times, conductivities, transmissivity.
bool changedByFileBeyondConversion(float value)
{
    return std::fabs(numReadBack(value) - value) > kConversionNoise * std::fabs(value);
}

int wellsStored(const ProjectData& d) { return std::clamp(d.wellCount, 0, kMaxWells); }
int monitorsStored(const ProjectData& d) { return d.resultsValid == 1 ? std::clamp(d.monitorCount, 0, kMaxMonitorWells) : 0; }

int levelsStored(const ProjectData& d) { return d.resultsValid == 1 ? std::clamp(d.contourLevelCount, 0, kMaxContourLevels) : 0; }

// A level the computation placed between the minimum and the maximum is a result, which the
// file keeps at four digits like the grid it comes from; a level the user entered is an input.
bool computedLevel(const ProjectData& d, int index)
{
    std::array<float, kMaxContourLevels> even = d.contourValues;
    evenContourLevels(d.drawdownMin, d.drawdownMax, d.contourLevelCount, even);
    return even[std::size_t(index)] == d.contourValues[std::size_t(index)];
}

struct EntryField {
    const char* name;
    float& (*at)(ProjectData&, std::size_t);
    bool converted = false;
};

// The lists, each with its fields per entry and the range of indices the file holds.
struct List {
    const char* name;
    int first;     // index of the first entry
    int capacity;  // highest index + 1 that may ever exist
    int (*count)(const ProjectData&); // entries the file holds, from first
    std::vector<EntryField> fields;
    bool (*result)(const ProjectData&, int) = nullptr; // entries that are results, not inputs
};

const std::vector<List>& lists()
{
    static const std::vector<List> table = {
        { kWells, 0, kMaxWells, wellsStored,
            { { "x", [](ProjectData& d, std::size_t i) -> float& { return d.wellX[i]; } },
                { "y", [](ProjectData& d, std::size_t i) -> float& { return d.wellY[i]; } },
                { "rate", [](ProjectData& d, std::size_t i) -> float& { return d.wellRate[i]; }, true } } },
        { kContourLevels, 0, kMaxContourLevels, levelsStored,
            { { "value", [](ProjectData& d, std::size_t i) -> float& { return d.contourValues[i]; } } }, computedLevel },
        // The computation copies them from the wells; the map shows them where the wells are.
        { kMonitoringWells, 1, kMaxMonitorWells + 1, monitorsStored,
            { { "x", [](ProjectData& d, std::size_t i) -> float& { return d.monitorX[i]; } },
                { "y", [](ProjectData& d, std::size_t i) -> float& { return d.monitorY[i]; } } } },
        { kLabels, 1, kMaxLabels + 1, [](const ProjectData& d) { return d.existingLabelCount(); },
            { { "x", [](ProjectData& d, std::size_t i) -> float& { return d.labelX[i]; } },
                { "y", [](ProjectData& d, std::size_t i) -> float& { return d.labelY[i]; } } } },
    };
    return table;
}

// Entry i's value through the table's accessor, which only reads here.
float entryValue(const ProjectData& d, float& (*at)(ProjectData&, std::size_t), std::size_t i)
{
    return at(const_cast<ProjectData&>(d), i);
}

ExtensionJson changedFields(const ProjectData& d, const Field* begin, const Field* end)
{
    ExtensionJson value = ExtensionJson::object();
    for (const Field* f = begin; f != end; ++f)
        if (f->converted ? changedByFileBeyondConversion(d.*(f->member)) : changedByFile(d.*(f->member)))
            value[f->name] = jsonNumber(d.*(f->member));
    return value;
}

ExtensionJson changedEntries(const ProjectData& d, const List& list)
{
    ExtensionJson entries = ExtensionJson::array();
    for (int i = list.first; i < list.first + list.count(d); ++i) {
        if (list.result && list.result(d, i))
            continue;
        ExtensionJson entry = ExtensionJson::object();
        for (const EntryField& f : list.fields) {
            const float v = entryValue(d, f.at, std::size_t(i));
            if (f.converted ? changedByFileBeyondConversion(v) : changedByFile(v))
                entry[f.name] = jsonNumber(v);
        }
        if (!entry.empty()) {
            ExtensionJson indexed = ExtensionJson::object();
            indexed[kIndex] = i;
            indexed.update(entry);
            entries.push_back(std::move(indexed));
        }
    }
    return entries;
}

ExtensionJson exactValues(const ProjectData& d)
{
    ExtensionJson value = ExtensionJson::object();
    if (ExtensionJson region = changedFields(d, std::begin(kRegionFields), std::end(kRegionFields)); !region.empty())
        value[kRegion] = std::move(region);
    if (ExtensionJson aquifer = changedFields(d, std::begin(kAquiferFields), std::end(kAquiferFields)); !aquifer.empty())
        value[kAquifer] = std::move(aquifer);
    if (changedByFileBeyondConversion(d.pumpingTime))
        value[kPumpingTime] = jsonNumber(d.pumpingTime);
    for (const List& list : lists())
        if (ExtensionJson entries = changedEntries(d, list); !entries.empty())
            value[list.name] = std::move(entries);
    return value;
}

bool present(const ProjectData& data, const ProjectExtensions&) { return !exactValues(data).empty(); }

ExtensionJson write(const ProjectData& data, const ProjectExtensions&) { return exactValues(data); }

// A value to restore: where it goes and what it is.
using Restore = std::vector<std::pair<float*, float>>;

void keep(Restore& restore, float& field, float exact)
{
    // The documented field wins unless it is what this value's four digits read back as.
    if (field == numReadBack(exact))
        restore.emplace_back(&field, exact);
}

void readFields(const ExtensionJson& object, const Field* begin, const Field* end, const std::string& what,
    ProjectData& d, Restore& restore)
{
    jsonObject(object, what);
    for (const Field* f = begin; f != end; ++f)
        if (const auto found = object.find(f->name); found != object.end())
            keep(restore, d.*(f->member), jsonFloat(*found, what + ": " + f->name));
}

void readList(const ExtensionJson& entries, const List& list, const std::string& what, ProjectData& d, Restore& restore)
{
    jsonArray(entries, what);
    const int held = list.first + list.count(d);
    int number = 0;
    for (const ExtensionJson& entry : entries) {
        const std::string where = what + ", entry " + std::to_string(++number);
        jsonObject(entry, where);
        const int index = jsonInt(jsonMember(entry, kIndex, where), list.first, list.capacity - 1, where + ": index");
        std::vector<std::pair<float*, float>> values;
        for (const EntryField& f : list.fields)
            if (const auto found = entry.find(f.name); found != entry.end())
                values.emplace_back(&f.at(d, std::size_t(index)), jsonFloat(*found, where + ": " + f.name));
        // An entry the file no longer holds (its wells edited elsewhere) restores nothing.
        if (index < held)
            for (const auto& [field, exact] : values)
                keep(restore, *field, exact);
    }
}

void read(const ExtensionJson& value, ProjectData& data, ProjectExtensions&)
{
    const std::string what = kExactInputsKey.name;
    jsonObject(value, what);
    Restore restore;
    if (const auto found = value.find(kRegion); found != value.end())
        readFields(*found, std::begin(kRegionFields), std::end(kRegionFields), what + ": region", data, restore);
    if (const auto found = value.find(kAquifer); found != value.end())
        readFields(*found, std::begin(kAquiferFields), std::end(kAquiferFields), what + ": aquifer", data, restore);
    if (const auto found = value.find(kPumpingTime); found != value.end())
        keep(restore, data.pumpingTime, jsonFloat(*found, what + ": pumpingTime"));
    for (const List& list : lists())
        if (const auto found = value.find(list.name); found != value.end())
            readList(*found, list, what + ": " + list.name, data, restore);
    // Only after the whole value was accepted.
    for (const auto& [field, exact] : restore)
        *field = exact;
}

} // namespace

const ExtensionKey kExactInputsKey = { "exactInputs", present, write, read };

} // namespace sorvan
