// SPDX-License-Identifier: MIT
// Neuman's delayed-yield solution without truncation: the full eigen-series inverted by de Hoog's method (std only).
#ifndef SORVAN_HYDRAULICS_EXACTUNCONFINED_H
#define SORVAN_HYDRAULICS_EXACTUNCONFINED_H

#include <complex>
#include <vector>

namespace sorvan {

// s_D(ts, beta, sigma) of Neuman's delayed-yield model (Neuman, Water Resour. Res. 10 (1974)
// 303-312; the Laplace-domain form of Moench, Ground Water 35 (1997) 1006-1017) averaged over
// the saturated thickness, with ts = T t / (S r^2), beta = (r/b)^2 Kv/Kh, sigma = S/Sy:
//   F(p) = (4/p) sum_n K0(g_n) w^2 / (e_n^2 (e_n^2 + w^2 + w)),  g_n = sqrt(beta e_n^2 + p),
//   e_n tan e_n = w = p / (beta sigma),
// the series summed term by term until its terms no longer matter or, past its 32nd term,
// as an integral over n with an end correction, and inverted by the de Hoog method, to
// about 1e-9 relative (1e-16 absolute where s_D is below 1e-10). beta = 0 is the Theis
// function of ts. Domain as unconfinedWellFunction's: ts > 0, beta >= 0, sigma > 0, all
// finite; NaN outside it.
double exactUnconfinedWellFunction(double ts, double beta, double sigma);

// The eigenvalues of one time shared by every distance. w = p / (beta sigma) at the nodes
// p_k = c_k / ts depends on ts beta = T t Kv / (S b^2 Kh) alone, which is the same at every
// distance, so the roots e_n and their weights are solved once per time; a distance then
// costs the K0 sums only: 41 roots a node at most, since the tail needs none. A distance
// that needs more terms than were solved solves the rest for itself, so values never
// depend on what was prepared beyond rounding.
class ExactUnconfinedRoots {
public:
    ExactUnconfinedRoots(double tsTimesBeta, double sigma);
    bool valid() const { return m_valid; }

    // The nodes, solved apart (side by side when wanted), each to the terms that a distance
    // of the given beta needs at most.
    int nodeCount() const { return int(m_nodes.size()); }
    void solveNode(int node, double smallestBeta);

    // s_D(ts, beta, sigma) with ts * beta = tsTimesBeta (to rounding); thread-safe.
    double wellFunction(double ts, double beta) const;

private:
    struct Node {
        std::complex<double> w;
        std::vector<std::complex<double>> rootsSquared, weights;
        std::complex<double> lastOffset; // d of the last root solved, (n - 1) pi + d
    };
    // The eigen-series of node k at p for this beta, its slow tail as an integral.
    std::complex<double> nodeSum(int k, std::complex<double> p, double beta) const;

    bool m_valid = false;
    double m_sigma = 0, m_tsTimesBeta = 0;
    std::vector<Node> m_nodes;
};

}  // namespace sorvan

#endif
