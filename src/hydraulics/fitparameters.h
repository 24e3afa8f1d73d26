// SPDX-License-Identifier: MIT
// The aquifer parameters a pumping-test fit may vary: name, unit, aquifer types, field (std only).
#ifndef SORVAN_HYDRAULICS_FITPARAMETERS_H
#define SORVAN_HYDRAULICS_FITPARAMETERS_H

#include "hydraulics/drawdownmodel.h"
#include "model/projectdata.h"

#include <span>
#include <string>

namespace sorvan {

enum class FitUnit { transmissivity, conductivity, none, perLength };

// One row per parameter; adding one is a row in fitparameters.cpp. Values are in user units.
struct FitParameter {
    const char* name; // the record's field name, as the batch flag and the fit report name it
    FitUnit unit;
    bool theis, leaky, unconfined; // the aquifer types it belongs to
    float AquiferParameters::* field;

    bool belongsTo(int aquiferType) const;
};

std::span<const FitParameter> fitParameters();
const FitParameter* findFitParameter(const std::string& name);
// The unit's symbol in the project's user units: "ft2/day", "m/day", "-", "1/ft".
std::string fitUnitSymbol(const ProjectData& units, FitUnit unit);

// The unconfined type derives transmissivity from the horizontal conductivity and the
// thickness, as the unconfined dialog does: after `changed` was set (user units), the other
// of the pair follows. Other types are left as they are.
void keepUnconfinedInStep(AquiferParameters& user, int aquiferType, const FitParameter& changed);

// User-unit parameters in calculation units, through the one conversion of the project
// fields (units and the other fields from `user`, which is in user units).
AquiferParameters aquiferInCalculationUnits(const ProjectData& userUnits, const ProjectExtensions& extensions,
                                            const AquiferParameters& user);

} // namespace sorvan

#endif
