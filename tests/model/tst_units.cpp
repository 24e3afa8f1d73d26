// SPDX-License-Identifier: MIT
// Unit conversion: factors, order, per-step float rounding, untouched fields and the state flag.
#include "model/units.h"

#include <gtest/gtest.h>

namespace sorvan {
namespace {

// Widens to double, multiplies there and rounds back to float once. Nested calls therefore round
// after every factor, as the exact comparisons below need: merging two factors into one call could
// change the last bit.
float times(float value, double factor)
{
    return float(double(value) * factor);
}

TEST(ConvertUnits, RatesByLengthAndRateUnit)
{
    // Expected rates come from a single call of times: 100 gal/min with lengthUnit 1 gives 100 *
    // 0.1337 = 13.37. An unlisted rateUnit such as 4 acts as factor 1, yet the state flag still
    // switches.
    const struct {
        const char* name;
        int lengthUnit, rateUnit;
        float user;
        float calculation;  // expected: one rounding of the conversion factor
    } cases[] = {
        {"feet gal/min", 1, 1, 100, times(100, 0.1337)},
        {"feet ft3/day", 1, 2, 1440, times(1440, 0.0006944444444444444)},
        {"feet m3/day", 1, 3, 1440, times(1440, 0.02452766461180556)},
        {"metres gal/min", 2, 1, 100, times(100, 0.003785)},
        {"metres ft3/day 50860.8 is 1", 2, 2, 50860.8f, 1.0f},
        {"metres m3/day 1440 is 1", 2, 3, 1440, 1.0f},
        {"unknown rate unit keeps the rate", 1, 4, 100, 100},
    };
    for (const auto& c : cases) {
        // A fresh project per case starts in user units, so no converted state carries over from
        // the case before.
        ProjectData data;
        data.lengthUnit = c.lengthUnit;
        data.rateUnit = c.rateUnit;
        data.wellRate[0] = c.user;
        convertUnits(data, kToCalculationUnits);
        EXPECT_FLOAT_EQ(data.wellRate[0], c.calculation) << c.name;
        EXPECT_EQ(data.unitState, kCalculationUnits) << c.name;
        convertUnits(data, kToUserUnits);
        // The way back multiplies by an inverse factor and rounds again, so the rate is compared
        // within a few float steps, not bit for bit.
        EXPECT_FLOAT_EQ(data.wellRate[0], c.user) << c.name;
        EXPECT_EQ(data.unitState, kUserUnits) << c.name;
    }
}

TEST(ConvertUnits, EachStepRoundsToSinglePrecision)
{
    ProjectData data;
    data.lengthUnit = 1;
    data.condUnit = 2;
    data.transUnit = 2;
    // 1440 times the per-day factor is 1, which leaves just the length factor 3.281 visible in the
    // result.
    data.horizontalK = 1440;
    data.aquitardK = 0.7f;
    data.transmissivity = 123.4f;
    convertUnits(data, kToCalculationUnits);
    // Exact equality pins the order as well as the factors: time first, rounded to float, then
    // length.
    EXPECT_EQ(data.horizontalK, times(times(1440, 0.0006944444444444444), 3.281));
    EXPECT_FLOAT_EQ(data.horizontalK, 3.281f);
    EXPECT_EQ(data.aquitardK, times(times(0.7f, 0.0006944444444444444), 3.281));
    // Transmissivity carries length squared, so its second factor is 3.281 * 3.281 = 10.764961,
    // applied in one step.
    EXPECT_EQ(data.transmissivity, times(times(123.4f, 0.0006944444444444444), 10.764961000000001));
    convertUnits(data, kToUserUnits);
    // Going back also takes time first (1440), then length (1 / 3.281). After four roundings the
    // result need not be exactly 1440, so the whole chain is compared and not the starting value.
    EXPECT_EQ(data.horizontalK, times(times(times(times(1440, 0.0006944444444444444), 3.281), 1440),
                                      0.30478512648582745));
}

TEST(ConvertUnits, MetresWithFeetUnits)
{
    ProjectData data;
    data.lengthUnit = 2;
    data.transUnit = 1;
    data.condUnit = 1;
    data.transmissivity = 1440;
    data.verticalK = 1440;
    convertUnits(data, kToCalculationUnits);
    // 1440 becomes 1 after the time step, then is divided by 3.281 squared; verticalK below is
    // divided by 3.281 once.
    EXPECT_FLOAT_EQ(data.transmissivity, 0.09289397332698184f);
    EXPECT_FLOAT_EQ(data.verticalK, 0.30478512648582745f);
    // Matching units need only the per-day factor.
    ProjectData same;
    same.lengthUnit = 2;
    same.transUnit = 2;
    same.condUnit = 2;
    same.transmissivity = 1440;
    same.horizontalK = 1440;
    convertUnits(same, kToCalculationUnits);
    EXPECT_EQ(same.transmissivity, 1.0f);
    EXPECT_EQ(same.horizontalK, 1.0f);
}

TEST(ConvertUnits, PumpingTimeOnlyInDays)
{
    ProjectData minutes;
    minutes.pumpingTime = 220;
    convertUnits(minutes, kToCalculationUnits);
    EXPECT_EQ(minutes.pumpingTime, 220);
    ProjectData days;
    // With timeUnit 2 one day becomes 1440 minutes and returns to exactly 1; the default unit
    // above leaves 220 as it is.
    days.timeUnit = 2;
    days.pumpingTime = 1;
    convertUnits(days, kToCalculationUnits);
    EXPECT_EQ(days.pumpingTime, 1440);
    convertUnits(days, kToUserUnits);
    EXPECT_EQ(days.pumpingTime, 1);
}

TEST(ConvertUnits, LeavesEverythingElseAlone)
{
    ProjectData data;
    data.wellCount = 2;
    data.wellRate = {};
    data.wellRate[0] = 10;
    data.wellRate[1] = 20;
    data.wellRate[2] = 30;  // beyond wellCount
    data.drawdownMin = 0.5f;
    data.contourValues[3] = 2.5f;
    // The copy is taken after the edits and before the conversion, so the comparisons hold
    // whatever the defaults are.
    const ProjectData before = data;
    convertUnits(data, kToCalculationUnits);
    EXPECT_EQ(data.wellRate[2], 30);
    EXPECT_EQ(data.storativity, before.storativity);
    EXPECT_EQ(data.specificYield, before.specificYield);
    EXPECT_EQ(data.aquiferThickness, before.aquiferThickness);
    EXPECT_EQ(data.aquitardThickness, before.aquitardThickness);
    EXPECT_EQ(data.xMax, before.xMax);
    EXPECT_EQ(data.wellX, before.wellX);
    EXPECT_EQ(data.drawdownMin, before.drawdownMin);
    EXPECT_EQ(data.contourValues, before.contourValues);

    ProjectData none;
    // With no wells even the first slot keeps its default rate of 220.
    none.wellCount = 0;
    convertUnits(none, kToCalculationUnits);
    EXPECT_EQ(none.wellRate[0], 220);

    // A direction other than 1 or 2 changes nothing, not even the state.
    ProjectData odd;
    convertUnits(odd, 3);
    EXPECT_EQ(odd.unitState, kUserUnits);
    EXPECT_EQ(odd.transmissivity, 1000);
    // A wellCount beyond the capacity converts the fifty wells that exist.
    ProjectData many;
    many.wellCount = 70;
    many.wellRate.fill(1);
    convertUnits(many, kToCalculationUnits);
    // Index 49 is the last slot, so this shows that the count is cut to the capacity without
    // dropping the final well.
    EXPECT_EQ(many.wellRate[49], times(1, 0.1337));
}

}  // namespace
}  // namespace sorvan
