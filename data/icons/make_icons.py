#!/usr/bin/env python3
"""Draws the Tessarin program icon: a 3 x 3 matrix between square brackets.

The picture is a list of filled rectangles in the classic 16-colour palette.
The 32 x 32 design is scaled to 48, 64, 128 and 256 pixels and written as
SVG; the 16 x 16 image has its own rectangles so that every line stays one
pixel wide. Only the standard library is used, so the images can be made
again anywhere:  python3 data/icons/make_icons.py
"""
import os
import struct
import zlib

# The classic 16-colour palette, by name.
PALETTE = {
    "black": (0x00, 0x00, 0x00), "maroon": (0x80, 0x00, 0x00),
    "green": (0x00, 0x80, 0x00), "olive": (0x80, 0x80, 0x00),
    "navy": (0x00, 0x00, 0x80), "purple": (0x80, 0x00, 0x80),
    "teal": (0x00, 0x80, 0x80), "silver": (0xC0, 0xC0, 0xC0),
    "gray": (0x80, 0x80, 0x80), "red": (0xFF, 0x00, 0x00),
    "lime": (0x00, 0xFF, 0x00), "yellow": (0xFF, 0xFF, 0x00),
    "blue": (0x00, 0x00, 0xFF), "fuchsia": (0xFF, 0x00, 0xFF),
    "aqua": (0x00, 0xFF, 0xFF), "white": (0xFF, 0xFF, 0xFF),
}
NAMES = list(PALETTE)


def bracket(left, top, bottom, bar, serif, mirror, size):
    """Rectangles (x0, y0, x1, y1, colour) of one square bracket, ends exclusive."""
    x0 = size - left - bar if mirror else left
    sx0 = size - left - serif if mirror else left
    shadow = [] if mirror else [
        (x0 + bar, top + bar, x0 + bar + max(1, bar // 2), bottom - bar, "gray")]
    return shadow + [
        (x0, top, x0 + bar, bottom, "black"),
        (sx0, top, sx0 + serif, top + bar, "black"),
        (sx0, bottom - bar, sx0 + serif, bottom, "black"),
    ]


def cells(origin, cell, pitch, line):
    """A 3 x 3 grid: white cells in navy frames, the diagonal filled yellow."""
    rects = []
    for row in range(3):
        for col in range(3):
            x, y = origin + col * pitch, origin + row * pitch
            fill = "yellow" if row == col else "white"
            rects.append((x, y, x + cell, y + cell, "navy"))
            rects.append((x + line, y + line, x + cell - line, y + cell - line, fill))
    return rects


def design32():
    return (bracket(3, 3, 29, 2, 5, False, 32) + bracket(3, 3, 29, 2, 5, True, 32)
            + cells(6, 6, 7, 1))


def design16():
    # One-pixel brackets and cells of 4 pixels that share their frames.
    return (bracket(1, 1, 15, 1, 3, False, 16) + bracket(1, 1, 15, 1, 3, True, 16)
            + cells(3, 4, 3, 1))


def rasterize(rects, units, size):
    """Index image (0 = transparent, 1..16 = palette) of rects drawn in order."""
    scale = size / units
    pixels = [[0] * size for _ in range(size)]
    for x0, y0, x1, y1, colour in rects:
        index = NAMES.index(colour) + 1
        for y in range(round(y0 * scale), round(y1 * scale)):
            for x in range(round(x0 * scale), round(x1 * scale)):
                pixels[y][x] = index
    return pixels


def png(pixels):
    """An 8-bit indexed PNG: transparent entry 0, then the 16 colours."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    size = len(pixels)
    header = struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)
    palette = bytes([0, 0, 0]) + b"".join(bytes(PALETTE[n]) for n in NAMES)
    alpha = bytes([0])
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
            + chunk(b"tRNS", alpha) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def svg(rects, units):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{units}" height="{units}" '
             f'viewBox="0 0 {units} {units}" shape-rendering="crispEdges">',
             '  <title>Tessarin</title>']
    for x0, y0, x1, y1, colour in rects:
        r, g, b = PALETTE[colour]
        lines.append(f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" '
                     f'fill="#{r:02x}{g:02x}{b:02x}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    images = [(16, design16(), 16)] + [(s, design32(), 32) for s in (32, 48, 64, 128, 256)]
    for size, rects, units in images:
        folder = os.path.join(here, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "tessarin.png"), "wb") as f:
            f.write(png(rasterize(rects, units, size)))
    folder = os.path.join(here, "scalable")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "tessarin.svg"), "w", encoding="utf-8") as f:
        f.write(svg(design32(), 32))


if __name__ == "__main__":
    main()
