// SPDX-License-Identifier: MIT
// The accuracy readout's sentence, with its figures at a precision an engineer reads (std only).
#include "report/accuracyline.h"

#include "core/numbertext.h"
#include "model/units.h"

#include <cmath>

namespace sorvan {
namespace {

// "1.8 %", "12 %", "0.004 %"; below 0.001 % "less than 0.001 %".
std::string percentText(double fraction)
{
    const double percent = 100 * fraction;
    if (percent >= 10)
        return formatText("%.0f %%", percent);
    if (percent >= 0.1)
        return formatText("%.1f %%", percent);
    if (percent >= 0.001)
        return formatText("%.3f %%", percent);
    return "less than 0.001 %";
}

// Two significant digits without an exponent: "0.00087", "1.8", "23"; below a millionth
// of the unit "less than 0.000001".
std::string differenceText(double value)
{
    if (value == 0)
        return "0";
    if (value < 1e-6)
        return "less than 0.000001";
    if (value >= 10)
        return formatText("%.0f", value);
    const int decimals = 1 - int(std::floor(std::log10(value)));
    return formatText("%.*f", decimals, value);
}

// What the sentence calls the compared functions of an aquifer type; null for none.
struct ComparedName {
    const char* noun;
    bool plural;
};
const ComparedName* comparedNameOf(int aquiferType)
{
    static const ComparedName theis{"Theis function", false}, leaky{"leaky functions", true},
        unconfined{"unconfined solution", false};
    switch (aquiferType) {
    case kTheisConfined:
        return &theis;
    case kLeakyConfined:
        return &leaky;
    case kUnconfined:
        return &unconfined;
    default:
        return nullptr;
    }
}

}  // namespace

std::string accuracyReadoutText(const AccuracyReadout& readout, const ProjectData& units)
{
    const ComparedName* name = comparedNameOf(readout.aquiferType);
    if (!readout.measured || !name)
        return {};
    const std::string figure = "up to " + differenceText(readout.largestDifference) + " " +
                               lengthUnitSymbol(units) + " (" + percentText(readout.largestRelativeDifference) + ")";
    const std::string where = readout.largestDifference > 0
                                  ? formatText(", at (%g, %g)", double(readout.x), double(readout.y))
                                  : std::string();
    const std::string sampled = readout.sampled ? "; estimated at a sample of the nodes" : "";
    if (readout.functions == WellFunctionSet::exact)
        return std::string("Exact ") + name->noun + (name->plural ? ": the documented ones are " : ": the documented one is ") +
               figure + (name->plural ? " from them" : " from it") + where + sampled;
    return std::string("Documented ") + name->noun + ": " + figure +
           (name->plural ? " from the exact ones" : " from the exact one") + where + sampled;
}

std::string accuracyReportLine(const ProjectData& data, const WellFunctions& functions)
{
    if (std::string text = accuracyReadoutText(functions.readout, data); !text.empty())
        return text;
    if (functions.set != WellFunctionSet::exact)
        return {};
    return "Well functions: exact";
}

}  // namespace sorvan
