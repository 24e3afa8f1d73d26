#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the site plan of examples/river-and-barrier.svp: a PNG and its world file.

Pure Python, no image library: run from the repository's top folder,
    python3 scripts/make-site-plan.py
It writes examples/river-and-barrier-site.png (400 x 400 pixels of 5 ft over the
project's region 0..2000 ft) and examples/river-and-barrier-site.pgw, which places it.
The plan is made up: meadows, the river beyond the constant-head line at x = 1700, the
fault's scarp at x = 300, a road and the buildings by the two pumping wells.
"""
import math
import struct
import zlib

SIZE = 400
PIXEL = 5.0  # ft
OUT = 'examples/river-and-barrier-site'


def colour_at(x, y):
    """The plan's colour at (x, y) in project feet."""
    # The river, east of the constant-head line, with a sandy bank.
    if x >= 1760 + 25 * math.sin(y / 180.0):
        return (120, 170, 215)
    if x >= 1700 + 20 * math.sin(y / 180.0):
        return (225, 210, 160)
    # West of the fault: the rock of the valley wall.
    if x < 300:
        shade = 150 + int(20 * math.sin(x / 25.0) * math.sin(y / 40.0))
        return (shade, shade - 10, shade - 25)
    # A road along y = 1000 with a lane from it to each well.
    if abs(y - 1000 - 0.05 * (x - 1000)) < 12:
        return (90, 90, 90)
    if abs(x - 700) < 6 and 800 <= y <= 1000 or abs(x - 1150) < 6 and 1000 <= y <= 1200:
        return (110, 110, 110)
    # Well houses and a farm.
    for cx, cy, w, h in ((700, 760, 60, 40), (1150, 1240, 60, 40), (1350, 600, 140, 90), (1440, 470, 50, 50)):
        if abs(x - cx) <= w / 2 and abs(y - cy) <= h / 2:
            return (170, 80, 60)
    # Fields in strips.
    band = int((x + 0.3 * y) // 160) % 3
    return [(196, 222, 160), (214, 230, 175), (180, 210, 150)][band]


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    raw = b''.join(b'\x00' + bytes(v for pixel in row for v in pixel) for row in rows)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def main():
    rows = []
    for r in range(SIZE):
        y = 2000 - (r + 0.5) * PIXEL
        rows.append([colour_at((c + 0.5) * PIXEL, y) for c in range(SIZE)])
    write_png(OUT + '.png', SIZE, SIZE, rows)
    # The world file: pixel width, two rotations, minus the pixel height, and the centre
    # of the upper-left pixel.
    with open(OUT + '.pgw', 'w') as f:
        f.write(f'{PIXEL}\n0\n0\n{-PIXEL}\n{PIXEL / 2}\n{2000 - PIXEL / 2}\n')


if __name__ == '__main__':
    main()
