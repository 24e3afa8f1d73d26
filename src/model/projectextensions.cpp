// SPDX-License-Identifier: MIT
// The extension block: the table of keys, the JSON object and its place in the project file (std only).
#include "model/projectextensions.h"

#include "model/aquitardstorage.h"
#include "model/archive.h"
#include "model/boundaries.h"
#include "model/crskey.h"
#include "model/dewateringdesign.h"
#include "model/exactinputskey.h"
#include "model/extensionkey.h"
#include "model/hydrographpoints.h"
#include "model/schedules.h"
#include "model/mapoptions.h"
#include "model/observations.h"
#include "model/receptors.h"
#include "model/unconfinedkey.h"
#include "model/wellfunctionskey.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace sorvan {

namespace {

constexpr int kBlockVersion = 1;
constexpr const char* kVersionKey = "version";
constexpr const char* kBlockMarker = "SORVAN-EXTENSIONS";
// The keys a reader must understand to compute the project: a build without one would keep
// it as unknown and silently compute something else. Every new key that changes results is
// listed here (keys that only add outputs are not); older keys stay out, so the files that
// hold them keep their bytes.
constexpr const char* kRequiresKey = "requires";

// One row per key, in the order they are written.
const std::array kKeys = {
    &kUnconfinedKey,
    &kSchedulesKey,
    &kHydrographPointsKey,
    &kOutputTimesKey,
    &kBoundariesKey,
    &kCrsKey,
    &kWellFunctionsKey,
    &kMapKey,
    &kExactInputsKey,
    &kObservationsKey,
    &kDesignKey,
    &kReceptorsKey,
    &kAquitardStorageKey,
};

const std::array kRequiredKeys = {
    &kAquitardStorageKey,
};

const ExtensionKey* knownKey(const std::string& name)
{
    for (const ExtensionKey* key : kKeys)
        if (name == key->name)
            return key;
    return nullptr;
}

// Text quoted for a message, escaped and cut so that a crafted key cannot flood or break it.
std::string quotedKey(const std::string& name)
{
    constexpr std::size_t kShown = 60;
    const std::string shown = name.size() > kShown ? name.substr(0, kShown) + "..." : name;
    return ExtensionJson(shown).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// Parses the block, refusing while it parses what no key could mean: nesting deeper than
// kMaxExtensionNesting (the later dump of an unknown key recurses once a level), and an
// object that names one key twice (a damaged file that says two things about one field).
ExtensionJson parseBlock(const std::string& text)
{
    std::vector<std::set<std::string>> openObjects;
    const auto check = [&openObjects](int depth, nlohmann::json::parse_event_t event, ExtensionJson& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            // depth counts the levels already open around this one.
            if (depth >= kMaxExtensionNesting)
                throw ExtensionBlockError("the extension block is nested more than "
                    + std::to_string(kMaxExtensionNesting) + " levels deep");
            if (event == Event::object_start)
                openObjects.emplace_back();
            break;
        case Event::object_end:
            if (!openObjects.empty())
                openObjects.pop_back();
            break;
        case Event::key:
            if (!openObjects.empty() && !openObjects.back().insert(parsed.get<std::string>()).second)
                throw ExtensionBlockError("the extension block names the key " + quotedKey(parsed.get<std::string>())
                    + " twice in one object");
            break;
        default:
            break;
        }
        return true;
    };
    return ExtensionJson::parse(text, check);
}

// The marker item as it stands in the file: its length byte, then its characters.
std::string markerItem()
{
    const std::string marker = kBlockMarker;
    // The marker has 17 characters, so the item is 18 bytes long and starts with the byte 17.
    return std::string(1, char(marker.size())) + marker;
}

} // namespace

ProjectExtensions& projectExtensions()
{
    static ProjectExtensions extensions;
    return extensions;
}

bool hasExtensionBlock(const ProjectData& data, const ProjectExtensions& extensions)
{
    // Unknown keys alone are reason enough to write the block; without this they would be lost on
    // saving.
    return !extensions.unknownKeys.empty()
        || std::any_of(kKeys.begin(), kKeys.end(), [&](const ExtensionKey* key) { return key->present(data, extensions); });
}

std::string extensionBlockText(const ProjectData& data, const ProjectExtensions& extensions)
{
    ExtensionJson root = ExtensionJson::object();
    root[kVersionKey] = kBlockVersion;
    ExtensionJson required = ExtensionJson::array();
    for (const ExtensionKey* key : kRequiredKeys)
        if (key->present(data, extensions))
            required.push_back(key->name);
    if (!required.empty())
        root[kRequiresKey] = required;
    for (const ExtensionKey* key : kKeys)
        if (key->present(data, extensions))
            root[key->name] = key->write(data, extensions);
    for (const auto& [name, text] : extensions.unknownKeys)
        if (!root.contains(name) && name != kRequiresKey)
            root[name] = ExtensionJson::parse(text, nullptr, false);
    // Texts the user typed are UTF-8 already; a stray byte must not stop a save.
    return root.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

void readExtensionBlockText(const std::string& text, ProjectData& data, ProjectExtensions& extensions)
{
    ExtensionJson root;
    try {
        root = parseBlock(text);
    } catch (const nlohmann::json::exception& error) {
        throw ExtensionBlockError(std::string("the extension block is not valid JSON (") + error.what() + ")");
    }
    if (!root.is_object())
        throw ExtensionBlockError("the extension block is not a JSON object");
    const auto version = root.find(kVersionKey);
    if (version == root.end())
        throw ExtensionBlockError("the extension block has no version");
    if (!version->is_number_integer() || version->get<std::int64_t>() != kBlockVersion)
        throw ExtensionBlockError("the extension block is of version " + version->dump()
            + ", this program reads version " + std::to_string(kBlockVersion));

    if (const auto required = root.find(kRequiresKey); required != root.end()) {
        const std::string what = kRequiresKey;
        for (const ExtensionJson& entry : jsonArray(*required, what)) {
            const std::string name = jsonString(entry, what);
            if (!knownKey(name))
                throw ExtensionBlockError("the project needs " + quotedKey(name) + ", which this program does not know "
                    "(a newer program wrote it)");
        }
    }

    ProjectExtensions read;
    // Keys in table order, whatever their order in the text, so a key may rely on one before it.
    for (const ExtensionKey* key : kKeys)
        if (const auto found = root.find(key->name); found != root.end())
            key->read(*found, data, read);
    for (const auto& [name, value] : root.items())
        if (name != kVersionKey && name != kRequiresKey && !knownKey(name))
            read.unknownKeys.emplace_back(name, value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
    extensions = std::move(read);
}

void storeExtensionBlock(Archive& archive, const ProjectData& data, const ProjectExtensions& extensions)
{
    if (!hasExtensionBlock(data, extensions))
        return;
    // The marker has to come first, since loadExtensionBlock decides by it whether a block follows
    // at all.
    archive.writeText(kBlockMarker);
    archive.writeText(extensionBlockText(data, extensions));
}

void loadExtensionBlock(Archive& archive, ProjectData& data, ProjectExtensions& extensions)
{
    const std::string marker = markerItem();
    const std::string start = archive.readAvailable(marker.size());
    // Compares only as many characters as were read. No bytes, or bytes that differ from the
    // marker, mean a file without a block, and the extensions go back to their defaults so that
    // nothing of an earlier project remains.
    if (start.empty() || marker.compare(0, start.size(), start) != 0) {
        extensions = {};
        return;
    }
    // What was read agrees with the marker but is shorter, for example 5 of its 18 bytes, so the
    // file was cut off and is refused rather than taken as one without a block.
    if (start.size() < marker.size())
        throw ExtensionBlockError("the file ends inside the extension block");
    std::string text;
    try {
        text = archive.readText();
    } catch (const ArchiveEndOfFileError&) {
        // Translated so that a cut-off text is reported with the same error type and words as a
        // cut-off marker.
        throw ExtensionBlockError("the file ends inside the extension block");
    }
    readExtensionBlockText(text, data, extensions);
}

} // namespace sorvan
