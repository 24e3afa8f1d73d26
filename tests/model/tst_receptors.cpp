// SPDX-License-Identifier: MIT
// Key "receptors": round trip, refusals, the statuses and the rows of a computed project.
#include "model/projectextensions.h"
#include "model/projectfile.h"
#include "model/receptors.h"
#include "support/projectbytes.h"

#include <gtest/gtest.h>

namespace sorvan {
namespace {

using test::loadBytes;
using test::storedBytes;

// One pumping well, then three monitoring wells; results as a computation leaves them.
ProjectData project()
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    data.docFlagA = 1;
    data.wellCount = 4;
    const char* names[] = { "PW", "OW-1", "OW-2", "OW-3" };
    for (std::size_t k = 0; k < 4; ++k) {
        data.wellName[k] = names[k];
        data.wellX[k] = 100.0f * float(k);
        // Only the first well pumps. A rate of 0 is what puts the other three on the monitoring
        // list.
        data.wellRate[k] = k == 0 ? 100.0f : 0.0f;
    }
    return data;
}

// Stores drawdowns in the order of the monitoring list, which leaves out pumping wells, so a
// position in it is not a well index. Slots count from 1, and slot 0 is not filled.
void giveResults(ProjectData& data, std::initializer_list<float> monitored)
{
    data.resultsValid = 1;
    // Starting again from 0 lets a second call replace the earlier results, even with a shorter
    // list.
    data.monitorCount = 0;
    for (float drawdown : monitored)
        data.monitorDrawdown[std::size_t(++data.monitorCount)] = drawdown;
}

TEST(Receptors, RoundTripAndAbsentWithoutReceptors)
{
    const ProjectData data = project();
    EXPECT_FALSE(hasExtensionBlock(data, {}));
    ProjectExtensions extensions;
    // The risk fraction is left at its default of 0.3, which is still written out in the block.
    extensions.receptors.wells = { { 1, 5 }, { 3, 2.5f } };
    const std::string bytes = storedBytes(data, extensions);
    EXPECT_NE(bytes.find(R"("receptors":{"riskFraction":0.3,"wells":[{"well":1,"availableDrawdown":5},{"well":3,"availableDrawdown":2.5}]})"),
        std::string::npos);
    ProjectData read = project();
    ProjectExtensions readExtensions;
    ASSERT_EQ(loadBytes(bytes, read, readExtensions), "");
    EXPECT_EQ(readExtensions.receptors, extensions.receptors);
    // Saving what was read gives the same bytes, so opening and saving again does not alter the
    // file.
    EXPECT_EQ(storedBytes(read, readExtensions), bytes);

    // The fraction may be left out.
    ProjectExtensions shortForm;
    readExtensionBlockText(R"({"version":1,"receptors":{"wells":[{"well":2,"availableDrawdown":1}]}})", read, shortForm);
    EXPECT_EQ(shortForm.receptors.riskFraction, kDefaultRiskFraction);
    EXPECT_EQ(shortForm.receptors.wells, (std::vector<ReceptorWell>{ { 2, 1 } }));
}

TEST(Receptors, OddValuesAreRefusedNamingTheEntry)
{
    // The file counts wells from 0 and the messages from 1, so "well":7 is reported as well 8.
    // Where the well exists, its name is given as well.
    const std::pair<const char*, const char*> cases[] = {
        { R"({"wells":[{"well":7,"availableDrawdown":1}]})", "receptors: receptor 1: well 8 does not exist (the project has 4 wells)" },
        { R"({"wells":[{"well":1,"availableDrawdown":0}]})", "receptors: receptor 1 (OW-1): the available drawdown must be a number greater than 0" },
        { R"({"wells":[{"well":1,"availableDrawdown":-2}]})", "greater than 0" },
        { R"({"wells":[{"well":1,"availableDrawdown":1},{"well":1,"availableDrawdown":2}]})", "receptor 2 (OW-1): the well has two entries" },
        { R"({"riskFraction":0,"wells":[]})", "receptors: the risk fraction must be a number above 0 and at most 1" },
        { R"({"riskFraction":1.5,"wells":[]})", "the risk fraction" },
        { R"({"wells":[{"well":1}]})", "receptors: receptor 1" },
        { R"({"wells":{}})", "receptors: wells" },
        { R"([])", "receptors" },
    };
    for (const auto& [value, reason] : cases) {
        ProjectData data = project();
        ProjectExtensions extensions;
        try {
            // The value is set into an otherwise valid block, so the receptors alone can cause the
            // refusal.
            readExtensionBlockText(std::string(R"({"version":1,"receptors":)") + value + "}", data, extensions);
            ADD_FAILURE() << value << " was taken";
        } catch (const ExtensionBlockError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << value << ": " << error.what();
        }
    }
}

// The rule as the screening practice states it: at risk from riskFraction x available,
// exceeded from the available drawdown itself; the edges exactly.
TEST(Receptors, StatusAtEachEdge)
{
    struct Case {
        const char* name;
        float predicted, available, fraction;
        ReceptorStatus expected;
    };
    // With 10 available and a fraction of 0.3 the first edge is 3. The float 0.3f is slightly
    // above 0.3, so an unrounded product would be about 3.0000001 and 3.0 would fall short of it;
    // the test demands at risk there. The values 2.9999998f and 9.999999f are the floats next
    // below the two edges. With a fraction of 1 both edges coincide and nothing is merely at risk.
    const Case cases[] = {
        { "well below the fraction", 1.0f, 10, 0.3f, ReceptorStatus::ok },
        { "just below the fraction", 2.9999998f, 10, 0.3f, ReceptorStatus::ok },
        { "exactly the fraction", 3.0f, 10, 0.3f, ReceptorStatus::atRisk },
        { "just below the available", 9.999999f, 10, 0.3f, ReceptorStatus::atRisk },
        { "exactly the available", 10.0f, 10, 0.3f, ReceptorStatus::exceeded },
        { "beyond the available", 12.0f, 10, 0.3f, ReceptorStatus::exceeded },
        { "a rise", -4.0f, 10, 0.3f, ReceptorStatus::ok },
        { "fraction 1: no risk before the available", 9.5f, 10, 1.0f, ReceptorStatus::ok },
    };
    for (const Case& c : cases)
        EXPECT_EQ(receptorStatus(c.predicted, c.available, c.fraction), c.expected) << c.name;
    // Starts at another status, so the parsed one must have been written.
    ReceptorStatus parsed = ReceptorStatus::ok;
    EXPECT_TRUE(receptorStatusFromName("at-risk", parsed));
    EXPECT_EQ(parsed, ReceptorStatus::atRisk);
    // The hyphen belongs to the name; a near match is refused.
    EXPECT_FALSE(receptorStatusFromName("atrisk", parsed));
}

TEST(Receptors, ResultsFollowTheMonitoringListAndItsSchedules)
{
    ProjectData data = project();
    ProjectExtensions extensions;
    // Listed with well 3 first, yet the rows come back in the order of the wells, OW-1 before
    // OW-3.
    extensions.receptors.wells = { { 3, 10 }, { 1, 4 } };
    EXPECT_EQ(receptorResults(data, extensions).size(), 2u);
    // Before a computation the rows exist already, but their status is empty.
    EXPECT_FALSE(receptorResults(data, extensions)[0].status) << "no results yet";

    // The values belong to OW-1, OW-2 and OW-3 in turn. OW-2 is no receptor, so its 9 is skipped:
    // OW-1 has 1 of 4, or 25 percent, and OW-3 has 5 of 10, above the 30 percent edge.
    giveResults(data, { 1.0f, 9.0f, 5.0f });
    std::vector<ReceptorResult> results = receptorResults(data, extensions);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].name, "OW-1");
    EXPECT_EQ(results[0].predicted, 1.0f);
    EXPECT_DOUBLE_EQ(*results[0].percentOfAvailable, 25.0);
    EXPECT_EQ(results[0].status, ReceptorStatus::ok);
    EXPECT_EQ(results[1].name, "OW-3");
    EXPECT_EQ(results[1].predicted, 5.0f);
    EXPECT_EQ(results[1].status, ReceptorStatus::atRisk);
    EXPECT_EQ(worstReceptorStatus(results), ReceptorStatus::atRisk);

    // A schedule makes OW-1 pump: the monitoring list then starts at OW-2, and OW-1 has no row.
    extensions.schedules = { { 1, { { 0, 50 } } } };
    // Two values now, for OW-2 and OW-3. Reading them by the old positions would give OW-3
    // nothing; by the new list it gets 12 of 10 and is exceeded.
    giveResults(data, { 9.0f, 12.0f });
    results = receptorResults(data, extensions);
    // The receptor entry of OW-1 is still in the extensions; it just yields no row while the well
    // pumps.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].name, "OW-3");
    EXPECT_EQ(results[0].predicted, 12.0f);
    EXPECT_EQ(results[0].status, ReceptorStatus::exceeded);
}

TEST(Receptors, DeletingAWellKeepsTheEntriesWithTheirWells)
{
    Receptors receptors;
    receptors.wells = { { 1, 5 }, { 3, 7 } };
    // The wells dialog deletes well 1 and moves the last one (3) into its place.
    deleteWellFromReceptors(receptors, 1, 3);
    // The entry with 5 went with its well, and the one with 7 follows its well from index 3 to
    // index 1.
    EXPECT_EQ(receptors.wells, (std::vector<ReceptorWell>{ { 1, 7 } }));
}

}  // namespace
}  // namespace sorvan
