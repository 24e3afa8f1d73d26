// SPDX-License-Identifier: MIT
// The accuracy readout's sentence, with the percentage at a precision an engineer reads (std only).
#include "report/accuracyline.h"

#include "core/numbertext.h"

namespace sorvan {
namespace {

// "up to 5.7 %", at a precision an engineer reads; below 0.001 % "less than 0.001 %".
std::string upToPercent(double fraction)
{
    // The limits are tested before rounding: a fraction of 0.057 is 5.7 and prints "5.7", 0.124
    // prints "12", and 0.0996 % falls in the three-decimal range and prints "0.100".
    const double percent = 100 * fraction;
    if (percent >= 10)
        return formatText("up to %.0f %%", percent);
    if (percent >= 0.1)
        return formatText("up to %.1f %%", percent);
    if (percent >= 0.001)
        return formatText("up to %.3f %%", percent);
    return "less than 0.001 %";
}

}  // namespace

std::string accuracyReadoutText(const AccuracyReadout& readout)
{
    // Only the two confined types have a sentence here; another type gives an empty text even when
    // measured.
    if (!readout.measured || (readout.aquiferType != kTheisConfined && readout.aquiferType != kLeakyConfined))
        return {};
    const bool leaky = readout.aquiferType == kLeakyConfined;
    const std::string figure = upToPercent(readout.largestRelativeDifference);
    // The figure is the same difference in both wordings; what changes is which function the
    // results came from and so which one is described as being off.
    if (readout.functions == WellFunctionSet::exact)
        return std::string(leaky ? "Exact leaky function" : "Exact Theis function") +
               ": the documented approximation is " + figure + " from it on this grid";
    return std::string(leaky ? "Leaky approximation: " : "Theis approximation: ") + figure +
           " from the exact function on this grid";
}

std::string accuracyReportLine(const ProjectData& data, const WellFunctions& functions)
{
    // A measured readout takes precedence for either function set; the lines below are reached
    // only when it gave no text.
    if (std::string text = accuracyReadoutText(functions.readout); !text.empty())
        return text;
    if (functions.set != WellFunctionSet::exact)
        return {};
    if (data.aquiferType == kUnconfined)
        return "Well functions: exact (the unconfined solution has one form)";
    return "Well functions: exact";
}

}  // namespace sorvan
