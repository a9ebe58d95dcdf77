"""Small building blocks for the unit, weapon and effect templates: rotations in the engine's
Euler convention (degrees, applied z, then x, then y), object nodes with primitive meshes, and
file output. Only the standard library is used."""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# Materials every model shares; the side colour is PlayerBlue (the game swaps it for EnemyRed).
TEAM = "materials/PlayerBlue"
GUN = "materials/Gunmetal"
STEEL = "materials/Steel"
WOOD = "materials/Wood"
SKIN = "materials/Skin"
TIRE = "materials/Tire"
GLASS = "materials/Glass"
OLIVE = "materials/Olive"
BOOTS = "materials/Boots"
HAZARD = "materials/Hazard"
FLARE = "materials/FlareOrange"
GLOW = "materials/Glow"
TRACER = "materials/Tracer"


# ---- vectors and rotations (3x3 matrices as row lists) ----

def add(a, b): return [a[i] + b[i] for i in range(3)]
def sub(a, b): return [a[i] - b[i] for i in range(3)]
def mul(a, s): return [a[i] * s for i in range(3)]
def dot(a, b): return sum(a[i] * b[i] for i in range(3))
def length(a): return math.sqrt(dot(a, a))
def norm(a):
    n = length(a)
    return [a[i] / n for i in range(3)]
def cross(a, b): return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mat_vec(m, v):
    return [dot(m[i], v) for i in range(3)]


def transpose(m):
    return [[m[j][i] for j in range(3)] for i in range(3)]


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def euler_to_mat(e):
    return mat_mul(rot_y(e[1]), mat_mul(rot_x(e[0]), rot_z(e[2])))


def mat_to_euler(m):
    x = math.degrees(math.asin(max(-1.0, min(1.0, -m[1][2]))))
    y = math.degrees(math.atan2(m[0][2], m[2][2]))
    z = math.degrees(math.atan2(m[1][0], m[1][1]))
    return [round(x, 2), round(y, 2), round(z, 2)]


def arc(frm, to):
    """The shortest rotation taking unit vector frm onto unit vector to."""
    frm, to = norm(frm), norm(to)
    axis = cross(frm, to)
    s, c = length(axis), dot(frm, to)
    if s < 1e-6:
        if c > 0:
            return [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
        axis = [1, 0, 0] if abs(frm[0]) < 0.9 else [0, 0, 1]
        axis = norm(cross(frm, axis))
        s, c = 0.0, -1.0
    else:
        axis = mul(axis, 1 / s)
    x, y, z = axis
    t = 1 - c
    return [[t * x * x + c, t * x * y - s * z, t * x * z + s * y],
            [t * x * y + s * z, t * y * y + c, t * y * z - s * x],
            [t * x * z - s * y, t * y * z + s * x, t * z * z + c]]


# ---- object nodes ----

def r3(v):
    return [round(float(x), 3) for x in v]


def node(name, position=None, rotation=None, scale=None, children=None, components=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if position is not None and any(abs(x) > 1e-9 for x in position):
        n["position"] = r3(position)
    if rotation is not None and any(abs(x) > 1e-9 for x in rotation):
        n["rotation"] = r3(rotation)
    if scale is not None:
        n["scale"] = r3(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(name, kind, materials, position=None, rotation=None, scale=None, children=None):
    if not isinstance(materials, list):
        materials = [materials]
    return node(name, position, rotation, scale, children,
                [{"type": "MeshRenderer", "_mesh": kind, "_materials": materials}])


def rod(name, materials, start, end, thickness):
    """A cylinder from start to end (the cylinder primitive is two tall along y)."""
    d = sub(end, start)
    mid = mul(add(start, end), 0.5)
    rot = mat_to_euler(arc([0, 1, 0], d))
    return mesh(name, "Cylinder", materials, mid, rot, [thickness, length(d) / 2, thickness])


def wheel(name, centre, diameter, width, tire=TIRE, hub=STEEL):
    """A cylinder on its side along x; the caps (slot 1) are the hubs."""
    return mesh(name, "Cylinder", [tire, hub], centre, [0, 0, 90], [diameter, width / 2, diameter])


def point(name, position, rotation=None):
    return node(name, position, rotation)


def instance(template, name=None, position=None, rotation=None, scale=None, override=None, components=None,
             children=None):
    n = {"template": template}
    if name:
        n["name"] = name
    if position is not None:
        n["position"] = r3(position)
    if rotation is not None:
        n["rotation"] = r3(rotation)
    if scale is not None:
        n["scale"] = r3(scale)
    if override:
        n["override"] = override
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def write(rel_path, doc):
    path = os.path.join(ASSETS, rel_path + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    return rel_path
