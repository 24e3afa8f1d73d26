// SPDX-License-Identifier: MIT
// The JSON helpers the extension keys share: numbers at full precision, checked reading (std only).
#include "model/extensionkey.h"

#include "core/numbertext.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace sorvan {

namespace {

// Integral floats up to this magnitude are written as JSON integers ("500", not "500.0").
constexpr float kLargestPlainInteger = 16777216.0f; // 2^24: every integer below is a float

// Being noreturn, it lets the helpers below use a value right after their check without an else
// branch.
[[noreturn]] void refuse(const std::string& what, const std::string& problem)
{
    throw ExtensionBlockError(what + ": " + problem);
}

} // namespace

// Whole numbers become JSON integers and other finite values go through their shortest text.
ExtensionJson jsonNumber(float value)
{
    if (!std::isfinite(value))
        return nullptr; // never stored: the keys check their values before they keep them
    // The magnitude test also keeps the cast within int64_t. 500.0f is written 500, 0.5f falls
    // through to the text form, and -0.0f is written as 0.
    if (std::fabs(value) <= kLargestPlainInteger && std::trunc(value) == value)
        return std::int64_t(value);
    // The shortest text that reads back as this float; nlohmann then prints that double
    // with its own shortest form, so 0.001f is written "0.001", not 0.0010000000474974513.
    return parseLeadingDouble(shortestFloatText(value));
}

// Accepts JSON integers as well as fractions.
float jsonFloat(const ExtensionJson& value, const std::string& what)
{
    if (!value.is_number())
        refuse(what, "is not a number");
    const double number = value.get<double>();
    // The range is tested on the double, before narrowing: 1e39 is finite as a double but beyond
    // the largest float.
    if (!std::isfinite(number) || std::fabs(number) > double(std::numeric_limits<float>::max()))
        refuse(what, "is not a finite number within the range of the program");
    return toFloat(number);
}

// Both bounds are inclusive. The test is on the JSON type, so 3.0 is refused although its value is
// whole.
int jsonInt(const ExtensionJson& value, int low, int high, const std::string& what)
{
    if (!value.is_number_integer())
        refuse(what, "is not a whole number");
    // Unsigned values above the int64_t maximum are capped, not wrapped: 18446744073709551615
    // would otherwise turn into -1 and could pass a range that includes it. Capped, it exceeds any
    // int bound and is refused.
    const auto number = value.is_number_unsigned() ? std::int64_t(std::min<std::uint64_t>(value.get<std::uint64_t>(),
                                                         std::uint64_t(std::numeric_limits<std::int64_t>::max())))
                                                   : value.get<std::int64_t>();
    if (number < low || number > high)
        refuse(what, "is " + std::to_string(number) + ", it must be from " + std::to_string(low) + " to "
                + std::to_string(high));
    return int(number);
}

// Returns its own argument for chaining, so the result lives only as long as the value passed in.
const ExtensionJson& jsonArray(const ExtensionJson& value, const std::string& what)
{
    if (!value.is_array())
        refuse(what, "is not a list");
    return value;
}

const ExtensionJson& jsonObject(const ExtensionJson& value, const std::string& what)
{
    if (!value.is_object())
        refuse(what, "is not an object");
    return value;
}

// Also refuses a value that is not an object. A member holding null counts as found, leaving its
// type to the next helper.
const ExtensionJson& jsonMember(const ExtensionJson& object, const char* name, const std::string& what)
{
    const auto found = jsonObject(object, what).find(name);
    if (found == object.end())
        refuse(what, std::string("has no \"") + name + "\"");
    return *found;
}

std::string jsonString(const ExtensionJson& value, const std::string& what)
{
    if (!value.is_string())
        refuse(what, "is not a text");
    return value.get<std::string>();
}

// Works on UTF-8 bytes; tab and line breaks count as control characters too.
bool hasControlCharacter(std::string_view text)
{
    for (std::size_t n = 0; n < text.size(); ++n) {
        const auto byte = static_cast<unsigned char>(text[n]);
        // U+0080 to U+009F are encoded as C2 80 to C2 9F, so C2 85 is caught while C2 A0, a
        // no-break space, is not.
        const bool c1 = byte == 0xC2 && n + 1 < text.size() && static_cast<unsigned char>(text[n + 1]) >= 0x80
            && static_cast<unsigned char>(text[n + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1)
            return true;
    }
    return false;
}

// An empty result means the name is acceptable.
std::string nameProblem(std::string_view name, std::size_t maxLength)
{
    if (name.empty() || name.size() > maxLength)
        return "the name must have 1 to " + std::to_string(maxLength) + " characters";
    if (hasControlCharacter(name))
        return "the name holds a control character";
    return {};
}

std::string jsonName(const ExtensionJson& value, std::size_t maxLength, const std::string& what)
{
    const std::string name = jsonString(value, what);
    if (const std::string problem = nameProblem(name, maxLength); !problem.empty())
        refuse(what, problem);
    return name;
}

// Sets no length rule, so even an empty name passes; callers that need one apply nameProblem
// afterwards, as the design key does.
std::string jsonName(const ExtensionJson& value, const std::string& what)
{
    const std::string name = jsonString(value, what);
    if (hasControlCharacter(name))
        refuse(what, "the name holds a control character");
    return name;
}

} // namespace sorvan
