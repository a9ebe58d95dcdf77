#!/usr/bin/env python3
"""Draws the game's icon: a fortress on a hill under a dusk sky, with a shot in flight. It writes
the page's home-screen icons (browser/icon-192.png, browser/icon-512.png) and the desktop menu's
icons (packaging/icons/fortfire-SIZE.png). Deterministic; run it again after changing the drawing."""
import math
import os
import struct
import zlib


def pixel(u, v):
    """Colour at (u, v) in [0, 1]^2, v down."""
    sky = (int(40 + 60 * v), int(60 + 70 * v), int(120 + 60 * v))
    hill = 0.78 - 0.10 * math.cos((u - 0.5) * 3.0)
    if v > hill:
        return (46, 110, 52)
    # The fortress: a keep with battlements on the hill.
    if 0.30 < u < 0.62 and 0.46 < v <= hill + 0.01:
        if v < 0.52 and int((u - 0.30) / 0.064) % 2 == 1:
            return sky
        return (120, 104, 90) if 0.43 < u < 0.49 and v > 0.62 else (168, 150, 128)
    # The shot and its trail along an arc.
    for k in range(6):
        t = k / 5.0
        cx, cy = 0.70 + 0.18 * t, 0.22 + 0.25 * t * t
        r = 0.055 if k == 5 else 0.012 + 0.006 * k
        if (u - cx) ** 2 + (v - cy) ** 2 < r * r:
            return (255, 170, 40) if k == 5 else (250, 220, 160)
    return sky


def write_png(path, size):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row.extend(pixel((x + 0.5) / size, (y + 0.5) / size))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", raw))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for size in (192, 512):
        write_png(os.path.join(here, f"icon-{size}.png"), size)
    desktop = os.path.join(os.path.dirname(here), "packaging", "icons")
    os.makedirs(desktop, exist_ok=True)
    for size in (48, 128, 256):
        write_png(os.path.join(desktop, f"fortfire-{size}.png"), size)
