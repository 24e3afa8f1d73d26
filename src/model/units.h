// SPDX-License-Identifier: MIT
// Conversion of the project's convertible fields between user and calculation units (std only).
#ifndef SORVAN_MODEL_UNITS_H
#define SORVAN_MODEL_UNITS_H

#include "model/projectdata.h"

namespace sorvan {

constexpr int kToCalculationUnits = 1;
constexpr int kToUserUnits = 2;

// Converts the conductivities, transmissivity, pumping time and the rates of wells
// 0..wellCount-1 in place: direction 1 (user -> calculation units: the length unit and
// minutes) sets unitState to 2, direction 2 (back) sets it to 1. Each factor is applied as
// float * double and stored back as float, so a field with two factors is rounded twice.
// The caller checks unitState; this function does not. Any other direction changes nothing.
// A wellCount outside 0..50 converts only the wells that exist (0..49).
void convertUnits(ProjectData& data, int direction);

// One value converted as convertUnits converts wellRate and pumpingTime, bit for bit, for
// the units of `units` (its unitState is not read): extension values are held in user
// units and converted where they are used.
float convertRate(const ProjectData& units, float rate, int direction);
float convertTime(const ProjectData& units, float time, int direction);

// The one guard around convertUnits: the fields in user units (unitState 1) or in
// calculation units (unitState 2), converted only when they are in the other state.
void useUserUnits(ProjectData& data);
void useCalculationUnits(ProjectData& data);

// The symbols of the user's units, as files and drawings name them: "ft" or "m",
// "min" or "d", "gpm", "ft3/day" or "m3/day".
const char* lengthUnitSymbol(const ProjectData& units);
const char* timeUnitSymbol(const ProjectData& units);
const char* rateUnitSymbol(const ProjectData& units);

}  // namespace sorvan

#endif
