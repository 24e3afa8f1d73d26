#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Writes the synthetic pumping tests of the fit's tests and example, computed here independently.
"""Synthetic observed drawdowns for the pumping-test fit.

Each file is an observation CSV (time [min], NAME [ft]) of one well pumping 500 US gal/min
(66.85 ft3/min) in feet and minutes, computed in double precision with functions that owe
nothing to the program:

- Theis: s = Q/(4 pi T) E1(r^2 S / (4 T t)), scipy.special.exp1;
- leaky: the Hantush-Jacob integral by mpmath.quad (tools/accuracy.py, exact_hantush);
- unconfined: Neuman's Laplace-domain solution inverted by mpmath's de Hoog method
  (tools/accuracy.py, exact_unconfined), at t_s >= 1;
- recovery: Theis superposed in time (the well stops at 600 min);
- boundary: Theis plus the image well of a no-flow line.

Noise, where a file has it, is normal with the standard deviation named, from numpy's
default_rng with the seed named, so the files are reproducible.

    /usr/bin/python3 tools/fit-references.py OUTPUT_FOLDER
"""

import math
import os
import sys

import numpy as np
from scipy import special

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accuracy  # noqa: E402

Q = 500 * 0.1337  # ft3/min
PER_DAY = 1 / 1440.0


def theis(T, S, r, t):
    """T ft2/day, t min."""
    Tm = T * PER_DAY
    return Q / (4 * math.pi * Tm) * special.exp1(r * r * S / (4 * Tm * t))


def hantush(T, S, Kprime, bprime, r, t):
    Tm = T * PER_DAY
    B = math.sqrt(T * bprime / Kprime)
    return Q / (4 * math.pi * Tm) * float(accuracy.exact_hantush(r * r * S / (4 * Tm * t), r / B))


def neuman(Kh, b, S, Sy, Kv, r, t):
    Tm = Kh * b * PER_DAY
    ts = Tm * t / (S * r * r)
    beta = r * r * Kv / (Kh * b * b)
    return Q / (4 * math.pi * Tm) * float(accuracy.exact_unconfined(ts, beta, S / Sy))


def log_times(first, last, count):
    return [first * (last / first) ** (k / (count - 1)) for k in range(count)]


def write(folder, name, comment, columns, noise=None, seed=None):
    """columns: [(series name, [(t, s), ...])]; all series share no rows (each its own)."""
    rng = np.random.default_rng(seed) if noise else None
    rows = {}
    for c, (_, points) in enumerate(columns):
        for t, s in points:
            if noise:
                s += rng.normal(0, noise)
            rows.setdefault(t, [None] * len(columns))[c] = s
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        for line in comment:
            f.write("# " + line + "\n")
        if noise:
            f.write("# noise: normal, standard deviation %g ft, numpy default_rng(%d)\n" % (noise, seed))
        f.write("time [min]," + ",".join(n + " [ft]" for n, _ in columns) + "\n")
        for t in sorted(rows):
            f.write("%.9g," % t + ",".join("" if v is None else "%.9g" % v for v in rows[t]) + "\n")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    times = log_times(1, 1000, 35)
    theis_series = [("OW-1", [(t, theis(1000, 1e-4, 100, t)) for t in times]),
                    ("OW-2", [(t * 1.1, theis(1000, 1e-4, 300, t * 1.1)) for t in times])]
    about = "Theis, T = 1000 ft2/day, S = 1e-4, Q = 500 gpm; OW-1 at r = 100 ft, OW-2 at r = 300 ft"
    write(folder, "theis.csv", [about], theis_series)
    write(folder, "theis-noisy.csv", [about], theis_series, noise=0.01, seed=7)

    write(folder, "leaky.csv",
          ["leaky (Hantush-Jacob), T = 1000 ft2/day, S = 1e-4, K' = 0.01 ft/day, b' = 10 ft, OW-1 at r = 100 ft"],
          [("OW-1", [(t, hantush(1000, 1e-4, 0.01, 10, 100, t)) for t in log_times(1, 5000, 40)])])

    write(folder, "unconfined.csv",
          ["unconfined (Neuman), Kh = 50 ft/day, b = 20 ft, S = 0.001, Sy = 0.1, Kv = 5 ft/day, OW-1 at r = 50 ft"],
          [("OW-1", [(t, neuman(50, 20, 1e-3, 0.1, 5, 50, t)) for t in log_times(4, 20000, 70)])])

    recovery = [(t, theis(1000, 1e-4, 100, t) - (theis(1000, 1e-4, 100, t - 600) if t > 600 else 0))
                for t in log_times(1, 1500, 50)]
    write(folder, "recovery.csv",
          ["Theis, T = 1000 ft2/day, S = 1e-4, 500 gpm from 0 to 600 min then 0; OW-1 at r = 100 ft"],
          [("OW-1", recovery)])

    write(folder, "boundary.csv",
          ["Theis, T = 1000 ft2/day, S = 1e-4, no-flow line 200 ft from the well; OW-1 100 ft from the well "
           "toward the line (image at 300 ft)"],
          [("OW-1", [(t, theis(1000, 1e-4, 100, t) + theis(1000, 1e-4, 300, t)) for t in log_times(1, 1000, 40)])])


if __name__ == "__main__":
    main()
