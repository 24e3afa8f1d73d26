// SPDX-License-Identifier: MIT
// Unit conversion factors applied in place, each product rounded to single precision (std only).
#include "model/units.h"

namespace sorvan {

namespace {

constexpr double kPerDayToPerMinute = 0.0006944444444444444;
constexpr double kFeetPerMetre = 3.281;
constexpr double kMetresPerFoot = 0.30478512648582745;
constexpr double kSquareFeetPerSquareMetre = 10.764961000000001;
constexpr double kSquareMetresPerSquareFoot = 0.09289397332698184;

void scale(float& value, double factor)
{
    value = float(double(value) * factor);
}

// Rate factors to calculation units by [feet or metres][rateUnit - 1].
constexpr double kRateToCalc[2][3] = {
    {0.1337, 0.0006944444444444444, 0.02452766461180556},
    {0.003785, 1.966150748710205e-05, 0.0006944444444444444},
};
constexpr double kRateToUser[2][3] = {
    {7.479431563201196, 1440, 40.77029003073874},
    {264.2007926023778, 50860.8, 1440},
};

}  // namespace

void convertUnits(ProjectData& data, int direction)
{
    const bool toCalc = direction == 1;
    const bool feet = data.lengthUnit == 1;
    for (float* k : {&data.horizontalK, &data.aquitardK, &data.verticalK}) {
        scale(*k, toCalc ? kPerDayToPerMinute : 1440);
        if (feet && data.condUnit == 2)
            scale(*k, toCalc ? kFeetPerMetre : kMetresPerFoot);
        else if (!feet && data.condUnit == 1)
            scale(*k, toCalc ? kMetresPerFoot : kFeetPerMetre);
    }
    if (data.timeUnit == 2)
        scale(data.pumpingTime, toCalc ? 1440 : kPerDayToPerMinute);
    scale(data.transmissivity, toCalc ? kPerDayToPerMinute : 1440);
    if (feet && data.transUnit == 2)
        scale(data.transmissivity, toCalc ? kSquareFeetPerSquareMetre : kSquareMetresPerSquareFoot);
    else if (!feet && data.transUnit == 1)
        scale(data.transmissivity, toCalc ? kSquareMetresPerSquareFoot : kSquareFeetPerSquareMetre);
    if (data.rateUnit >= 1 && data.rateUnit <= 3) {
        const double factor = (toCalc ? kRateToCalc : kRateToUser)[feet ? 0 : 1][data.rateUnit - 1];
        const int count = data.wellCount < 0 ? 0 : (data.wellCount > kMaxWells ? kMaxWells : data.wellCount);
        for (int i = 0; i < count; ++i)
            scale(data.wellRate[std::size_t(i)], factor);
    }
    data.unitState = toCalc ? kCalculationUnits : kUserUnits;
}

}  // namespace sorvan
