#!/usr/bin/env python3
"""Draws the interface's small sprites (white shapes, tinted by the images that show them) and
writes them as PNGs under assets/ui, with a sprite file for each. Run from anywhere:
    python3 tools/ui/make_sprites.py [--assets DIR]
Only the standard library is used, so the pictures can be remade on any machine."""
import argparse
import json
import math
import os
import struct
import zlib

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255, y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(distance):
    """Anti-aliased edge: 1 inside, 0 outside, a one-pixel ramp between."""
    return max(0.0, min(1.0, 0.5 - distance))


def white(a):
    return (255, 255, 255, int(round(a * 255)))


def rounded_rect(size, radius):
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        qx = max(abs(px - size / 2) - (size / 2 - radius), 0)
        qy = max(abs(py - size / 2) - (size / 2 - radius), 0)
        return white(coverage(math.hypot(qx, qy) - radius))
    return pixel


def circle(size):
    def pixel(x, y):
        return white(coverage(math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) - size / 2 + 1))
    return pixel


def ring(size, thickness):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
        outer = d - (size / 2 - 1)
        inner = (size / 2 - 1 - thickness) - d
        return white(coverage(max(outer, inner)))
    return pixel


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def strokes(size, lines, width):
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = min(segment_distance(px, py, *[c * size for c in line]) for line in lines)
        return white(coverage(d - width / 2))
    return pixel


SPRITES = {
    # name: (file, size, drawing)
    "RoundRect": ("round_rect.png", 64, rounded_rect(64, 14)),
    "Circle": ("circle.png", 64, circle(64)),
    "Ring": ("ring.png", 64, ring(64, 8)),
    "Check": ("check.png", 48, strokes(48, [(0.18, 0.52, 0.42, 0.76), (0.42, 0.76, 0.84, 0.26)], 6)),
    "Cross": ("cross.png", 48, strokes(48, [(0.22, 0.22, 0.78, 0.78), (0.22, 0.78, 0.78, 0.22)], 6)),
    "Arrow": ("arrow.png", 48, strokes(48, [(0.5, 0.85, 0.5, 0.2), (0.22, 0.48, 0.5, 0.2), (0.78, 0.48, 0.5, 0.2)], 6)),
}


def main():
    parser = argparse.ArgumentParser(description="Draws the interface's small sprites.")
    parser.add_argument("--assets", default=ASSETS, help="the assets folder to write into (default: assets/)")
    out = os.path.join(parser.parse_args().assets, "ui")
    os.makedirs(out, exist_ok=True)
    for name, (file, size, drawing) in SPRITES.items():
        write_png(os.path.join(out, file), size, size, drawing)
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump({"_texture": "ui/" + file}, f)
            f.write("\n")
    print("wrote", len(SPRITES), "sprites to", os.path.normpath(out))


if __name__ == "__main__":
    main()
