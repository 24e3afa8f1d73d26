// SPDX-License-Identifier: MIT
// The leaky well function with storage in the confining layer (std only).
#ifndef SORVAN_HYDRAULICS_LEAKYSTORAGE_H
#define SORVAN_HYDRAULICS_LEAKYSTORAGE_H

namespace sorvan {

// W(u, r/B, S'/S) of a leaky aquifer whose confining layer stores water (specific storage
// S'/b' per unit volume, S' = SS b') under constant head above it (Hantush, J. Geophys. Res.
// 65 (1960) 3713-3725; the Laplace-domain form of Moench, Water Resour. Res. 21 (1985)
// 1121-1131, case of a constant head beyond the aquitard). With t_D = 1/(4u) and p its
// Laplace variable,
//   Wbar(p) = 2 K0( sqrt(p + (r/B)^2 a coth a) ) / p,   a = (B/r) sqrt(p S'/S),
// inverted by the de Hoog method to about 1e-8 relative. S'/S = 0 is the Hantush-Jacob
// function; r/B = 0 is Theis. Edges as exactLeakyWellFunction's: u = 0 gives 2 K0(r/B)
// (+inf for r/B = 0), u = +inf gives 0; u, r/B or S'/S negative or NaN, or r/B or S'/S
// infinite, give NaN.
double leakyStorageWellFunction(double u, double rOverB, double storageRatio);

}  // namespace sorvan

#endif
