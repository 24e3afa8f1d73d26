// SPDX-License-Identifier: MIT
// Delayed-yield drawdown of an unconfined aquifer by Laplace-domain series and Stehfest inversion (std only).
#ifndef SORVAN_HYDRAULICS_UNCONFINED_H
#define SORVAN_HYDRAULICS_UNCONFINED_H

#include <array>
#include <cstddef>

namespace sorvan {

// Number of Gaver-Stehfest terms the unconfined solution uses.
constexpr int kStehfestTerms = 12;
// Largest n stehfestWeights accepts; beyond it the factorials leave double precision.
constexpr int kMaxStehfestTerms = 40;

// Gaver-Stehfest weights V1..Vn into v[1..n] (v needs n + 1 entries; v[0] is not used).
// n must be even and within 2..kMaxStehfestTerms; otherwise v is left unchanged and false
// is returned.
bool stehfestWeights(int n, double* v);

// The twelve weights, computed once (v[0] unused); identical to stehfestWeights(12, v).
const std::array<double, kStehfestTerms + 1>& stehfestWeights12();

// Cap on the number of eigen-terms. The count 30 * 2^(-log10(beta) - 2) reaches it for
// beta below about 8e-16 (and beta = 0); realistic projects stay far above, and without
// a cap one evaluation could take hours.
constexpr int kMaxEigenTerms = 1 << 18;
// Newton steps allowed per eigenvalue; 5 suffice for w from 1e-12 to 1e12.
constexpr int kMaxNewtonSteps = 100;

// NT for beta: trunc(30 * 2^(-log10(beta) - 2)), at least 4 and at most kMaxEigenTerms;
// beta = 0 gives the cap, a negative or NaN beta gives 4.
int unconfinedTermCount(double beta);

// Start of the Newton iteration for the first root of x tan x = w: sqrt(w) for w < 1,
// atan(w) otherwise.
double firstEigenvalueStart(double w);

struct EigenvalueSolution {
    double value = 0;
    int steps = 0;
    bool converged = false;
};
// Newton's method on f(x) = x sin x - w cos x from start: at least one step, stopping when
// a step changes x by at most 1e-10 times the new x, or after kMaxNewtonSteps steps
// (converged false, value the last iterate).
EigenvalueSolution solveEigenvalue(double w, double start);

// K0 in double precision, as the terms of the series use it (x > 0).
double unconfinedBesselK0(double x);
// K0 of x[0..n) into out, each bit for bit as the one above gives it, several side by side.
void unconfinedBesselK0(const double* x, double* out, std::size_t n);

// Counts what went wrong in unconfinedWellFunction calls.
struct UnconfinedDiagnostics {
    long long nonConvergedEigenvalues = 0;
    bool termCountCapped = false;
};

// Dimensionless drawdown s_D(ts, beta, sigma) of Neuman's delayed-yield model, averaged
// over the saturated thickness: ts = T t/(S r^2), beta = (r/b)^2 Kv/Kh, sigma = S/Sy.
// Domain: ts > 0 finite, beta >= 0 finite, sigma > 0 finite; outside it the result is NaN.
// beta = 0 runs with the capped term count (see kMaxEigenTerms). An eigenvalue whose
// Newton iteration does not converge in kMaxNewtonSteps is used as last iterated and
// counted in diagnostics when one is given.
double unconfinedWellFunction(double ts, double beta, double sigma);
double unconfinedWellFunction(double ts, double beta, double sigma, UnconfinedDiagnostics* diagnostics);
// The same with weights computed beforehand (v[1..12] as stehfestWeights gives them).
double unconfinedWellFunction(double ts, double beta, double sigma, const double* weights,
                              UnconfinedDiagnostics* diagnostics);

// The two halves of unconfinedWellFunction, for callers that spread one evaluation over
// threads: the Laplace-domain value R_i = F(p_i)/4 at p_i = i ln 2 / ts (i = 1..12), and
// the inversion of R_1..R_12 (terms[1..12]). With arguments in the domain,
// unconfinedInversion(ts, v, R) equals unconfinedWellFunction(ts, beta, sigma) bit for bit.
bool unconfinedArgumentsValid(double ts, double beta, double sigma);
double unconfinedLaplaceTerm(double ts, double beta, double sigma, int i, UnconfinedDiagnostics* diagnostics);
double unconfinedInversion(double ts, const double* weights, const double* terms);

}  // namespace sorvan

#endif
