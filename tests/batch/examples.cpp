// SPDX-License-Identifier: MIT
// The example projects: one per aquifer type, one with monitoring wells, one in metres and days, a step test, exact leaky functions.
#include "examples.h"

namespace sorvan::examples {

namespace {

struct Well {
    const char* name;
    float x, y, rate;
};

ProjectData baseProject(const char* title, int aquiferType, float extent, int intervals)
{
    ProjectData d;
    initProjectData(d);
    d.jobTitle = title;
    d.aquiferType = aquiferType;
    d.xMin = 0, d.xMax = extent, d.yMin = 0, d.yMax = extent;
    d.nx = d.ny = intervals;
    resizeResultArrays(d);
    // A project as the desktop saves it: present, changed, not yet computed.
    d.docFlagA = 1;
    d.docFlagB = 1;
    d.resultsValid = 0;
    return d;
}

void setWells(ProjectData& d, std::initializer_list<Well> wells)
{
    d.wellCount = 0;
    for (const Well& w : wells) {
        const auto i = std::size_t(d.wellCount++);
        d.wellName[i] = w.name;
        d.wellX[i] = w.x;
        d.wellY[i] = w.y;
        d.wellRate[i] = w.rate;
    }
}

} // namespace

std::vector<Example> allExamples()
{
    std::vector<Example> examples;

    // Feet, gallons per minute, minutes.
    ProjectData theis = baseProject("Theis well field", kTheisConfined, 2000, 40);
    theis.transmissivity = 5000;
    theis.storativity = 0.0002f;
    theis.pumpingTime = 1440;
    setWells(theis, { { "PW-1", 600, 1000, 250 }, { "PW-2", 1400, 1000, 150 }, { "PW-3", 1000, 1400, 100 } });
    examples.push_back({ "theis-confined.svp", theis });

    // Water-table aquifer: T is K times the saturated thickness.
    ProjectData unconfined = baseProject("Water-table test", kUnconfined, 1000, 40);
    unconfined.horizontalK = 30;
    unconfined.aquiferThickness = 50;
    unconfined.transmissivity = 1500;
    unconfined.storativity = 0.001f;
    unconfined.pumpingTime = 600;
    setWells(unconfined, { { "PW-1", 500, 500, 300 } });
    examples.push_back({ "unconfined.svp", unconfined });

    ProjectData leaky = baseProject("Leaky aquifer", kLeakyConfined, 1500, 30);
    leaky.transmissivity = 2000;
    leaky.storativity = 0.0001f;
    leaky.aquitardK = 0.05f;
    leaky.aquitardThickness = 10;
    leaky.pumpingTime = 2880;
    setWells(leaky, { { "PW-A", 500, 750, 200 }, { "PW-B", 1000, 750, 200 } });
    examples.push_back({ "leaky-confined.svp", leaky });

    ProjectData monitored = baseProject("Observation network", kTheisConfined, 1000, 50);
    monitored.transmissivity = 3000;
    monitored.storativity = 0.0005f;
    monitored.pumpingTime = 720;
    setWells(monitored,
        { { "PW-1", 400, 500, 180 }, { "PW-2", 600, 500, 120 }, { "OW-1", 500, 500, 0 },
            { "OW-2", 500, 700, 0 }, { "OW-3", 250, 250, 0 }, { "OW-4", 800, 300, 0 } });
    examples.push_back({ "monitoring-wells.svp", monitored });

    // The same network with three neighbours' wells as receptors, one in each status: OW-1
    // loses more than its 8 ft, OW-2 more than 30 % of its 20 ft, OW-3 less of its 40 ft.
    ProjectExtensions neighbours;
    neighbours.receptors.wells = { { 2, 8 }, { 3, 20 }, { 4, 40 } };
    ProjectData receptorNetwork = monitored;
    receptorNetwork.jobTitle = "Neighbours' wells";
    examples.push_back({ "receptor-wells.svp", receptorNetwork, neighbours });

    // Metres, cubic metres per day, days.
    ProjectData metric = baseProject("Metric wellfield", kTheisConfined, 500, 25);
    metric.lengthUnit = 2;
    metric.timeUnit = 2;
    metric.transUnit = 2;
    metric.rateUnit = 3;
    metric.condUnit = 2;
    metric.transmissivity = 300;
    metric.storativity = 0.0005f;
    metric.pumpingTime = 2;
    setWells(metric, { { "B1", 200, 250, 500 }, { "B2", 300, 250, 400 }, { "P1", 250, 350, 0 } });
    examples.push_back({ "metres-days.svp", metric });

    // A step-drawdown test: 100 gal/min stepped up three times, switched off after eight
    // hours, the map a day after the start; two observation wells follow it.
    ProjectData steps = baseProject("Step test", kTheisConfined, 1000, 40);
    steps.transmissivity = 4000;
    steps.storativity = 0.0003f;
    steps.pumpingTime = 1440;
    setWells(steps, { { "PW-1", 500, 500, 100 }, { "OW-1", 550, 500, 0 }, { "OW-2", 500, 800, 0 } });
    ProjectExtensions stepSchedule;
    stepSchedule.schedules = { { 0, { { 0, 100 }, { 120, 200 }, { 240, 300 }, { 360, 400 }, { 480, 0 } } } };
    examples.push_back({ "step-test.svp", steps, stepSchedule });

    // An hour of pumping into a leaky aquifer, where the documented leaky approximation is
    // in its middle rows (u from 0.03 to 1.5, r/B from 0.1 to 1.1): computed with the exact
    // Hantush-Jacob function, and the report says how far the approximation would be off.
    ProjectData shortTest = baseProject("Leaky, exact", kLeakyConfined, 1000, 40);
    shortTest.transmissivity = 2000;
    shortTest.storativity = 0.001f;
    shortTest.aquitardK = 0.05f;
    shortTest.aquitardThickness = 10;
    shortTest.pumpingTime = 60;
    setWells(shortTest, { { "PW-1", 500, 500, 300 }, { "OW-1", 600, 500, 0 } });
    ProjectExtensions exact;
    exact.wellFunctions.set = WellFunctionSet::exact;
    examples.push_back({ "leaky-exact.svp", shortTest, exact });

    // A leaky aquifer under a thick, compressible confining layer (50 ft, Ss 1e-4 per ft, so
    // S'/S = 50): water released from the layer itself slows the early drawdown, which the
    // hydrographs of the two observation wells show against Hantush-Jacob.
    ProjectData compressible = baseProject("Aquitard storage", kLeakyConfined, 1000, 40);
    compressible.transmissivity = 2000;
    compressible.storativity = 0.0001f;
    compressible.aquitardK = 0.01f;
    compressible.aquitardThickness = 50;
    compressible.pumpingTime = 1440;
    setWells(compressible, { { "PW-1", 500, 500, 200 }, { "OW-1", 600, 500, 0 }, { "OW-2", 800, 500, 0 } });
    ProjectExtensions storage;
    storage.aquitardStorage.specificStorage = 1e-4f;
    examples.push_back({ "aquitard-storage.svp", compressible, storage });

    // Two wells in a valley strip: a fault (no-flow) on the west, a river (constant head)
    // on the east; the map shows no drawdown along the river and contours square to the fault.
    ProjectData valley = baseProject("River and barrier", kTheisConfined, 2000, 40);
    valley.transmissivity = 5000;
    valley.storativity = 0.0002f;
    valley.pumpingTime = 2880;
    setWells(valley, { { "PW-1", 700, 800, 300 }, { "PW-2", 1150, 1200, 200 }, { "OW-1", 1500, 500, 0 } });
    ProjectExtensions valleyLines;
    valleyLines.boundaries.lines = { { BoundaryKind::noFlow, 300, 0, 300, 2000 },
        { BoundaryKind::constantHead, 1700, 0, 1700, 2000 } };
    // Its site plan (scripts/make-site-plan.py) under the contours.
    valleyLines.map.baseMap.file = "river-and-barrier-site.png";
    valleyLines.map.baseMap.opacity = 0.6f;
    examples.push_back({ "river-and-barrier.svp", valley, valleyLines });

    // A building pit 250 m from a river (constant head at x = 500): four wells at its corners
    // are to draw every control point down 4 m after two weeks, while the neighbour's well
    // NB-1 may lose no more than 1.8 m; the least total pumping leans on the river side.
    ProjectData pit = baseProject("Building pit", kTheisConfined, 600, 60);
    pit.lengthUnit = 2;
    pit.timeUnit = 2;
    pit.transUnit = 2;
    pit.rateUnit = 3;
    pit.condUnit = 2;
    pit.transmissivity = 400;
    pit.storativity = 0.001f;
    pit.pumpingTime = 14;
    setWells(pit, { { "DW-1", 220, 270, 1000 }, { "DW-2", 280, 270, 1000 }, { "DW-3", 220, 330, 1000 },
        { "DW-4", 280, 330, 1000 }, { "NB-1", 100, 450, 0 } });
    ProjectExtensions pitDesign;
    pitDesign.boundaries.lines = { { BoundaryKind::constantHead, 500, 0, 500, 600 } };
    pitDesign.wellFunctions.set = WellFunctionSet::exact;
    pitDesign.design.controlPoints = { { "C1", 250, 300, 4 }, { "C2", 235, 285, 4 }, { "C3", 265, 285, 4 },
        { "C4", 235, 315, 4 }, { "C5", 265, 315, 4 } };
    pitDesign.design.limitPoints = { { "NB-1", 100, 450, 1.8f } };
    for (int k = 0; k < 4; ++k)
        pitDesign.design.wells.push_back({ k, 3000 });
    examples.push_back({ "building-pit.svp", pit, pitDesign });

    return examples;
}

std::vector<Example> goldenFixtures()
{
    std::vector<Example> fixtures;
    for (int type : { int(kTheisConfined), int(kUnconfined), int(kLeakyConfined) }) {
        ProjectData d = baseProject("Golden", type, 400, 4);
        d.ny = 3;
        d.yMax = 300;
        resizeResultArrays(d);
        if (type == kUnconfined)
            d.transmissivity = d.horizontalK * d.aquiferThickness;
        setWells(d, { { "PW", 150, 150, 200 }, { "MW", 250, 200, 0 } });
        const char* names[] = { "", "golden-theis.svp", "golden-unconfined.svp", "golden-leaky.svp" };
        fixtures.push_back({ names[type], d });
    }
    return fixtures;
}

} // namespace sorvan::examples
