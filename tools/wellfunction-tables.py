#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Prints the reference tables of the exact well-function tests, computed with mpmath at 30 digits.
"""E1(u) at 31 points from 1e-10 to 700, and the Hantush-Jacob integral W(u, r/B) at the
190 points of a 19 x 10 grid (u from 1e-5 to 2, r/B from 0.01 to 2.5, both logarithmically
spaced), as C++ initialisers. The arguments are the doubles printed (17 digits), so the
tests pass exactly these arguments.

    /usr/bin/python3 tools/wellfunction-tables.py
"""

import mpmath as mp

mp.mp.dps = 30


def hantush(u, b):
    u = mp.mpf(u)
    b = mp.mpf(b)
    q = b * b / 4
    points = sorted({u, *[mp.mpf(10) ** k for k in range(-12, 4) if mp.mpf(10) ** k > u],
                     *([b / 2] if b / 2 > u else [])}) + [mp.inf]
    return mp.quad(lambda y: mp.exp(-y - q / y) / y, points)



def main():
    us = [1e-10, 1e-8, 1e-6, 1e-4, 1e-3, 0.01, 0.05, 0.1, 0.2, 0.5, 0.9, 0.999, 1, 1.001, 1.5, 2, 3, 5, 7.5,
          10, 15, 20, 30, 50, 75, 100, 150, 200, 300, 500, 700]
    print("// E1(u): mpmath e1 at 30 digits (tools/wellfunction-tables.py).")
    print("const ReferenceValue kE1[] = {")
    for u in us:
        print("    {%r, %s}," % (u, mp.nstr(mp.e1(mp.mpf(u)), 17)))
    print("};")
    print()
    print("// W(u, r/B): the Hantush-Jacob integral by mpmath quad at 30 digits (tools/wellfunction-tables.py).")
    print("const LeakyReferenceValue kHantush[] = {")
    for i in range(19):
        u = float(mp.nstr(mp.mpf("1e-5") * (mp.mpf(2) / mp.mpf("1e-5")) ** (mp.mpf(i) / 18), 17))
        for j in range(10):
            b = float(mp.nstr(mp.mpf("0.01") * (mp.mpf("2.5") / mp.mpf("0.01")) ** (mp.mpf(j) / 9), 17))
            print("    {%r, %r, %s}," % (u, b, mp.nstr(hantush(u, b), 17)))
    print("};")


if __name__ == "__main__":
    main()
