#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Measures the error of sorvan-batch's well functions against exact values computed here with mpmath.
"""Accuracy of the well functions, measured.

Runs `sorvan-batch wellfn ...` over grids of arguments and compares each value with the
exact function evaluated independently in mpmath (Debian python3-mpmath, python3-scipy):

- Theis: E1(u), mpmath.e1;
- leaky: the Hantush-Jacob integral of exp(-y - b^2/(4y))/y from u to infinity, by
  mpmath.quad on a logarithmically split range;
- unconfined: Neuman's Laplace-domain series (every term that matters, w = p/(beta sigma))
  inverted by mpmath's de Hoog method (the Laplace-domain values in double-precision
  complex arithmetic with scipy's K0).

The arguments are rounded to single precision first where the program rounds them, so the
table shows the error of the function, not of its argument. Prints a Markdown table (the
README's accuracy table) and, with --reference, the four unconfined reference values of the
tests (Stehfest-12 and an exact inversion of the same truncated series). Not part of make
test: the unconfined part takes a few minutes.

    /usr/bin/python3 tools/accuracy.py [--batch build/src/batch/sorvan-batch] [--jobs N]
"""

import argparse
import cmath
import math
import multiprocessing
import os
import subprocess
import sys

import mpmath as mp
import numpy as np
from scipy import special

DPS = 30


def f32(x):
    return float(np.float32(x))


# ---- exact functions -------------------------------------------------------------------

def exact_theis(u):
    mp.mp.dps = DPS
    return mp.e1(mp.mpf(u))


def exact_hantush(u, b):
    mp.mp.dps = DPS
    u = mp.mpf(u)
    b = mp.mpf(b)
    if b == 0:
        return mp.e1(u)
    q = b * b / 4
    f = lambda y: mp.exp(-y - q / y) / y
    # The integrand peaks near y = b/2 and falls off over decades: split there and at
    # every decade so that each piece is smooth.
    points = [u]
    for k in range(-12, 4):
        edge = mp.mpf(10) ** k
        if edge > u:
            points.append(edge)
    peak = b / 2
    if peak > u:
        points.append(peak)
    points = sorted(set(points)) + [mp.inf]
    return mp.quad(f, points)


def term_count(beta):
    count = 30 * 2.0 ** (-math.log10(beta) - 2)
    return max(4, int(count))


def eigen_roots(w, limit, tolerance):
    """Roots of e tan e = w (w may be complex), by Newton from the program's starts."""
    roots = []
    x = None
    for n in range(1, limit + 1):
        if n == 1:
            x = mp.sqrt(w) if abs(w) < 1 else mp.atan(w)
        else:
            x = x + mp.pi
        for _ in range(200):
            step = (x * mp.sin(x) - w * mp.cos(x)) / ((w + 1) * mp.sin(x) + x * mp.cos(x))
            x = x - step
            if abs(step) <= tolerance * abs(x):
                break
        yield x


def neuman_laplace(p, beta, sigma, truncated):
    """F(p) = (4/p) sum K0(g_n) sin^2 e_n / (e_n (e_n + sin(2 e_n)/2)).

    truncated: the program's form (NT terms, w = p/(beta sigma + 1e-9 p)); otherwise
    Neuman's function itself, summed until the terms no longer matter.
    """
    p = mp.mpmathify(p)
    beta = mp.mpf(beta)
    sigma = mp.mpf(sigma)
    if truncated:
        w = p / (beta * sigma + mp.mpf("1e-9") * p)
        limit = term_count(float(beta))
    else:
        w = p / (beta * sigma)
        limit = 20000
    tolerance = mp.mpf(10) ** (-(mp.mp.dps - 2))
    total = 0
    small = 0
    for e in eigen_roots(w, limit, tolerance):
        g = mp.sqrt(beta * e * e + p)
        term = mp.besselk(0, g) * mp.sin(e) ** 2 / (e * (e + mp.sin(2 * e) / 2))
        total += term
        if not truncated:
            small = small + 1 if abs(term) < mp.mpf("1e-18") * abs(total) else 0
            if small >= 3:
                break
    return 4 * total / p


def neuman_laplace_double(p, beta, sigma, truncated):
    """neuman_laplace in double-precision complex arithmetic (scipy's K0), for the de Hoog
    inversion: mpmath's complex K0 is slow, and the inversion needs no more digits."""
    p = complex(p)
    if truncated:
        w = p / (beta * sigma + 1e-9 * p)
        limit = term_count(beta)
    else:
        w = p / (beta * sigma)
        limit = 100000
    total = 0j
    small = 0
    x = 0j
    for n in range(1, limit + 1):
        x = (cmath.sqrt(w) if abs(w) < 1 else cmath.atan(w)) if n == 1 else x + math.pi
        for _ in range(100):
            step = (x * cmath.sin(x) - w * cmath.cos(x)) / ((w + 1) * cmath.sin(x) + x * cmath.cos(x))
            x -= step
            if abs(step) <= 1e-15 * abs(x):
                break
        g = cmath.sqrt(beta * x * x + p)
        term = complex(special.kv(0, g)) * cmath.sin(x) ** 2 / (x * (x + cmath.sin(2 * x) / 2))
        total += term
        if not truncated:
            small = small + 1 if abs(term) < 1e-17 * abs(total) else 0
            if small >= 3:
                break
    return 4 * total / p


def exact_unconfined(ts, beta, sigma, truncated=False):
    mp.mp.dps = 15
    value = mp.invertlaplace(lambda p: mp.mpc(neuman_laplace_double(p, beta, sigma, truncated)), mp.mpf(ts),
                             method="dehoog")
    mp.mp.dps = DPS
    return value


def stehfest_unconfined(ts, beta, sigma):
    """The program's algorithm (Stehfest-12 over the truncated series) in exact arithmetic."""
    mp.mp.dps = DPS
    n, m = 12, 6
    fact = mp.factorial
    total = 0
    ln2 = mp.log(2)
    for i in range(1, n + 1):
        v = 0
        for k in range((i + 1) // 2, min(i, m) + 1):
            v += mp.mpf(k) ** m * fact(2 * k) / (fact(m - k) * fact(k) * fact(k - 1) * fact(i - k) * fact(2 * k - i))
        v *= (-1) ** (i + m)
        total += v * neuman_laplace(i * ln2 / ts, beta, sigma, True)
    return total * ln2 / ts


# ---- the program ------------------------------------------------------------------------

BATCH = None


def program(*args):
    out = subprocess.run([BATCH, "wellfn", *[repr(float(a)) if not isinstance(a, str) else a for a in args]],
                         capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(" ".join(map(str, args)) + ": " + out.stdout + out.stderr)
    return float(out.stdout)


def has_exact_mode():
    try:
        program("theis", 1.0, "--exact")
        return True
    except RuntimeError:
        return False


def relative(value, exact):
    exact = float(exact)
    if exact == 0:
        return 0.0 if value == 0 else math.inf
    return abs(value - exact) / abs(exact)


# ---- the tables -------------------------------------------------------------------------

def leaky_row(u, b):
    """The row of the documented leaky table that gives W(u, b)."""
    if u > 5:
        return 1
    if b > 2:
        return 2
    if b == 0:
        return 3
    if b * b / (4 * u) > 5:
        return 4
    if u > 0.9:
        return 5
    if u >= 0.05:
        return 6 if b / 2 < u else 7
    if 0.01 < u and b < 0.1:
        return 8
    return 9


def theis_point(u):
    u = f32(u)
    e = exact_theis(u)
    return u, float(e), program("theis", u), program("theis", u, "--exact") if EXACT else None


def leaky_point(arg):
    u, b = f32(arg[0]), f32(arg[1])
    e = exact_hantush(u, b)
    exact_value = program("leaky", u, b, "--exact") if EXACT else None
    return u, b, float(e), program("leaky", u, b), exact_value


def unconfined_point(arg):
    ts, beta, sigma = arg
    e = exact_unconfined(ts, beta, sigma)
    return ts, beta, sigma, float(e), program("unconfined", ts, beta, sigma)


EXACT = False


def init_worker(batch, exact):
    global BATCH, EXACT
    BATCH = batch
    EXACT = exact


def fmt(x):
    if x is None:
        return "-"
    if x == 0:
        return "0"
    if math.isinf(x):
        return "inf"
    return "%.1e" % x


def main():
    global BATCH, EXACT
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--batch", default=os.path.join(here, "..", "build", "src", "batch", "sorvan-batch"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--reference", action="store_true", help="also print the unconfined reference values")
    parser.add_argument("--skip-unconfined", action="store_true")
    options = parser.parse_args()
    BATCH = os.path.abspath(options.batch)
    if not os.access(BATCH, os.X_OK):
        sys.exit("accuracy.py: %s: not built (make build)" % BATCH)
    EXACT = has_exact_mode()
    pool = multiprocessing.Pool(options.jobs, initializer=init_worker, initargs=(BATCH, EXACT))
    rows = []  # function, range, method, points, documented error, exact-mode error

    # Theis: u from 1e-10 to 700.
    us = [10 ** (k / 8) for k in range(-80, 23)] + [103, 104, 150, 200, 300, 500, 700]
    theis = pool.map(theis_point, us)
    for name, lo, hi, method in [("u < 1", 0, 1, "A&S 5.1.53, powers rounded to single precision"),
                                 ("1 <= u <= 100", 1, 100.5, "A&S 5.1.56, N/D rounded to single precision"),
                                 ("100 < u <= 700", 100.5, 701, "A&S 5.1.56 in double, e^-200 floor above 200; a float holds 0 (u > 103)")]:
        pts = [t for t in theis if lo <= t[0] < hi]
        # Beyond u = 100 W is far below single precision, which the grid stores: compare
        # what the grid holds.
        held = (lambda v: f32(v)) if lo > 100 else (lambda v: v)
        big = [relative(held(t[2]), t[1]) for t in pts if t[1] >= 1e-3]
        small = [relative(held(t[2]), t[1]) for t in pts if t[1] < 1e-3]
        ex = max(relative(t[3], t[1]) for t in pts) if EXACT else None
        rows.append(("Theis W(u)", name, method, len(pts), fmt(max(big)) if big else "-",
                     fmt(max(small)) if small else "-", fmt(ex)))

    # Leaky: u from 1e-6 to 10, r/B from 0 (Theis) and 1e-3 to 6.
    grid = [(10 ** (k / 4), b) for k in range(-24, 5)
            for b in [0] + [10 ** (j / 5) for j in range(-15, 4)] + [2.5, 3, 4, 6]]
    leaky = pool.map(leaky_point, grid)
    methods = {1: "0 (u > 5)", 2: "large r/B form with erfc (r/B > 2)", 3: "Theis (r/B = 0)",
               4: "2 K0(r/B), steady state (b^2/4u > 5)", 5: "two-exponential form (u > 0.9)",
               6: "Theis minus a power correction (u >= 0.05, r/B < 2u)",
               7: "2 K0 minus a power of ten (u >= 0.05, r/B >= 2u)",
               8: "Theis minus a power correction (0.01 < u < 0.05, r/B < 0.1)",
               9: "small-u series 2 K0 - I0 W(b^2/4u) (other cases)"}
    for row in range(1, 10):
        pts = [t for t in leaky if leaky_row(t[0], t[1]) == row]
        if not pts:
            continue
        big = [relative(t[3], t[2]) for t in pts if t[2] >= 1e-3]
        small = [relative(t[3], t[2]) for t in pts if t[2] < 1e-3]
        ex = max(relative(t[4], t[2]) for t in pts) if EXACT else None
        rows.append(("Hantush-Jacob W(u, r/B)", "row %d" % row, methods[row], len(pts),
                     fmt(max(big)) if big else "-", fmt(max(small)) if small else "-", fmt(ex)))

    # Unconfined by dimensionless time.
    if not options.skip_unconfined:
        ranges = [("ts < 0.3", [0.05, 0.1, 0.2]), ("0.3 <= ts < 10", [0.5, 1, 3]),
                  ("10 <= ts < 1e3", [10, 100, 500]), ("ts >= 1e3", [1e3, 1e4, 1e6])]
        args = [(ts, beta, sigma) for _, times in ranges for ts in times
                for beta in (0.01, 0.1, 1) for sigma in (1e-3, 1e-2, 1e-1)]
        unconfined = pool.map(unconfined_point, args)
        for name, times in ranges:
            pts = [t for t in unconfined if t[0] in times]
            big = [relative(t[4], t[3]) for t in pts if t[3] >= 1e-3]
            small = [relative(t[4], t[3]) for t in pts if t[3] < 1e-3]
            rows.append(("unconfined s_D(ts, beta, sigma)", name, "eigen-series, Stehfest N = 12", len(pts),
                         fmt(max(big)) if big else "-", fmt(max(small)) if small else "-",
                         "as documented" if EXACT else None))

    head = ["function", "range", "method (documented)", "points", "largest relative error (W >= 1e-3)",
            "largest relative error (W < 1e-3)"]
    if EXACT:
        head.append("exact mode: largest relative error")
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for r in rows:
        cells = [str(c) for c in r[:6]] + ([r[6] if r[6] is not None else "-"] if EXACT else [])
        print("| " + " | ".join(cells) + " |")

    if options.reference:
        print()
        print("unconfined reference values: ts beta sigma | Stehfest-12 (mpmath) | exact inversion, same series "
              "| program")
        for ts, beta, sigma in [(10, 0.1, 0.001), (1, 0.01, 0.01), (1000, 0.01, 0.01), (100, 1, 0.1)]:
            print(ts, beta, sigma, "|", mp.nstr(stehfest_unconfined(ts, beta, sigma), 10), "|",
                  mp.nstr(exact_unconfined(ts, beta, sigma, truncated=True), 10), "|",
                  "%.10g" % program("unconfined", ts, beta, sigma))


if __name__ == "__main__":
    main()
