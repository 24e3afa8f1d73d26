// SPDX-License-Identifier: MIT
// One key of the project's extension block: its name, when it is written, and its JSON (std only).
#ifndef SORVAN_MODEL_EXTENSIONKEY_H
#define SORVAN_MODEL_EXTENSIONKEY_H

#include "model/projectdata.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <cstddef>
#include <string>
#include <string_view>

namespace sorvan {

struct ProjectExtensions;

// The JSON of the block keeps its keys in the order written.
using ExtensionJson = nlohmann::ordered_json;

// A key whose value cannot be taken. what() is the reason in the user's terms and names the
// key and the entry ("schedules: well 3, step 2: the start time is not after the one before").
class ExtensionBlockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each feature defines one of these in its own .cpp (model/<feature>.cpp) and lists it in the
// table of model/projectextensions.cpp. Both records are in user units when a key is
// written or read; a key reads after the documented items, so it may check against them
// (a well index against wellCount).
struct ExtensionKey {
    const char* name;
    // Whether the key is written at all; the block is written only when one key is.
    bool (*present)(const ProjectData& data, const ProjectExtensions& extensions);
    ExtensionJson (*write)(const ProjectData& data, const ProjectExtensions& extensions);
    // Takes the key's value or throws ExtensionBlockError, changing nothing it has not yet
    // checked: a key writes its fields only after it accepted the whole value.
    void (*read)(const ExtensionJson& value, ProjectData& data, ProjectExtensions& extensions);
};

// JSON helpers shared by the keys. A float is written as the shortest decimal that reads
// back as the same float (integers without a fraction), so values keep their full precision.
ExtensionJson jsonNumber(float value);
// A finite number that a float holds (not beyond its range); `what` names it in the reason.
float jsonFloat(const ExtensionJson& value, const std::string& what);
// A whole number from low to high.
int jsonInt(const ExtensionJson& value, int low, int high, const std::string& what);
const ExtensionJson& jsonArray(const ExtensionJson& value, const std::string& what);
const ExtensionJson& jsonObject(const ExtensionJson& value, const std::string& what);
// A member that must be present.
const ExtensionJson& jsonMember(const ExtensionJson& object, const char* name, const std::string& what);
std::string jsonString(const ExtensionJson& value, const std::string& what);

// Names of entries (a point, an observation well) end up in CSV headers, reports and GIS
// attributes, where a control character cuts or corrupts a line: every name of the block is
// read through jsonName. The problem with a name of 1 to maxLength bytes without control
// characters (C0, DEL and the UTF-8 C1 range), or empty when it is fine; dialogs check with it.
std::string nameProblem(std::string_view name, std::size_t maxLength);
// Whether text holds a control character in that sense.
bool hasControlCharacter(std::string_view text);
// A text that nameProblem accepts; `what` names it in the reason.
std::string jsonName(const ExtensionJson& value, std::size_t maxLength, const std::string& what);
// The same for a key whose own checks rule on the length: only control characters are refused.
std::string jsonName(const ExtensionJson& value, const std::string& what);

} // namespace sorvan

#endif
