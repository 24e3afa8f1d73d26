// SPDX-License-Identifier: MIT
// The table of fit parameters and their units (std only).
#include "hydraulics/fitparameters.h"

#include "model/units.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace sorvan {

namespace {

using P = AquiferParameters;

// Member pointers let callers read or write a parameter as record.*field without a switch on its
// name. Names have to stay distinct, because findFitParameter stops at the first match.
const std::array kParameters = {
    FitParameter{"transmissivity", FitUnit::transmissivity, &P::transmissivity},
    FitParameter{"storativity", FitUnit::none, &P::storativity},
    FitParameter{"aquitardK", FitUnit::conductivity, &P::aquitardK},
    FitParameter{"horizontalK", FitUnit::conductivity, &P::horizontalK},
    FitParameter{"specificYield", FitUnit::none, &P::specificYield},
    FitParameter{"verticalK", FitUnit::conductivity, &P::verticalK},
    FitParameter{"aquitardSpecificStorage", FitUnit::perLength, &P::aquitardSpecificStorage},
};

} // namespace

bool FitParameter::belongsTo(const Solution* solution) const
{
    if (!solution)
        return false;
    // Both sides are C strings, so string_view makes the test compare characters; a plain == would
    // compare addresses.
    return std::any_of(solution->fitParameters.begin(), solution->fitParameters.end(),
                       [&](const char* parameter) { return std::string_view(parameter) == name; });
}

std::span<const FitParameter> fitParameters()
{
    // The span views a constant array of static storage, so it stays valid for the whole run.
    return kParameters;
}

const FitParameter* findFitParameter(const std::string& name)
{
    for (const FitParameter& p : kParameters)
        if (name == p.name)
            return &p;
    return nullptr;
}

std::string fitUnitSymbol(const ProjectData& units, FitUnit unit)
{
    // For the first two units, code 2 selects the metric symbol and any other code the foot one;
    // none leaves the switch and gets "-".
    switch (unit) {
    case FitUnit::transmissivity:
        return units.transUnit == 2 ? "m2/day" : "ft2/day";
    case FitUnit::conductivity:
        return units.condUnit == 2 ? "m/day" : "ft/day";
    case FitUnit::perLength:
        return std::string("1/") + lengthUnitSymbol(units);
    case FitUnit::none:
        break;
    }
    return "-";
}

void keepTransmissivityInStep(AquiferParameters& user, const Solution* solution, const FitParameter& changed)
{
    if (!solution || !solution->transmissivityFromConductivity)
        return;
    // With thickness 50, setting horizontalK to 10 gives transmissivity 500, and setting
    // transmissivity to 600 gives horizontalK 12. A thickness of zero or less leaves horizontalK
    // alone, which avoids a division by zero.
    if (changed.field == &P::horizontalK)
        user.transmissivity = user.horizontalK * user.aquiferThickness;
    else if (changed.field == &P::transmissivity && user.aquiferThickness > 0)
        user.horizontalK = user.transmissivity / user.aquiferThickness;
}

AquiferParameters aquiferInCalculationUnits(const ProjectData& userUnits, const ProjectExtensions& extensions,
                                            const AquiferParameters& user)
{
    ProjectData data;
    data.lengthUnit = userUnits.lengthUnit;
    data.timeUnit = userUnits.timeUnit;
    data.transUnit = userUnits.transUnit;
    data.rateUnit = userUnits.rateUnit;
    data.condUnit = userUnits.condUnit;
    data.wellCount = 0;
    data.aquiferType = userUnits.aquiferType;
    user.applyTo(data);
    // Converts the scratch record in place, so the unit codes and the user's values must be in it
    // before this call, and the result is read back after it.
    convertUnits(data, kToCalculationUnits);
    AquiferParameters calculation = AquiferParameters::of(data, extensions);
    // Per length unit, the same in both systems.
    calculation.aquitardSpecificStorage = user.aquitardSpecificStorage;
    return calculation;
}

} // namespace sorvan
