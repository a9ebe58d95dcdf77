"""Hand-held weapons. Each has its grip at the origin, points along +z, and ends its barrel in
a "Muzzle" child. `GRIPS` says where the off hand holds it (None: one-handed) and which pose
family ("WeaponNum") the figure uses with it."""
from kit import GUN, STEEL, WOOD, OLIVE, FLARE, TEAM, HAZARD, mesh, node, point, rod, write

# The figures are small on a phone screen: weapons are drawn a little larger than life.
SCALE = 1.3


def rifle():
    return node("Rifle", scale=[SCALE] * 3, children=[
        mesh("Receiver", "Box", GUN, [0, 0.03, 0.12], scale=[0.06, 0.09, 0.42]),
        mesh("Stock", "Box", WOOD, [0, 0.0, -0.17], [8, 0, 0], [0.055, 0.11, 0.2]),
        mesh("Handguard", "Box", WOOD, [0, 0.02, 0.36], scale=[0.07, 0.07, 0.18]),
        mesh("Magazine", "Box", GUN, [0, -0.07, 0.16], [-12, 0, 0], [0.045, 0.13, 0.06]),
        rod("Barrel", GUN, [0, 0.04, 0.44], [0, 0.04, 0.66], 0.028),
        point("Muzzle", [0, 0.04, 0.67]),
    ])


def machine_gun():
    return node("MachineGun", scale=[SCALE] * 3, children=[
        mesh("Receiver", "Box", GUN, [0, 0.04, 0.12], scale=[0.1, 0.13, 0.5]),
        mesh("Stock", "Box", GUN, [0, 0.01, -0.2], scale=[0.07, 0.12, 0.2]),
        mesh("Ammo", "Box", OLIVE, [-0.09, -0.02, 0.14], scale=[0.09, 0.14, 0.16]),
        mesh("Handle", "Box", GUN, [0, 0.14, 0.16], scale=[0.03, 0.06, 0.12]),
        rod("Jacket", STEEL, [0, 0.05, 0.36], [0, 0.05, 0.66], 0.075),
        rod("Barrel", GUN, [0, 0.05, 0.36], [0, 0.05, 0.88], 0.04),
        rod("BipodL", GUN, [-0.03, 0.02, 0.6], [-0.07, -0.18, 0.66], 0.018),
        rod("BipodR", GUN, [0.03, 0.02, 0.6], [0.07, -0.18, 0.66], 0.018),
        point("Muzzle", [0, 0.05, 0.89]),
    ])


def grenade_launcher():
    return node("GrenadeLauncher", scale=[SCALE] * 3, children=[
        mesh("Frame", "Box", GUN, [0, 0.04, 0.05], scale=[0.07, 0.1, 0.3]),
        mesh("Stock", "Box", WOOD, [0, 0.0, -0.2], scale=[0.06, 0.12, 0.2]),
        rod("Drum", HAZARD, [0, 0.03, 0.02], [0, 0.03, 0.2], 0.2),
        rod("Tube", GUN, [0, 0.08, 0.18], [0, 0.08, 0.52], 0.15),
        rod("Rim", STEEL, [0, 0.08, 0.5], [0, 0.08, 0.56], 0.17),
        mesh("Sight", "Box", GUN, [0, 0.18, 0.3], scale=[0.03, 0.05, 0.06]),
        point("Muzzle", [0, 0.08, 0.57]),
    ])


def bazooka():
    # Rests on the shoulder: the tube runs above and behind the grip.
    return node("Bazooka", scale=[SCALE] * 3, children=[
        mesh("Grip", "Box", GUN, [0, 0.06, 0.02], scale=[0.05, 0.12, 0.06]),
        rod("Tube", OLIVE, [0, 0.16, -0.5], [0, 0.16, 0.55], 0.15),
        rod("Band", TEAM, [0, 0.16, 0.12], [0, 0.16, 0.2], 0.165),
        mesh("Flare", "Cone", [GUN, GUN], [0, 0.16, -0.55], [90, 0, 0], [0.22, 0.12, 0.22]),
        rod("Rim", GUN, [0, 0.16, 0.52], [0, 0.16, 0.58], 0.18),
        mesh("Sight", "Box", GUN, [-0.09, 0.2, 0.18], scale=[0.03, 0.07, 0.03]),
        point("Muzzle", [0, 0.16, 0.6]),
    ])


def sniper_rifle():
    return node("SniperRifle", scale=[SCALE] * 3, children=[
        mesh("Receiver", "Box", GUN, [0, 0.03, 0.1], scale=[0.05, 0.08, 0.36]),
        mesh("Stock", "Box", WOOD, [0, -0.01, -0.22], [6, 0, 0], [0.05, 0.11, 0.28]),
        mesh("Forend", "Box", WOOD, [0, 0.01, 0.38], scale=[0.055, 0.06, 0.3]),
        rod("Barrel", GUN, [0, 0.04, 0.3], [0, 0.04, 1.02], 0.022),
        rod("Scope", GUN, [0, 0.12, 0.0], [0, 0.12, 0.3], 0.055),
        rod("Lens", STEEL, [0, 0.12, 0.3], [0, 0.12, 0.34], 0.075),
        mesh("Mount", "Box", GUN, [0, 0.085, 0.15], scale=[0.025, 0.04, 0.12]),
        point("Muzzle", [0, 0.04, 1.03]),
    ])


def flare_gun():
    return node("FlareGun", scale=[SCALE] * 3, children=[
        mesh("Grip", "Box", FLARE, [0, -0.03, -0.02], [-15, 0, 0], [0.05, 0.12, 0.06]),
        mesh("Frame", "Box", FLARE, [0, 0.05, 0.04], scale=[0.06, 0.06, 0.14]),
        rod("Barrel", [FLARE, GUN], [0, 0.06, 0.04], [0, 0.06, 0.24], 0.075),
        point("Muzzle", [0, 0.06, 0.25]),
    ])


# name -> (builder, pose family, off-hand grip along the weapon, off-hand grip height)
WEAPONS = {
    "Rifle": (rifle, 0, 0.27, 0.0),
    "FlareGun": (flare_gun, 1, None, 0.0),
    "MachineGun": (machine_gun, 2, 0.3, 0.0),
    "GrenadeLauncher": (grenade_launcher, 3, 0.3, 0.0),
    "Bazooka": (bazooka, 4, 0.26, 0.09),
    "SniperRifle": (sniper_rifle, 5, 0.3, 0.0),
}


def build():
    paths = []
    for name, (builder, _, _, _) in WEAPONS.items():
        paths.append(write("models/weapons/" + name, builder()))
    return paths
