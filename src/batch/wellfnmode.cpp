// SPDX-License-Identifier: MIT
// sorvan-batch wellfn: one well-function value printed with all its digits.
#include "batch/modes.h"

#include "hydraulics/exactunconfined.h"
#include "hydraulics/exactwellfunctions.h"
#include "hydraulics/leakystorage.h"
#include "hydraulics/unconfined.h"
#include "hydraulics/wellfunctions.h"
#include "core/numbertext.h"

#include <cmath>
#include <cstdio>

namespace sorvan::batch {
namespace {

// The whole argument must be one decimal number.
bool readArgument(const std::string& text, double& value)
{
    std::size_t consumed = 0;
    // Leading white space counts in consumed, so " 1.5" passes with 4 of 4. "1.5x" stops at 3 of 4
    // and "0x10" at 1 of 4, so both are refused; empty text, "nan" and "inf" consume nothing.
    value = parseLeadingDouble(text, &consumed);
    return consumed != 0 && consumed == text.size();
}

// args[0] is the function's name, so args[k] lands in values[k - 1]. The caller must have checked
// the count first: values needs room for args.size() - 1 numbers, and nothing here limits it.
bool readArguments(const std::vector<std::string>& args, double* values)
{
    for (std::size_t k = 1; k < args.size(); ++k)
        if (!readArgument(args[k], values[k - 1]))
            return false;
    return true;
}

}  // namespace

int runWellFunctionMode(const std::vector<std::string>& given)
{
    // --exact anywhere after the function's name asks for the function itself.
    std::vector<std::string> args;
    bool exact = false;
    // The flag is taken out wherever it stands, so that args[0] is the name and the count below
    // covers numbers alone.
    for (const std::string& a : given) {
        if (a == "--exact")
            exact = true;
        else
            args.push_back(a);
    }
    if (args.empty())
        return usageError("wellfn needs a function: theis, leaky, unconfined or leaky-storage");
    const std::string& name = args[0];
    std::size_t expected = 0;
    if (name == "theis")
        expected = 1;
    else if (name == "leaky")
        expected = 2;
    else if (name == "unconfined" || name == "leaky-storage")
        expected = 3;
    else
        return usageError("unknown well function " + name);
    // args is not empty here, so the subtraction cannot wrap. This test also keeps readArguments
    // within the three places of values.
    if (args.size() - 1 != expected)
        return usageError("wellfn " + name + " takes " + std::to_string(expected) +
                          (expected == 1 ? " argument" : " arguments"));
    double values[3] = {};
    if (!readArguments(args, values))
        return usageError("wellfn " + name + ": arguments must be numbers");

    // The order of the tests matters: the bare exact branch is reached by leaky alone, since the
    // other names are taken before it. Without --exact, theis and leaky get arguments rounded to
    // float, so 1e39 reaches them as infinity.
    double result = 0;
    // The storage solution has one form, --exact or not.
    if (name == "leaky-storage")
        result = leakyStorageWellFunction(values[0], values[1], values[2]);
    else if (exact && name == "unconfined")
        result = exactUnconfinedWellFunction(values[0], values[1], values[2]);
    else if (exact && name == "theis")
        result = exactTheisWellFunction(values[0]);
    else if (exact)
        result = exactLeakyWellFunction(values[0], values[1]);
    else if (name == "theis")
        result = theisWellFunction(toFloat(values[0]));
    else if (name == "leaky")
        result = leakyWellFunction(toFloat(values[0]), toFloat(values[1]));
    else
        result = unconfinedWellFunction(values[0], values[1], values[2]);
    // Outside a function's domain (u = 0, a negative argument) there is no number to print.
    if (!std::isfinite(result)) {
        // Built from given, not args, so the message shows --exact where the user typed it.
        std::string call = "wellfn";
        for (const std::string& a : given)
            call += " " + a;
        std::fputs(("sorvan-batch: " + call + ": the value is not a finite number; the arguments are outside the "
                    "function's domain\n").c_str(),
                   stderr);
        return kExitFileError;
    }
    // Seventeen significant digits read back as the same double. formatText keeps '.' as the
    // decimal point in any locale and writes three exponent digits: 1e-05 comes out as 1e-005.
    std::fputs(formatText("%.17g\n", result).c_str(), stdout);
    return kExitOk;
}

}  // namespace sorvan::batch
