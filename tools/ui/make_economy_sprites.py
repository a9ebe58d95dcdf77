#!/usr/bin/env python3
"""Draws the coloured icons of the economy screens (coin, gem, ad badge, lock, settings gear,
shop, sound switches) and one shield icon per skin, and writes them as PNGs under assets/ui
with a sprite file each, plus the skins' materials and data files. Run from anywhere:
    python3 tools/ui/make_economy_sprites.py [--assets DIR]
Only the standard library is used."""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprites import coverage, write_png, segment_distance  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
UI = os.path.join(ROOT, "ui")


def use_assets(root):
    global ROOT, UI
    ROOT, UI = root, os.path.join(root, "ui")


def hexrgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def over(dst, src, a):
    """src over dst with coverage a; colours are (r, g, b, alpha 0..1)."""
    if a <= 0:
        return dst
    sa = a * src[3]
    da = dst[3] * (1 - sa)
    out_a = sa + da
    if out_a <= 0:
        return (0, 0, 0, 0)
    return tuple((src[i] * sa + dst[i] * da) / out_a for i in range(3)) + (out_a,)


def render(size, layers):
    """layers: list of (distance function (px, py) -> signed distance in pixels, colour fn or colour)."""
    def pixel(x, y):
        c = (0, 0, 0, 0)
        px, py = x + 0.5, y + 0.5
        for dist, colour in layers:
            a = coverage(dist(px, py))
            if a > 0:
                col = colour(px, py) if callable(colour) else colour
                c = over(c, col, a)
        return (int(round(c[0])), int(round(c[1])), int(round(c[2])), int(round(c[3] * 255)))
    return pixel


def rgba(h, a=1.0):
    return hexrgb(h) + (a,)


def disc(cx, cy, r):
    return lambda px, py: math.hypot(px - cx, py - cy) - r


def ring_d(cx, cy, r, t):
    return lambda px, py: abs(math.hypot(px - cx, py - cy) - r) - t / 2


def box(cx, cy, hw, hh, radius=0):
    def d(px, py):
        qx = abs(px - cx) - (hw - radius)
        qy = abs(py - cy) - (hh - radius)
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - radius
    return d


def polygon(points):
    def d(px, py):
        inside = False
        best = 1e9
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            best = min(best, segment_distance(px, py, ax, ay, bx, by))
            if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
                inside = not inside
        return -best if inside else best
    return d


def stroke(lines, width):
    return lambda px, py: min(segment_distance(px, py, *l) for l in lines) - width / 2


def union(*ds):
    return lambda px, py: min(d(px, py) for d in ds)


def subtract(a, b):
    return lambda px, py: max(a(px, py), -b(px, py))


def vertical(top, bottom, size):
    t, b = rgba(top), rgba(bottom)
    return lambda px, py: tuple(t[i] + (b[i] - t[i]) * (py / size) for i in range(3)) + (1.0,)


def coin(s):
    c = s / 2
    return render(s, [
        (disc(c, c + 2, c - 3), rgba("#b8740a")),
        (disc(c, c, c - 3), vertical("#ffe27a", "#f5a623", s)),
        (ring_d(c, c, c * 0.66, 3), rgba("#d88912")),
        (box(c, c, 3.5, c * 0.38, 2), rgba("#fff6c8")),
    ])


def gem(s):
    top, mid, bot = s * 0.18, s * 0.40, s * 0.88
    outline = polygon([(s * 0.28, top), (s * 0.72, top), (s * 0.92, mid), (s * 0.5, bot), (s * 0.08, mid)])
    facet = polygon([(s * 0.28, top), (s * 0.72, top), (s * 0.62, mid), (s * 0.38, mid)])
    left = polygon([(s * 0.08, mid), (s * 0.38, mid), (s * 0.5, bot)])
    return render(s, [
        (outline, rgba("#7b2ff7")),
        (left, rgba("#9d5cff")),
        (facet, rgba("#d8b8ff")),
        (stroke([(s * 0.30, s * 0.26, s * 0.40, s * 0.26)], 3), rgba("#ffffff", 0.9)),
    ])


def ad_badge(s):
    c = s / 2
    play = polygon([(s * 0.40, s * 0.30), (s * 0.40, s * 0.70), (s * 0.72, s * 0.5)])
    return render(s, [
        (box(c, c, c - 2, c * 0.72, s * 0.16), rgba("#ffffff")),
        (play, rgba("#2ecc71")),
    ])


def lock(s):
    c = s / 2
    return render(s, [
        (ring_d(c, s * 0.40, s * 0.20, s * 0.09), rgba("#dfe6ee")),
        (box(c, s * 0.64, s * 0.32, s * 0.24, s * 0.07), rgba("#dfe6ee")),
        (disc(c, s * 0.60, s * 0.07), rgba("#566573")),
        (box(c, s * 0.70, s * 0.03, s * 0.08), rgba("#566573")),
    ])


def gear(s):
    c = s / 2
    teeth = [box(c + math.cos(a) * s * 0.36, c + math.sin(a) * s * 0.36, s * 0.08, s * 0.08, 2)
             for a in [i * math.pi / 4 for i in range(8)]]
    body = union(disc(c, c, s * 0.32), *teeth)
    return render(s, [(subtract(body, disc(c, c, s * 0.14)), rgba("#ffffff"))])


def shop(s):
    """A folded shirt: the skin shop."""
    shirt = polygon([(s * 0.30, s * 0.18), (s * 0.42, s * 0.18), (s * 0.5, s * 0.27), (s * 0.58, s * 0.18),
                     (s * 0.70, s * 0.18), (s * 0.92, s * 0.36), (s * 0.82, s * 0.50), (s * 0.72, s * 0.44),
                     (s * 0.72, s * 0.86), (s * 0.28, s * 0.86), (s * 0.28, s * 0.44), (s * 0.18, s * 0.50),
                     (s * 0.08, s * 0.36)])
    return render(s, [(shirt, rgba("#ffffff"))])


def speaker(s):
    body = polygon([(s * 0.14, s * 0.38), (s * 0.32, s * 0.38), (s * 0.54, s * 0.18), (s * 0.54, s * 0.82),
                    (s * 0.32, s * 0.62), (s * 0.14, s * 0.62)])
    waves = lambda px, py: max(ring_d(s * 0.5, s * 0.5, s * 0.26, s * 0.07)(px, py), s * 0.62 - px)
    return render(s, [(body, rgba("#ffffff")), (waves, rgba("#ffffff"))])


def note(s):
    return render(s, [
        (disc(s * 0.32, s * 0.74, s * 0.13), rgba("#ffffff")),
        (disc(s * 0.72, s * 0.64, s * 0.13), rgba("#ffffff")),
        (box(s * 0.42, s * 0.46, s * 0.035, s * 0.28), rgba("#ffffff")),
        (box(s * 0.82, s * 0.36, s * 0.035, s * 0.28), rgba("#ffffff")),
        (polygon([(s * 0.39, s * 0.16), (s * 0.85, s * 0.08), (s * 0.85, s * 0.24), (s * 0.39, s * 0.32)]),
         rgba("#ffffff")),
    ])


def phone(s):
    return render(s, [
        (box(s * 0.5, s * 0.5, s * 0.2, s * 0.34, s * 0.06), rgba("#ffffff")),
        (box(s * 0.5, s * 0.46, s * 0.14, s * 0.24, 2), rgba("#000000", 0.0) if False else rgba("#34495e")),
        (stroke([(s * 0.12, s * 0.36, s * 0.2, s * 0.5), (s * 0.2, s * 0.5, s * 0.12, s * 0.64)], 3), rgba("#ffffff")),
        (stroke([(s * 0.88, s * 0.36, s * 0.8, s * 0.5), (s * 0.8, s * 0.5, s * 0.88, s * 0.64)], 3), rgba("#ffffff")),
    ])


def aim(s):
    """The aiming-aid switch: the dotted arc of a shot falling on a target."""
    dots = []
    for i in range(6):
        a = math.pi * (0.95 - 0.13 * i)
        dots.append(disc(s * 0.5 + math.cos(a) * s * 0.36, s * 0.72 - math.sin(a) * s * 0.42 + s * 0.12,
                         s * (0.035 + 0.006 * i)))
    target = union(ring_d(s * 0.78, s * 0.74, s * 0.14, s * 0.06), disc(s * 0.78, s * 0.74, s * 0.05))
    return render(s, [(union(*dots), rgba("#ffffff")), (target, rgba("#ff6b4a"))])


def star(s):
    c = s / 2
    pts = []
    for i in range(10):
        r = s * (0.46 if i % 2 == 0 else 0.2)
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((c + math.cos(a) * r, c + 0.04 * s + math.sin(a) * r))
    return render(s, [(polygon(pts), rgba("#ffd23f"))])


def sun(s):
    """The shadows switch: a sun over the long shadow it throws."""
    c = s * 0.42
    rays = []
    for i in range(8):
        a = i * math.pi / 4
        dx, dy = math.cos(a), math.sin(a)
        px, py = -dy * s * 0.045, dx * s * 0.045
        inner, outer = s * 0.22, s * 0.34
        rays.append(polygon([(c + dx * inner + px, c + dy * inner + py), (c + dx * outer, c + dy * outer),
                             (c + dx * inner - px, c + dy * inner - py)]))
    shadow = polygon([(s * 0.5, s * 0.86), (s * 0.94, s * 0.8), (s * 0.94, s * 0.9), (s * 0.5, s * 0.94)])
    return render(s, [(shadow, rgba("#000000", 0.45)), (union(*rays), rgba("#ffd23f")),
                      (disc(c, c, s * 0.17), rgba("#ffd23f"))])


def shield(s, primary, secondary, pattern):
    c = s / 2
    outline = polygon([(s * 0.14, s * 0.14), (s * 0.86, s * 0.14), (s * 0.86, s * 0.50), (s * 0.5, s * 0.90),
                       (s * 0.14, s * 0.50)])
    inner = polygon([(s * 0.22, s * 0.21), (s * 0.78, s * 0.21), (s * 0.78, s * 0.48), (s * 0.5, s * 0.80),
                     (s * 0.22, s * 0.48)])
    p, q = rgba(primary), rgba(secondary)

    def fill(px, py):
        if pattern == "stripe":
            return q if abs(px - c) < s * 0.08 else p
        if pattern == "chevron":
            return q if abs((py - s * 0.30) - abs(px - c) * 0.8) < s * 0.07 else p
        if pattern == "camo":
            blobs = [(0.35, 0.32, 0.09), (0.62, 0.40, 0.1), (0.44, 0.58, 0.08), (0.66, 0.26, 0.06)]
            return q if any(math.hypot(px - bx * s, py - by * s) < br * s for bx, by, br in blobs) else p
        if pattern == "star":
            return p
        return p

    layers = [(outline, rgba("#1f2a36")), (inner, fill)]
    if pattern == "star":
        pts = []
        for i in range(10):
            r = s * (0.17 if i % 2 == 0 else 0.075)
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((c + math.cos(a) * r, s * 0.44 + math.sin(a) * r))
        layers.append((polygon(pts), q))
    layers.append((stroke([(s * 0.28, s * 0.27, s * 0.45, s * 0.27)], 3), rgba("#ffffff", 0.6)))
    return render(s, layers)


def glow(s):
    """A soft white spot fading to nothing at its rim: the light behind the shop's turntable."""
    def pixel(x, y):
        d = math.hypot(x + 0.5 - s / 2, y + 0.5 - s / 2) / (s / 2)
        a = max(0.0, 1.0 - d) ** 1.5
        return (255, 255, 255, int(round(a * 255)))
    return pixel


def play(s):
    """Resume: a rounded triangle pointing right."""
    tri = polygon([(s * 0.30, s * 0.18), (s * 0.82, s * 0.5), (s * 0.30, s * 0.82)])
    return render(s, [(lambda px, py: tri(px, py) - s * 0.03, rgba("#ffffff"))])


def pause(s):
    """Two upright bars."""
    return render(s, [(union(box(s * 0.35, s * 0.5, s * 0.1, s * 0.3, s * 0.04),
                             box(s * 0.65, s * 0.5, s * 0.1, s * 0.3, s * 0.04)), rgba("#ffffff"))])


def home(s):
    """Back to the menu: a house with a door."""
    roof = polygon([(s * 0.5, s * 0.12), (s * 0.90, s * 0.48), (s * 0.10, s * 0.48)])
    walls = box(s * 0.5, s * 0.64, s * 0.27, s * 0.22, s * 0.03)
    door = box(s * 0.5, s * 0.74, s * 0.08, s * 0.13, s * 0.02)
    return render(s, [(subtract(union(roof, walls), door), rgba("#ffffff"))])


def rounded(width, height, radius):
    """A white rounded rectangle drawn at the proportions it is shown at, so its corners stay round."""
    return render(max(width, height), [(box(width / 2, height / 2, width / 2 - 1, height / 2 - 1, radius),
                                        rgba("#ffffff"))])


SHAPES = {
    # name: (file, width, height, radius)
    "Card": ("card.png", 256, 256, 28),
    "Pill": ("pill.png", 256, 72, 34),
    "Tab": ("tab.png", 256, 128, 30),
}

ICONS = {
    "Coin": ("coin.png", 64, coin(64)),
    "Gem": ("gem.png", 64, gem(64)),
    "AdBadge": ("ad_badge.png", 64, ad_badge(64)),
    "Lock": ("lock.png", 64, lock(64)),
    "Gear": ("gear.png", 64, gear(64)),
    "Shop": ("shop.png", 64, shop(64)),
    "Speaker": ("speaker.png", 64, speaker(64)),
    "Note": ("note.png", 64, note(64)),
    "Phone": ("phone.png", 64, phone(64)),
    "Aim": ("aim.png", 64, aim(64)),
    "Star": ("star.png", 64, star(64)),
    "Sun": ("sun.png", 64, sun(64)),
    "Glow": ("glow.png", 128, glow(128)),
    "Play": ("play.png", 64, play(64)),
    "Pause": ("pause.png", 64, pause(64)),
    "Home": ("home.png", 64, home(64)),
}

# id, file name, display colour, secondary colour, icon pattern, unlock type, wins, price
SKINS = [
    ("classic", "Classic", "#3a7bd5", "#9cc3f5", "stripe", "Default", 0, 0),
    ("jungle", "Jungle", "#4c8c3a", "#2f5a24", "camo", "Ad", 0, 0),
    ("desert", "Desert", "#d8b26e", "#a57d3c", "camo", "Ad", 0, 0),
    ("crimson", "Crimson", "#c0392b", "#f1948a", "chevron", "Progressive", 2, 0),
    ("arctic", "Arctic", "#dfeef7", "#7fb3d5", "chevron", "Progressive", 4, 0),
    ("golden", "Golden", "#f1c40f", "#b7950b", "star", "Progressive", 7, 0),
    ("midnight", "Midnight", "#2c3e50", "#5dade2", "stripe", "Soft", 0, 100),
    ("royal", "Royal", "#8e44ad", "#f4d03f", "star", "Soft", 0, 150),
    ("lava", "Lava", "#e67e22", "#7b241c", "chevron", "Soft", 0, 250),
]


def write_sprite(name, file, size, drawing):
    write_png(os.path.join(UI, file), size, size, drawing)
    with open(os.path.join(UI, name + ".json"), "w") as f:
        json.dump({"_texture": "ui/" + file}, f)
        f.write("\n")


def write_shape(name, file, width, height, radius):
    full = rounded(width, height, radius)
    write_png(os.path.join(UI, file), width, height, full)
    with open(os.path.join(UI, name + ".json"), "w") as f:
        json.dump({"_texture": "ui/" + file}, f)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description="Draws the economy's icons and writes the skins.")
    parser.add_argument("--assets", default=ROOT, help="the assets folder to write into (default: assets/)")
    use_assets(parser.parse_args().assets)
    os.makedirs(UI, exist_ok=True)
    for name, (file, width, height, radius) in SHAPES.items():
        write_shape(name, file, width, height, radius)
    for name, (file, size, drawing) in ICONS.items():
        write_sprite(name, file, size, drawing)
    os.makedirs(os.path.join(ROOT, "Skins"), exist_ok=True)
    os.makedirs(os.path.join(UI, "skins"), exist_ok=True)
    for order, (skin_id, name, colour, secondary, pattern, unlock, wins, price) in enumerate(SKINS):
        write_sprite("skins/" + name, "skins/" + name.lower() + ".png", 96, shield(96, colour, secondary, pattern))
        with open(os.path.join(ROOT, "materials", "Skin" + name + ".json"), "w") as f:
            json.dump({"_color": colour}, f)
            f.write("\n")
        data = {"_id": skin_id, "_icon": "ui/skins/" + name, "_material": "materials/Skin" + name,
                "_unlockType": unlock}
        if wins:
            data["_unlockLevels"] = wins
        if price:
            data["_price"] = price
        # The number keeps the catalogue (file-name) order the shop pages follow.
        with open(os.path.join(ROOT, "Skins", "%02d_%s.json" % (order + 1, name)), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
    print("wrote", len(ICONS), "icons and", len(SKINS), "skins under", os.path.normpath(ROOT))


if __name__ == "__main__":
    main()
