#!/usr/bin/env python3
"""Writes the campaign: every level of the LevelsManager's list from the curve table below, the
two enemy fortresses built from the pieces of the others (the watchtowers, the keep on a cliff),
and the level lists of scenes/Main.json.
    python3 tools/levels/make_levels.py [--assets DIR] [--sheet]
--sheet prints the curve as a designer reads it (what a player who never watches an ad has by
each level, against what the enemy fields) and writes nothing.
Only the standard library is used; change this script, not the JSON it writes."""
import argparse
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_boss_levels as bosses  # noqa: E402
import scenery  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
GRAVITY = 9.81

UNITS = {"R": "Rifleman", "MG": "MachineGunner", "G": "Grenadier", "Bz": "Bazooka", "Sn": "Sniper", "Jp": "Jeep",
         "Tk": "Tank", "Ar": "Artillery", "RL": "RocketLauncher"}
HELICOPTERS = {"S": "ScoutHelicopter", "H": "Helicopter"}

# Each enemy fortress: its template, its places in the order a level fills them (front row
# first, so a small garrison stands where the player sees it), its reinforcement places, the
# height its shots leave from, and how it looks from the player's deck.
FORTRESSES = {
    "Outpost": {"template": "EnemyOutpost", "places": 3, "helicopters": 0, "source": 4.2},
    "Watch": {"template": "EnemyWatch", "places": 5, "helicopters": 0, "source": 4.2},
    "Keep": {"template": "EnemyKeep", "places": 5, "helicopters": 2, "source": 4.2},
    "Cliff": {"template": "EnemyCliff", "places": 5, "helicopters": 2, "source": 8.2},
    "Hill": {"template": "EnemyHill", "places": 8, "helicopters": 2, "source": 8.2},
    "Citadel": {"template": "EnemyCitadel", "places": 12, "helicopters": 2, "source": 8.2},
}

# How far the enemy's shots stray from the player's deck, as a fraction of the range, by the
# level's difficulty: an easy fortress lands about one volley in three on the deck, a hard one
# most of them.
AIM_SPREAD = {"Easy": 0.22, "Medium": 0.17, "Hard": 0.13}
# The first levels are lessons, their reach given as fractions of the reach that lands on the
# deck: on the first a new player's one rifleman, whom one bullet kills, learns to aim while the
# fortress's shots fall short; on the second, with three units, it lands a volley now and then.
FIRST_LEVELS_REACH = {1: (0.3, 0.97), 2: (0.7, 1.3)}

# The designed curve, one row a level in the order they are played. Ordinary rows:
#   (fortress, metres to it, time of day, difficulty, garrison, reinforcements, bonus level after)
# Boss rows: ("Kaiju", city, health, time of day, difficulty, bonus) or
#            ("Siege", metres, health, time of day, difficulty, bonus).
# A cycle of six ends in a boss; each cycle opens easier than the last one ended, then climbs.
# Level 20 opens the loop the game replays after the last level, so it is a cycle's start.
# Every merge makes a unit stronger than the two it is made of, so a base grows with every unit
# bought: the garrisons climb the stickman line with it, a sniper from level 25 and a jeep at the
# head of the last watchtowers and the night citadel, each sized to the base a player who never
# watches an ad has by then (--sheet).
CURVE = [
    ("Outpost", 46, "Day", "Easy", "R R", "", False),
    ("Outpost", 47, "Day", "Easy", "R R R", "", False),
    ("Watch", 48, "Dusk", "Easy", "R R R", "", False),
    ("Outpost", 48, "Day", "Medium", "MG R R", "", False),
    ("Keep", 49, "Night", "Medium", "R MG R R", "", True),
    ("Kaiju", 0, 700, "Dusk", "Medium", False),
    ("Watch", 48, "Day", "Easy", "MG R MG R R", "", False),
    ("Keep", 50, "Dusk", "Medium", "MG MG R R R", "", False),
    ("Cliff", 50, "Day", "Medium", "MG G MG R", "", False),
    ("Keep", 51, "Night", "Medium", "G MG MG MG R", "", False),
    ("Outpost", 49, "Day", "Medium", "G MG G", "", False),
    ("Siege", 50, 3500, "Day", "Hard", True),
    ("Watch", 50, "Dusk", "Easy", "G MG MG R R", "", False),
    ("Hill", 52, "Day", "Medium", "MG G G G MG R R MG", "", False),
    ("Keep", 52, "Night", "Medium", "G G G MG MG", "", False),
    ("Cliff", 53, "Day", "Medium", "G MG G MG G", "", False),
    ("Hill", 54, "Dusk", "Medium", "Bz MG G MG G", "S", False),
    ("Kaiju", 1, 3500, "Night", "Hard", False),
    ("Keep", 52, "Day", "Easy", "Bz G G G MG", "", False),
    ("Hill", 54, "Dusk", "Medium", "Bz MG G MG G G MG R", "", False),
    ("Watch", 52, "Night", "Medium", "Bz G MG G MG", "", False),
    ("Citadel", 56, "Day", "Medium", "G Bz G Bz MG G MG MG", "", False),
    ("Cliff", 54, "Dusk", "Hard", "Bz G G MG G", "", False),
    ("Siege", 52, 9500, "Day", "Hard", True),
    ("Hill", 54, "Day", "Easy", "Sn Bz G G MG MG R", "", False),
    ("Citadel", 57, "Night", "Medium", "Sn Bz Bz G MG MG R", "", False),
    ("Keep", 54, "Dusk", "Medium", "Sn Bz G G MG", "", False),
    ("Hill", 56, "Day", "Medium", "Sn Bz Bz G MG R", "", False),
    ("Citadel", 58, "Night", "Hard", "Sn Bz G MG MG", "", False),
    ("Kaiju", 2, 15000, "Dusk", "Hard", False),
    ("Cliff", 55, "Day", "Easy", "Sn Bz G G MG", "", False),
    ("Citadel", 58, "Dusk", "Medium", "Sn Sn Bz G MG R", "", False),
    ("Hill", 57, "Night", "Medium", "Sn Bz G G MG MG R", "", False),
    ("Watch", 54, "Day", "Medium", "Jp G G", "", False),
    ("Citadel", 60, "Night", "Hard", "Jp G MG", "S", False),
    ("Siege", 54, 55000, "Dusk", "Hard", True),
]


def ordinary(number):
    return [row for row in CURVE[:number] if row[0] in FORTRESSES]


# ---- what a player has, for the design sheet -----------------------------------------------

def round_to(value, step):
    return int(round(value / step) * step)  # Python rounds halves to even, as the game does


def win_coins(level):
    return round_to(level * level * 20 + 25 * level + 300, 50)


def unit_price(bought):
    return round_to(12 * bought * bought + 25 * bought + 63, 50)


def merges_into():
    recipes = {}
    for f in sorted(os.listdir(os.path.join(ASSETS, "MergeRecipes"))):
        doc = read("MergeRecipes/" + f[:-5])
        recipes[doc["_mergeUnit"].split("/")[-1]] = doc["_resultUnit"].split("/")[-1]
    return recipes


def base_by_level(levels, places=6):
    """The base of that player on six places, shopping as the game's bots do (BaseOfItsTime):
    buy while a place is free, and when the base is full merge the lowest equal pair to make room
    for the next unit the coins pay for."""
    recipes, coins, bought, base, out = merges_into(), unit_price(0), 0, [], []
    for level in range(1, levels + 1):
        while coins >= unit_price(bought):
            if len(base) < places:
                coins -= unit_price(bought)
                bought += 1
                base.append("Rifleman")
                continue
            pairs = sorted((unit_level(k), k) for k in set(base) if base.count(k) > 1 and k in recipes)
            if not pairs:
                break
            kind = pairs[0][1]
            base[base.index(kind)] = recipes[kind]
            base.remove(kind)
        out.append(list(base))
        coins += win_coins(level)
    return out


def unit_level(kind):
    return read("UnitsData/" + kind)["_level"]


def strength(kinds):
    """Total health and the damage of one volley if every shot hit, of a list of unit kinds."""
    health = volley = 0
    for kind in kinds:
        unit = read("UnitsData/" + kind)
        health += unit["_maxHealth"]
        volley += sum(v["_shootsCount"] * read(v["_projectile"])["_damage"] for v in unit["_volleys"])
    return health, volley


# ---- the fortresses made from the pieces of the others -------------------------------------

def read(rel):
    with open(os.path.join(ASSETS, rel + ".json")) as f:
        return json.load(f)


def write(rel, doc):
    with open(os.path.join(ASSETS, rel + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def renamed(node, old, new):
    return json.loads(json.dumps(node).replace(f'"{old}', f'"{new}').replace(f'{old}/', f'{new}/'))


def watch():
    """The outpost with a second tower on its right and a lookout on top of each tower: five
    places, two of them high up where short shots pass under them."""
    doc = copy.deepcopy(read("fortresses/EnemyOutpost"))
    doc["name"] = "EnemyWatch"
    children = []
    for c in doc["children"]:
        if c["name"] == "Tower":
            # The lookouts stand on the bare tops: the towers lose their roofs.
            c["children"][0]["children"] = [p for p in c["children"][0]["children"] if p["name"] != "Roof"]
            left = renamed(c, "Tower", "TowerLeft")
            right = renamed(c, "Tower", "TowerRight")
            right["position"][0] = -left["position"][0]
            children += [left, right]
        else:
            children.append(c)
    top = 2.1 + 3.0 + 0.1
    children += [{"name": "EnemyPlace4", "position": [-4, top, 1.6], "components": [{"type": "SettingUnitPlace"}]},
                 {"name": "EnemyPlace5", "position": [4, top, 1.6], "components": [{"type": "SettingUnitPlace"}]}]
    doc["children"] = children
    return doc


def cliff():
    """The keep raised on a rock four metres high: it shoots down from above, and the player's
    shots at its lower row meet the rock face."""
    doc = copy.deepcopy(read("fortresses/EnemyKeep"))
    doc["name"] = "EnemyCliff"
    rock = copy.deepcopy(next(c for c in read("fortresses/EnemyHill")["children"] if c["name"] == "Hill"))
    rock["name"], rock["position"], rock["scale"] = "Rock", [0, 2, 0.5], [12, 4, 8]
    rock["components"][1]["_materials"] = ["materials/Stone"]
    for c in doc["children"]:
        if "position" in c:
            c["position"][1] = round(c["position"][1] + 4, 3)
    doc["children"].insert(0, rock)
    return doc


# ---- levels --------------------------------------------------------------------------------

def landing(speed, angle, drop):
    a = math.radians(angle)
    up = speed * math.sin(a)
    return speed * math.cos(a) / GRAVITY * (up + math.sqrt(up * up + 2 * GRAVITY * drop))


def aim_interval(distance, source_height, reach):
    """The reach (flat 45-degree range, which the fortress turns into its launch speeds) that
    lands the enemy's shots on the player's deck from where its shots leave, scaled by the
    (shortest, longest) fractions given."""
    target = distance - 1.0
    drop = source_height - 3.2  # down to the chests of the player's units
    low, high = 1.0, 200.0
    for _ in range(60):
        mid = (low + high) / 2
        if landing(math.sqrt(GRAVITY * mid), 45, drop) < target:
            low = mid
        else:
            high = mid
    return {"_minValue": round(low * reach[0], 2), "_maxValue": round(low * reach[1], 2)}


def unit_health(kind):
    return read("UnitsData/" + kind)["_maxHealth"]


def ordinary_level(name, row, index):
    fortress, distance, time_of_day, difficulty, garrison, reinforcements, bonus = row
    spec = FORTRESSES[fortress]
    spread = AIM_SPREAD[difficulty]
    reach = FIRST_LEVELS_REACH.get(index + 1, (1 - spread, 1 + spread))
    # "-" leaves a place of the fill order empty.
    places = [None if u == "-" else UNITS[u] for u in garrison.split()]
    kinds = [k for k in places if k]
    helicopters = [HELICOPTERS[h] for h in reinforcements.split()]
    if len(places) > spec["places"] or len(helicopters) > spec["helicopters"]:
        raise SystemExit(f"{name}: {fortress} holds {spec['places']} units and {spec['helicopters']} helicopters")
    override = {f"EnemyPlace{i + 1}": {"SettingUnitPlace": {"_unitData": "UnitsData/" + k}}
                for i, k in enumerate(places) if k}
    for i, h in enumerate(helicopters):
        override[f"HelicopterPlace{i + 1}"] = {"SettingUnitPlace": {"_unitData": "UnitsData/" + h}}
    override[""] = {"Fortress": {"_attackDistanceInterval": aim_interval(distance, spec["source"], reach),
                                 "_attackAngleInterval": {"_minValue": 40, "_maxValue": 50}}}
    # The platform carries the whole fortress: it gives way under about as much heavy fire as
    # its garrison can take, so its fall is the last blow of a battle, not the first.
    override["Platform"] = {"Live": {"_maxHealth": max(240, sum(unit_health(k) for k in kinds))}}
    enemy = {"template": "fortresses/" + spec["template"], "name": "Enemy", "position": [0, 0, distance],
             "rotation": [0, 180, 0], "override": override}
    children = scenery.ground(distance) + [scenery.player(), enemy] + scenery.trees(distance, 4 + index % 3, index)
    if time_of_day == "Night":
        children.append(scenery.night_lights(distance))
    places = [f"Enemy/HelicopterPlace{i + 1}" for i in range(len(helicopters))]
    return scenery.level(name, "Default", difficulty, time_of_day, children, nuke=index > 0, bonus=bonus,
                         helicopters=places)


def boss_level(name, row):
    kind, where, health, time_of_day, difficulty, bonus = row
    if kind == "Kaiju":
        return bosses.kaiju_boss(name, difficulty, time_of_day, where, health, bonus)
    return bosses.siege_boss(name, difficulty, time_of_day, where, health, bonus)


def set_level_lists(names):
    path = os.path.join(ASSETS, "scenes", "Main.json")
    with open(path) as f:
        scene = json.load(f)

    def visit(node):
        if isinstance(node, dict):
            if node.get("type") == "LevelsManager":
                node["_levels"] = ["levels/" + n for n in names]
                node["_bonusLevels"] = ["levels/Bonus01", "levels/Bonus02", "levels/Bonus03"]
                return True
            return any(visit(v) for v in node.values())
        if isinstance(node, list):
            return any(visit(v) for v in node)
        return False

    if not visit(scene):
        raise SystemExit("scenes/Main.json has no LevelsManager")
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def sheet():
    bases = base_by_level(len(CURVE))
    print("level  kind     player hp/volley  enemy hp/volley  ratio  player's base  |  enemy")
    for i, row in enumerate(CURVE):
        ph, pv = strength(bases[i])
        if row[0] in FORTRESSES:
            kinds = [UNITS[u] for u in row[4].split() if u != "-"] + [HELICOPTERS[h] for h in row[5].split()]
            eh, ev = strength(kinds)
            what, kind = f"{row[0]} {row[1]} m {row[4]} + {row[5]}", row[3]
        else:
            eh, ev, what, kind = row[2], 0, f"{row[0]} {row[2]} hp", "boss"
        ratio = (eh * max(ev, 1)) / max(ph * pv, 1)
        print(f"{i + 1:5}  {kind:7}  {ph:7}/{pv:<7}  {eh:7}/{ev:<7}  {ratio:5.2f}  {' '.join(bases[i])}  |  {what}")


def main():
    write("fortresses/EnemyWatch", watch())
    write("fortresses/EnemyCliff", cliff())
    names = []
    for i, row in enumerate(CURVE):
        name = f"Level{i + 1:02}"
        doc = ordinary_level(name, row, i) if row[0] in FORTRESSES else boss_level(name, row)
        write("levels/" + name, doc)
        names.append(name)
    # Files of levels that left the list go with them.
    for f in sorted(os.listdir(os.path.join(ASSETS, "levels"))):
        if f.startswith("Level") and f[:-5] not in names:
            os.remove(os.path.join(ASSETS, "levels", f))
    set_level_lists(names)
    print(f"wrote {len(names)} levels, {len(ordinary(len(CURVE)))} of them ordinary")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Writes the campaign's levels from its curve.")
    parser.add_argument("--assets", help="the assets folder to read and write (default: this project's)")
    parser.add_argument("--sheet", action="store_true", help="print the curve and write nothing")
    args = parser.parse_args()
    if args.assets:
        ASSETS = bosses.ASSETS = os.path.abspath(args.assets)
    if args.sheet:
        sheet()
    else:
        main()
