#!/usr/bin/env python3
"""Writes assets/models/Tank.gltf: a low-poly toy tank (hull, turret, barrel) with flat faces,
a colour per part and painted tracks, as a modelling tool would export it (glTF axes: +y up,
+z the tank's front, +x its left):
    python3 tools/make_tank_model.py [--assets DIR]"""
import argparse, base64, json, struct
from pathlib import Path

parser = argparse.ArgumentParser(description="Writes models/Tank.gltf.")
parser.add_argument("--assets", type=Path, default=Path(__file__).resolve().parent.parent / "assets",
                    help="the assets folder to write into (default: assets/)")
out = parser.parse_args().assets / "models/Tank.gltf"

def box(cx, cy, cz, sx, sy, sz, colour=None):
    """A box as 12 triangles with unshared corners and face normals."""
    hx, hy, hz = sx / 2, sy / 2, sz / 2
    faces = [((1, 0, 0), [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)]),
             ((-1, 0, 0), [(-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)]),
             ((0, 1, 0), [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)]),
             ((0, -1, 0), [(-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)]),
             ((0, 0, 1), [(1, -1, 1), (1, 1, 1), (-1, 1, 1), (-1, -1, 1)]),
             ((0, 0, -1), [(-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1)])]
    pos, nrm, col, idx = [], [], [], []
    for n, corners in faces:
        base = len(pos)
        for c in corners:
            pos.append((cx + c[0] * hx, cy + c[1] * hy, cz + c[2] * hz))
            nrm.append(n)
            if colour:
                col.append(colour)
        idx += [base, base + 2, base + 1, base, base + 3, base + 2]
    return pos, nrm, col, idx

def fix_winding(pos, nrm, idx):
    """Counter-clockwise about the outward normal, as glTF wants."""
    out = []
    for k in range(0, len(idx), 3):
        a, b, c = (pos[i] for i in idx[k:k + 3])
        u = [b[j] - a[j] for j in range(3)]
        v = [c[j] - a[j] for j in range(3)]
        cross = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        n = nrm[idx[k]]
        if sum(cross[j] * n[j] for j in range(3)) < 0:
            out += [idx[k], idx[k + 2], idx[k + 1]]
        else:
            out += idx[k:k + 3]
    return out

def merge(*parts):
    pos, nrm, col, idx = [], [], [], []
    for p, n, c, i in parts:
        base = len(pos)
        pos += p; nrm += n; col += c
        idx += [base + x for x in i]
    return pos, nrm, col, idx

doc = {"asset": {"version": "2.0", "generator": "fortfire make_tank_model.py"},
       "buffers": [], "bufferViews": [], "accessors": [], "meshes": [], "nodes": [],
       "materials": [
           {"name": "Armour", "pbrMetallicRoughness": {"baseColorFactor": [0.16, 0.3, 0.08, 1]}},
           {"name": "Tracks", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}},
           {"name": "Metal", "pbrMetallicRoughness": {"baseColorFactor": [0.05, 0.05, 0.06, 1]}}]}
blob = bytearray()

def accessor(values, fmt, ctype, kind, count, target):
    global blob
    while len(blob) % 4:
        blob.append(0)
    offset = len(blob)
    blob += struct.pack("<" + fmt * len(values), *values)
    doc["bufferViews"].append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob) - offset, "target": target})
    acc = {"bufferView": len(doc["bufferViews"]) - 1, "componentType": ctype, "count": count, "type": kind}
    doc["accessors"].append(acc)
    return len(doc["accessors"]) - 1, acc

def primitive(part, material):
    pos, nrm, col, idx = part
    idx = fix_winding(pos, nrm, idx)
    p, acc = accessor([v for q in pos for v in q], "f", 5126, "VEC3", len(pos), 34962)
    acc["min"] = [min(q[j] for q in pos) for j in range(3)]
    acc["max"] = [max(q[j] for q in pos) for j in range(3)]
    n, _ = accessor([v for q in nrm for v in q], "f", 5126, "VEC3", len(nrm), 34962)
    attributes = {"POSITION": p, "NORMAL": n}
    if col:
        c, _ = accessor([v for q in col for v in q], "f", 5126, "VEC4", len(col), 34962)
        attributes["COLOR_0"] = c
    i, _ = accessor(idx, "H", 5123, "SCALAR", len(idx), 34963)
    return {"attributes": attributes, "indices": i, "material": material}

tread = (0.02, 0.02, 0.02, 1)
hull = [primitive(box(0, 0.45, 0, 1.6, 0.5, 2.4), 0),
        primitive(merge(box(0.95, 0.25, 0, 0.35, 0.5, 2.6, tread), box(-0.95, 0.25, 0, 0.35, 0.5, 2.6, tread)), 1)]
turret = [primitive(box(0, 0, 0, 1.0, 0.45, 1.1), 0)]
barrel = [primitive(box(0, 0, 0.7, 0.16, 0.16, 1.4), 2)]
doc["meshes"] = [{"name": "HullMesh", "primitives": hull}, {"name": "TurretMesh", "primitives": turret},
                 {"name": "BarrelMesh", "primitives": barrel}]
doc["nodes"] = [{"name": "Tank", "mesh": 0, "children": [1]},
                {"name": "Turret", "mesh": 1, "translation": [0, 0.92, -0.15], "children": [2]},
                {"name": "Barrel", "mesh": 2, "translation": [0, 0.05, 0.45]}]
doc["scenes"] = [{"nodes": [0]}]
doc["scene"] = 0
doc["buffers"] = [{"byteLength": len(blob), "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}]

out.parent.mkdir(parents=True, exist_ok=True)
out.write_text(json.dumps(doc, indent=1) + "\n")
print(f"wrote {out}")
