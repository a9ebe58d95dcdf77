#!/usr/bin/env python3
"""Draws the tutorial's pictures: the pointing hand the lessons show (white with a dark outline,
so it reads over grass, sky and buttons alike) and the soft ring of its press. Writes PNGs under
assets/ui, with a sprite file for each. Run from anywhere:
    python3 tools/ui/make_tutorial_sprites.py [--assets DIR]
Only the standard library is used."""
import argparse
import json
import math
import os

from make_sprites import write_png  # the one PNG writer of the interface tools

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "ui")

# Where the tip of the index finger lies in the hand picture, as a pivot (x right, y up, 0..1):
# the scene puts the finger element's pivot here, so the tip is what lands on a target.
FINGER_TIP = (0.40, 0.95)


def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) - r


def box(px, py, cx, cy, hx, hy, r):
    qx = abs(px - cx) - (hx - r)
    qy = abs(py - cy) - (hy - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def hand_distance(px, py):
    """Signed distance to the hand in a 128 x 128 picture, y from the top: a pointing index
    finger, three folded fingers, a thumb and the palm with a cuff."""
    tip_x, tip_y = FINGER_TIP[0] * 128, (1 - FINGER_TIP[1]) * 128
    parts = [
        capsule(px, py, tip_x, tip_y + 9, tip_x, 64, 9),          # index finger
        capsule(px, py, 62, 58, 64, 70, 8.5),                     # middle, folded
        capsule(px, py, 78, 62, 80, 74, 8),                       # ring, folded
        capsule(px, py, 93, 68, 94, 80, 7),                       # little, folded
        capsule(px, py, 34, 82, 24, 66, 7.5),                     # thumb
        box(px, py, 64, 88, 31, 22, 12),                          # palm
        box(px, py, 67, 115, 24, 9, 3),                           # cuff
    ]
    return min(parts)


def hand(x, y):
    samples = []
    for sx in (0.25, 0.75):
        for sy in (0.25, 0.75):
            samples.append(hand_distance(x + sx, y + sy))
    fill = sum(1 for d in samples if d < -2.6) / 4.0
    shape = sum(1 for d in samples if d < 0) / 4.0
    if shape == 0:
        return (0, 0, 0, 0)
    # Inside: a warm white; the outer 2.6 px: a dark slate outline.
    outline = (44, 62, 80)
    inside = (255, 250, 244)
    r = round(outline[0] + (inside[0] - outline[0]) * fill / shape)
    g = round(outline[1] + (inside[1] - outline[1]) * fill / shape)
    b = round(outline[2] + (inside[2] - outline[2]) * fill / shape)
    return (r, g, b, round(255 * shape))


def press_ring(x, y):
    size = 96
    d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
    edge = abs(d - (size / 2 - 6)) - 4
    a = max(0.0, min(1.0, 0.5 - edge))
    return (255, 255, 255, round(a * 255))


SPRITES = {
    "Finger": ("finger.png", 128, hand),
    "PressRing": ("press_ring.png", 96, press_ring),
}


def main():
    global OUT
    parser = argparse.ArgumentParser(description="Draws the tutorial's sprites.")
    parser.add_argument("--assets", help="the assets folder to write into (default: this project's)")
    args = parser.parse_args()
    if args.assets:
        OUT = os.path.join(args.assets, "ui")
    os.makedirs(OUT, exist_ok=True)
    for name, (file, size, drawing) in SPRITES.items():
        write_png(os.path.join(OUT, file), size, size, drawing)
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump({"_texture": "ui/" + file}, f)
            f.write("\n")
    print("wrote", len(SPRITES), "sprites to", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
