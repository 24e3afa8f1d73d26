// SPDX-License-Identifier: MIT
// The aquifer parameters a pumping-test fit may vary: name, unit, field (std only).
#ifndef SORVAN_HYDRAULICS_FITPARAMETERS_H
#define SORVAN_HYDRAULICS_FITPARAMETERS_H

#include "hydraulics/drawdownmodel.h"
#include "hydraulics/solution.h"
#include "model/projectdata.h"

#include <span>
#include <string>

namespace sorvan {

enum class FitUnit { transmissivity, conductivity, none, perLength };

// One row per parameter; adding one is a row in fitparameters.cpp and its name in the
// solutions that have it (solution.cpp). Values are in user units.
struct FitParameter {
    const char* name; // the record's field name, as the batch flag and the fit report name it
    FitUnit unit;
    float AquiferParameters::* field;

    // Whether the solution has it; never for none.
    bool belongsTo(const Solution* solution) const;
};

std::span<const FitParameter> fitParameters();
const FitParameter* findFitParameter(const std::string& name);
// The unit's symbol in the project's user units: "ft2/day", "m/day", "-", "1/ft".
std::string fitUnitSymbol(const ProjectData& units, FitUnit unit);

// A solution whose transmissivity is the horizontal conductivity times the thickness (as
// the unconfined dialog derives it): after `changed` was set (user units), the other of
// the pair follows. Other solutions are left as they are.
void keepTransmissivityInStep(AquiferParameters& user, const Solution* solution, const FitParameter& changed);

// User-unit parameters in calculation units, through the one conversion of the project
// fields (units and the other fields from `user`, which is in user units).
AquiferParameters aquiferInCalculationUnits(const ProjectData& userUnits, const ProjectExtensions& extensions,
                                            const AquiferParameters& user);

} // namespace sorvan

#endif
