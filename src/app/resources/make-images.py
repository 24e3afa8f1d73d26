#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Draws the tool bar strip and the program icon (pure Python, no image library needed).
"""Run from this folder: python3 make-images.py. Writes toolbar.png, sorvan.png and the
icon at the installed sizes, icons/sorvan-SIZE.png."""
import math
import os
import struct
import zlib

PALETTE = {
    '.': (0, 0, 0, 0),
    'k': (0, 0, 0, 255),
    'w': (255, 255, 255, 255),
    'g': (128, 128, 128, 255),
    'l': (192, 192, 192, 255),
    'y': (255, 255, 0, 255),
    'o': (128, 128, 0, 255),
    'b': (0, 0, 128, 255),
    'c': (0, 128, 128, 255),
    'r': (192, 0, 0, 255),
    'e': (0, 160, 0, 255),
}

# Nine 16 x 15 buttons in tool bar order: New, Open, Save, Cut, Copy, Paste, Print,
# About, context help.
BUTTONS = [
    [  # New: a blank sheet with a folded corner
        "................",
        "...kkkkkkk......",
        "...kwwwwwkk.....",
        "...kwwwwwkwk....",
        "...kwwwwwkkkk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kkkkkkkkkk...",
        "................",
    ],
    [  # Open: a folder opening
        "................",
        "................",
        ".kkkk...........",
        "kyyyyk..........",
        "kyyyyykkkkkkk...",
        "kyyyyyyyyyyyk...",
        "kyyykkkkkkkkkkkk",
        "kyykoooooooooook",
        "kyykooooooooook.",
        "kykoooooooooook.",
        "kykooooooooook..",
        "kkoooooooooook..",
        "kkkkkkkkkkkkk...",
        "................",
        "................",
    ],
    [  # Save: a diskette
        "................",
        ".kkkkkkkkkkkkk..",
        ".kckwwwwwwwkck..",
        ".kckwwwwwwwkck..",
        ".kckwwwwwwwkck..",
        ".kckwwwwwwwkck..",
        ".kcckkkkkkkcck..",
        ".kcccccccccccck.",
        ".kcckkkkkkkkcck.",
        ".kcckllkgglkcck.",
        ".kcckllkgglkcck.",
        ".kcckllkgglkcck.",
        ".kkkkkkkkkkkkkk.",
        "................",
        "................",
    ],
    [  # Cut: scissors
        "................",
        "....k.....k.....",
        "....k.....k.....",
        "....kk...kk.....",
        ".....k...k......",
        ".....kk.kk......",
        "......kkk.......",
        ".......k........",
        "......bkb.......",
        "....bbb.bbb.....",
        "...b..b.b..b....",
        "...b..b.b..b....",
        "...b..b.b..b....",
        "....bb...bb.....",
        "................",
    ],
    [  # Copy: two sheets
        "kkkkkkk.........",
        "kwwwwwk.........",
        "kwkkkwk.........",
        "kwwwwwkkkkkkk...",
        "kwkkkwkwwwwwkk..",
        "kwwwwwkwkkkwkwk.",
        "kwkkkwkwwwwwkkkk",
        "kwwwwwkwkkkkkwwk",
        "kkkkkkkwwwwwwwwk",
        "......kwkkkkkkwk",
        "......kwwwwwwwwk",
        "......kwkkkkkkwk",
        "......kwwwwwwwwk",
        "......kkkkkkkkkk",
        "................",
    ],
    [  # Paste: a clipboard with a sheet
        "................",
        ".....kkkkk......",
        "..kkkkyyykkkk...",
        ".koookkkkkoook..",
        ".kooooooooooook.",
        ".kooookkkkkkkkk.",
        ".kooookwwwwwwkwk",
        ".kooookwkkkkwkkk",
        ".kooookwwwwwwwwk",
        ".kooookwkkkkkkwk",
        ".kooookwwwwwwwwk",
        ".kooookwkkkkkkwk",
        ".kooookwwwwwwwwk",
        "..kkkkkkkkkkkkkk",
        "................",
    ],
    [  # Print: a printer with a sheet
        "................",
        "....kkkkkkkkk...",
        "....kwwwwwwwk...",
        "....kwkkkkkwk...",
        "....kwwwwwwwk...",
        "....kwkkkkkwk...",
        "..kkkkkkkkkkkkk.",
        ".klllllllllllllk",
        ".kllllllllllleek",
        ".kgggggggggggggk",
        ".kkkkkkkkkkkkkkk",
        ".kllkwwwwwwwkllk",
        ".kkkkwkkkkkwkkkk",
        ".....kwwwwwwk...",
        ".....kkkkkkkk...",
    ],
    [  # About: a question mark in a balloon
        "................",
        "....kkkkkkk.....",
        "..kkwwwwwwwkk...",
        ".kwwwwbbbwwwwk..",
        "kwwwwbbwbbwwwwk.",
        "kwwwwwwwbbwwwwk.",
        "kwwwwwwbbwwwwwk.",
        "kwwwwwbbwwwwwwk.",
        ".kwwwwbbwwwwwk..",
        "..kkwwwwwwwkk...",
        "....kkwbbwkk....",
        "......kwwk......",
        ".......kwk......",
        "........kk......",
        "................",
    ],
    [  # Context help: the pointer with a question mark
        "................",
        "k.........bbb...",
        "kk.......bb.bb..",
        "kwk.........bb..",
        "kwwk.......bb...",
        "kwwwk.....bb....",
        "kwwwwk....bb....",
        "kwwwwwk.........",
        "kwwwwwwk..bb....",
        "kwwwwkkkk.bb....",
        "kwwkwk..........",
        "kwk.kwk.........",
        "kk..kwk.........",
        "k....kwk........",
        ".....kk.........",
    ],
]


def write_png(path, width, height, pixels):
    raw = b''.join(b'\x00' + bytes(v for px in pixels[y * width:(y + 1) * width] for v in px)
                   for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        out.write(chunk(b'IEND', b''))


def make_toolbar():
    width, height = 16 * len(BUTTONS), 15
    pixels = [PALETTE['.']] * (width * height)
    for n, rows in enumerate(BUTTONS):
        assert len(rows) == 15, f'button {n}: {len(rows)} rows'
        for y, row in enumerate(rows):
            assert len(row) == 16, f'button {n} row {y}: {len(row)} columns'
            for x, ch in enumerate(row):
                pixels[y * width + n * 16 + x] = PALETTE[ch]
    write_png('toolbar.png', width, height, pixels)


def make_icon(size=64, samples=4, path='sorvan.png'):
    """A map sheet: pale ground, three red drawdown rings around a well, dark frame."""
    def colour_at(u, v):  # u, v in 0..1, v downward
        inset = 0.08
        if not (inset <= u <= 1 - inset and inset <= v <= 1 - inset):
            return None
        edge = 0.035
        if u < inset + edge or u > 1 - inset - edge or v < inset + edge or v > 1 - inset - edge:
            return (40, 52, 64, 255)
        cx, cy = 0.46, 0.54
        r = math.hypot((u - cx) * 1.0, (v - cy) * 1.25)
        if r < 0.055:
            return (0, 0, 0, 255)
        for ring in (0.14, 0.25, 0.37):
            if abs(r - ring) < 0.022:
                return (205, 30, 30, 255)
        # ticks along the lower and left edges
        if v > 1 - inset - 0.09 and any(abs(u - t) < 0.012 for t in (0.3, 0.5, 0.7)):
            return (40, 52, 64, 255)
        if u < inset + 0.09 and any(abs(v - t) < 0.012 for t in (0.3, 0.5, 0.7)):
            return (40, 52, 64, 255)
        return (246, 248, 240, 255)

    pixels = []
    for y in range(size):
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size)
                    if c:
                        for i in range(3):
                            acc[i] += c[i] * c[3]
                        acc[3] += c[3]
            n = samples * samples
            alpha = acc[3] / n
            if acc[3]:
                pixels.append(tuple(int(acc[i] / acc[3]) for i in range(3)) + (int(alpha),))
            else:
                pixels.append((0, 0, 0, 0))
    write_png(path, size, size, pixels)


if __name__ == '__main__':
    make_toolbar()
    make_icon()
    os.makedirs('icons', exist_ok=True)
    # The desktop's icon themes look for these sizes; the 64 px one is sorvan.png.
    for size in (16, 32, 48, 128, 256):
        make_icon(size, path=f'icons/sorvan-{size}.png')
