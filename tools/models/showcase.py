"""The showcase scene: every model in rows on a proving ground, turned towards a target wall, with
screen labels placed where the fixed camera sees each model. The front row of stickmen, the war
machines and the helicopter are the game's own units: a firing range makes them fire their
volleys at the wall again and again."""
import math

from kit import mesh, node, instance, write, mat_vec, transpose, euler_to_mat, sub
import rig
import stickmen
import effects
import machines
from weapons import WEAPONS

WIDTH, HEIGHT = 540, 960
CAMERA_POS = [0, 15, -16.5]
CAMERA_ROT = [38, 0, 0]
FOV = 50
FACING = [0, 50, 0]  # right side towards the camera, facing the wall


def screen(p):
    v = mat_vec(transpose(euler_to_mat(CAMERA_ROT)), sub(p, CAMERA_POS))
    t = math.tan(math.radians(FOV) / 2)
    x = v[0] / (v[2] * t * WIDTH / HEIGHT)
    y = v[1] / (v[2] * t)
    return [round((x + 1) / 2 * WIDTH), round((y + 1) / 2 * HEIGHT)]


def label(text, world, size=15, colour="#1b2233", width=150):
    x, y = screen(world)
    x = min(max(x, width // 2 - 10), WIDTH - width // 2 + 10)
    return node("Label " + text, components=[
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0.5, 0.5],
         "_anchoredPosition": [x, y], "_sizeDelta": [width, 24]},
        {"type": "Text", "_text": text, "_fontSize": size, "_alignment": "MiddleCenter", "_color": colour,
         "_raycastTarget": False}])


def paths_with(tree, component, prefix=""):
    """Paths (from the template's root) of every object carrying the component type."""
    out = []
    for c in tree.get("children", []):
        if "name" not in c:
            continue
        path = prefix + c["name"]
        if any(comp["type"] == component for comp in c.get("components", [])):
            out.append(path)
        out += paths_with(c, component, path + "/")
    return out


def looping(tree, cycle):
    over = {}
    for p in ([""] if any(c["type"] == "ParticleSystem" for c in tree.get("components", [])) else []) + \
            paths_with(tree, "ParticleSystem"):
        over[p] = {"ParticleSystem": {"_looping": True, "_duration": cycle}}
    return over


def row(items, z, spacing, y=0.0):
    x0 = -spacing * (len(items) - 1) / 2
    return [(x0 + i * spacing, y, z, item) for i, item in enumerate(items)]


def scene():
    objects, labels, units = [], [], []

    def unit(name, kind, position, rotation):
        component = "TechnicUnit" if kind in machines.MACHINES else "StickmanUnit"
        return instance("units/" + kind, name, position, rotation,
                        override={"": {component: {"_defaultData": "UnitsData/" + kind}}})

    # Weapons and projectiles on a bench at the front.
    bench_z = -8.6
    objects.append(mesh("Bench", "Box", "materials/Wood", [0, 0.3, bench_z + 0.4], scale=[6.6, 0.6, 1.9]))
    for x, y, z, name in row(list(WEAPONS), bench_z, 1.05, 0.72):
        objects.append(instance("models/weapons/" + name, name, [x - 0.2, y, z], [0, 70, 0]))
    labels.append(label("weapons (front) and projectiles", [0, 0, bench_z - 0.7], 14, "#34405a", 300))
    for x, y, z, name in row(list(effects.PROJECTILES), bench_z + 0.9, 1.05, 0.9):
        objects.append(instance("models/projectiles/" + name, name, [x, y, z], [0, 70, 0]))

    # Stickmen as they stand, then aiming (and the flare gun in nuke mode), then cheering.
    idle_z, aim_z = -5.5, -2.5
    names = list(stickmen.UNITS)
    for i, (x, y, z, name) in enumerate(row(names + ["FlareGunner"], idle_z, 1.2)):
        if name == "FlareGunner":
            override = {rig.BONES["WeaponSlot"] + "/Rifle": {"active": False},
                        rig.BONES["WeaponSlot"] + "/FlareGun": {"active": True}}
            objects.append(instance("models/units/Rifleman", name, [x, y, z], FACING, override=override))
        else:
            units.append(unit(name, name, [x, y, z], FACING))
        labels.append(label(name, [x, 0, z - 0.5 - (0.55 if i % 2 else 0)]))
    for i, (x, y, z, name) in enumerate(row(names + ["FlareGunner", "Win"], aim_z, 1.2)):
        family = WEAPONS[stickmen.UNITS[name]][1] if name in stickmen.UNITS else 1
        pose = rig.win_arms() if name == "Win" else rig.aim_arms(family)
        override = {rig.BONES[b]: {"rotation": pose[b]} for b in pose}
        template = "models/units/" + (name if name in stickmen.UNITS else "Rifleman")
        if name == "FlareGunner":
            override[rig.BONES["WeaponSlot"] + "/Rifle"] = {"active": False}
            override[rig.BONES["WeaponSlot"] + "/FlareGun"] = {"active": True}
        objects.append(instance(template, name + "Aim", [x - 0.5, y, z], FACING, override=override))
    labels.append(label("aiming, nuke flare gun, win", [0, 0, aim_z - 0.6], 14, "#34405a", 300))

    # War machines, a wreck and the helicopter.
    machine_z = 2.5
    for i, (x, y, z, name) in enumerate(row(["Jeep", "Tank", "Artillery", "RocketLauncher"], machine_z, 3.4)):
        units.append(unit(name, name, [x, y, z], FACING))
        labels.append(label(name, [x, 0, z - 1.9]))
    tank = machines.tank()
    wreck = {p: {"MeshRenderer": {"_materials": ["materials/Wreck"]}} for p in paths_with(tank, "MeshRenderer")}
    back_z = 13.5
    objects.append(instance("effects/Scorch", "Scorch", [-3.2, 0, back_z]))
    objects.append(instance("models/units/Tank", "Wreck", [-3.2, 0, back_z], [0, 30, 8], override=wreck,
                            children=[instance("effects/DamageFire", "Fire", [0, 1.2, -0.9],
                                               override=looping(effects.damage_fire(), 1))]))
    labels.append(label("Wreck, fire, scorch", [-3.2, 0, back_z - 2.2], width=180))
    units.append(unit("Helicopter", "Helicopter", [2.4, 3.0, back_z], FACING))
    labels.append(label("Helicopter", [2.4, 0, back_z - 1.8]))

    # Effects against the wall, looping so the designer sees them again and again.
    fx_z = 8.0
    fx = [("Explosion", effects.explosion(), 1.2), ("BulletSpark", effects.bullet_spark(), 0.6),
          ("Dust", effects.dust(), 1.0), ("MuzzleFlash", effects.muzzle_flash(), 0.5),
          ("DamageSmoke", effects.damage_smoke(), 1.0)]
    for i, (x, y, z, (name, tree, cycle)) in enumerate(row(fx, fx_z, 2.4)):
        objects.append(instance("effects/" + name, name, [x, 0.3, z], override=looping(tree, cycle)))
        labels.append(label(name, [x, 0, z - 1.1 - (0.5 if i % 2 else 0)], 13, width=110))

    floor = node("Floor", [0, -0.5, 4], components=[{"type": "BoxCollider", "_size": [80, 1, 80]}])
    floor["layer"] = "Ground"
    wall = node("TargetWall", [0, 0, 20], children=[
        node("Wall", [0, 2.0, 0], scale=[22, 4, 0.6], components=[
            {"type": "MeshRenderer", "_mesh": "Box", "_materials": ["materials/Stone"]},
            {"type": "BoxCollider"}]),
        mesh("Ring", "Cylinder", ["#f4f4f4", "#f4f4f4"], [0, 2.1, -0.32], [90, 0, 0], [3.0, 0.02, 3.4]),
        mesh("Bull", "Cylinder", ["#e84a3a", "#e84a3a"], [0, 2.1, -0.35], [90, 0, 0], [1.2, 0.02, 1.4])])

    wall["children"][0]["layer"] = "Environment"

    canvas = node("Canvas", components=[
        {"type": "RectTransform"},
        {"type": "Canvas", "_scaleMode": "ScaleWithScreenSize", "_referenceResolution": [WIDTH, HEIGHT],
         "_matchWidthOrHeight": 0.5, "_sortOrder": 0}], children=[
        label("Fortfire models", [0, 0, 0], 26, "#ffffff")] + labels)
    canvas["layer"] = "UI"
    title = canvas["children"][0]["components"][0]
    title["_anchorMin"], title["_anchorMax"] = [0.5, 1], [0.5, 1]
    title["_anchoredPosition"], title["_sizeDelta"] = [0, -34], [400, 40]

    return {"name": "Showcase", "children": [
        {"name": "Lighting", "components": [{"type": "SceneLighting", "_skybox": "materials/SkyDay", "_fog": True,
                                             "_fogColor": "#cfe6f5", "_fogStart": 50, "_fogEnd": 160,
                                             "_ambientLight": [0.5, 0.52, 0.57]}]},
        {"name": "Sun", "rotation": [50, -35, 0],
         "components": [{"type": "Light", "_type": "Directional", "_intensity": 1.05, "_color": "#fff4e0"}]},
        {"name": "Camera", "position": CAMERA_POS, "rotation": CAMERA_ROT,
         "components": [{"type": "Camera", "_fieldOfView": FOV, "_nearClipPlane": 0.3, "_farClipPlane": 300,
                         "_clearFlags": "Skybox"}]},
        mesh("Ground", "Plane", "materials/ProvingGround", [0, 0, 4], scale=[4, 1, 4]),
        floor, wall,
        node("Range", components=[{"type": "FiringRange", "_target": {"ref": "TargetWall/Bull"}, "_interval": 3.0}],
             children=units)] + objects + [canvas]}


def build():
    return [write("scenes/Showcase", scene())]
