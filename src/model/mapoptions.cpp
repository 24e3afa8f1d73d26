// SPDX-License-Identifier: MIT
// Key "map": writing and reading the map's readability options (std only).
#include "model/mapoptions.h"

#include "model/projectextensions.h"

#include <nlohmann/json.hpp>

namespace sorvan {

namespace {

// Converts the map options to the "map" key's JSON and back. Small tables pair each level choice
// and each on/off option with its JSON name, and the writer and the reader both loop over them, so
// a further option of either kind needs a table row instead of new code. The reader fills a local
// record and stores it as its last step.
struct LevelName {
    MapLevels levels;
    const char* name;
};
constexpr LevelName kLevelNames[] = {
    {MapLevels::even, "even"},
    {MapLevels::nice, "nice"},
    {MapLevels::niceLog, "nice-log"},
};

struct Flag {
    const char* name;
    // A pointer to member, so one loop can read or set each option through options.*field.
    bool MapOptions::*field;
};
constexpr Flag kFlags[] = {
    {"lineLabels", &MapOptions::lineLabels},
    {"legend", &MapOptions::legend},
    {"axisTitles", &MapOptions::axisTitles},
    {"maximise", &MapOptions::maximise},
};
// Written only when on.
constexpr Flag kLaterFlags[] = {
    {"titleBlock", &MapOptions::titleBlock},
    {"wellNames", &MapOptions::wellNames},
    {"scaleBar", &MapOptions::scaleBar},
    {"northArrow", &MapOptions::northArrow},
};

bool present(const ProjectData&, const ProjectExtensions& extensions)
{
    // One member that differs from the defaults is enough to have the key written.
    return extensions.map != MapOptions{};
}

ExtensionJson write(const ProjectData&, const ProjectExtensions& extensions)
{
    const MapOptions& options = extensions.map;
    ExtensionJson value = ExtensionJson::object();
    for (const LevelName& l : kLevelNames)
        if (l.levels == options.levels)
            value["levels"] = l.name;
    for (const Flag& f : kFlags)
        value[f.name] = options.*f.field;
    // Placed between the two flag loops because the JSON keeps its members in the order they are
    // added.
    if (options.baseMap.used())
        value["baseMap"] = baseMapJson(options.baseMap);
    for (const Flag& f : kLaterFlags)
        if (options.*f.field)
            value[f.name] = true;
    return value;
}

void read(const ExtensionJson& value, ProjectData&, ProjectExtensions& extensions)
{
    const std::string what = kMapKey.name;
    jsonObject(value, what);
    // Starts from the defaults, so a member absent from the JSON ends up off and does not keep its
    // former value.
    MapOptions options;
    if (const auto levels = value.find("levels"); levels != value.end()) {
        const std::string name = jsonString(*levels, what + ": levels");
        bool known = false;
        for (const LevelName& l : kLevelNames)
            if (name == l.name) {
                options.levels = l.levels;
                known = true;
            }
        if (!known)
            throw ExtensionBlockError(what + ": levels \"" + name + "\" is none of even, nice and nice-log");
    }
    const auto readFlag = [&](const Flag& f) {
        if (const auto flag = value.find(f.name); flag != value.end()) {
            // The numbers 0 and 1 are refused as well; get<bool>() below needs a JSON boolean.
            if (!flag->is_boolean())
                throw ExtensionBlockError(what + ": " + f.name + " is neither true nor false");
            options.*f.field = flag->get<bool>();
        }
    };
    for (const Flag& f : kFlags)
        readFlag(f);
    for (const Flag& f : kLaterFlags)
        readFlag(f);
    if (const auto baseMap = value.find("baseMap"); baseMap != value.end())
        options.baseMap = baseMapFromJson(*baseMap);
    extensions.map = options;
}

} // namespace

const ExtensionKey kMapKey = { "map", present, write, read };

} // namespace sorvan
