# SPDX-License-Identifier: MIT
# The ten-well Theis grid of bench_batch by vectorised scipy.special.exp1: prints the
# seconds the grid took (the best of three) and the node at x = 347, y = 500.
import time

import numpy as np
from scipy.special import exp1

T = 1000.0 / 1440  # ft2/min
S = 1e-4
t = 220.0          # min
x = np.linspace(0.0, 1000.0, 1001)
X, Y = np.meshgrid(x, x, indexing="ij")
best = None
for _ in range(3):
    start = time.perf_counter()
    s = np.zeros_like(X)
    for k in range(10):
        q = (50 + 10 * k) * 0.1337
        # On a well the program takes the distance 0.01 ft.
        r2 = np.maximum((X - (100 + 83 * k)) ** 2 + (Y - (900 - 71 * k)) ** 2, 1e-4)
        s += q / (4 * np.pi * T) * exp1(S * r2 / (4 * T * t))
    seconds = time.perf_counter() - start
    best = seconds if best is None else min(best, seconds)
print(best, repr(float(s[347, 500])))
