// SPDX-License-Identifier: MIT
// The unconfined solution's eigenvalues solved once for every distance at one time (std only).
#ifndef SORVAN_HYDRAULICS_UNCONFINEDROOTS_H
#define SORVAN_HYDRAULICS_UNCONFINEDROOTS_H

#include "hydraulics/unconfined.h"
#include "hydraulics/welldrawdown.h"

#include <cstddef>
#include <memory>

namespace sorvan {

// In w = p / (beta sigma + 1e-9 p) both p = i ln2 / ts and beta grow with r^2, so w, the
// roots of eps tan eps = w and the terms' weights sin^2 eps / (eps (eps + sin 2eps / 2) / 2)
// are the same for every distance at a given time; only gamma = sqrt(beta eps^2 + p) and
// K0(gamma) are left per distance. The per-distance solution rounds beta to single
// precision before forming w, which moves w by up to 6e-8 relative: results of the two agree
// to about 1e-7, far inside the method's own accuracy, but not bit for bit.
class UnconfinedRoots {
public:
    // For every distance of a project at one time: tsTimesBeta = ts * beta = T t Kv / (S b^2 Kh)
    // (the same at every distance), sigma = S / Sy, and the most eigen-terms any of its
    // distances needs (the term count of the smallest beta). Roots that cannot be shared
    // (tsTimesBeta or sigma not positive and finite, or more than kMaxSharedTerms terms)
    // leave valid() false.
    UnconfinedRoots(double tsTimesBeta, double sigma, int terms);
    // The same with the twelve Stehfest indices left to solve(i), so that callers can
    // spread them over threads; the roots serve once every index is solved.
    struct Deferred {};
    UnconfinedRoots(double tsTimesBeta, double sigma, int terms, Deferred);
    void solve(int i);
    // solve(i) in two stages: after stopAt(terms), solve(i) solves the first `terms` terms
    // (what the distances that need no more ask) and finish(i) goes on to the rest, from
    // the same chain of roots, so the roots are those of solve(i) alone bit for bit.
    void stopAt(int terms);
    void finish(int i);

    static constexpr int kMaxSharedTerms = 1 << 16;

    bool valid() const { return m_terms > 0; }
    int terms() const { return m_terms; }
    // Whether the roots hold every term the solution at beta needs.
    bool serves(double beta) const;

    // R_i as unconfinedLaplaceTerm gives it, from the shared roots; needs valid() and
    // unconfinedTermCount(beta) <= terms().
    double laplaceTerm(double ts, double beta, int i) const;

    // s_D(ts, beta, sigma) from the shared roots, with the Stehfest weights v[1..12]. Falls
    // back to the per-distance solution when the roots do not serve (invalid, or beta needs
    // more terms than were solved); NaN outside the solution's domain, as it gives.
    double wellFunction(double ts, double beta, const double* weights) const;

private:
    void solveTerms(int i, std::size_t first, std::size_t last);

    int m_terms = 0;
    double m_sigma = 0, m_tsTimesBeta = 0;
    // Per Stehfest index i (1..12) and term n: eps^2 and the weight of K0(gamma), in one
    // block (a fresh block's first page faults on the calling thread). Left unset until
    // solved: zeroing them was most of a map's preparation, on one thread.
    std::unique_ptr<double[]> m_storage;
    // Where solve stops, and for each index the last root's offset it left for finish.
    int m_stop = 0;
    double m_chain[kStehfestTerms] = {};
    double* m_rootsSquared = nullptr;
    double* m_weights = nullptr;
};

namespace detail {

// ts beta = T t Kv / (S b^2 Kh) of the aquifer at elapsed time t, whatever the distance.
double unconfinedTsTimesBeta(const Aquifer& a, float t);

}  // namespace detail
}  // namespace sorvan

#endif
