// SPDX-License-Identifier: MIT
// The pumping-test fit: aquifer parameters from observed drawdowns by nonlinear least squares (std + Ceres).
#ifndef SORVAN_HYDRAULICS_AQUIFERFIT_H
#define SORVAN_HYDRAULICS_AQUIFERFIT_H

#include "hydraulics/drawdownmodel.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace sorvan {

// The copy of data (either unit state) that the fit and the comparison evaluate: in
// calculation or user units, results cleared, the smallest grid the input check accepts.
ProjectData fitWorkingCopy(const ProjectData& data, bool calculation);

// Where a series can be observed: the monitoring wells (UTF-8 names without padding) in
// well order, then the hydrograph points; the curves of the Hydrographs window.
struct ObservationSite {
    std::string name;
    float x = 0, y = 0;
};
std::vector<ObservationSite> observationSites(const ProjectData& data, const ProjectExtensions& extensions);
std::vector<std::string> observationSiteNames(const ProjectData& data, const ProjectExtensions& extensions);

// A stored series beside the model: times in timeUnit, drawdowns in the length unit.
struct ObservedSeries {
    std::string name;
    std::vector<float> times, observed, computed;
    double rmse = 0; // of observed - computed
};
// Every stored series whose name is a site, with the model of the project's current
// parameters at its times. data in either unit state. problem is why the project cannot be
// computed (nothing is returned then).
std::vector<ObservedSeries> compareObservations(const ProjectData& data, const ProjectExtensions& extensions,
                                                std::string& problem);

enum class FitResiduals { linear, log };

struct FitRequest {
    std::vector<std::string> parameters; // the free ones, by name (fitparameters.h)
    FitResiduals residuals = FitResiduals::linear;
    // Observations with from <= t <= to (timeUnit) are used.
    double from = 0, to = std::numeric_limits<double>::infinity();
    std::vector<std::string> series; // empty: every series
    // Starting values in user units; without them, the project's.
    std::optional<AquiferParameters> start;
    // Called after each iteration; returning false stops the fit (not converged).
    std::function<bool(int iteration)> iterationDone;
};

struct FitParameterResult {
    std::string name, unit;
    double initial = 0, value = 0;
    // Empty when the data cannot determine the parameters (J^T J near singular).
    std::optional<double> standardError, lower95, upper95;
};

struct FitSeriesResult {
    std::string name;
    int points = 0;
    double rmse = 0;
};

struct FitResult {
    // Why the fit was refused (nothing else is set then), or empty.
    std::string problem;
    std::string aquifer, wellFunctions, residuals;
    std::vector<FitParameterResult> parameters;
    double rmse = 0; // of observed - computed at the fitted values, in unit
    std::string unit;
    int observations = 0, degreesOfFreedom = 0;
    std::vector<std::vector<std::optional<double>>> correlation;
    bool determined = false; // standard errors and correlations exist
    bool converged = false;
    int iterations = 0;
    std::vector<FitSeriesResult> series;
    AquiferParameters fitted; // user units, ready for applyTo on user-unit data
};

// Levenberg-Marquardt on the logarithms of the free parameters, observed minus computed (or
// the difference of their logarithms, leaving out observations not above 0), every
// observation weighted alike, the model built once from the project (data in either unit
// state) and copied with each trial. Covariance s^2 (J^T J)^-1 in log space with
// s^2 = SSR / (n - k).
FitResult fitAquifer(const ProjectData& data, const ProjectExtensions& extensions, const FitRequest& request);

// The latest fit of this process (the desktop's Fit, sorvan-batch's --fit), for the report;
// empty before one.
std::optional<FitResult>& latestFit();
// Whether the project (either unit state) holds a fit's values: its aquifer type and every
// fitted parameter as applied (to single-precision rounding).
bool fitMatchesProject(const FitResult& fit, const ProjectData& data, const ProjectExtensions& extensions);

const char* aquiferTypeName(int aquiferType); // "theis-confined", "leaky-confined", "unconfined"
const char* fitResidualsName(FitResiduals residuals); // "linear", "log"
bool fitResidualsFromName(const std::string& name, FitResiduals& residuals);

} // namespace sorvan

#endif
