#!/usr/bin/env python3
"""Writes the bonus boss fights with the allied fortresses that bombard the boss, and the allied
fortress template; builds the ordinary boss fights (the giant monster among the towers it
smashes, the siege machine behind its earthworks) for the campaign's generator. Their ground,
the player's fortress and the trees are the ordinary levels' own pieces (scenery.py).
    python3 tools/levels/make_boss_levels.py [--assets DIR]
Only the standard library is used; change this script, not the JSON it writes."""
import argparse
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenery  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def read(rel):
    with open(os.path.join(ASSETS, rel + ".json")) as f:
        return json.load(f)


def write(rel, doc):
    with open(os.path.join(ASSETS, rel + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", rel)


ref = scenery.ref
ground = scenery.ground
player = scenery.player


def ally_outpost():
    """The enemy outpost rebuilt for the player's side: blue, registered as an ally."""
    doc = copy.deepcopy(read("fortresses/EnemyOutpost"))
    doc["name"] = "AllyOutpost"
    text = json.dumps(doc).replace("materials/EnemyRed", "materials/PlayerBlue").replace("EnemyPlace", "AllyPlace")
    doc = json.loads(text)
    comps = []
    for c in doc["components"]:
        if c["type"] == "Fortress":
            c["_fraction"] = "PlayerHelperFortress"
            c["_unitsViewMaterial"] = "materials/PlayerBlue"
            # Allies fire at a boss far away and high up: long, steep shots.
            c["_attackAngleInterval"] = {"_minValue": 35, "_maxValue": 55}
            # From 22-26 m in front of the player the boss stands 30-45 m off: their own range,
            # not the outpost's as an enemy.
            c["_attackDistanceInterval"] = {"_minValue": 36, "_maxValue": 62}
            # Their aim ends on the boss's body (the monster's bones, the machine's hull).
            c["_bossHitLayers"] = ["Bone", "Unit"]
        if c["type"] == "EnemyFortressInstaller":
            c = {"type": "BossFightFortressInstaller"}
        comps.append(c)
    doc["components"] = comps
    return doc


def scenery_for(length):
    """Trees along the field, placed as on an ordinary level of that length."""
    return scenery.trees(length / 2, 4, 0)


def arena(centre, size):
    """The floor the monster walks on: the navigation mesh is built from it alone."""
    return {"name": "Arena", "position": centre, "components": [
        {"type": "NavMeshSurface", "_layerMask": ["Ground"], "_collectChildrenOnly": True, "_agentRadius": 1.6,
         "_agentHeight": 8, "_agentMaxClimb": 0.6, "_cellSize": 0.4, "_cellHeight": 0.2}],
        "children": [{"name": "Floor", "layer": "Ground", "components": [
            {"type": "BoxCollider", "_size": [size[0], 1, size[1]], "_center": [0, -0.5, 0]}]}]}


def tower(name, position, height=8.0, roof="materials/EnemyRed", health=180):
    """A city tower the monster smashes; it stands for no side."""
    return {"name": name, "layer": "Destructible", "position": position, "components": [
        {"type": "BoxCollider", "_size": [2.4, height, 2.4], "_center": [0, height / 2, 0]},
        {"type": "Live", "_maxHealth": health},
        {"type": "FractureDamagableEnvironment", "_destroyingType": "Heavy", "_canDestroyOtherEnvironments": False,
         "_destroyParticle": ref("Towers/" + name + "/Dust")}],
        "children": [
            {"name": "Whole", "children": [
                {"name": "Body", "position": [0, height / 2, 0], "scale": [2.4, height / 2, 2.4], "components": [
                    {"type": "MeshRenderer", "_mesh": "Box", "_materials": ["materials/Stone"]},
                    {"type": "Fracturable", "_pieceCount": 10, "_mass": 200, "_interiorMaterial": "materials/Stone"},
                    {"type": "FracturableDemolishable", "_force": 60, "_intactColliders": [ref("Towers/" + name)]}]},
                {"name": "Roof", "position": [0, height + 0.7, 0], "scale": [3.0, 1.4, 3.0], "components": [
                    {"type": "MeshRenderer", "_mesh": "Cone", "_materials": [roof]},
                    {"type": "Fracturable", "_pieceCount": 4, "_mass": 20, "_interiorMaterial": "materials/Wood"},
                    {"type": "FracturableDemolishable", "_force": 10, "_intactColliders": [ref("Towers/" + name)]}]}]},
            {"name": "Dust", "position": [0, height / 2, 0], "components": [
                {"type": "ParticleSystem", "_playOnAwake": False, "_duration": 0.2, "_burstCount": 36,
                 "_startLifetime": 1.4, "_startSpeed": 3.5, "_startSize": 1.1, "_endSizeScale": 2.2,
                 "_startColor": "#d9c9a8", "_endColor": "#d9c9a800", "_gravityModifier": -0.05,
                 "_spreadAngle": 180}]}]}


def kaiju(position, towers, health=None, colour=None):
    fields = {"_targetTowers": [ref("Towers/" + t["name"]) for t in towers]}
    if health:
        fields["_maxHealth"] = health
    if colour:
        fields["_projectileColor"] = colour
    return {"template": "bosses/Kaiju", "name": "Kaiju", "position": position, "rotation": [0, 180, 0],
            "override": {"": {"Kaiju": fields}}}


def siege(position, health=None):
    node = {"template": "bosses/SiegeMachine", "name": "SiegeMachine", "position": position, "rotation": [0, 180, 0]}
    if health:
        node["override"] = {"": {"TechnicUnit": {"_healthOverride": health}}}
    return node


def earthworks(z):
    """Low banks in front of the siege machine: they catch short shots."""
    return [{"name": f"Bank{i}", "layer": "Environment", "position": [x, 0.6, z], "scale": [6, 1.2, 1.6],
             "components": [{"type": "MeshRenderer", "_mesh": "Box", "_materials": ["materials/Dirt"]},
                            {"type": "BoxCollider"}]} for i, x in enumerate([-7, 7])]


def ally(name, position, units, facing):
    return {"template": "fortresses/AllyOutpost", "name": name, "position": position, "rotation": [0, facing, 0],
            "override": {f"AllyPlace{i + 1}": {"SettingUnitPlace": {"_unitData": "UnitsData/" + kind}}
                         for i, kind in enumerate(units)}}


level = scenery.level


def kaiju_level(name, kind, difficulty, time_of_day, z, towers, allies=(), health=None, colour=None):
    # The floor reaches from behind the towers to 26 m from the fortress, where the monster stops
    # once the towers are down.
    near, far = 26, z + 17
    children = ground(z + 30) + [player(), arena([0, 0, (near + far) / 2], [48, far - near]),
                                 {"name": "Towers", "children": towers},
                                 kaiju([0, 0, z], towers, health, colour)] + list(allies) + scenery_for(z + 30)
    return level(name, kind, difficulty, time_of_day, children)


# The monster's cities: towers it smashes on its way to the player's fortress, by the
# monster's stand-off distance.
CITIES = [
    (56, [("Tower1", [-9, 0, 48], 8.0), ("Tower2", [9, 0, 55], 9.0), ("Tower3", [-7, 0, 63], 7.0),
          ("Tower4", [8, 0, 66], 8.5)]),
    (58, [("Tower1", [-10, 0, 50], 9.0), ("Tower2", [10, 0, 52], 7.5), ("Tower3", [-6, 0, 64], 9.5),
          ("Tower4", [6, 0, 68], 8.0), ("Tower5", [0, 0, 72], 10.0)]),
    (60, [("Tower1", [-11, 0, 50], 8.5), ("Tower2", [11, 0, 50], 8.5), ("Tower3", [-8, 0, 62], 10.0),
          ("Tower4", [8, 0, 64], 9.0), ("Tower5", [-4, 0, 72], 11.0), ("Tower6", [5, 0, 74], 9.5)]),
]


def kaiju_boss(name, difficulty, time_of_day, city, health=None, bonus=False):
    """An ordinary boss fight against the giant monster in one of the cities above."""
    z, spots = CITIES[city % len(CITIES)]
    towers = [tower(n, p, h) for n, p, h in spots]
    doc = kaiju_level(name, "BossFight", difficulty, time_of_day, z, towers, health=health)
    doc["components"][0]["_hasBonusLevel"] = bonus
    return doc


def siege_boss(name, difficulty, time_of_day, z=50, health=None, bonus=False):
    """An ordinary boss fight against the siege machine behind its earthworks."""
    children = ground(z + 30) + [player(), siege([0, 0, z], health)] + earthworks(z - 6) + scenery_for(z + 30)
    return level(name, "BossFight", difficulty, time_of_day, children, bonus=bonus)


def main():
    write("fortresses/AllyOutpost", ally_outpost())
    # Bonus levels: the allies stand to the sides, half-way, turned towards the boss.
    left, right = ally("AllyLeft", [-16, 0, 22], ["Bazooka", "Grenadier", "Bazooka"], 35), \
        ally("AllyRight", [16, 0, 22], ["Grenadier", "Bazooka", "Grenadier"], -35)
    harbour = [tower("Tower1", [-8, 0, 52], 7.0, "materials/PlayerBlue"), tower("Tower2", [8, 0, 58], 8.0),
               tower("Tower3", [-6, 0, 66], 9.0)]
    write("levels/Bonus01", kaiju_level("Bonus01", "BonusBossFight", "Medium", "Dusk", 58, harbour,
                                        [left, right], health=6000, colour="Blue"))
    children = ground(80) + [player(), siege([0, 0, 52], 8000)] + earthworks(46) + \
        [copy.deepcopy(left), copy.deepcopy(right)] + scenery_for(80)
    write("levels/Bonus02", level("Bonus02", "BonusBossFight", "Medium", "Day", children))
    middle = ally("AllyMiddle", [0, 0, 26], ["MachineGunner", "Bazooka", "MachineGunner"], 0)
    ruins = [tower("Tower1", [-10, 0, 54], 8.0), tower("Tower2", [10, 0, 54], 8.0), tower("Tower3", [-8, 0, 68], 9.5),
             tower("Tower4", [8, 0, 70], 7.5)]
    write("levels/Bonus03", kaiju_level("Bonus03", "BonusBossFight", "Hard", "Day", 62, ruins,
                                        [copy.deepcopy(left), copy.deepcopy(right), middle], health=9000,
                                        colour="Green"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Writes the boss levels and the allied fortress.")
    parser.add_argument("--assets", help="the assets folder to read and write (default: this project's)")
    args = parser.parse_args()
    if args.assets:
        ASSETS = os.path.abspath(args.assets)
    main()
