"""War machines and the helicopter. Each is Model/Body/...: the animation moves Body (breathing,
recoil, shake) so tweens on Model (appear, pick-up) stay free. The side colour is slot 0 of the
panels; everything faces +z; "Turret" yaws, its "Muzzle" points along its +z."""
from kit import TEAM, GUN, STEEL, TIRE, GLASS, OLIVE, HAZARD, BOOTS, mesh, node, point, rod, wheel, write


def body(name, parts, smoke, fire):
    return node(name, children=[node("Model", children=[node("Body", children=parts + [
        point("SmokePoint", smoke, [-90, 0, 0]), point("FirePoint", fire, [-90, 0, 0])])])])


def jeep():
    wheels = [wheel(f"Wheel{i + 1}", [x, 0.34, z], 0.68, 0.28) for i, (x, z) in
              enumerate([(-0.72, 0.78), (0.72, 0.78), (-0.72, -0.72), (0.72, -0.72)])]
    turret = node("Turret", [0, 1.02, -0.45], children=[
        rod("Post", GUN, [0, -0.25, 0], [0, 0.12, 0], 0.12),
        mesh("Shield", "Box", TEAM, [0, 0.24, 0.28], [-8, 0, 0], [0.5, 0.32, 0.05]),
        mesh("Gun", "Box", GUN, [0, 0.18, 0.05], scale=[0.14, 0.16, 0.55]),
        rod("Barrel", GUN, [0, 0.2, 0.3], [0, 0.2, 1.05], 0.06),
        mesh("Ammo", "Box", OLIVE, [-0.14, 0.14, 0.0], scale=[0.12, 0.14, 0.18]),
        point("Muzzle", [0, 0.2, 1.07])])
    return body("Jeep", [
        mesh("Chassis", "Box", GUN, [0, 0.42, 0], scale=[1.2, 0.2, 2.3]),
        mesh("Hull", "Box", TEAM, [0, 0.66, 0.05], scale=[1.34, 0.36, 2.2]),
        mesh("Hood", "Box", TEAM, [0, 0.88, 0.68], [6, 0, 0], [1.24, 0.12, 0.8]),
        mesh("Grille", "Box", GUN, [0, 0.66, 1.16], scale=[1.0, 0.26, 0.04]),
        mesh("Windshield", "Box", GLASS, [0, 1.08, 0.22], [-20, 0, 0], [1.2, 0.4, 0.05]),
        mesh("Frame", "Box", GUN, [0, 1.3, 0.3], [-20, 0, 0], [1.24, 0.05, 0.07]),
        mesh("SeatBack", "Box", BOOTS, [0.3, 1.02, -0.1], scale=[0.4, 0.36, 0.08]),
        mesh("Spare", "Cylinder", [TIRE, STEEL], [0, 0.74, -1.2], [90, 0, 0], [0.56, 0.1, 0.56]),
        mesh("HeadlightL", "Sphere", HAZARD, [-0.45, 0.74, 1.17], scale=[0.14, 0.14, 0.06]),
        mesh("HeadlightR", "Sphere", HAZARD, [0.45, 0.74, 1.17], scale=[0.14, 0.14, 0.06]),
        turret] + wheels, [0, 0.9, 0.7], [0, 0.9, 0.6])


def tank():
    road = []
    for side, x in (("L", -1.02), ("R", 1.02)):
        road.append(mesh("Track" + side, "Box", TIRE, [x, 0.36, 0], scale=[0.48, 0.62, 2.9]))
        for i, z in enumerate([-1.05, -0.35, 0.35, 1.05]):
            road.append(wheel(f"RoadWheel{side}{i + 1}", [x * 1.14, 0.3, z], 0.5, 0.06, GUN, STEEL))
        road.append(mesh("Fender" + side, "Box", TEAM, [x, 0.7, 0], scale=[0.56, 0.06, 3.0]))
    barrel = node("Barrel", [0, 0.2, 0.62], children=[
        rod("Mantlet", GUN, [0, 0, -0.05], [0, 0, 0.2], 0.34),
        rod("Tube", GUN, [0, 0, 0.1], [0, 0, 1.8], 0.16),
        rod("Brake", GUN, [0, 0, 1.7], [0, 0, 1.95], 0.24),
        point("Muzzle", [0, 0, 1.97])])
    turret = node("Turret", [0, 1.02, -0.15], children=[
        mesh("Dome", "Box", TEAM, [0, 0.2, 0], scale=[1.25, 0.42, 1.35]),
        mesh("Bustle", "Box", TEAM, [0, 0.18, -0.78], scale=[1.05, 0.34, 0.4]),
        mesh("Cheek", "Box", TEAM, [0, 0.2, 0.62], [-18, 0, 0], [1.0, 0.32, 0.3]),
        rod("Cupola", [STEEL, GUN], [0.3, 0.38, -0.2], [0.3, 0.56, -0.2], 0.36),
        rod("Antenna", GUN, [-0.45, 0.4, -0.7], [-0.45, 1.4, -0.78], 0.025),
        barrel])
    return body("Tank", road + [
        mesh("Hull", "Box", TEAM, [0, 0.72, -0.05], scale=[1.6, 0.5, 2.7]),
        mesh("Glacis", "Box", TEAM, [0, 0.66, 1.36], [35, 0, 0], [1.6, 0.5, 0.34]),
        mesh("Deck", "Box", GUN, [0, 0.99, -1.0], scale=[1.3, 0.06, 0.6]),
        turret], [0, 1.05, -1.0], [0, 1.05, -0.9])


def artillery():
    carriage = [
        wheel("WheelL", [-0.82, 0.55, 0], 1.1, 0.2),
        wheel("WheelR", [0.82, 0.55, 0], 1.1, 0.2),
        rod("Axle", GUN, [-0.8, 0.55, 0], [0.8, 0.55, 0], 0.12),
        rod("TrailL", GUN, [-0.2, 0.55, -0.1], [-0.55, 0.08, -2.0], 0.14),
        rod("TrailR", GUN, [0.2, 0.55, -0.1], [0.55, 0.08, -2.0], 0.14),
        mesh("Spade", "Box", TEAM, [0, 0.12, -2.0], scale=[1.3, 0.24, 0.08]),
    ]
    barrel = node("Barrel", [0, 0.35, 0.1], [-14, 0, 0], children=[
        mesh("Breech", "Box", GUN, [0, 0, -0.3], scale=[0.36, 0.36, 0.7]),
        rod("Recuperator", STEEL, [0, -0.2, -0.3], [0, -0.2, 1.0], 0.16),
        rod("Tube", GUN, [0, 0, 0], [0, 0, 2.7], 0.15),
        rod("Brake", GUN, [0, 0, 2.6], [0, 0, 2.9], 0.22),
        point("Muzzle", [0, 0, 2.92])])
    turret = node("Turret", [0, 0.6, 0], children=[
        mesh("Cradle", "Box", GUN, [0, 0.18, 0], scale=[0.5, 0.3, 0.6]),
        mesh("Shield", "Box", TEAM, [0, 0.45, 0.42], [-6, 0, 0], [1.5, 0.95, 0.07]),
        mesh("ShieldTop", "Box", TEAM, [0, 0.95, 0.36], [-40, 0, 0], [1.5, 0.22, 0.07]),
        barrel])
    return body("Artillery", carriage + [turret], [0, 1.1, -0.2], [0, 0.9, -0.3])


def rocket_launcher():
    wheels = [wheel(f"Wheel{i + 1}", [x, 0.42, z], 0.84, 0.3) for i, (x, z) in
              enumerate([(-0.8, 1.3), (0.8, 1.3), (-0.8, -0.45), (0.8, -0.45), (-0.8, -1.35), (0.8, -1.35)])]
    tubes = []
    for i, (x, y) in enumerate([(-0.26, 0.52), (0.26, 0.52), (-0.26, 0.2), (0.26, 0.2)]):
        tubes.append(rod(f"Tube{i + 1}", [GUN, BOOTS], [x, y, -0.9], [x, y, 1.0], 0.26))
        tubes.append(mesh(f"Warhead{i + 1}", "Cone", [HAZARD, HAZARD], [x, y, 1.07], [90, 0, 0], [0.2, 0.2, 0.2]))
        tubes.append(point(f"Muzzle{i + 1}", [x, y, 1.2]))
    rack = node("Rack", [0, 0.2, 0], [-24, 0, 0], children=[
        mesh("Frame", "Box", TEAM, [0, 0.36, 0.0], scale=[0.86, 0.72, 1.6])] + tubes)
    turret = node("Turret", [0, 1.02, -0.8], children=[
        rod("Ring", GUN, [0, -0.08, 0], [0, 0.1, 0], 0.9),
        mesh("Pivot", "Box", GUN, [0, 0.18, 0], scale=[0.5, 0.2, 0.5]), rack])
    return body("RocketLauncher", [
        mesh("Chassis", "Box", GUN, [0, 0.62, 0], scale=[1.3, 0.24, 3.4]),
        mesh("Cab", "Box", TEAM, [0, 1.2, 1.32], scale=[1.6, 0.95, 0.95]),
        mesh("Windshield", "Box", GLASS, [0, 1.38, 1.8], scale=[1.4, 0.4, 0.03]),
        mesh("SideWindowL", "Box", GLASS, [-0.81, 1.38, 1.35], scale=[0.03, 0.36, 0.6]),
        mesh("SideWindowR", "Box", GLASS, [0.81, 1.38, 1.35], scale=[0.03, 0.36, 0.6]),
        mesh("Bed", "Box", TEAM, [0, 0.86, -0.8], scale=[1.7, 0.22, 2.2]),
        mesh("Bumper", "Box", GUN, [0, 0.64, 1.82], scale=[1.6, 0.18, 0.1]),
        turret] + wheels, [0, 1.8, 1.3], [0, 1.7, 1.2])


def helicopter():
    vanes = [node(f"Vane{i + 1}", rotation=[0, 90 * i, 0], children=[
        mesh("Blade", "Box", GUN, [1.45, 0, 0], scale=[2.8, 0.04, 0.24]),
        mesh("Tip", "Box", HAZARD, [2.75, 0, 0], scale=[0.2, 0.045, 0.25])]) for i in range(4)]
    rotor = node("Rotor", [0, 1.22, -0.05], children=[rod("Hub", STEEL, [0, -0.06, 0], [0, 0.1, 0], 0.3)] + vanes)
    tail_rotor = node("TailRotor", [0.14, 0.78, -3.12], children=[
        mesh("BladeA", "Box", GUN, scale=[0.03, 0.95, 0.12]),
        mesh("BladeB", "Box", GUN, scale=[0.03, 0.12, 0.95])])
    turret = node("Turret", [0, -0.5, 0.95], children=[
        mesh("Ball", "Sphere", GUN, scale=[0.32, 0.3, 0.32]),
        rod("Barrel", GUN, [0, -0.02, 0.1], [0, -0.02, 0.75], 0.07),
        point("Muzzle", [0, -0.02, 0.77])])
    skids = []
    for side, x in (("L", -0.62), ("R", 0.62)):
        skids.append(rod("Skid" + side, GUN, [x, -0.85, -0.9], [x, -0.85, 1.0], 0.07))
        skids.append(rod("StrutF" + side, GUN, [x * 0.7, -0.45, 0.5], [x, -0.85, 0.55], 0.06))
        skids.append(rod("StrutB" + side, GUN, [x * 0.7, -0.45, -0.5], [x, -0.85, -0.55], 0.06))
    parts = [
        mesh("Fuselage", "Capsule", TEAM, [0, 0, 0], [90, 0, 0], [1.15, 1.1, 1.1]),
        mesh("Canopy", "Sphere", GLASS, [0, 0.1, 0.7], scale=[0.95, 0.85, 0.95]),
        mesh("Engine", "Box", TEAM, [0, 0.62, -0.35], scale=[0.7, 0.36, 1.0]),
        rod("Mast", STEEL, [0, 0.7, -0.05], [0, 1.2, -0.05], 0.14),
        rod("Boom", TEAM, [0, 0.3, -0.9], [0, 0.72, -3.15], 0.26),
        mesh("Fin", "Box", TEAM, [0, 1.1, -3.05], [-20, 0, 0], [0.06, 0.8, 0.4]),
        mesh("Stabiliser", "Box", TEAM, [0, 0.68, -2.7], scale=[1.0, 0.05, 0.26]),
        mesh("PodL", "Cylinder", [OLIVE, HAZARD], [-0.85, -0.2, 0.2], [90, 0, 0], [0.24, 0.45, 0.24]),
        mesh("PodR", "Cylinder", [OLIVE, HAZARD], [0.85, -0.2, 0.2], [90, 0, 0], [0.24, 0.45, 0.24]),
        mesh("Wing", "Box", GUN, [0, -0.2, 0.2], scale=[1.6, 0.05, 0.3]),
        rotor, tail_rotor, turret] + skids
    return body("Helicopter", parts, [0, 0.7, -0.4], [0, 0.6, -0.3])


MACHINES = {"Jeep": jeep, "Tank": tank, "Artillery": artillery, "RocketLauncher": rocket_launcher,
            "Helicopter": helicopter}


def build():
    return [write("models/units/" + name, make()) for name, make in MACHINES.items()]
