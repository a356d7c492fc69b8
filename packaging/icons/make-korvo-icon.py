#!/usr/bin/env python3
"""Draws the program's icon for the desktop menu: a cartridge with a yellow
label carrying a "K" and gold contacts along its lower edge. The same shapes
are written as a scalable SVG and rasterised into PNGs at the sizes desktops
look for. Only the standard library is used (zlib for the PNG stream), so the
pictures can be rebuilt anywhere:

    python3 packaging/icons/make-korvo-icon.py packaging/icons
"""
import os
import struct
import sys
import zlib

VIEW = 256  # the drawing's own coordinate system, VIEW x VIEW
PNG_SIZES = (16, 24, 32, 48, 64, 128, 256)

BODY_EDGE = (30, 38, 60)
BODY = (58, 72, 108)
GRIP = (44, 55, 84)
LABEL = (240, 200, 82)
LETTER = (40, 44, 58)
SLOT = (22, 26, 36)
CONTACT = (214, 170, 70)


def rrect(x0, y0, x1, y1, r, colour):
    return ("rrect", (x0, y0, x1, y1, r), colour)


def poly(points, colour):
    return ("poly", points, colour)


# Painted in order: a later shape covers an earlier one.
SHAPES = [
    rrect(36, 16, 220, 240, 22, BODY_EDGE),
    rrect(44, 24, 212, 232, 16, BODY),
]
# Grip ridges across the top of the shell.
SHAPES += [rrect(84, y, 172, y + 5, 2.5, GRIP) for y in (32, 42)]
SHAPES += [
    rrect(62, 56, 194, 166, 10, LABEL),
    # The "K": a stem and two arms meeting at its middle.
    poly([(94, 74), (114, 74), (114, 148), (94, 148)], LETTER),
    poly([(110, 106), (146, 74), (172, 74), (124, 118)], LETTER),
    poly([(110, 116), (126, 102), (172, 148), (146, 148)], LETTER),
    rrect(62, 186, 194, 226, 6, SLOT),
]
# Seven contacts in the slot.
SHAPES += [rrect(72 + i * 17, 194, 82 + i * 17, 226, 2, CONTACT) for i in range(7)]


def in_rrect(x, y, geometry):
    x0, y0, x1, y1, r = geometry
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def sample(x, y):
    """Colour (r, g, b, a) at a point of the VIEW x VIEW drawing."""
    for kind, geometry, colour in reversed(SHAPES):
        hit = in_rrect(x, y, geometry) if kind == "rrect" else in_polygon(x, y, geometry)
        if hit:
            return colour + (255,)
    return (0, 0, 0, 0)


def render(size):
    # More samples per pixel for the small sizes, where every edge pixel shows.
    supersample = max(4, 64 // size)
    scale = VIEW / size
    step = 1.0 / supersample
    n = supersample * supersample
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter type None
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(supersample):
                for sx in range(supersample):
                    r, g, b, a = sample((px + (sx + 0.5) * step) * scale, (py + (sy + 0.5) * step) * scale)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            if acc[3]:
                row += bytes((acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], acc[3] // n))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(size):
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(render(size), 9))
            + chunk(b"IEND", b""))


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def svg():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (VIEW, VIEW, VIEW, VIEW)]
    for kind, geometry, colour in SHAPES:
        if kind == "rrect":
            x0, y0, x1, y1, r = geometry
            lines.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
                         % (x0, y0, x1 - x0, y1 - y0, r, hex_colour(colour)))
        else:
            points = " ".join("%g,%g" % p for p in geometry)
            lines.append('  <polygon points="%s" fill="%s"/>' % (points, hex_colour(colour)))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(out, "korvo.svg"), "w", encoding="utf-8") as f:
        f.write(svg())
    for size in PNG_SIZES:
        with open(os.path.join(out, "korvo-%d.png" % size), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
