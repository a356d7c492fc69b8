#!/usr/bin/env python3
"""Draws update.png, the 512 x 512 icon of the Update button: a cartridge chip
with pins on both sides and an upward arrow over it. Only the standard library
is used (zlib for the PNG stream), so the picture can be rebuilt anywhere:

    python3 src/images/make-update-png.py src/images/update.png
"""
import struct
import sys
import zlib

SIZE = 512
SUPER = 4  # samples per pixel side, for smooth edges

CHIP = (46, 52, 64)
CHIP_EDGE = (90, 100, 118)
PIN = (196, 160, 72)
ARROW = (58, 170, 88)
ARROW_EDGE = (30, 110, 52)


def in_rounded_rect(x, y, x0, y0, x1, y1, r):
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


# Arrow: a head and a shaft, pointing up, centred over the chip.
ARROW_OUTER = [(256, 40), (420, 230), (322, 230), (322, 420), (190, 420), (190, 230), (92, 230)]
ARROW_INNER = [(256, 62), (392, 218), (310, 218), (310, 408), (202, 408), (202, 218), (120, 218)]


def sample(x, y):
    """Colour (r, g, b, a) at a point of the 512 x 512 canvas."""
    if in_polygon(x, y, ARROW_INNER):
        return ARROW + (255,)
    if in_polygon(x, y, ARROW_OUTER):
        return ARROW_EDGE + (255,)
    if in_rounded_rect(x, y, 120, 150, 392, 470, 28):
        if in_rounded_rect(x, y, 132, 162, 380, 458, 20):
            return CHIP + (255,)
        return CHIP_EDGE + (255,)
    # Eight pins on each side of the chip.
    for i in range(8):
        py = 172 + i * 38
        if py <= y <= py + 20 and (64 <= x <= 120 or 392 <= x <= 448):
            return PIN + (255,)
    return (0, 0, 0, 0)


def render():
    rows = []
    step = 1.0 / SUPER
    for py in range(SIZE):
        row = bytearray([0])  # filter type None
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    r, g, b, a = sample(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SUPER * SUPER
            alpha = acc[3] // n
            if acc[3]:
                row += bytes((acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], alpha))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "update.png"
    ihdr = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(render(), 9)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
