#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Measures two other inversions of the unconfined transform against the 30-digit references: fixed Talbot and Stehfest.
"""Accuracy and cost of inverting Neuman's transform (the series of tools/solution-references.py,
with mpmath's K0 and at most 3000 terms)
by mpmath's fixed Talbot contour and by Stehfest's method at high order, against reference
values of the test table (de Hoog at 30 digits).

- Talbot: the contour p = r theta (cot theta + i) / t reaches Re p < 0 (cot theta < 0 beyond
  theta = pi/2): there w = p / (beta sigma) leaves the right half-plane, the Newton continuation
  from atan(w) that serves Re p > 0 can fall on the wrong roots, and sqrt(beta e^2 + p) can
  cross K0's cut. The table shows what that costs.
- Stehfest: real nodes p = k ln 2 / t only (real roots, real K0), but weights of alternating
  sign as large as 10^(0.4 N): N = 32 needs about 45 digits, beyond double and long double.

Each row: method, degree, transform evaluations, nodes with Re p < 0, relative error, seconds.

Measured at the five points below (mpmath works at 1.38 N digits, the rule's own choice):
- Talbot, N = 12 / 20 / 32 (6 / 9 / 15 nodes at Re p < 0): 1.6e-14 at N = 20 late (ts 1000,
  beta 1), but 4e-5 .. 0.066 at N = 20 and 1.3e-5 .. 1.4e-3 at N = 32 elsewhere: the roots
  continued from atan(w) are not the series' roots once Re w < 0, and more nodes do not help.
- Stehfest, N = 16 / 24 / 32: worst 2.3e-4 / 3.4e-6 / 5.3e-8 (the early point ts 0.1, beta
  10), best 1.2e-14 / 3.2e-16 late, at 22 / 33 / 44 digits: 1e-6 everywhere needs N >= 32 and
  so 44-digit arithmetic for 32 series, against 17 series in double for de Hoog.

    /usr/bin/python3 tools/unconfined-inversions.py [--jobs N]
"""

import multiprocessing
import signal
import sys
import time

import mpmath as mp

# (ts, beta, sigma, s_D) from the test table; large beta keeps the mpmath series short.
POINTS = [
    (0.1, 10.0, 0.5, "0.004738226184793160079"),
    (1.0, 1.0, 0.1, "0.34515989552137966035"),
    (1000.0, 1.0, 0.1, "5.3216973988276202707"),
    (10.0, 0.1, 1e-05, "1.5307488649101289525"),
    (10000000.0, 10.0, 1e-09, "0.010588907671726420801"),
]
TIME_LIMIT = 150  # seconds a method may take at one point
MAX_TERMS = 3000


class TooLong(Exception):
    pass


def series(p, beta, sigma):
    """Neuman's series as in the references, with mp.besselk (valid wherever the principal
    root lands) and a cap on the terms: at Re p < 0 the terms need not fall."""
    beta, sigma = mp.mpf(beta), mp.mpf(sigma)
    w = p / (beta * sigma)
    tol = mp.mpf(10) ** (-(mp.mp.dps - 3))
    total, small, x = 0, 0, None
    for n in range(1, MAX_TERMS + 1):
        m = (n - 1) * mp.pi
        d = (mp.sqrt(w) if abs(w) < 1 else mp.atan(w)) if n == 1 else x - (n - 2) * mp.pi
        for _ in range(300):
            step = ((m + d) * mp.sin(d) - w * mp.cos(d)) / ((w + 1) * mp.sin(d) + (m + d) * mp.cos(d))
            d -= step
            if abs(step) <= tol * abs(m + d):
                break
        x = m + d
        term = mp.besselk(0, mp.sqrt(beta * x * x + p)) * w * w / (x * x * (x * x + w * w + w))
        total += term
        small = small + 1 if abs(term) < mp.mpf(10) ** (-(mp.mp.dps + 2)) * abs(total) else 0
        if small >= 3:
            return 4 * total / p
    raise mp.libmp.NoConvergence("%d terms" % MAX_TERMS)


def alarm(signum, frame):
    raise TooLong()


METHODS = [("talbot", 12), ("talbot", 20), ("talbot", 32), ("stehfest", 16), ("stehfest", 24), ("stehfest", 32)]


def run(task):
    (ts, beta, sigma, expected), (method, degree) = task
    mp.mp.dps = 30
    rule = {"talbot": mp.mp._fixed_talbot, "stehfest": mp.mp._stehfest}[method]
    rule.calc_laplace_parameter(mp.mpf(ts), degree=degree)
    nodes = [rule.p[k] for k in range(len(rule.p))]
    left = sum(1 for p in nodes if mp.re(p) < 0)
    start = time.time()
    signal.signal(signal.SIGALRM, alarm)
    signal.alarm(TIME_LIMIT)
    try:
        values = [series(p, beta, sigma) for p in nodes]
        value = rule.calc_time_domain_solution(values, mp.mpf(ts))
        error = abs(value - mp.mpf(expected)) / mp.mpf(expected)
        text = mp.nstr(error, 2)
    except TooLong:
        text = "none in %d s" % TIME_LIMIT
    except (ValueError, ZeroDivisionError, mp.libmp.NoConvergence) as fault:
        text = "fails (%s)" % fault
    finally:
        signal.alarm(0)
    return task, len(nodes), left, text, time.time() - start


def main():
    jobs = int(sys.argv[sys.argv.index("--jobs") + 1]) if "--jobs" in sys.argv else 4
    tasks = [(point, method) for point in POINTS for method in METHODS]
    with multiprocessing.Pool(jobs) as pool:
        for ((ts, beta, sigma, _), (method, degree)), count, left, error, seconds in pool.imap(run, tasks):
            print("ts %-8g beta %-5g sigma %-6g %-8s N %2d: %2d evaluations, %2d at Re p < 0, error %-12s %6.1f s"
                  % (ts, beta, sigma, method, degree, count, left, error, seconds), flush=True)


if __name__ == "__main__":
    main()
