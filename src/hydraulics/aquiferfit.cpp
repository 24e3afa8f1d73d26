// SPDX-License-Identifier: MIT
// The pumping-test fit: Ceres' Levenberg-Marquardt through the drawdown model, then the covariance (std + Ceres).
#include "hydraulics/aquiferfit.h"

#include "core/floatround.h"
#include "hydraulics/fitparameters.h"
#include "hydraulics/projectinput.h"
#include "hydraulics/pumpingterms.h"
#include "model/units.h"

#include <boost/math/distributions/students_t.hpp>
#include <ceres/ceres.h>
#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>

namespace sorvan {

namespace {

// Central differences in log space: a 0.1 % change of a parameter stays far above the
// single-precision rounding of the parameters and of the model's drawdowns.
constexpr double kLogStep = 1e-3;
// Below this reciprocal condition number of J^T J the data cannot see a parameter.
constexpr double kMinReciprocalCondition = 1e-12;
// The logarithm of a computed drawdown that is not above 0.
constexpr double kSmallestLogDrawdown = 1e-30;
// Reaching this limit does not discard the fit: the values reached are reported with converged
// false.
constexpr int kMaxIterations = 200;

// The observations used, as the model sees them.
struct Used {
    ModelPoint site;
    std::string name;
    std::vector<float> times; // calculation units
    std::vector<double> observed;
};

// Turns one logarithm per free parameter into drawdowns, residuals and a numerical Jacobian.
// Working in logarithms makes steps relative and keeps the search on positive values. The project
// data and extensions are held by reference and must outlive the object; the methods are const, so
// a refused trial leaves nothing behind for the next.
class Trials {
public:
    Trials(const ProjectData& user, const ProjectData& calculation, const ProjectExtensions& extensions,
           DrawdownModel model, AquiferParameters start, std::vector<const FitParameter*> free, std::vector<Used> used,
           FitResiduals residuals)
        : m_user(user), m_calculation(calculation), m_extensions(extensions), m_model(std::move(model)),
          m_start(start), m_free(std::move(free)), m_used(std::move(used)), m_residuals(residuals)
    {
        for (const Used& u : m_used)
            m_count += int(u.observed.size());
    }

    int count() const { return m_count; }
    int freeCount() const { return int(m_free.size()); }

    AquiferParameters parametersAt(const double* logs) const
    {
        // Parameters that are not free keep their starting values. The fields are rounded to
        // float, and keepTransmissivityInStep runs after each one is set.
        AquiferParameters p = m_start;
        for (std::size_t j = 0; j < m_free.size(); ++j) {
            p.*(m_free[j]->field) = toFloat(std::exp(logs[j]));
            keepTransmissivityInStep(p, m_solution, *m_free[j]);
        }
        return p;
    }

    // The computed drawdowns of every used observation, in order; false for parameters the
    // project refuses or drawdowns that are not finite.
    bool computed(const double* logs, std::vector<double>& out) const
    {
        const AquiferParameters user = parametersAt(logs);
        // The exponential of an extreme logarithm can leave the float range: exp(-110) is about
        // 1.7e-48, which rounds to 0.
        for (std::size_t j = 0; j < m_free.size(); ++j)
            if (!std::isfinite(user.*(m_free[j]->field)) || !(user.*(m_free[j]->field) > 0))
                return false;
        const AquiferParameters calculation = aquiferInCalculationUnits(m_user, m_extensions, user);
        // The input check runs on a copy, so m_calculation stays the same for every trial.
        ProjectData trial = m_calculation;
        calculation.applyTo(trial);
        if (!projectInputProblem(trial).empty())
            return false;
        const DrawdownModel model = m_model.withAquifer(calculation);
        out.clear();
        std::vector<float> values;
        // Values are appended site after site. residuals() and the rmse code in fitAquifer walk
        // the observations in this same order and rely on it.
        for (const Used& u : m_used) {
            values.assign(u.times.size(), 0.0f);
            model.evaluate(std::span(&u.site, 1), u.times, values);
            for (float v : values) {
                if (!std::isfinite(v))
                    return false;
                out.push_back(v);
            }
        }
        return true;
    }

    bool residuals(const double* logs, double* r) const
    {
        std::vector<double> values;
        if (!computed(logs, values))
            return false;
        std::size_t i = 0;
        for (const Used& u : m_used) {
            for (double observed : u.observed) {
                const double c = values[i];
                // The log form is the logarithm of observed / computed, so equal relative misfits
                // weigh the same: 2 against 1 and 0.2 against 0.1 both give 0.693, where the plain
                // form gives 1 and 0.1. fitAquifer has already dropped observations not above 0
                // for this form, and the floor keeps the second logarithm finite.
                r[i] = m_residuals == FitResiduals::log ? std::log(observed) - std::log(std::max(c, kSmallestLogDrawdown))
                                                        : observed - c;
                ++i;
            }
        }
        return true;
    }

    // Row-major count() x freeCount().
    bool jacobian(const double* logs, double* jacobian) const
    {
        // Each free parameter costs two residual evaluations, and a refusal on either side fails
        // the whole Jacobian. The row-major layout is what Ceres expects and what the Eigen map in
        // fitAquifer reads.
        const int n = count(), k = freeCount();
        const auto rows = static_cast<std::size_t>(n);
        std::vector<double> x(logs, logs + k), plus(rows), minus(rows);
        for (int j = 0; j < k; ++j) {
            x[std::size_t(j)] = logs[j] + kLogStep;
            if (!residuals(x.data(), plus.data()))
                return false;
            x[std::size_t(j)] = logs[j] - kLogStep;
            if (!residuals(x.data(), minus.data()))
                return false;
            // Restored so that the next column varies its own parameter alone.
            x[std::size_t(j)] = logs[j];
            for (int i = 0; i < n; ++i)
                jacobian[std::size_t(i) * std::size_t(k) + std::size_t(j)] =
                    (plus[std::size_t(i)] - minus[std::size_t(i)]) / (2 * kLogStep);
        }
        return true;
    }

    const std::vector<Used>& used() const { return m_used; }

private:
    const ProjectData& m_user;
    const ProjectData& m_calculation;
    const ProjectExtensions& m_extensions;
    // Initialised from m_user and m_extensions, so it must stay declared after them.
    const Solution* m_solution = solutionFor(m_user, m_extensions);
    DrawdownModel m_model;
    AquiferParameters m_start;
    std::vector<const FitParameter*> m_free;
    std::vector<Used> m_used;
    FitResiduals m_residuals;
    int m_count = 0;
};

// Presents Trials to Ceres as one parameter block of logarithms with one residual per used
// observation. The sizes set in the constructor fix the lengths of the arrays passed to Evaluate.
class FitCost final : public ceres::CostFunction {
public:
    explicit FitCost(const Trials& trials) : m_trials(trials)
    {
        set_num_residuals(trials.count());
        mutable_parameter_block_sizes()->push_back(trials.freeCount());
    }

    bool Evaluate(double const* const* parameters, double* residuals, double** jacobians) const override
    {
        // False tells Ceres that the point cannot be evaluated: a trial step there is rejected,
        // while at the starting point the solve fails.
        if (!m_trials.residuals(parameters[0], residuals))
            return false;
        // Ceres passes null when it needs only the cost, which spares the evaluations for the
        // differences.
        if (jacobians && jacobians[0])
            return m_trials.jacobian(parameters[0], jacobians[0]);
        return true;
    }

private:
    const Trials& m_trials;
};

class IterationCallback final : public ceres::IterationCallback {
public:
    explicit IterationCallback(const std::function<bool(int)>& done) : m_done(done) {}
    ceres::CallbackReturnType operator()(const ceres::IterationSummary& summary) override
    {
        // An empty function lets the solve run on. When the function returns false, Ceres stops
        // with a user failure and does not write the point reached back to the parameter block.
        return !m_done || m_done(summary.iteration) ? ceres::SOLVER_CONTINUE : ceres::SOLVER_ABORT;
    }

private:
    const std::function<bool(int)>& m_done;
};

// Root mean square misfit over count values from first on, taken from the drawdowns themselves
// even when the fit used logarithms. Misfits of 3 and 4 give sqrt(25 / 2) = 3.54.
double rmsOf(const std::vector<double>& observed, const std::vector<double>& computed, std::size_t first,
             std::size_t count)
{
    if (count == 0)
        return 0;
    double sum = 0;
    for (std::size_t i = first; i < first + count; ++i)
        sum += (observed[i] - computed[i]) * (observed[i] - computed[i]);
    return std::sqrt(sum / double(count));
}

} // namespace

// Checks the request, collects the observations, solves, and derives the statistics at the point
// reached. Unusable input returns through refuse with only problem set; a solve that does not
// converge still returns parameters, with converged false.
FitResult fitAquifer(const ProjectData& data, const ProjectExtensions& extensions, const FitRequest& request)
{
    FitResult result;
    const ProjectData user = fitWorkingCopy(data, false);
    const ProjectData calculation = fitWorkingCopy(data, true);
    const auto refuse = [&](std::string problem) {
        FitResult refused;
        refused.problem = std::move(problem);
        return refused;
    };

    const Solution* solution = solutionFor(user, extensions);
    std::vector<const FitParameter*> free;
    for (const std::string& name : request.parameters) {
        const FitParameter* p = findFitParameter(name);
        if (!p)
            return refuse(name + " is not a parameter the fit can vary");
        if (!p->belongsTo(solution))
            return refuse(name + " is not a parameter of the " + aquiferTypeName(user.aquiferType) + " aquifer");
        // A parameter given twice would have two logarithms for one field, the later overwriting
        // the earlier.
        if (std::find(free.begin(), free.end(), p) != free.end())
            return refuse(name + " is given twice");
        free.push_back(p);
    }
    if (free.empty())
        return refuse("no parameter is free");
    if (solution && solution->transmissivityFromConductivity
        && std::find(free.begin(), free.end(), findFitParameter("transmissivity")) != free.end()
        && std::find(free.begin(), free.end(), findFitParameter("horizontalK")) != free.end())
        return refuse("transmissivity and horizontalK are one parameter of the unconfined aquifer "
                      "(transmissivity = horizontalK x thickness): free one of them");

    const AquiferParameters start = request.start ? *request.start : AquiferParameters::of(user, extensions);
    for (const FitParameter* p : free)
        if (!std::isfinite(start.*(p->field)) || !(start.*(p->field) > 0))
            return refuse(std::string("the starting value of ") + p->name + " must be greater than 0");

    std::string problem;
    ProjectData startData = calculation;
    // The model is built once, with the starting aquifer in calculation units; each trial derives
    // its own from it through withAquifer.
    aquiferInCalculationUnits(user, extensions, start).applyTo(startData);
    const DrawdownModel model = DrawdownModel::build(startData, extensions, problem);
    if (!problem.empty())
        return refuse(problem);

    std::vector<Used> used;
    const std::vector<ObservationSite> sites = observationSites(calculation, extensions);
    for (const ObservationSeries& series : extensions.observations) {
        // An empty list selects all series. A series whose name matches no site is passed over,
        // and one left without points adds no entry.
        if (!request.series.empty()
            && std::find(request.series.begin(), request.series.end(), series.name) == request.series.end())
            continue;
        const auto site = std::find_if(sites.begin(), sites.end(), [&](const auto& s) { return s.name == series.name; });
        if (site == sites.end())
            continue;
        Used u{{site->x, site->y}, series.name, {}, {}};
        for (const auto& [t, s] : series.points) {
            // The window includes both ends and is compared before convertTime, with the series'
            // times as stored. The negated form also drops a NaN time.
            if (!(t >= request.from && t <= request.to))
                continue;
            if (request.residuals == FitResiduals::log && !(s > 0))
                continue;
            u.times.push_back(convertTime(user, t, kToCalculationUnits));
            u.observed.push_back(s);
        }
        if (!u.times.empty())
            used.push_back(std::move(u));
    }

    Trials trials(user, calculation, extensions, model, start, free, std::move(used), request.residuals);
    const int n = trials.count(), k = trials.freeCount();
    if (n == 0)
        return refuse("no observation matches a monitoring well or hydrograph point in the time window");
    // At least one degree of freedom must remain, because n - k divides the variance and is the
    // parameter of the Student distribution below.
    if (n <= k)
        return refuse(std::to_string(n) + " observations do not exceed the " + std::to_string(k) + " free parameters");

    std::vector<double> logs;
    for (const FitParameter* p : free)
        logs.push_back(std::log(double(start.*(p->field))));
    // Ceres changes logs in place, so the start is kept here for the case where the evaluation is
    // refused.
    std::vector<double> initial(logs.size());
    std::transform(logs.begin(), logs.end(), initial.begin(), [](double x) { return std::exp(x); });

    ceres::Problem problemSet;
    // The problem takes ownership of the cost function, which only refers to trials; trials is
    // declared earlier and so outlives it.
    problemSet.AddResidualBlock(new FitCost(trials), nullptr, logs.data());
    ceres::Solver::Options options;
    options.minimizer_type = ceres::TRUST_REGION;
    options.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
    options.linear_solver_type = ceres::DENSE_QR;
    options.max_num_iterations = kMaxIterations;
    options.function_tolerance = 1e-12;
    options.parameter_tolerance = 1e-10;
    options.gradient_tolerance = 1e-16;
    options.logging_type = ceres::SILENT;
    options.minimizer_progress_to_stdout = false;
    IterationCallback callback(request.iterationDone);
    options.callbacks.push_back(&callback);
    ceres::Solver::Summary summary;
    ceres::Solve(options, &problemSet, &summary);

    result.aquifer = aquiferTypeName(user.aquiferType);
    result.wellFunctions = wellFunctionSetName(extensions.wellFunctions.set);
    result.residuals = fitResidualsName(request.residuals);
    result.unit = lengthUnitSymbol(user);
    result.observations = n;
    result.degreesOfFreedom = n - k;
    result.converged = summary.termination_type == ceres::CONVERGENCE;
    result.iterations = summary.num_successful_steps + summary.num_unsuccessful_steps;
    result.fitted = trials.parametersAt(logs.data());

    // Residuals and Jacobian at the optimum.
    const auto rows = static_cast<std::size_t>(n);
    std::vector<double> r(rows), J(rows * static_cast<std::size_t>(k)), computed;
    const bool evaluated = trials.residuals(logs.data(), r.data()) && trials.jacobian(logs.data(), J.data())
        && trials.computed(logs.data(), computed);
    if (!evaluated) {
        // The solver never leaves accepted parameters, so this is the starting point refused.
        result.converged = false;
        logs.assign(initial.size(), 0);
        for (std::size_t j = 0; j < initial.size(); ++j)
            logs[j] = std::log(initial[j]);
        result.fitted = start;
        // Zeros of full length keep the summaries below in range, since a refused evaluation may
        // have left computed empty or partly filled.
        computed.assign(std::size_t(n), 0.0);
        std::fill(r.begin(), r.end(), 0.0);
    }
    // Joined in the order of computed, so each series is a consecutive slice: with 5 and 3
    // observations, entries 0 to 4 and 5 to 7.
    std::vector<double> observed;
    for (const Used& u : trials.used())
        observed.insert(observed.end(), u.observed.begin(), u.observed.end());
    result.rmse = rmsOf(observed, computed, 0, std::size_t(n));
    std::size_t first = 0;
    for (const Used& u : trials.used()) {
        result.series.push_back({u.name, int(u.observed.size()), rmsOf(observed, computed, first, u.observed.size())});
        first += u.observed.size();
    }

    Eigen::MatrixXd jtj = Eigen::MatrixXd::Zero(k, k);
    if (evaluated) {
        const Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>> jm(J.data(), n, k);
        jtj = jm.transpose() * jm;
    }
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(jtj);
    const double largest = eigen.eigenvalues().maxCoeff(), smallest = eigen.eigenvalues().minCoeff();
    // Eigenvalues 4 and 1e-12 give a ratio of 2.5e-13, below the limit, so no errors or
    // correlations are reported. A smallest eigenvalue that rounding has made negative fails the
    // same test, and largest > 0 is checked before the division.
    result.determined = evaluated && eigen.info() == Eigen::Success && largest > 0 && std::isfinite(largest)
        && smallest / largest >= kMinReciprocalCondition;
    Eigen::MatrixXd covariance = Eigen::MatrixXd::Zero(k, k);
    if (result.determined) {
        double ssr = 0;
        for (double v : r)
            ssr += v * v;
        // Residual variance times the inverse of J^T J, formed from the eigenvalues, none of which
        // is 0 once determined holds. With 12 observations, 2 parameters and ssr 0.5, s2 is 0.05.
        const double s2 = ssr / double(n - k);
        covariance = s2 * eigen.eigenvectors() * eigen.eigenvalues().cwiseInverse().asDiagonal()
                         * eigen.eigenvectors().transpose();
    }
    // 0.975 leaves 2.5 % in each tail for two-sided 95 % limits; with 10 degrees of freedom the
    // quantile is about 2.228.
    const double tq = boost::math::quantile(boost::math::students_t_distribution<double>(double(n - k)), 0.975);
    for (int j = 0; j < k; ++j) {
        FitParameterResult p;
        p.name = free[std::size_t(j)]->name;
        p.unit = fitUnitSymbol(user, free[std::size_t(j)]->unit);
        p.initial = double(start.*(free[std::size_t(j)]->field));
        p.value = double(result.fitted.*(free[std::size_t(j)]->field));
        if (result.determined) {
            // The covariance is that of the logarithms, so se is a relative error. A value of 100
            // with se 0.1 and tq 2.228 gets a standard error of 10 and limits of about 80 and 125,
            // which are not symmetric but stay above 0.
            const double se = std::sqrt(std::max(0.0, covariance(j, j)));
            p.standardError = p.value * se;
            p.lower95 = std::exp(std::log(p.value) - tq * se);
            p.upper95 = std::exp(std::log(p.value) + tq * se);
        }
        result.parameters.push_back(std::move(p));
    }
    // Entries start empty and stay so when the fit is not determined or a variance is 0, as with
    // ssr 0. The clamp removes rounding beyond 1 in size.
    result.correlation.assign(std::size_t(k), std::vector<std::optional<double>>(std::size_t(k)));
    if (result.determined)
        for (int i = 0; i < k; ++i)
            for (int j = 0; j < k; ++j) {
                const double d = std::sqrt(covariance(i, i) * covariance(j, j));
                if (d > 0)
                    result.correlation[std::size_t(i)][std::size_t(j)] = std::clamp(covariance(i, j) / d, -1.0, 1.0);
            }
    return result;
}

} // namespace sorvan
