#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Reference optima of the design tests, solved independently of the program: Theis unit
# responses from scipy's exp1 (images by hand), the linear programme by scipy's HiGHS.
# The drawdown is Q E1(u) / (4 pi T), as the program computes it with the exact functions.
# Run with Debian's /usr/bin/python3 (it has scipy).
import numpy as np
from scipy.special import exp1
from scipy.optimize import linprog

T, S, t = 500.0, 1e-3, 1.0          # m2/day, -, days
wells = [(440, 440), (560, 440), (440, 560), (560, 560)]
controls = [(500, 500, 4.0), (460, 520, 4.5), (540, 480, 4.2), (520, 540, 4.4)]
max_rate = 3000.0                   # m3/day


def response(px, py, images):
    row = []
    for wx, wy in wells:
        sources = [(wx, wy, 1.0)] + [(*mirror(wx, wy), sign) for mirror, sign in images]
        s = 0.0
        for x, y, sign in sources:
            r2 = (px - x) ** 2 + (py - y) ** 2
            s += sign * exp1(r2 * S / (4 * T * t)) / (4 * np.pi * T)
        row.append(s)
    return np.array(row)


def solve(limits, images):
    a = [-response(x, y, images) for x, y, _ in controls] + [response(x, y, images) for x, y, _ in limits]
    b = [-m for _, _, m in controls] + [m for _, _, m in limits]
    return linprog(np.ones(len(wells)), A_ub=a, b_ub=b, bounds=[(0, max_rate)] * len(wells), method="highs")


no_flow = [(lambda x, y: (2 * 380 - x, y), 1.0)]     # line x = 380
cases = {
    "open aquifer": ([], []),
    "no-flow boundary x=380": ([], no_flow),
    "limit (650, 440) <= 3.0": ([(650, 440, 3.0)], []),
    "limit (650, 440) <= 2.8": ([(650, 440, 2.8)], []),
}
for name, (limits, images) in cases.items():
    r = solve(limits, images)
    if r.status == 0:
        print(f"{name}: total {r.fun!r}, rates {[float(v) for v in r.x]}")
    else:
        print(f"{name}: {r.message}")

# A fifth well that the design does not choose, pumping 1000 m3/day at (500, 300).
fixed = np.array([exp1(((x - 500) ** 2 + (y - 300) ** 2) * S / (4 * T * t)) / (4 * np.pi * T) * 1000.0
                  for x, y, _ in controls])
a = [-response(x, y, []) for x, y, _ in controls]
b = [-(m - f) for (_, _, m), f in zip(controls, fixed)]
r = linprog(np.ones(len(wells)), A_ub=a, b_ub=b, bounds=[(0, max_rate)] * len(wells), method="highs")
print(f"fixed well at (500, 300): total {r.fun!r}, rates {[float(v) for v in r.x]}")

# examples/building-pit.svp: T = 400 m2/day, S = 1e-3, 14 days; a river (constant head) at
# x = 500, so each well has an image of opposite sign at 1000 - x; NB-1 at (100, 450) <= 1.8 m.
T, S, t = 400.0, 1e-3, 14.0
wells = [(220, 270), (280, 270), (220, 330), (280, 330)]
controls = [(250, 300, 4.0), (235, 285, 4.0), (265, 285, 4.0), (235, 315, 4.0), (265, 315, 4.0)]
river = [(lambda x, y: (1000 - x, y), -1.0)]
r = solve([(100, 450, 1.8)], river)
print(f"building pit: total {r.fun!r}, rates {[float(v) for v in r.x]}")

# Two wells mirrored about one control point: every split of the total is optimal.
# T = 500 m2/day, S = 1e-3, one day; wells at (450, 500) and (550, 500), C at (500, 500) >= 2 m.
print("two mirrored wells: total", 2.0 / (exp1(50.0 ** 2 * 1e-3 / (4 * 500.0 * 1.0)) / (4 * np.pi * 500.0)))
