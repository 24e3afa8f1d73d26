// SPDX-License-Identifier: MIT
// Unit conversion with its fixed factors and per-step single-precision rounding (std only).
#include "model/units.h"

#include "core/floatround.h"

#include <algorithm>

namespace sorvan {
namespace {

// Shortest decimal texts of the double factors: 1 day = 1440 min, 1 m = 3.281 ft,
// 1 US gal = 0.1337 ft3 = 0.003785 m3.
constexpr double kPerDayToPerMinute = 0.0006944444444444444;
constexpr double kMinutesPerDay = 1440;
constexpr double kFeetPerMetre = 3.281;
constexpr double kMetresPerFoot = 0.30478512648582745;
constexpr double kSquareFeetPerSquareMetre = 10.764961000000001;
constexpr double kSquareMetresPerSquareFoot = 0.09289397332698184;

// Rate factors by [length unit is feet ? 0 : 1][rateUnit - 1].
constexpr double kRateToCalculation[2][3] = {
    {0.1337, 0.0006944444444444444, 0.02452766461180556},
    {0.003785, 1.966150748710205e-05, 0.0006944444444444444},
};
constexpr double kRateToUser[2][3] = {
    {7.479431563201196, 1440, 40.77029003073874},
    {264.2007926023778, 50860.8, 1440},
};

void scale(float& field, double factor)
{
    field = toFloat(double(field) * factor);
}

}  // namespace

float convertRate(const ProjectData& units, float rate, int direction)
{
    if ((direction != kToCalculationUnits && direction != kToUserUnits) || units.rateUnit < 1 || units.rateUnit > 3)
        return rate;
    const bool feet = units.lengthUnit == 1;
    scale(rate, (direction == kToCalculationUnits ? kRateToCalculation : kRateToUser)[feet ? 0 : 1][units.rateUnit - 1]);
    return rate;
}

float convertTime(const ProjectData& units, float time, int direction)
{
    if ((direction != kToCalculationUnits && direction != kToUserUnits) || units.timeUnit != 2)
        return time;
    scale(time, direction == kToCalculationUnits ? kMinutesPerDay : kPerDayToPerMinute);
    return time;
}

void convertUnits(ProjectData& data, int direction)
{
    if (direction != kToCalculationUnits && direction != kToUserUnits)
        return;
    const bool toCalculation = direction == kToCalculationUnits;
    const bool feet = data.lengthUnit == 1;

    // Step 1: the three conductivities, per day -> per minute, then the length unit.
    for (float* k : {&data.horizontalK, &data.aquitardK, &data.verticalK}) {
        scale(*k, toCalculation ? kPerDayToPerMinute : kMinutesPerDay);
        if (feet && data.condUnit == 2)
            scale(*k, toCalculation ? kFeetPerMetre : kMetresPerFoot);
        else if (!feet && data.condUnit == 1)
            scale(*k, toCalculation ? kMetresPerFoot : kFeetPerMetre);
    }

    // Step 2: pumping time in days.
    data.pumpingTime = convertTime(data, data.pumpingTime, direction);

    // Step 3: transmissivity, per day -> per minute, then the squared length unit.
    scale(data.transmissivity, toCalculation ? kPerDayToPerMinute : kMinutesPerDay);
    if (feet && data.transUnit == 2)
        scale(data.transmissivity, toCalculation ? kSquareFeetPerSquareMetre : kSquareMetresPerSquareFoot);
    else if (!feet && data.transUnit == 1)
        scale(data.transmissivity, toCalculation ? kSquareMetresPerSquareFoot : kSquareFeetPerSquareMetre);

    // Step 4: the rates of the existing wells; an unknown rate unit leaves them alone.
    const int wells = std::clamp(data.wellCount, 0, kMaxWells);
    for (int k = 0; k < wells; ++k)
        data.wellRate[std::size_t(k)] = convertRate(data, data.wellRate[std::size_t(k)], direction);

    data.unitState = toCalculation ? kCalculationUnits : kUserUnits;
}

void useUserUnits(ProjectData& data)
{
    if (data.unitState == kCalculationUnits)
        convertUnits(data, kToUserUnits);
}

void useCalculationUnits(ProjectData& data)
{
    if (data.unitState == kUserUnits)
        convertUnits(data, kToCalculationUnits);
}

const char* lengthUnitSymbol(const ProjectData& units) { return units.lengthUnit == 1 ? "ft" : "m"; }

const char* timeUnitSymbol(const ProjectData& units) { return units.timeUnit == 2 ? "d" : "min"; }

const char* rateUnitSymbol(const ProjectData& units)
{
    switch (units.rateUnit) {
    case 1: return "gpm";
    case 2: return "ft3/day";
    default: return "m3/day";
    }
}

}  // namespace sorvan
