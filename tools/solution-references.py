#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Prints the reference tables of the exact unconfined and aquitard-storage tests, computed with mpmath at 30 digits.
"""Reference values computed independently of the program, in mpmath at 30 digits:

- unconfined: Neuman's Laplace-domain series F(p) = (4/p) sum K0(g_n) w^2 / (e_n^2 (e_n^2 + w^2 + w)),
  g_n = sqrt(beta e_n^2 + p), e_n tan e_n = w = p / (beta sigma) (every term down to 1e-32 of
  the sum), inverted by mpmath's de Hoog method (mp.invertlaplace, method "dehoog");
- aquitard storage: Wbar(p) = 2 K0(sqrt(p + b^2 a coth a)) / p, a = sqrt(p ratio) / b, inverted
  the same way, at t_D = 1 / (4u);
- Hantush's H(u, beta) = int_u^inf exp(-y)/y erfc(beta sqrt(u) / sqrt(y (y - u))) dy by mp.quad.

K0 of a complex argument is the ascending series (|z| <= 12, with 12 guard digits), the
trapezoidal rule on int_0^inf exp(-z cosh t) dt (step 1/16, error below 1e-33 for
|arg z| <= pi/4) or, for |z| > 45, its asymptotic series; it agrees with mp.besselk to 1e-30
and is much faster. The de Hoog degree is 22 (45 nodes), which mpmath rates at 30 digits.

    /usr/bin/python3 tools/solution-references.py [unconfined|storage|hantush-h] [--jobs N] [--beta LOW HIGH]

(--beta keeps the unconfined points with LOW <= beta <= HIGH; below beta = 0.01 a point takes
an hour or more of processor time: each node sums thousands of terms.)
"""

import multiprocessing
import sys

import mpmath as mp

DPS = 30


def k0(z):
    z = mp.mpc(z)
    eps = mp.mpf(10) ** (-mp.mp.dps - 3)
    if abs(z) > 45:
        # The smallest term, near k = 2|z|, is below e^-90.
        s = mp.mpf(1)
        a = mp.mpf(1)
        k = 0
        while True:
            k += 1
            a = -a * (2 * k - 1) ** 2 / (8 * z * k)
            s += a
            if abs(a) < eps:
                break
        return mp.sqrt(mp.pi / (2 * z)) * mp.exp(-z) * s
    if abs(z) <= 12:
        # The ascending series (A&S 9.6.13) with 12 guard digits for its cancellation.
        with mp.extradps(12):
            q = z * z / 4
            term = mp.mpc(1)
            i0 = mp.mpc(1)
            rest = mp.mpc(0)
            harmonic = mp.mpf(0)
            k = 0
            while True:
                k += 1
                term *= q / (k * k)
                harmonic += mp.mpf(1) / k
                i0 += term
                rest += harmonic * term
                if abs(term) * harmonic < eps * mp.mpf(10) ** -12:
                    break
            value = -(mp.log(z / 2) + mp.euler) * i0 + rest
        return +value
    h = mp.mpf(1) / 16
    total = mp.exp(-z) / 2
    k = 1
    while True:
        v = mp.exp(-z * mp.cosh(k * h))
        total += v
        if abs(v) < eps * abs(total):
            break
        k += 1
    return total * h


def neuman(p, beta, sigma):
    beta = mp.mpf(beta)
    sigma = mp.mpf(sigma)
    w = p / (beta * sigma)
    tol = mp.mpf(10) ** (-(mp.mp.dps - 3))
    total = 0
    small = 0
    x = None
    n = 0
    while True:
        n += 1
        if n == 1:
            x = mp.sqrt(w) if abs(w) < 1 else mp.atan(w)
            for _ in range(300):
                step = (x * mp.sin(x) - w * mp.cos(x)) / ((w + 1) * mp.sin(x) + x * mp.cos(x))
                x -= step
                if abs(step) <= tol * abs(x):
                    break
        else:
            # The n-th root is (n - 1) pi + d: Newton on (m + d) sin d - w cos d from the last d.
            m = (n - 1) * mp.pi
            d = x - (n - 2) * mp.pi
            for _ in range(300):
                step = ((m + d) * mp.sin(d) - w * mp.cos(d)) / ((w + 1) * mp.sin(d) + (m + d) * mp.cos(d))
                d -= step
                if abs(step) <= tol * abs(m + d):
                    break
            x = m + d
        term = k0(mp.sqrt(beta * x * x + p)) * w * w / (x * x * (x * x + w * w + w))
        total += term
        small = small + 1 if abs(term) < mp.mpf(10) ** (-(mp.mp.dps + 2)) * abs(total) else 0
        if small >= 3:
            break
    return 4 * total / p


def dehoog_rule(t):
    """mpmath's de Hoog rule (what mp.invertlaplace(..., method="dehoog", degree=22) uses) set up at t."""
    mp.mp.dps = DPS
    rule = mp.mp._de_hoog
    rule.calc_laplace_parameter(mp.mpf(t), degree=22)
    return rule


def unconfined_node(task):
    # One transform value; the nodes of a point are shared out among the workers, since
    # below beta = 0.01 a node takes thousands of terms.
    index, k, ts, beta, sigma = task
    rule = dehoog_rule(ts)
    return index, k, neuman(rule.p[k], beta, sigma)


def unconfined_points(points, pool):
    """The values of mp.invertlaplace(neuman, ts, method="dehoog", degree=22), their nodes in parallel."""
    tasks = [(i, k, *arg) for i, arg in enumerate(points) for k in range(dehoog_rule(arg[0]).np)]
    # The dearest nodes (small beta, early time, far along the contour) first.
    tasks.sort(key=lambda t: -(t[2] ** -0.5 + 1) * (t[1] + 1) / t[3] ** 0.5)
    values = {}
    for i, k, value in pool.imap_unordered(unconfined_node, tasks):
        values[(i, k)] = value
        row = [values.get((i, j)) for j in range(dehoog_rule(points[i][0]).np)]
        if all(v is not None for v in row):
            rule = dehoog_rule(points[i][0])
            yield points[i], rule.calc_time_domain_solution(row, mp.mpf(points[i][0]))


def storage_laplace(p, b, ratio):
    b = mp.mpf(b)
    ratio = mp.mpf(ratio)
    if ratio == 0:
        acotha = 1
    else:
        a = mp.sqrt(p * ratio) / b
        acotha = a * mp.coth(a)
    return 2 * k0(mp.sqrt(p + b * b * acotha)) / p


def storage(arg):
    u, b, ratio = arg
    mp.mp.dps = DPS
    value = mp.invertlaplace(lambda p: storage_laplace(p, b, ratio), 1 / (4 * mp.mpf(u)), method="dehoog", degree=22)
    return arg, value


def hantush_h(arg):
    u, beta = arg
    mp.mp.dps = DPS
    u = mp.mpf(u)
    beta = mp.mpf(beta)
    f = lambda y: mp.exp(-y) / y * mp.erfc(beta * mp.sqrt(u) / mp.sqrt(y * (y - u)))
    points = [u, u * (1 + mp.mpf(10) ** -6), u * 1.01, u * 2, u * 10, u + 1, u + 10, u + 50, mp.inf]
    return arg, mp.quad(f, points)


# ts = 1e-3 is left out: there s_D lies below the Theis W(250) ~ 1e-111 (the tests check that
# bound); the cheap points come first.
UNCONFINED = [(ts, beta, sigma) for beta, sigma in ((10.0, 0.5), (10.0, 1e-9), (1.0, 0.1), (0.1, 1e-5), (0.01, 1e-3),
                                                    (1e-3, 0.01), (1e-4, 0.5), (1e-4, 1e-9))
              for ts in (0.02, 0.1, 0.3, 1.0, 10.0, 1e3, 1e5, 1e7)]
STORAGE = [(u, b, ratio) for u in (1e-4, 0.01, 0.1, 1.0, 5.0) for b in (0.01, 0.1, 1.0)
           for ratio in (0.0, 0.01, 1.0, 100.0)]
HANTUSH_H = [(u, beta) for u in (1e-4, 1e-3, 0.01, 0.1, 1.0) for beta in (0.01, 0.1, 1.0, 5.0)]


def main():
    jobs = 4
    if "--jobs" in sys.argv:
        jobs = int(sys.argv[sys.argv.index("--jobs") + 1])
    which = [a for a in sys.argv[1:] if a in ("unconfined", "storage", "hantush-h")] or ["storage", "hantush-h",
                                                                                           "unconfined"]
    smallest = float(sys.argv[sys.argv.index("--beta") + 1]) if "--beta" in sys.argv else 0.0
    largest = float(sys.argv[sys.argv.index("--beta") + 2]) if "--beta" in sys.argv else float("inf")
    pool = multiprocessing.Pool(jobs)
    for name in which:
        if name == "unconfined":
            points = [a for a in UNCONFINED if smallest <= a[1] <= largest]
            print("// unconfined: mpmath at %d digits (tools/solution-references.py unconfined)." % DPS, flush=True)
            for arg, value in unconfined_points(points, pool):
                print("    {%r, %r, %r, %s}," % (*arg, mp.nstr(value, 20)), flush=True)
            continue
        fn, args, fmt = {"unconfined": (unconfined, UNCONFINED, "    {%r, %r, %r, %s},"),
                         "storage": (storage, STORAGE, "    {%r, %r, %r, %s},"),
                         "hantush-h": (hantush_h, HANTUSH_H, "    {%r, %r, %s},")}[name]
        print("// %s: mpmath at %d digits (tools/solution-references.py %s)." % (name, DPS, name), flush=True)
        for arg, value in pool.imap(fn, args):
            print(fmt % (*arg, mp.nstr(value, 20)), flush=True)


if __name__ == "__main__":
    main()
